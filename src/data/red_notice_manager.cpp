/*
 * Answers whether each red dot is lit by asking the player's data and the other stores anew on
 * every call; no result is kept here. Most dots pass on a single store's answer, while
 * summonHeroNotice and hasNotice combine several. ResetActionRed is the one function that changes
 * data: it clears a notification's value, which IsNeedRed then reads.
 */
#include "data/red_notice_manager.h"

#include <algorithm>

#include "core/system_timer.h"
#include "core/user_data.h"
#include "data/activity_center_data.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/mall_data.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "data/task_data.h"
#include "data/ware_house_data.h"
#include "rules/lists.h"

namespace velmora {

bool IsNeedRed(int action) {
    return std::ranges::any_of(userData().notification.list, [action](const NotificationEntry& entry) {
        // A value that is not a number counts as 0 and lights nothing.
        return entry.action == action && entry.value.asNumber().value_or(0) > 0;
    });
}

void ResetActionRed(int action) {
    NotificationEntry* entry = findBy(userData().notification.list, &NotificationEntry::action, action);
    // An action without an entry is left alone; none is added for it.
    if (entry) entry->value = Json::ofInteger(0);
}

bool IsNeedWeekNotice() {
    constexpr int kDaysForExtraGift = 5;
    const auto& week = userData().week;
    if (!week) return false;
    if (const SignInReward* today = atPosition(week->week_list, week->day)) {
        // Status 0 lights the dot for anyone, status 1 only from the VIP level in double_: with a
        // double_ of 3, level 3 lights it and level 2 does not. If today has no entry or nothing
        // to claim, the extra gift below can still light it.
        if (today->status == 0 || (today->status == 1 && userVipData().vip >= today->double_)) return true;
    }
    const auto claimed = std::ranges::count_if(week->week_list, [](const SignInReward& day) { return day.status > 0; });
    // Five claimed days light the dot while the extra gift's status is 0; four do not.
    return claimed >= kDaysForExtraGift && week->extra_gift.status == 0;
}

namespace RedNoticeManager {

bool heroNotice() { return use<HeroData>().hasRedNotice(); }
bool squadsNotice() { return SquadData::hasRedNotice(); }
bool friendNotice() { return IsNeedRed(NotificationAction::FRIEND); }
bool wareHouseNotice() { return WareHouseDataRedNotice::hasRedNotice(); }
bool dailyTaskNotice() { return use<TaskData>().dailyTaskHasCompleted(); }
bool mainTaskNotice() { return use<TaskData>().mainLineTaskHasCompleted(); }
bool activityNotice() { return use<ActivityCenterData>().activityCenterHasNotice(); }
bool activityNoticeWithType(int type) { return use<ActivityCenterData>().activityHasNotice(type); }
bool summonHero1Notice() { return use<WareHouseData>().getUserPropCount(GameConfig::HERO_CARD_PROP_ID) > 0; }
bool summonHero2Notice() {
    return use<FreeDraw>().isReady() || activityNoticeWithType(ActivityType::TYPE_RECRUIT_DISCOUNT);
}
bool summonHeroNotice() { return summonHero2Notice() || summonHero1Notice(); }
bool mallNotice() { return use<MallData>().hasRedNotice(); }
bool limitPveNotice() { return PveData::showLimitBattleNotice(); }

bool hasNotice() {
    // Stops at the first lit dot, so the later stores are asked only while the earlier ones have
    // nothing.
    return heroNotice() || friendNotice() || squadsNotice() || dailyTaskNotice() || mainTaskNotice() ||
           wareHouseNotice() || activityNotice() || summonHeroNotice() || mallNotice();
}

}  // namespace RedNoticeManager
}  // namespace velmora
