/*
 * Runs a shared list of plain functions on each tick of a wall timer, and keeps the moment of the
 * next free draw. The draw's own tick function goes through that list and only sends an event; the
 * time left is computed afresh from the clock whenever it is asked for.
 */
#include "core/system_timer.h"

#include <vector>

#include "base/clock.h"
#include "base/scope.h"
#include "core/table_util.h"
#include "core/time_format.h"
#include "core/util.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

constexpr double kTickSeconds = 1;

struct SystemTimer {
    std::vector<SysTimerHandler> scheduler_tbl;
};

void sys_timer_schedule() {
    // By index, since a handler may change the list.
    const auto& handlers = use<SystemTimer>().scheduler_tbl;
    // The size is read again at each step, so a handler added during a tick already runs in that
    // tick.
    for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i]();
}

}  // namespace

void sys_timer_start() { use<Scheduler>().everyOnWall(wholeRun(), kTickSeconds, sys_timer_schedule); }

void sys_timer_scheduler_register(SysTimerHandler handler) {
    if (handler) use<SystemTimer>().scheduler_tbl.push_back(handler);
}

void sys_timer_scheduler_unregister(SysTimerHandler handler) {
    removeFromTable(use<SystemTimer>().scheduler_tbl, handler);
}

void FreeDraw::setSecondsLeft(std::int64_t seconds) { _readyAt = use<Clock>().now() + seconds; }

// With _readyAt at 1060, this gives 15 at 1045 and -10 at 1070; a wait that was never set gives 0,
// hence ready.
std::int64_t FreeDraw::DIAM_FREE_CT_RAL() const { return _readyAt == 0 ? 0 : _readyAt - use<Clock>().now(); }

std::string FreeDraw::noticeText() const {
    return isReady() ? Util::getLan("COM_FREE") : formatSecNum2Str(DIAM_FREE_CT_RAL()) + Util::getLan("RAF_DESC_4");
}

void DecDiamCountDownTimerRAL() { use<FreeDraw>().send(FreeDraw::ticked); }

}  // namespace velmora
