/*
 * Answers requests for two activities, each of which must be running. The strengthening's tier
 * claims and board are handed to shared helpers along with the current window, while a pack
 * purchase is worked out here: it checks the pack's number and limit, takes the diamonds, records
 * the purchase and grants the props.
 */
#include "server/game/strengthen_activities.h"
#include "rules/api/activities.h"
#include "server/game/activity_states.h"
#include "server/game/inventory.h"
#include "server/routes.h"

// The claims and the board of the equipment strengthening, and the strengthening packs. The server counts the stones
// itself.
namespace velmora::server {
namespace {

using Type = ActivityType;
using Packs = StrengthenPackBuy;

StrengthenTierClaim::Reply claimStrengthenTier(Call& call, const StrengthenTierClaim& claim) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_EQUIP_STRENGTHEN);
    return {claimReachedTier(call, Type::TYPE_EQUIP_STRENGTHEN, window, claim.idx)};
}

StrengthenRankRequest::Reply readStrengthenBoard(Call& call, const StrengthenRankRequest&) {
    return strengthenBoard(call, requireRunning(call, Type::TYPE_EQUIP_STRENGTHEN));
}

/// `idx` is the pack's place among the rows, from 1; its `value` is the price.
StrengthenPackBuy::Reply buyStrengthenPack(Call& call, const StrengthenPackBuy& request) {
    require(request.idx >= 1 && request.idx <= Packs::kPacks, ErrorCode::badRequest);
    const ActivityWindow window = requireRunning(call, Type::TYPE_STRENGTHEN_FAVORABLE);
    const Rows<GiftConfig>& packs = call.tables.giftsOfType(Type::TYPE_STRENGTHEN_FAVORABLE);
    // The design table may hold fewer rows than `kPacks`, so the number is checked against it as
    // well before it becomes an index.
    require(request.idx <= std::ssize(packs), ErrorCode::noSuchTier);
    const GiftConfig& pack = *packs[static_cast<std::size_t>(request.idx - 1)];
    const Amount limit = Packs::kLimits.at(static_cast<std::size_t>(request.idx - 1));
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_STRENGTHEN_FAVORABLE, window.start);
    // A limit of 0 means no limit. Otherwise each purchase left one entry of its `idx` in
    // `claimed`: with a limit of 2, a list of 3, 1, 3 refuses pack 3 but still sells pack 1.
    require(limit == 0 || std::ranges::count(progress.claimed, request.idx) < limit, ErrorCode::soldOut);
    spend(call.player, CurrencyTypeConstants::DIAMOND, pack.value);
    // Packs without a limit are not recorded, as nothing counts them.
    if (limit > 0) progress.claimed.push_back(request.idx);
    return {grant(call, pack.prop)};
}

}  // namespace

void addStrengthenActivityRoutes(Routes& routes) {
    routes.add(claimStrengthenTier);
    routes.add(readStrengthenBoard);
    routes.add(buyStrengthenPack);
}

}  // namespace velmora::server
