#pragma once

#include <functional>

#include "base/lifetime.h"

/// Millisecond timers on the scheduler. Each ends with its owner: to cancel one early, give it a Lifetime of its own
/// and `restart()` that.
namespace velmora::Timeout {

/// Every call is a timer of its own. A delay of 0 fires on the scheduler's next pass.
void setTimeout(Owner owner, std::function<void()> callback, double milliseconds);
void createTimer(Owner owner, std::function<void()> callback, double milliseconds);

/// A delay given in frames, at 30 a second.
constexpr double frames(int count) { return count * 1000.0 / 30; }

}  // namespace velmora::Timeout
