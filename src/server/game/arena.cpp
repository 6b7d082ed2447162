/*
 * Keeps a player's arena score and pays for the rank it earns. A score of 0 stands for no place in
 * the arena, so the first entry sets the starting score, and only then are opponents drawn from
 * the board around it. Climbing compares the ranks before and after the gain, and a lost defence
 * lowers the score of another player.
 */
#include "server/game/arena.h"

#include "rules/arena.h"
#include "server/game/inventory.h"
#include "server/game/players.h"

namespace velmora::server {
namespace {

constexpr std::size_t kOpponentCount = 3;
constexpr int kCandidatesEachWay = 5;
constexpr int kLowestAnnouncedRank = 10;
/// The first server day, 1 January 1970, was a Thursday.
constexpr std::int64_t kDaysFromSundayToEpoch = 4;

// Day 3, 4 January 1970, gives (3 + 4) % 7 = 0, a Sunday.
bool isSunday(std::int64_t day) { return (day + kDaysFromSundayToEpoch) % 7 == 0; }

}  // namespace

void enterArena(Call& call) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_ARENA_LEVEL);
    if (call.player.arena.score == 0) {
        call.player.arena.score = kArenaStartingScore;
        savePlayer(call);  // The ranks of the others count the newcomer at once.
    }
    if (call.player.arena.opponents.empty()) drawOpponents(call);
}

void climbArena(Call& call, Amount points) {
    const int before = call.store.rankOn(Board::arena, standingOf(call));
    call.player.arena.score += points;
    const int rank = call.store.rankOn(Board::arena, standingOf(call));
    // A rise from 14 to 11 stays quiet, and one from 11 to 10 is announced. First place takes the
    // message below, which names both players.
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
    // The shuffle makes this cut a random pick among the candidates. Taking the smaller size keeps
    // a short list from being padded with blank standings.
    drawn.resize(std::min(drawn.size(), kOpponentCount));
    std::ranges::stable_sort(drawn, std::greater(), &Standing::arenaScore);
    arena.opponents.clear();
    for (const Standing& opponent : drawn) arena.opponents.push_back(opponent.uid);
}

void loseDefence(const World& world, Id defender, Amount points) {
    withPlayer(world, defender, [points](Call& call) {
        Amount& score = call.player.arena.score;
        score = std::max<Amount>(0, score - points);
    });
}

void payArenaRank(Call& call, std::int64_t endedDay) {
    if (call.player.arena.score == 0) return;
    // The rank is read as this runs; `endedDay` decides only on the Sunday extra.
    const ArenaRewardBand* band = arenaRewardOf(call.store.rankOn(Board::arena, standingOf(call)));
    if (!band) return;
    const Amount coins = band->v1 + (isSunday(endedDay) ? band->v3 : 0);
    grant(call, {{RED_PROP_ID, coins}, {GOLD_PROP_ID, band->v2}});
}

}  // namespace velmora::server
