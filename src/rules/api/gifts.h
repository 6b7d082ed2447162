#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

// The weekly sign-in, the VIP gifts and the supply exchange.
namespace velmora {

/// What a sign-in claim paid, and the new `status` of the day or of the extra reward.
struct SignInClaim {
    int status = 0;
    RewardList prop;
    VELMORA_FIELDS(status, prop)
};

/// Claims today's reward, or its second half once the player's VIP level doubles it.
struct WeekAwardRequest {
    static constexpr std::string_view kPath = "week/award";
    using Reply = SignInClaim;
    VELMORA_FIELDS()
};

/// Claims the week's extra reward, once five days have been claimed.
struct WeekExtraRequest {
    static constexpr std::string_view kPath = "week/extra";
    using Reply = SignInClaim;
    VELMORA_FIELDS()
};

/// Buys the gift of a VIP level, once.
struct VipGiftRequest {
    static constexpr std::string_view kPath = "gift/vip";
    struct Reply {
        Amount cash = 0;
        RewardList prop;
        VELMORA_FIELDS(cash, prop)
    };

    int level = 0;
    VELMORA_FIELDS(level)
};

/// One exchange that the server offers: `num` of `object_id` for the materials.
struct SupplyRecipe {
    std::string id;      // Only sent back.
    std::string object;  // The text key of the target's name.
    Id object_id = 0;
    Amount num = 0;
    std::vector<PropCount> material;
    VELMORA_FIELDS(id, object, object_id, num, material)
};

struct ExchangeOpenRequest {
    static constexpr std::string_view kPath = "exchange/open";
    using Reply = std::vector<SupplyRecipe>;
    VELMORA_FIELDS()
};

struct ExchangeGetRequest {
    static constexpr std::string_view kPath = "exchange/get";
    struct Reply {
        RewardList prop;
        VELMORA_FIELDS(prop)
    };

    std::string id;
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

}  // namespace velmora
