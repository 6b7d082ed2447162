#pragma once

#include <functional>

#include "base/lifetime.h"
#include "host/scheduler.h"

/// Millisecond timers on the scheduler. Each ends with its owner at the latest.
namespace velmora::Timeout {

/// Every call is a timer of its own. A delay of 0 fires on the scheduler's next pass.
TimerId setTimeout(Owner owner, std::function<void()> callback, double milliseconds);
TimerId createTimer(Owner owner, std::function<void()> callback, double milliseconds);
/// Both are harmless for a timer that has ended.
void destroyTimer(TimerId timer);
inline void clearTimeout(TimerId timer) { destroyTimer(timer); }

/// A delay given in frames, at 30 a second.
constexpr double frames(int count) { return count * 1000.0 / 30; }

}  // namespace velmora::Timeout
