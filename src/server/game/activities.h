#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/call.h"

// The timed activities: their calendar, what each player has done in their windows, and what "gift/info" lists.
namespace velmora::server {

/// Days since the epoch in UTC. The activity day turns at 00:00 UTC, whatever the server's own day does.
std::int64_t activityDay(EpochSeconds time);
/// 00:00 UTC of that day.
EpochSeconds startOfActivityDay(EpochSeconds time);

/// One window of a calendar row. Both bounds count as inside; an open window has no end.
struct ActivityWindow {
    EpochSeconds start = 0;
    std::optional<EpochSeconds> end;

    bool holds(EpochSeconds time) const { return time >= start && (!end || time <= *end); }
};

/// Refuses a row that would list nothing sensible.
void checkCalendar(const std::vector<CalendarRow>& calendar);

/// The latest window of the row that starts on or before the activity day, for an account made on `createdDay`.
std::optional<ActivityWindow> latestWindow(const CalendarRow& row, std::int64_t createdDay, std::int64_t day);

/// The window of the calendar's row of that type whose start is the latest that has come.
std::optional<ActivityWindow> latestWindow(const Call& call, int type);
/// The window of that type's row that starts at `start`, however long ago; none when the calendar has none.
std::optional<ActivityWindow> windowStartingAt(const Call& call, int type, EpochSeconds start);
/// That window, when it holds now.
std::optional<ActivityWindow> runningWindow(const Call& call, int type);
/// That window, or a refusal.
ActivityWindow requireRunning(const Call& call, int type);
/// The welfare week lends its VIP row and doubles the campaign's drops while it runs.
bool welfareWeekRuns(const Call& call);

/// The player's state in the window of that type that starts at `start`; fresh when the state kept is of another.
ActivityProgress& progressIn(Player& player, int type, EpochSeconds start);
/// The same without making one: null when nothing was done in that window.
const ActivityProgress* progressOf(const Player& player, int type, EpochSeconds start);

/// Counts diamonds spent on the player's activity day.
void countSpending(Player& player, Amount diamonds);
/// Counts strengthen stones that left the player's items on their activity day.
void countStones(Player& player, Amount stones);
/// Counts a payment, in the store's price units.
void countRecharge(Call& call, double price);
/// Forgets the tallies of days that no window reaches back to any more.
void forgetOldTallies(Player& player);
/// Over the window's days.
Amount spentIn(const Player& player, const ActivityWindow& window);
double rechargedIn(const Player& player, const ActivityWindow& window);
Amount stonesIn(const Player& player, const ActivityWindow& window);

}  // namespace velmora::server
