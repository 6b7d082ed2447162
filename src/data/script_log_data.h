#pragma once

#include <optional>
#include <string>

#include "base/lifetime.h"
#include "base/types.h"

namespace velmora {

/// Reports script errors to the server, at most one in five seconds.
class ScriptLogData {
public:
    /// Starts listening; later calls change nothing.
    void init();
    void onReceiveLog(const std::string& text);

private:
    std::optional<EpochSeconds> _lastReport;
    Lifetime _listening;
};

}  // namespace velmora
