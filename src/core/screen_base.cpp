/*
 * Ends an object's lifetime once, and ties its timers to that lifetime.
 */
#include "core/screen_base.h"

#include "core/timeout.h"
#include "host/errors.h"

namespace velmora {

void DrevokBase::destroy() {
    if (!_lifetime.alive()) return;
    // Ended before the clean-up runs, so a destroy called from _onDestroy returns at the check
    // above.
    _lifetime.end();
    guarded([this] { _onDestroy(); });
}

TimerId DrevokBase::setTimeout(std::function<void()> callback, double milliseconds) {
    return Timeout::setTimeout(*this, std::move(callback), milliseconds);
}

TimerId DrevokBase::setScheduleCallback(std::function<void()> callback, double seconds) {
    return use<Scheduler>().every(*this, seconds, std::move(callback));
}

}  // namespace velmora
