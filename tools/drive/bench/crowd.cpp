/*
 * Crowds a save for benchmarks by cloning one player many times over and then logging arena
 * fights. The clones come first, since the fights draw their opponents from the uids gathered
 * along the way. Everything is written inside one transaction.
 */
#include "drive/bench/crowd.h"

#include <fmt/core.h>

#include <vector>

#include "base/random.h"
#include "server/player.h"
#include "server/save/store.h"

namespace velmora {

std::vector<Id> crowdSave(server::Store& store, Id uid, const CrowdSize& size) {
    // The fixed seed makes every run draw the same opponents and outcomes for a given size.
    Random random(7);
    std::vector<Id> crowd;
    store.transact([&] {
        // The player must already be in the save, as there is nothing to clone otherwise.
        const server::Player model = store.findPlayer(uid).value();
        for (int number = 0; number < size.players; ++number) {
            server::Player player = model;
            player.uid = store.nextUid();
            player.name = fmt::format("Rival {:05}", number);
            player.level = 10 + number % 60;
            // The product is taken before the remainder, so scores run from 500 to 3499: number
            // 1000 gives 7000 % 3000 = 1000 and a score of 1500.
            player.arena.score = 500 + number * 7 % 3000;
            // Built after the level and score are set, so that the standing agrees with the player
            // saved beside it.
            const server::Standing standing{.uid = player.uid,
                                            .name = player.name,
                                            .vip = number % 8,
                                            .captain = player.captain,
                                            .level = player.level,
                                            .power = 1000 + number * 13 % 90'000,
                                            .arenaScore = player.arena.score,
                                            .stars = number % 240};
            store.savePlayer(player, standing);
            crowd.push_back(player.uid);
        }
        const int ownEvery = size.ownFights > 0 ? size.fights / size.ownFights : size.fights + 1;
        for (int fight = 0; fight < size.fights; ++fight) {
            const bool own = fight % ownEvery == 0;
            const Id attacker = own && fight % 2 == 0 ? uid : random.pick(crowd);
            const Id defender = own && fight % 2 == 1 ? uid : random.pick(crowd);
            store.addArenaLog({attacker, defender, random.chance(0.5), fight, R"({"BRST":"v1:1"})", 20});
        }
    });
    return crowd;
}

}  // namespace velmora
