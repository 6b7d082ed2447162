/*
 * Formats an activity's remaining time and drives the labels that show it.
 */
#include "modules/activities/countdown.h"

#include "base/scope.h"
#include "core/time_format.h"
#include "host/scheduler.h"

namespace velmora {

// With `end` 100 the target is 101, so one second remains at 100.
std::string timeLeftUntil(EpochSeconds end) { return TimeFormatUtil::countDownTimeFormat(end + 1); }

void showEverySecond(Owner owner, Label& clock, const std::function<void()>& show) {
    clock.setShownBriefly();
    show();
    use<Scheduler>().everyOnWall(std::move(owner), 1, show);
}

}  // namespace velmora
