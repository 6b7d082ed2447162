#include "server/game/arena.h"

#include "server/game/players.h"

namespace velmora::server {
namespace {

constexpr std::size_t kOpponentCount = 3;
constexpr int kCandidatesEachWay = 5;

}  // namespace

void enterArena(Call& call) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_ARENA_LEVEL);
    if (call.player.arena.score == 0) {
        call.player.arena.score = kArenaStartingScore;
        savePlayer(call);  // The ranks of the others count the newcomer at once.
    }
    if (call.player.arena.opponents.empty()) drawOpponents(call);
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

}  // namespace velmora::server
