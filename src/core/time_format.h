#pragma once

#include <cstdint>
#include <string>

#include "base/types.h"

namespace velmora {

/// Dates are those of the device's time zone. A negative duration reads as none.
namespace TimeFormatUtil {

std::string formatYMD(EpochSeconds time);
/// "2026/03/09   07:05:00".
std::string formatC(EpochSeconds time);
/// Two digits and a unit for each part from the first that is not zero; "0" for none.
std::string formatDHMS(std::int64_t seconds);
/// The time left until then with its units, or the text that says it is over.
std::string countDownTimeFormat(EpochSeconds endTime);

/// What follows the hours, the minutes and the seconds.
struct Separators {
    std::string h = ":";
    std::string m = ":";
    std::string s;
};

/// "01:01", and from one hour on "01:00:00".
std::string formatHMS(std::int64_t seconds, const Separators& separators = {});

}  // namespace TimeFormatUtil

/// Always "00:00:00"; the hours are not capped.
std::string formatSecNum2Str(std::int64_t seconds);
/// Always "00:00"; the minutes are not capped.
std::string GetLeftTimeFormat(std::int64_t seconds);
/// How long ago, in whole days, hours or minutes rounded up, and never less than a minute. Empty for a time to come.
std::string formatAgo(std::int64_t seconds);

}  // namespace velmora
