#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// A book, a squad position and a book slot.
struct BookPlace {
    Id id = 0;
    int position = 0;
    int location = 0;
    VELMORA_FIELDS(id, position, location)
};

struct PlaceBookRequest {
    static constexpr std::string_view kPath = "equip/loadbook";
    struct Reply {
        Id id = 0;
        int position = 0;
        int location = 0;
        Id unload_id = 0;       // The book that was in the slot; 0 for none.
        int swap_position = 0;  // Where the new book was; 0 when it was free.
        int swap_location = 0;
        VELMORA_FIELDS(id, position, location, unload_id, swap_position, swap_location)
    };

    Id id = 0;
    int position = 0;
    int location = 0;
    VELMORA_FIELDS(id, position, location)
};

struct TakeOffBookRequest {
    static constexpr std::string_view kPath = "equip/unloadbook";
    using Reply = BookPlace;

    Id id = 0;
    VELMORA_FIELDS(id)
};

struct FeedBookRequest {
    static constexpr std::string_view kPath = "equip/strengthenbook";
    struct Reply {
        Id id = 0;
        Amount experience = 0;
        int strengthen = 0;
        VELMORA_FIELDS(id, experience, strengthen)
    };

    Id id = 0;
    std::vector<Id> ids{};  // The books that it eats.
    VELMORA_FIELDS(id, ids)
};

struct ExchangeBookRequest {
    static constexpr std::string_view kPath = "equip/exchangebook";
    struct Reply {
        RewardList get_goods{};
        std::map<Id, Amount> use_goods{};  // The pages spent, by item id.
        VELMORA_FIELDS(get_goods, use_goods)
    };

    Id pid = 0;  // The item id of the book.
    VELMORA_FIELDS(pid)
};

}  // namespace velmora
