/*
 * Lists the player's past arena fights and hands out the recording of one. The list carries the id
 * of a fight as text, not its recording; the client sends that id back to replay, which fetches
 * the recording.
 */
#include "rules/api/arena.h"
#include "server/game/arena.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// A stored fight that the engine could not start from says so by being empty.
bool replayable(const std::string& log) { return !log.empty() && log != "{}"; }

// The stored result is the attacker's, so one won fight reads attackWon for the attacker and
// defenceLost for the other side.
int typeFor(const ArenaLog& fight, bool attacked) {
    if (attacked) return fight.attackerWon ? ArenaLogRecord::attackWon : ArenaLogRecord::attackLost;
    return fight.attackerWon ? ArenaLogRecord::defenceLost : ArenaLogRecord::defenceHeld;
}

ArenaLogRecord recordOf(Call& call, const ArenaLog& fight) {
    const bool attacked = fight.attacker == call.player.uid;
    // The opponent may have no standing any more; the record is then still sent, with level 0 and
    // an empty name.
    const std::optional<Standing> other = call.store.findStanding(attacked ? fight.defender : fight.attacker);
    return {.type = typeFor(fight, attacked),
            .ct = fight.time,
            .params = {.log = replayable(fight.log) ? std::to_string(fight.id) : "",
                       .level = other ? other->level : 0,
                       .name = other ? other->name : "",
                       .score = fight.attackerWon ? fight.points : 0}};
}

ArenaLogRequest::Reply battleLog(Call& call, const ArenaLogRequest&) {
    std::vector<ArenaLogRecord> records;
    for (const ArenaLog& fight : call.store.arenaLogsOf(call.player.uid, ArenaLogRequest::kMaxRecords)) {
        records.push_back(recordOf(call, fight));
    }
    return records;
}

/// Only the two who fought may watch it again.
ArenaReplayRequest::Reply replay(Call& call, const ArenaReplayRequest& request) {
    const std::optional<ArenaLog> fight = call.store.findArenaLog(request.id);
    const Id uid = call.player.uid;
    // An unknown id and a fight between others get the same error, so the answer does not reveal
    // which ids exist.
    require(fight && (fight->attacker == uid || fight->defender == uid), ErrorCode::noSuchFightLog);
    return {.log = replayable(fight->log) ? fight->log : ""};
}

}  // namespace

void addArenaLogRoutes(Routes& routes) {
    routes.add(battleLog);
    routes.add(replay);
}

}  // namespace velmora::server
