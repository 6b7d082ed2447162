#pragma once

#include <vector>

#include "base/types.h"

namespace velmora::server {
class Store;
}

namespace velmora {

/// What a crowded save holds besides its measured player.
struct CrowdSize {
    int players = 10'000;
    int fights = 200'000;
    /// The fights of the measured player among them, as attacker and as defender.
    int ownFights = 2'000;
};

/// Fills a closed save with copies of the player `uid`, their figures spread over every board, and arena fights among
/// them all. Answers the uids of the copies.
std::vector<Id> crowdSave(server::Store& store, Id uid, const CrowdSize& size = {});

}  // namespace velmora
