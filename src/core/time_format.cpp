/*
 * Turns moments and durations into display text, with the unit words taken from the language
 * table. Dates are worked out in the device's zone, while durations are split into parts or
 * divided directly. The colon formats build on each other: the one with hours hands the rest of
 * the hour to the one with minutes.
 */
#include "core/time_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "base/clock.h"
#include "base/scope.h"
#include "core/util.h"

namespace velmora {
namespace {

struct LocalDate {
    int year;
    std::string month;
    std::string day;
};

LocalDate localDateOf(EpochSeconds time) {
    using namespace std::chrono;
    // Adding the offset first lets the UTC calendar give the local date: 82800 is 23:00 on 1
    // January 1970 in UTC, and with an offset of 7200 it becomes 90000, which falls on 2 January.
    // floor also rounds moments before 1970 down to their own day.
    const year_month_day date{floor<days>(sys_seconds(seconds(time + use<Clock>().utcOffsetSeconds())))};
    return {int(date.year()), fmt::format("{:02}", unsigned(date.month())), fmt::format("{:02}", unsigned(date.day()))};
}

/// Each part from the first one above zero, followed by the text of its unit.
std::string withUnits(CountdownParts time, const std::array<std::string_view, 4>& unitKeys, int digits) {
    const std::array parts{time.day, time.hour, time.minute, time.second};
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Once a part has been written, later zeros stay: 1 hour and 5 seconds with two digits
        // gives 01, 00 and 05, each with its unit. If all parts are zero the text stays empty,
        // which countDownTimeFormat relies on.
        if (parts[i] > 0 || !text.empty()) text += fmt::format("{:0{}}{}", parts[i], digits, Util::getLan(unitKeys[i]));
    }
    return std::string(trim(text));
}

}  // namespace

namespace TimeFormatUtil {

std::string formatYMD(EpochSeconds time) {
    const LocalDate date = localDateOf(time);
    return Util::getLan("TIME_FORMAT_YMD", date.year, date.month, date.day);
}

std::string formatC(EpochSeconds time) {
    const LocalDate date = localDateOf(time);
    return fmt::format("{}/{}/{}   {}", date.year, date.month, date.day,
                       formatSecNum2Str(use<Clock>().secondsOfLocalDay(time)));
}

std::string formatDHMS(std::int64_t seconds) {
    // Without this, a duration of 0 would come out as an empty text.
    if (seconds <= 0) return "0";
    return withUnits(CountdownParts::of(seconds), {"TIME_DAY", "TIME_HOUR", "TIME_MIN", "TIME_SEC"}, 2);
}

std::string countDownTimeFormat(EpochSeconds endTime) {
    const std::string text = withUnits(Util::getCountdownTime(endTime), {"TIME_DAY", "HOUR", "MINUTE", "SECOND"}, 1);
    return text.empty() ? Util::getLan("ACTIVITY_FINISHED") : text;
}

std::string formatHMS(std::int64_t seconds, const Separators& separators) {
    const CountdownParts time = CountdownParts::of(seconds);
    // Taken from the whole duration and not from time.hour, so days count as hours: 90000 seconds
    // give "25:00:00".
    const std::int64_t hours = seconds / kSecondsPerHour;
    return (hours > 0 ? fmt::format("{:02}{}", hours, separators.h) : "") +
           fmt::format("{:02}{}{:02}{}", time.minute, separators.m, time.second, separators.s);
}

}  // namespace TimeFormatUtil

std::string formatSecNum2Str(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // 3725 seconds split into 1 hour and 125 seconds, giving "01:02:05".
    return fmt::format("{:02}:{}", seconds / kSecondsPerHour, GetLeftTimeFormat(seconds % kSecondsPerHour));
}

std::string GetLeftTimeFormat(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string formatAgo(std::int64_t seconds) {
    // Integer division that rounds up: 3601 seconds count as 2 hours and 3541 as 60 minutes. For 0
    // seconds it gives 0, which the last line lifts to 1.
    const auto roundedUp = [seconds](std::int64_t unit) { return (seconds + unit - 1) / unit; };
    if (seconds < 0) return "";
    if (seconds >= kSecondsPerDay) return Util::getLan("Desc_BeforDay_u", roundedUp(kSecondsPerDay));
    if (seconds >= kSecondsPerHour) return Util::getLan("Desc_BeforHour_u", roundedUp(kSecondsPerHour));
    return Util::getLan("Desc_BeforMinute_u", std::max<std::int64_t>(1, roundedUp(kSecondsPerMinute)));
}

}  // namespace velmora
