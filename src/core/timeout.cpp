/*
 * Passes millisecond timers on to the scheduler, which counts in seconds: 250 becomes 0.25, and
 * the id returned by either kind of timer can be cancelled through destroyTimer.
 */
#include "core/timeout.h"

#include "base/scope.h"

namespace velmora::Timeout {

TimerId setTimeout(Owner owner, std::function<void()> callback, double milliseconds) {
    return use<Scheduler>().after(std::move(owner), milliseconds / 1000, std::move(callback));
}

TimerId createTimer(Owner owner, std::function<void()> callback, double milliseconds) {
    return use<Scheduler>().every(std::move(owner), milliseconds / 1000, std::move(callback));
}

void destroyTimer(TimerId timer) { use<Scheduler>().cancel(timer); }

}  // namespace velmora::Timeout
