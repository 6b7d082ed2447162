#pragma once

#include <string_view>
#include <vector>

#include "base/fields.h"

namespace velmora {

struct StageMonster {
    Id id = 0;  // Of the monster's row.
    VELMORA_FIELDS(id)
};

/// One thing that winning the fight will pay, the stage's gold included. The gold for survivors comes on top.
struct StageDrop {
    Id id = 0;  // Numbers the drops of this fight.
    Id prop_id = 0;
    Amount amount = 0;
    VELMORA_FIELDS(id, prop_id, amount)
};

struct PveInitRequest {
    static constexpr std::string_view kPath = "pve/init";
    struct Reply {
        Amount energy = 0;  // Before the stage's cost.
        EpochSeconds server_time = 0;
        EpochSeconds energy_time = 0;
        std::vector<std::vector<StageMonster>> monster;  // By wave.
        std::vector<StageDrop> prop;
        VELMORA_FIELDS(energy, server_time, energy_time, monster, prop)
    };

    Id id = 0;
    VELMORA_FIELDS(id)
};

}  // namespace velmora
