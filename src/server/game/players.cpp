/*
 * Wraps one piece of work on a player between loading and saving. `catchUp` comes first so that
 * the work starts from a present state; the strengthen score and the guide come after because they
 * read what the work changed. The save is last.
 */
#include "server/game/players.h"

#include "server/game/calendar.h"
#include "server/game/progress.h"
#include "server/game/squads.h"
#include "server/game/strengthen_activities.h"

namespace velmora::server {

void withPlayer(const World& world, Id uid, const std::function<void(Call&)>& work) {
    std::optional<Player> player = world.store.findPlayer(uid);
    require(player.has_value(), ErrorCode::noSuchPlayer);
    Call call(world, *player);
    catchUp(call);
    // An exception from here skips every step below, the save included.
    work(call);
    recordStrengthenScore(call);
    followGuide(*player);
    savePlayer(call);
}

void savePlayer(const Call& call) { call.store.savePlayer(call.player, standingOf(call)); }

Standing standingOf(const Call& call) {
    const Player& player = call.player;
    int stars = 0;
    for (const PassPtr& stage : player.pve_pass) stars += stage->star;
    return {.uid = player.uid,
            .name = player.name,
            .vip = player.vip,
            .captain = player.captain,
            .level = player.level,
            .power = powerOf(call.tables, player),
            .arenaScore = player.arena.score,
            .stars = stars};
}

}  // namespace velmora::server
