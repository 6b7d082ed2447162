#pragma once

#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

struct StationHeroRequest {
    static constexpr std::string_view kPath = "user/position";
    struct Reply {
        SquadList position{};  // Without `equip` and `book`.
        VELMORA_FIELDS(position)
    };

    Id hero_id = 0;
    int pos = 0;
    int type = 0;
    VELMORA_FIELDS(hero_id, pos, type)
};

struct QuickEquipRequest {
    static constexpr std::string_view kPath = "equip/autoload";
    struct Reply {
        std::vector<Id> ids{};  // Those that were put on.
        int position = 0;
        VELMORA_FIELDS(ids, position)
    };

    std::vector<Id> ids{};
    int position = 0;
    VELMORA_FIELDS(ids, position)
};

struct EquipRequest {
    static constexpr std::string_view kPath = "equip/load";
    struct Reply {
        Id id = 0;
        int position = 0;
        Id swap_id = 0;         // The piece that was in the slot; 0 for none.
        int swap_position = 0;  // Where the new piece was worn, and the old one goes; 0 when it was free.
        VELMORA_FIELDS(id, position, swap_id, swap_position)
    };

    Id id = 0;
    int position = 0;
    VELMORA_FIELDS(id, position)
};

struct UnequipRequest {
    static constexpr std::string_view kPath = "equip/unload";
    struct Reply {
        Id id = 0;
        int position = 0;
        VELMORA_FIELDS(id, position)
    };

    Id id = 0;
    VELMORA_FIELDS(id)
};

}  // namespace velmora
