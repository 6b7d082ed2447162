/*
 * Checks that recipes ask only for stackable items, and that an exchange takes its materials,
 * grants its target and refuses bad requests.
 */
#include "rules/api/gifts.h"
#include "server/game/inventory.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using ExchangeTest = ServerTest;

TEST_F(ExchangeTest, TheRecipesTakeOneToThreeStackedItems) {
    const auto recipes = client.send(ExchangeOpenRequest{});
    ASSERT_FALSE(recipes.empty());
    for (const SupplyRecipe& recipe : recipes) {
        EXPECT_GE(recipe.material.size(), 1U) << recipe.id;
        EXPECT_LE(recipe.material.size(), 3U) << recipe.id;
        for (const PropCount& material : recipe.material) {
            const PropConfig& row = tables->requireProp(material.prop_id);
            EXPECT_FALSE(row.isEquipment() || row.isBook() || row.ptype == PROP_PTYPE_SPECIAL) << recipe.id;
        }
    }
}

TEST_F(ExchangeTest, AnExchangeTakesItsMaterialsAndGrantsItsTarget) {
    const SupplyRecipe recipe = client.send(ExchangeOpenRequest{}).at(0);
    for (const PropCount& material : recipe.material) give(material.prop_id, material.num);
    const Amount before = owned(recipe.object_id);
    const auto reply = client.send(ExchangeGetRequest{recipe.id, 1});
    ASSERT_EQ(reply.prop.size(), 1U);
    EXPECT_EQ(reply.prop[0].prop_id, recipe.object_id);
    EXPECT_EQ(owned(recipe.object_id), before + recipe.num);
    // Exactly one recipe's worth was given, so nothing may remain, and the repeat below fails for
    // want of items.
    for (const PropCount& material : recipe.material) EXPECT_EQ(owned(material.prop_id), 0);

    expectRefused(ExchangeGetRequest{recipe.id, 1}, ErrorCode::notEnoughItems);
    expectRefused(ExchangeGetRequest{"no-such-recipe", 1}, ErrorCode::noSuchRecipe);
    // Enough for two exchanges is given, for example 6 of an item the recipe takes 3 of, so the
    // refusal is about the count of 2 and not about too few items.
    for (const PropCount& material : recipe.material) give(material.prop_id, 2 * material.num);
    expectRefused(ExchangeGetRequest{recipe.id, 2}, ErrorCode::badRequest);
}

}  // namespace
}  // namespace velmora::server
