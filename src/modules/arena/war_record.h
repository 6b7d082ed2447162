#pragma once

#include <functional>

namespace velmora {

struct WarRecordParam {
    /// Runs when a replay starts, so that the screen beneath can go first.
    std::function<void()> closeCallback;
};

/// Set when a replay has started from the log; the next arena screen opens the log again.
struct WarRecordFlag {
    bool WAR_RECORD_LAYER = false;
};

/// Asks for the battle log and shows it, or says that there is none.
void WarRecordLayerEnter(WarRecordParam param = {});

}  // namespace velmora
