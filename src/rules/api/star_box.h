/*
 * Asks for one star box, picked by scene, difficulty and box number, and is answered with the
 * rewards it gave.
 */
#pragma once

#include <string_view>

#include "rules/records.h"

namespace velmora {

struct StarBoxRequest {
    static constexpr std::string_view kPath = "pve/starbox";
    struct Reply {
        RewardList prop{};
        VELMORA_FIELDS(prop)
    };

    Id scene_id = 0;
    int scene_type = 0;  // 1 normal, 2 elite.
    int box_id = 0;      // From 1.
    VELMORA_FIELDS(scene_id, scene_type, box_id)
};

}  // namespace velmora
