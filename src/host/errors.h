#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "host/notifications.h"

namespace velmora {

/// Posted with the message of every error that ended a callback.
inline constexpr Notification<std::string> SCRIPT_ERROR{"SCRIPT_ERROR"};

/// The errors of the game's code and content. The game goes on after one; a test fails.
class ScriptErrors {
public:
    /// Logs the message, keeps it and posts SCRIPT_ERROR.
    void report(std::string_view message);
    /// Those reported since the last call.
    std::vector<std::string> take();

private:
    std::vector<std::string> _messages;
    bool _posting = false;
};

void reportScriptError(std::string_view message);

/// Calls into the game so that an exception ends this callback and nothing else. Answers whether it ran to its end.
template <class Callback>
bool guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        reportScriptError(error.what());
        return false;
    }
}

}  // namespace velmora
