/*
 * Brings a player up to date with the clock. `catchUp` first refills energy and skill points from
 * their stored times, then starts a new server day if one has come, and after that sets the
 * activity day and runs the steps for tallies, mail, sign-in and friends. A new day settles what
 * depends on the old one before it overwrites the stored day and clears the daily counts.
 */
#include "server/game/calendar.h"

#include <algorithm>

#include "base/clock.h"
#include "server/game/activities.h"
#include "server/game/arena.h"
#include "server/game/friends.h"
#include "server/game/mall_counts.h"
#include "server/game/quests.h"
#include "server/game/sign_in.h"
#include "server/game/strengthen_activities.h"
#include "server/game/sync.h"

namespace velmora::server {
namespace {

/// One more for each whole period since `since`, up to `cap`. A period never starts while the store is full.
template <class Count>
bool regenerate(Count& count, EpochSeconds& since, Count cap, int period, EpochSeconds now) {
    since = std::min(since, now);  // The clock may have been set back.
    // With a period of 100, `since` 0, `now` 250 and 3 of 10 held, 2 are gained and `since` moves
    // to 200, so the 50 seconds left over still count. With a cap of 5 the store is full, and
    // `since` becomes 250. A count above the cap gains nothing and is not cut down.
    const std::int64_t gained = std::min<std::int64_t>((now - since) / period, std::max<Count>(0, cap - count));
    count += static_cast<Count>(gained);
    since = count >= cap ? now : since + gained * period;
    return gained > 0;
}

void startDay(Call& call, std::int64_t today) {
    Player& player = call.player;
    if (player.vip_card_time > 0) {
        // Counts off each day since the last one seen, so it must run before `player.day` changes.
        player.vip_card_time = static_cast<int>(std::max<std::int64_t>(0, player.vip_card_time - (today - player.day)));
        markUnsynced(player, NotificationAction::MONTHLY_CARD_STATE);
    }
    // A stored day of 0 means that no day has ended for this player yet. After a longer absence
    // this still pays once, for the last day seen.
    if (player.day > 0) payArenaRank(call, player.day);
    player.day = today;
    player.limit = {};
    showMallTotals(call);
    player.dailyWins.clear();
    player.arena.fightsUsedToday = 0;
    renewDailyQuests(call);
    markUnsynced(player, NotificationAction::LIMIT);
    markUnsynced(player, NotificationAction::LOGIN_REWARD);
}

}  // namespace

// The offset is added before dividing, so that days change at the server's midnight: eight hours
// ahead, 57600 becomes 86400, which is day 1.
std::int64_t serverDay(EpochSeconds time) { return (time + Server_TimeZone) / kSecondsPerDay; }

int secondsOfServerDay(EpochSeconds time) { return static_cast<int>((time + Server_TimeZone) % kSecondsPerDay); }

void catchUp(Call& call) {
    Player& player = call.player;
    regenerate(player.energy, player.energy_time, Amount{MAX_ENERGY_VALUE}, kEnergyRestoreSeconds, call.now);
    if (regenerate(player.skill_point, player.skill_time, skillPointCap(player.vip), kSkillRestoreSeconds, call.now)) {
        markUnsynced(player, NotificationAction::SKILL);
    }
    for (const auto& [stageId, end] : player.limitedStageEnds) {
        LimitBattleRecord* record = findBy(player.limit_pve, &LimitBattleRecord::id, stageId);
        if (record) record->time = std::max<EpochSeconds>(0, end - call.now);
    }
    // A clock set back gives a smaller day, which starts nothing and resets no daily counts.
    if (const std::int64_t today = serverDay(call.now); today > player.day) startDay(call, today);
    player.activityDay = activityDay(call.now);
    if (player.createdDay == 0) player.createdDay = player.activityDay;
    forgetOldTallies(player);
    mailStrengthenRank(call);
    turnSignInDay(call);
    catchUpFriends(call);
}

}  // namespace velmora::server
