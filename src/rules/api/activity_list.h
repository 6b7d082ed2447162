#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// One running activity.
struct ActivityEntry {
    int type = 0;  // ActivityType.
    std::optional<EpochSeconds> start{};
    std::optional<EpochSeconds> end{};
    Json data{};  // The activity's own state, which its model decodes.
    VELMORA_FIELDS(type, start, end, data)
};

struct ActivityListRequest {
    static constexpr std::string_view kPath = "gift/info";
    using Reply = std::vector<ActivityEntry>;

    VELMORA_FIELDS()
};

}  // namespace velmora
