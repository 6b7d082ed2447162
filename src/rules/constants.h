#pragma once

#include <array>
#include <utility>

#include "base/types.h"

namespace velmora {

/// The item ids that stand for the player's money in reward and cost lists.
struct CurrencyTypeConstants {
    static constexpr Id GOLD = 200000;
    static constexpr Id DIAMOND = 200001;
    static constexpr Id ENERGY = 200002;
    static constexpr Id GARNET = 200006;   // Arena coin.
    static constexpr Id PLUNDER = 200008;  // Plunder coin.
};

/// The values of `storage_type`, `ptype` and `position` of an item's row.
struct GoodsTypeConstants {
    static constexpr int None = 0;
    static constexpr int Prop = 1;
    static constexpr int Material = 2;
    static constexpr int Equip = 3;

    static constexpr int PROP_TYPE_1 = 1;    // Gold card.
    static constexpr int PROP_TYPE_2 = 2;    // Currency.
    static constexpr int PROP_TYPE_3 = 3;    // Equipment.
    static constexpr int PROP_TYPE_4 = 4;    // Equipment fragment.
    static constexpr int PROP_TYPE_5 = 5;    // Advance material.
    static constexpr int PROP_TYPE_6 = 6;    // Hero card.
    static constexpr int PROP_TYPE_7 = 7;    // Strengthen stone.
    static constexpr int PROP_TYPE_8 = 8;    // Hero experience potion.
    static constexpr int PROP_TYPE_9 = 9;    // Energy potion.
    static constexpr int PROP_TYPE_10 = 10;  // Chest or key.
    static constexpr int PROP_TYPE_11 = 11;  // Book.
    static constexpr int PROP_TYPE_12 = 12;  // Gift pack.

