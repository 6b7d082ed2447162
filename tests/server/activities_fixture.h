#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "rules/api/activity_list.h"
#include "server/call.h"
#include "server/game/activities.h"
#include "server/server_fixture.h"

namespace velmora::server {

using Type = ActivityType;

/// A new account made at 04:00 UTC on a Tuesday, the second day of a cycle of the calendar.
class ActivitiesTest : public ServerTest {
protected:
    static constexpr EpochSeconds kTuesday = 1'799'121'600;
    /// 00:00 UTC of the account's first day, which windows counted from its creation start on.
    static constexpr EpochSeconds kDay1 = kTuesday - 4 * kSecondsPerHour;
    static constexpr const char* kNewDevice = "tuesday-device";

    ActivitiesTest() {
        clock.set(kTuesday);
        client = newClient();
        client.signIn(kNewDevice);
        uid = server->playerOfDevice(kNewDevice);
    }

    std::vector<ActivityEntry> listed() { return client.send(ActivityListRequest{}); }

    std::optional<ActivityEntry> entryOf(int type) {
        const std::vector<ActivityEntry> entries = listed();
        const auto entry = std::ranges::find(entries, type, &ActivityEntry::type);
        return entry == entries.end() ? std::nullopt : std::optional(*entry);
    }

    template <class State>
    State dataOf(int type) {
        return decode<State>(entryOf(type).value().data);
    }

    /// The content's calendar with these rows, or with every row of theirs types, in place of its own.
    void useCalendar(const std::vector<CalendarRow>& rows) {
        std::vector<CalendarRow> calendar = server->calendar();
        for (const CalendarRow& row : rows) {
            std::erase_if(calendar, [&row](const CalendarRow& kept) { return kept.type == row.type; });
            calendar.push_back(row);
        }
        server->setCalendar(calendar);
    }
    void leaveOut(int type) {
        std::vector<CalendarRow> calendar = server->calendar();
        std::erase_if(calendar, [type](const CalendarRow& row) { return row.type == type; });
        server->setCalendar(calendar);
    }

    /// Cumulative spending, recharge feedback and cumulative recharge, all in this week.
    void runTheTierWeek() {
        useCalendar({{.type = Type::TYPE_TOTAL_CONSUMPTION, .from = "cycle", .cycle = 7, .days = 7},
                     {.type = Type::TYPE_CHARGE_FEEDBACK, .from = "cycle", .cycle = 7, .days = 7},
                     {.type = Type::TYPE_TOTAL_CHARGE, .from = "cycle", .cycle = 7, .days = 7}});
    }

    template <class Tier, class Key>
    static int statusOf(const std::vector<Tier>& tiers, Key Tier::*key, std::int64_t value) {
        const auto tier = std::ranges::find(tiers, value, key);
        return tier == tiers.end() ? -1 : tier->status;
    }

    Amount diamonds() { return saved().cash; }

    /// A request that is not due, after what makes it so.
    struct NotDue {
        const char* what;
        std::function<void()> setUp;
        std::string_view path;
        Form fields;
        ErrorCode code;
    };
    /// Each at kTuesday, after `reset` and its own set-up: refused, and nothing changes.
    void expectEachRefused(const std::vector<NotDue>& cases, const std::function<void()>& reset) {
        for (const NotDue& refused : cases) {
            SCOPED_TRACE(refused.what);
            clock.set(kTuesday);
            reset();
            if (refused.setUp) refused.setUp();
            expectRefused(refused.path, formText(client.prepare(refused.path, refused.fields)), refused.code);
        }
    }
};

}  // namespace velmora::server
