/*
 * Lists the supply recipes that the server policy holds and turns a recipe's materials into its
 * object, with both handlers working from the same list.
 */
#include "rules/api/gifts.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

ExchangeOpenRequest::Reply listRecipes(Call& call, const ExchangeOpenRequest&) { return call.policy.recipes; }

/// One exchange at a time: the client always asks for one.
ExchangeGetRequest::Reply exchange(Call& call, const ExchangeGetRequest& request) {
    require(request.num == 1, ErrorCode::badRequest);
    const auto& recipes = call.policy.recipes;
    const auto recipe = std::ranges::find(recipes, request.id, &SupplyRecipe::id);
    require(recipe != recipes.end(), ErrorCode::noSuchRecipe);
    // The recipe is looked up first, so an unknown id costs nothing.
    for (const PropCount& material : recipe->material) spend(call.player, material.prop_id, material.num);
    // The recipe's num is how many objects one exchange yields, not how many exchanges.
    return {grant(call, {{recipe->object_id, recipe->num}})};
}

}  // namespace

void addExchangeRoutes(Routes& routes) {
    routes.add(listRecipes);
    routes.add(exchange);
}

}  // namespace velmora::server
