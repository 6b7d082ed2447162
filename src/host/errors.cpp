#include "host/errors.h"

#include "base/log.h"
#include "base/scope.h"

namespace velmora {

void ScriptErrors::report(std::string_view message) {
    // An error in a per-frame callback repeats for as long as the game runs.
    constexpr std::size_t kMostKept = 20;
    use<Log>().error(message);
    if (_messages.size() < kMostKept) _messages.emplace_back(message);

    if (std::exchange(_posting, true)) return;  // An observer of the notification failed in its turn.
    use<NotificationCenter>().post(SCRIPT_ERROR, std::string(message));
    _posting = false;
}

std::vector<std::string> ScriptErrors::take() { return std::exchange(_messages, {}); }

void reportScriptError(std::string_view message) { use<ScriptErrors>().report(message); }

}  // namespace velmora