    static constexpr int EQUIP_TYPE_1 = 1;  // Weapon.
    static constexpr int EQUIP_TYPE_2 = 2;  // Armour.
    static constexpr int EQUIP_TYPE_3 = 3;  // Helmet.
    static constexpr int EQUIP_TYPE_4 = 4;  // Accessory.
    static constexpr std::array EQUIP_TYPES{EQUIP_TYPE_1, EQUIP_TYPE_2, EQUIP_TYPE_3, EQUIP_TYPE_4};
};

/// The field `shop` of a purchase.
struct ShopTypeConstants {
    static constexpr int ARENA = 4;
    static constexpr int PLUNDER = 5;
    static constexpr int MALL = 6;
};

inline constexpr Id GOLD_PROP_ID = CurrencyTypeConstants::GOLD;
inline constexpr Id CASH_PROP_ID = CurrencyTypeConstants::DIAMOND;
inline constexpr Id ENERGY_PROP_ID = CurrencyTypeConstants::ENERGY;
inline constexpr Id RED_PROP_ID = CurrencyTypeConstants::GARNET;
inline constexpr Id ALIVE_PROP_ID = CurrencyTypeConstants::PLUNDER;
inline constexpr Id BULLET_PROP_ID = 200004;
inline constexpr Id METAL_PROPID_INDEX_MIN = 300001;
inline constexpr Id METAL_PROPID_INDEX_MAX = 304010;
constexpr bool isMedalId(Id id) { return id >= METAL_PROPID_INDEX_MIN && id <= METAL_PROPID_INDEX_MAX; }
inline constexpr int PROP_PTYPE_SPECIAL = GoodsTypeConstants::PROP_TYPE_2;
inline constexpr int PROP_PTYPE_MEDAL = GoodsTypeConstants::PROP_TYPE_4;

/// In an item's `come_from`: a draw may bring it.
inline constexpr int kFromRecruiting = 2;

inline constexpr Id kHeartsId = 200005;
inline constexpr Id HEART_PROP_ID = kHeartsId;
inline constexpr Id kRecruitCardId = 200009;
inline constexpr Id kRefineStoneId = 200012;
inline constexpr Id kPurplePageId = 200013;
inline constexpr Id kOrangePageId = 200014;
inline constexpr Id kStrengthenStoneId = 220004;
/// Low, middle and high: the order in which "hero/train" counts them.
inline constexpr std::array<Id, 3> kExpPotionIds{229001, 229002, 229003};
/// Copper, silver and gold: each chest with the key that opens it.
inline constexpr std::array<std::pair<Id, Id>, 3> kChestsAndKeys{
    {{260005, 260008}, {260006, 260009}, {260007, 260010}}};

/// The key of a chest or the chest of a key; 0 for any other item.
constexpr Id chestPartner(Id propId) {
    for (const auto& [chest, key] : kChestsAndKeys) {
        if (propId == chest) return key;
        if (propId == key) return chest;
    }
    return 0;
}

inline constexpr int kPurpleQuality = 4;
inline constexpr int kOrangeQuality = 5;

// The player. Energy regenerates up to the first limit and can be bought up to the second.
inline constexpr int MAX_ENERGY_VALUE = 100;
inline constexpr int MAX_FINAL_ENERGY_VALUE = 1000;
inline constexpr int kEnergyPerPurchase = 100;
inline constexpr int kEnergyRestoreSeconds = 300;
/// The energy given for passing from that level to the next.
constexpr int levelUpEnergy(int level) { return 10 * ((level + 4) / 5); }
inline constexpr int VIP_LEVEL_MAX = 12;

/// The step at which the new-player guide is over.
inline constexpr int kGuideOver = 8000;
/// The server's day begins eight hours ahead of UTC.
inline constexpr int Server_TimeZone = 8 * 3600;

// Heroes and skills.
inline constexpr int HERO_MAX_LEVEL = 80;
inline constexpr int kAdvanceSlots = 6;
inline constexpr int kMaxSkillLevel = 80;
inline constexpr int kSkillRestoreSeconds = 1800;
constexpr int skillPointCap(int vipLevel) { return vipLevel >= 4 ? 20 : 10; }

// Forging.
inline constexpr Amount kTransferDiamonds = 100;
inline constexpr Amount kRefineGold = 3000;
inline constexpr Amount kRefineDiamonds = 5;
inline constexpr Amount kRefineStones = 5;

// Campaign: the values of `pve_type`, `size` and `state`.
inline constexpr int kNormalStages = 1;
inline constexpr int kEliteStages = 2;
inline constexpr int kDailyStages = 3;
inline constexpr int kLimitedStages = 4;
inline constexpr int kOneTimeStage = 1;
inline constexpr int kPassCardStage = 2;
inline constexpr int kEliteCardStage = 3;
inline constexpr int kHiddenStage = 4;
inline constexpr int PVE_STAGE_STATE_OPEN = 1;
inline constexpr int PVE_STAGE_STATE_FINISH = 2;
inline constexpr Id kFirstCityId = 1001;
inline constexpr int kStarsPerStage = 3;
inline constexpr int kEliteFightsPerDay = 3;
inline constexpr int kLimitedStageFights = 5;
constexpr Id limitedStageOf(Id cityId) { return 300000 + cityId - 1000; }

// Quests: the values of `quest_class` and `qtype`.
inline constexpr int kMainQuest = 1;
inline constexpr int kDailyQuest = 2;
inline constexpr int TASK_TYPE_ML_PASS_PVE = 1;
inline constexpr int TASK_TYPE_ML_PASS_ELITE = 2;
inline constexpr int TASK_TYPE_ML_USER_LEVEL = 3;
inline constexpr int TASK_TYPE_ML_OWN_HERO_COUNT = 4;
inline constexpr int TASK_TYPE_ML_HERO_STAR_COUNT = 5;
inline constexpr int TASK_TYPE_ML_HERO_QUALITY_COUNT = 6;
inline constexpr int TASK_TYPE_ITEM = 22;
inline constexpr int TASK_TYPE_NORMAL_PASS = 23;
inline constexpr int TASK_TYPE_FRIEND_ENERG = 27;
inline constexpr int TASK_TYPE_EXCHANGE_GOLD = 28;
inline constexpr int TASK_TYPE_ACTIVITY_PASS = 29;
inline constexpr int TASK_TYPE_SUMMON_HERO = 30;
inline constexpr int TASK_TYPE_PVP_BATTLE = 31;
inline constexpr int TASK_TYPE_UPGRADE_SKILL = 32;
inline constexpr int TASK_TYPE_ELITE_PVE_BATTLE = 33;
inline constexpr int TASK_TYPE_INTENSIFY_EQUIP = 34;
inline constexpr int TASK_TYPE_MONTH_CARD = 35;
inline constexpr int TASK_TYPE_ENERGY_EVERYDAY = 41;

/// The `action` of an entry of the notification sync.
struct NotificationAction {
    static constexpr int EMAIL = 100;
    static constexpr int FRIEND = 101;
    static constexpr int GUARD = 102;
    static constexpr int LIMIT = 103;
    static constexpr int TASK = 104;
    static constexpr int EXPLORE_RESET = 105;
    static constexpr int SIGN_IN_REWARD = 106;
    static constexpr int LOGIN_REWARD = 107;
    static constexpr int MONTHLY_CARD_STATE = 108;
    static constexpr int SKILL = 109;
};

/// The `type` of an activity and of its reward rows.
struct ActivityType {
    static constexpr int TYPE_xxx = 0;  // No activity.
    static constexpr int TYPE_MONTHLY_LOGIN_GIFT = 1;
    static constexpr int TYPE_LIMIT_GRADE = 2;
    static constexpr int TYPE_TIMED_TURNING = 3;
    static constexpr int TYPE_GROWTH_PLAN = 4;
    static constexpr int TYPE_TOTAL_CONSUMPTION = 5;
    static constexpr int TYPE_CHARGE_FEEDBACK = 6;
    static constexpr int TYPE_LIMIT_RECRUIT_HERO = 7;
    static constexpr int TYPE_SIGN_IN = 8;
    static constexpr int TYPE_TEMP_SHELTER = 9;
    static constexpr int TYPE_SHAKE_CASH = 10;
    static constexpr int TYPE_FIRST_CHARGE = 11;
    static constexpr int TYPE_OPEN_CHEST = 12;
    static constexpr int TYPE_RECRUIT_DISCOUNT = 13;
    static constexpr int TYPE_EVERYDAY_CHARGE = 14;
    static constexpr int TYPE_WEEKLY_LOGIN = 15;
    static constexpr int TYPE_WELFARE_WEEK = 16;
    static constexpr int TYPE_EQUIP_STRENGTHEN = 17;
    static constexpr int TYPE_EQUIP_STRENGTHEN_REWARD = 18;
    static constexpr int TYPE_STRENGTHEN_FAVORABLE = 19;
    static constexpr int TYPE_CALL_HERO_REWARD = 20;
    static constexpr int TYPE_CALL_HERO = 21;
    static constexpr int TYPE_QUOROMBREL = 24;
    static constexpr int TYPE_QUOROMBREL_CHARGERANK = 25;
    static constexpr int TYPE_QUOROMBREL_CHARGENUM = 26;
    static constexpr int TYPE_DUANWU = 27;
    static constexpr int TYPE_TOTAL_CHARGE = 28;
};

/// The `vip` of the row that the welfare week lends to players without a VIP level.
inline constexpr int kWelfareVipRow = 999;

}  // namespace velmora
