/*
 * Turns calendar rows into dated windows and keeps what a player did in them. Windows are not
 * stored but worked out from the row, the account's creation day and the time in question. A
 * window's start serves as its identity: the progress kept for a type carries it, and a different
 * start means another window. Totals over a window are summed from tallies kept per day on the
 * player, which are pruned by age.
 */
#include "server/game/activities.h"

#include <algorithm>

#include "base/clock.h"
#include "base/error.h"

namespace velmora::server {
namespace {

/// Monday 1970-01-05, on which the first cycle of every cycled row began.
constexpr std::int64_t kFirstCycleDay = 4;
/// Longer than any window looks back.
constexpr std::int64_t kTallyDays = 62;

EpochSeconds startOf(std::int64_t day) { return day * kSecondsPerDay; }

ActivityWindow windowOfDays(std::int64_t firstDay, int days) {
    ActivityWindow window{.start = startOf(firstDay)};
    // The end is inclusive: 7 days from day 4 end one second before day 11 starts. With 0 days the
    // end stays unset.
    if (days > 0) window.end = startOf(firstDay + days) - 1;
    return window;
}

const CalendarRow* rowOf(const Policy& policy, int type) {
    const auto row = std::ranges::find(policy.calendar, type, &CalendarRow::type);
    return row == policy.calendar.end() ? nullptr : &*row;
}

template <class Tally>
auto sumOver(const Tally& tally, const ActivityWindow& window) {
    typename Tally::mapped_type total{};
    // An open window sums up to the newest day tallied. The 0 for an empty tally only avoids
    // reading its last element, as the loop then visits nothing.
    const std::int64_t last = window.end ? activityDay(*window.end) : tally.empty() ? 0 : tally.rbegin()->first;
    for (auto day = tally.lower_bound(activityDay(window.start)); day != tally.end() && day->first <= last; ++day)
        total += day->second;
    return total;
}

}  // namespace

std::int64_t activityDay(EpochSeconds time) { return time / kSecondsPerDay; }

EpochSeconds startOfActivityDay(EpochSeconds time) { return startOf(activityDay(time)); }

void checkCalendar(const std::vector<CalendarRow>& calendar) {
    for (const CalendarRow& row : calendar) {
        const bool cycled = row.from == "cycle";
        // A second row of a type would be listed while its claims and its state follow the first.
        const bool repeated = std::ranges::count(calendar, row.type, &CalendarRow::type) > 1;
        // A cycled window has to fit inside its cycle: in 14 days, first 8 with 7 days ends on day
        // 14 and passes, while first 9 would end on day 15. Requiring a cycle of at least 1 also
        // keeps latestWindow from dividing by zero.
        if ((!cycled && row.from != "account") || row.first < 1 || row.days < 0 || repeated ||
            (cycled && (row.days == 0 || row.cycle < 1 || row.first + row.days - 1 > row.cycle))) {
            throw Error("the activity calendar's row of type " + std::to_string(row.type) + " is not sound");
        }
    }
}

std::optional<ActivityWindow> latestWindow(const CalendarRow& row, std::int64_t createdDay, std::int64_t day) {
    if (row.from == "account") {
        // An account row has a single window, so it is still returned here after it has ended;
        // runningWindow does the check against the clock.
        const std::int64_t first = createdDay + row.first - 1;
        if (day < first) return std::nullopt;
        return windowOfDays(first, row.days);
    }
    // For day 20 and a cycle of 14, (20 - 4) % 14 is 2, so the cycle began on day 18. A row with
    // first 8 would start on day 25, still to come, so the window of the cycle before, from day
    // 11, is taken.
    const std::int64_t cycleStart = day - (day - kFirstCycleDay) % row.cycle;
    const std::int64_t thisCycles = cycleStart + row.first - 1;
    return windowOfDays(day >= thisCycles ? thisCycles : thisCycles - row.cycle, row.days);
}

std::optional<ActivityWindow> latestWindow(const Call& call, int type) {
    const CalendarRow* row = rowOf(call.policy, type);
    if (!row) return std::nullopt;
    return latestWindow(*row, call.player.createdDay, activityDay(call.now));
}

std::optional<ActivityWindow> windowStartingAt(const Call& call, int type, EpochSeconds start) {
    const CalendarRow* row = rowOf(call.policy, type);
    if (!row) return std::nullopt;
    std::optional<ActivityWindow> window = latestWindow(*row, call.player.createdDay, activityDay(start));
    // A start that falls inside a window, or after its end, finds that window with its earlier
    // start and is turned down here.
    if (window && window->start != start) window.reset();
    return window;
}

std::optional<ActivityWindow> runningWindow(const Call& call, int type) {
    std::optional<ActivityWindow> window = latestWindow(call, type);
    if (window && !window->holds(call.now)) window.reset();
    return window;
}

ActivityWindow requireRunning(const Call& call, int type) {
    const std::optional<ActivityWindow> window = runningWindow(call, type);
    require(window.has_value(), ErrorCode::activityClosed);
    return *window;
}

bool welfareWeekRuns(const Call& call) { return runningWindow(call, ActivityType::TYPE_WELFARE_WEEK).has_value(); }

ActivityProgress& progressIn(Player& player, int type, EpochSeconds start) {
    ActivityProgress* kept = findBy(player.activities, &ActivityProgress::type, type);
    if (!kept) kept = &player.activities.emplace_back();
    // One record is kept per type, so entering a new window wipes the claims and all other state
    // of the former one. Use progressOf to look at a window without this effect.
    if (kept->type != type || kept->start != start) *kept = {.type = type, .start = start};
    return *kept;
}

const ActivityProgress* progressOf(const Player& player, int type, EpochSeconds start) {
    const ActivityProgress* kept = findBy(player.activities, &ActivityProgress::type, type);
    return kept && kept->start == start ? kept : nullptr;
}

void countSpending(Player& player, Amount diamonds) { player.spentByDay[player.activityDay] += diamonds; }

void countStones(Player& player, Amount stones) { player.stonesByDay[player.activityDay] += stones; }

// The day is taken from the call's clock, while spending and stones are booked on
// player.activityDay.
void countRecharge(Call& call, double price) { call.player.rechargedByDay[activityDay(call.now)] += price; }

void forgetOldTallies(Player& player) {
    const auto forget = [&player](auto& tally) {
        // On activity day 100 the tallies from day 38 on are kept. A window that reached further
        // back would come up short.
        std::erase_if(tally, [&player](const auto& day) { return day.first < player.activityDay - kTallyDays; });
    };
    forget(player.spentByDay);
    forget(player.rechargedByDay);
    forget(player.stonesByDay);
}

Amount spentIn(const Player& player, const ActivityWindow& window) { return sumOver(player.spentByDay, window); }

double rechargedIn(const Player& player, const ActivityWindow& window) {
    return sumOver(player.rechargedByDay, window);
}

Amount stonesIn(const Player& player, const ActivityWindow& window) { return sumOver(player.stonesByDay, window); }

}  // namespace velmora::server
