#include "server/game/arena.h"

#include <fmt/core.h>
#include <utility>

#include "rules/arena.h"
#include "server/game/friends.h"
#include "server/game/inventory.h"
#include "server/game/players.h"

namespace velmora::server {
namespace {

constexpr std::size_t kOpponentCount = 3;
constexpr int kCandidatesEachWay = 5;
constexpr int kLowestAnnouncedRank = 10;
/// The first server day, 1 January 1970, was a Thursday.
constexpr std::int64_t kDaysFromSundayToEpoch = 4;

bool isSunday(std::int64_t day) { return (day + kDaysFromSundayToEpoch) % 7 == 0; }

}  // namespace

void enterArena(Call& call) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_ARENA_LEVEL);
    ArenaState& arena = call.player.arena;
    // A save from before the mark has a score once the player has been here.
    if (!std::exchange(arena.entered, true) && arena.score == 0) {
        arena.score = kArenaStartingScore;
        savePlayer(call);  // The ranks of the others count the newcomer at once.
    }
    if (arena.opponents.empty()) drawOpponents(call);
}

void climbArena(Call& call, Amount points) {
    const int before = call.store.rankOn(Board::arena, standingOf(call));
    call.player.arena.score += points;
    const int rank = call.store.rankOn(Board::arena, standingOf(call));
    if (rank == before || rank > kLowestAnnouncedRank) return;
    if (rank > 1) return call.announce({.p = TCP_EVENT_ANC_PVPRANK, .rank = rank});

    // The board does not know of the new score yet.
    const std::string toppled = call.store.top(Board::arena, 1).at(0).name;
    call.announce({.p = TCP_EVENT_ANC_PVPFIRST, .name1 = call.player.name, .name2 = toppled});
}

void drawOpponents(Call& call) {
    ArenaState& arena = call.player.arena;
    std::vector<Standing> drawn = call.store.around(Board::arena, arena.score, kCandidatesEachWay, call.player.uid);
    call.random().shuffle(drawn);
    drawn.resize(std::min(drawn.size(), kOpponentCount));
    std::ranges::stable_sort(drawn, std::greater(), &Standing::arenaScore);
    arena.opponents.clear();
    for (const Standing& opponent : drawn) arena.opponents.push_back(opponent.uid);
}

void loseDefence(const World& world, Id defender, Amount points) {
    withPlayer(world, defender, [points](Call& call) {
        ArenaState& arena = call.player.arena;
        arena.score = std::max<Amount>(0, arena.score - points);
        arena.entered = true;  // Drawn with a score, so on the board: back at 0 is no fresh start.
    });
}

void payArenaRank(Call& call, std::int64_t endedDay) {
    if (call.player.arena.score == 0) return;
    const int rank = call.store.rankOn(Board::arena, standingOf(call));
    const ArenaRewardBand* band = arenaRewardOf(rank);
    if (!band) return;
    const Amount coins = band->v1 + (isSunday(endedDay) ? band->v3 : 0);
    // It waits in the mailbox until the player takes it.
    sendSystemMail(call, call.player.uid, "MAIL_ARENA_TITLE",
                   fmt::format("You held place {} in the arena when the day ended. Your reward is enclosed.", rank),
                   {{RED_PROP_ID, coins}, {GOLD_PROP_ID, band->v2}});
}

}  // namespace velmora::server
