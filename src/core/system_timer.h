#pragma once

#include <cstdint>
#include <string>

#include "base/types.h"
#include "core/observer.h"

namespace velmora {

using SysTimerHandler = void (*)();

/// Starts the timer that runs the registered handlers once a second for the rest of the run.
void sys_timer_start();
/// A handler registered twice runs twice.
void sys_timer_scheduler_register(SysTimerHandler handler);
/// Removes one registration.
void sys_timer_scheduler_unregister(SysTimerHandler handler);

/// The wait for the next free diamond draw. It follows the device's clock, so neither a pause nor battle speed bends
/// it.
class FreeDraw : public Observer {
public:
    /// Once a second while DecDiamCountDownTimerRAL is on the system timer.
    static constexpr Event<> ticked{"free_draw_ticked"};

    void setSecondsLeft(std::int64_t seconds);
    /// The seconds left. The draw is free at 0 and below.
    std::int64_t DIAM_FREE_CT_RAL() const;
    bool isReady() const { return DIAM_FREE_CT_RAL() <= 0; }
    /// The line under the draw button.
    std::string noticeText() const;

private:
    EpochSeconds _readyAt = 0;
};

/// On the system timer from login to logout.
void DecDiamCountDownTimerRAL();

}  // namespace velmora
