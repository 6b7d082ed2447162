#pragma once

#include <functional>

#include "base/lifetime.h"

namespace velmora {

/// Runs an action that may send a request, at a moment when the request will not be dropped. `done` runs once any
/// reply has been dealt with; after a refusal, when the player has closed its popup.
void runGuidedRequest(Owner owner, std::function<void()> action, std::function<void(bool refused)> done);

}  // namespace velmora
