/*
 * Serves the daily copies and the raid: their state, the raid's board and a paid revival that ends
 * the wait at once. Opening the screen also calls payRaidPrize, after the raid's record has been
 * taken for the reply.
 */
#include "server/game/daily_runs.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

DailyPassInfo activity(Call& call, const DailyPassRequest&) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_actCopy_LEVEL);
    return {dailyCopies(call), raidRecord(call), payRaidPrize(call)};
}

RankBoard raidRanks(Call& call, const RaidRankRequest&) { return raidBoard(call); }

/// A wait that ran out while the player was deciding costs nothing.
RaidReviveRequest::Reply revive(Call& call, const RaidReviveRequest&) {
    requireRaidOpen(call);
    if (raidRecord(call).wait == 0) return {};
    spend(call.player, CASH_PROP_ID, RaidReviveRequest::kDiamonds);
    // Moves the end of the wait to the present.
    call.player.raid.revivesAt = call.now;
    return {RaidReviveRequest::kDiamonds};
}

}  // namespace

void addDailyRoutes(Routes& routes) {
    routes.add(activity);
    routes.add(raidRanks);
    routes.add(revive);
}

}  // namespace velmora::server
