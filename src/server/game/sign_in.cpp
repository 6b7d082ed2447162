/*
 * Moves the sign-in on to the current day, starting a fresh copy of the policy's rewards when the
 * week changes. Repeated calls within a day change nothing.
 */
#include "server/game/sign_in.h"

#include "base/clock.h"
#include "server/game/sync.h"

namespace velmora::server {
namespace {

// 1 January 1970 was a Thursday.
constexpr std::int64_t kDaysFromMondayToTheEpoch = 3;
constexpr int kDaysAWeek = 7;

// The shift makes weeks break on Mondays: day 3, a Sunday, gives 6 / 7 = 0, and day 4 gives 7 / 7
// = 1.
std::int64_t weekOf(std::int64_t day) { return (day + kDaysFromMondayToTheEpoch) / kDaysAWeek; }

WeekRecord freshWeek(const SignInTerms& terms) {
    WeekRecord week{.extra_gift = terms.extra};
    int id = 0;
    for (SignInReward day : terms.days) {
        day.id = ++id;
        week.week_list.push_back(day);
    }
    week.extra_gift.double_ = 0;
    return week;
}

}  // namespace

void turnSignInDay(Call& call) {
    Player& player = call.player;
    const std::int64_t today = call.now / kSecondsPerDay;
    if (player.week && today <= player.signInDay) return;  // The clock may have been set back.
    if (!player.week || weekOf(today) != weekOf(player.signInDay)) player.week = freshWeek(call.policy.signIn);
    // Monday is 1 and Sunday 7; day 0, a Thursday, gives 3 + 1 = 4.
    player.week->day = static_cast<int>((today + kDaysFromMondayToTheEpoch) % kDaysAWeek) + 1;
    player.signInDay = today;
    markUnsynced(player, NotificationAction::SIGN_IN_REWARD);
}

}  // namespace velmora::server
