#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// One running activity.
struct ActivityEntry {
    int type = 0;  // ActivityType.
    std::optional<EpochSeconds> start{};
    std::optional<EpochSeconds> end{};  // The last second of its last day: both bounds count as inside.
    Json data{};                        // The activity's own state, which its model decodes.
    std::string name{};                 // The text key of its title.
    std::optional<int> fetchCount{};    // The temporary shelter's windows taken today.
    VELMORA_FIELDS(type, start, end, data, name, fetchCount)
};

struct ActivityListRequest {
    static constexpr std::string_view kPath = "gift/info";
    using Reply = std::vector<ActivityEntry>;

    VELMORA_FIELDS()
};

}  // namespace velmora
