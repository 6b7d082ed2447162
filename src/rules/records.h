#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "rules/tables.h"

// What a player owns, as it travels. Records that several holders change in place are shared pointers, so a copy of
// a PlayerRecord shares them with the original.
namespace velmora {

/// The data of a reply of which only `ret` matters.
struct EmptyReply {
    VELMORA_FIELDS()
};

/// The pair [slot, item id] of an item bound to one of a hero's advance slots.
struct BoundItem {
    int slot = 0;
    Id prop_id = 0;

    void readJson(const Json& json);
    Json writeJson() const;
};

struct HeroRecord {
    Id hero_id = 0;
    int level = 1;
    Amount exp = 0;
    int quality = 0;
    int star = 1;
    std::vector<BoundItem> items;  // Bound since the last advance.
    std::vector<int> skill_level;  // Three entries until the fourth skill is opened.
    std::optional<int> equip_grade;
    VELMORA_FIELDS(hero_id, level, exp, quality, star, items, skill_level, equip_grade)

    /// A star of 0 is read as 1.
    void readJson(const Json& json);
};
using HeroPtr = std::shared_ptr<HeroRecord>;

/// The fields of a hero that a reply changes.
struct HeroChange {
    Id hero_id = 0;
    std::optional<int> level{};
    std::optional<Amount> exp{};
    std::optional<int> quality{};
    std::optional<int> star{};
    std::optional<std::vector<int>> skill_level{};
    VELMORA_FIELDS(hero_id, level, exp, quality, star, skill_level)
};

struct RefineAttr {
    int t = 0;  // The attribute's code.
    double v = 0;
    VELMORA_FIELDS(t, v)
};

struct RefineRecord {
    std::vector<RefineAttr> attr;  // The kept bonus.
    std::vector<RefineAttr> tmp;   // What keeping the last result would change.
    VELMORA_FIELDS(attr, tmp)
};

/// One owned stack, piece of equipment or book.
struct PropRecord {
    Id id = 0;  // The owned id, unique across all players.
    Id prop_id = 0;
    Amount amount = 0;
    int strengthen = 0;
    RefineRecord refine{};
    int obj = 0;            // The squad position that wears it; 0 when it is free.
    int location = 0;       // The book slot on that position.
    Amount experience = 0;  // Of a book, toward its next level.
    VELMORA_FIELDS(id, prop_id, amount, strengthen, refine, obj, location, experience)
};
using PropPtr = std::shared_ptr<PropRecord>;

/// Something gained. `obj` is the owned record with its new total; a currency has none.
struct RewardItem {
    Id prop_id = 0;
    Amount num = 0;
    std::optional<PropRecord> obj{};
    VELMORA_FIELDS(prop_id, num, obj)
};
using RewardList = std::vector<RewardItem>;
using UsedItem = PropCount;

/// A table's rewards in the form that the reward popups show.
RewardList toRewards(const std::vector<PropCount>& counts);
RewardList toRewards(const std::vector<PropAmount>& amounts);
RewardList toRewards(const std::vector<BoxReward>& goods);

struct SquadHeroRef {
    Id id = 0;
    int type = 0;  // The squad: campaign or arena.
    VELMORA_FIELDS(id, type)
};

/// Readers rely on `id` alone; the state of a piece is that of the inventory's record.
using SquadEquipRef = PropRecord;

/// One of the six positions. Its equipment and books serve whichever hero stands on it.
struct SquadRecord {
    int pos = 0;
    std::vector<SquadHeroRef> hero{};
    std::optional<std::vector<SquadEquipRef>> equip{};
    std::optional<std::vector<PropRecord>> book{};
    VELMORA_FIELDS(pos, hero, equip, book)

    HeroPtr heroPvp{};  // Only in an opponent's squad: the hero who stands here.
};
using SquadPtr = std::shared_ptr<SquadRecord>;
using SquadList = std::vector<SquadPtr>;

/// One position of another player's squad, as the server sends it.
struct TeamPosition {
    int pos = 0;
    HeroPtr hero{};
    std::vector<PropRecord> equip{};
    std::vector<PropRecord> book{};
    VELMORA_FIELDS(pos, hero, equip, book)
};

/// A stage that the player has opened.
struct PassRecord {
    Id id = 0;
    Id scene_id = 0;
    int state = 0;
    int star = 0;
    VELMORA_FIELDS(id, scene_id, state, star)
};
using PassPtr = std::shared_ptr<PassRecord>;

/// A city that the player has opened.
struct SceneRecord {
    Id id = 0;
    int state = 0;
    std::array<std::array<int, 3>, 2> starbox{};  // The normal part's boxes, then the elite part's; 1 is claimed.
    VELMORA_FIELDS(id, state, starbox)
};

struct LimitBattleRecord {
    Id id = 0;
    std::int64_t time = 0;  // Seconds left.
    int n = 0;              // Fights made.
    VELMORA_FIELDS(id, time, n)
};

/// Today's fights and purchases of more fights on one stage.
struct PassLimitRecord {
    Id id = 0;
    int num = 0;
    int buynum = 0;
    VELMORA_FIELDS(id, num, buynum)
};

struct BuyTimesRecord {
    Id idx = 0;
    int buytimes = 0;
    VELMORA_FIELDS(idx, buytimes)
};

/// The day's counters.
struct LimitRecord {
    int arena_buy_num = 0;
    int buy_energy = 0;
    int buy_gold = 0;
    int buy_skill = 0;
    int pve_automatic = 0;  // Free sweeps used.
    int refresh_arena = 0;
    int refresh_survival = 0;
    std::vector<PassLimitRecord> pve_count;
    std::vector<BuyTimesRecord> shopnew;
    VELMORA_FIELDS(arena_buy_num, buy_energy, buy_gold, buy_skill, pve_automatic, refresh_arena, refresh_survival,
                   pve_count, shopnew)
};

struct TaskRecord {
    Id id = 0;
    std::int64_t count = 0;
    VELMORA_FIELDS(id, count)
};
using TaskPtr = std::shared_ptr<TaskRecord>;

/// The form of `value` depends on the action (NotificationAction).
struct NotificationEntry {
    int action = 0;
    Json value{};
    VELMORA_FIELDS(action, value)
};

/// The data of the notification sync, and the standing entries of the player record.
struct NotificationRecord {
    int next_time = 0;  // Seconds to the next sync.
    EpochSeconds server_time = 0;
    std::vector<NotificationEntry> list;
    VELMORA_FIELDS(next_time, server_time, list)
};

/// The value of the action SKILL.
struct SkillPointState {
    std::optional<int> skill_point;
    std::optional<EpochSeconds> skill_time;
    VELMORA_FIELDS(skill_point, skill_time)
};

struct SignInReward {
    int id = 0;  // The day of the week, from 1; 0 for the extra reward.
    Id prop_id = 0;
    Amount amount = 0;
    int double_ = 0;  // The VIP level from which it is doubled; 0 for never.
    int status = 0;   // 0 not claimed, 1 claimed once, 2 claimed double.
    VELMORA_FIELDS(id, prop_id, amount, double_, status)
};

/// The weekly sign-in.
struct WeekRecord {
    int day = 1;  // 1 is Monday.
    std::vector<SignInReward> week_list;
    SignInReward extra_gift;
    VELMORA_FIELDS(day, week_list, extra_gift)
};

struct CityCard {
    Id id = 0;
    int num = 0;
    VELMORA_FIELDS(id, num)
};

/// The data of "user/info"; `position` and `prop` come with "user/infomore".
struct PlayerRecord {
    Id uid = 0;
    std::string name;
    int level = 1;
    Amount exp = 0;
    int vip = 0;
    Amount pay_cash_count = 0;  // Diamonds bought in all.
    Id captain = 0;             // The hero on the head icon.

    Amount gold = 0;
    Amount cash = 0;      // Diamonds.
    Amount garnet = 0;    // Arena coin.
    Amount survival = 0;  // Plunder coin.
    Amount star = 0;      // Hearts.
    Amount energy = 0;
    EpochSeconds energy_time = 0;
    int skill_point = 0;
    EpochSeconds skill_time = 0;

    EpochSeconds server_time = 0;
    int guide = 0;
    std::int64_t guide_new = 0;
    int dot = 1;  // The guide reports its steps unless the server turns that off with 0.
    NotificationRecord notification;
    std::vector<int> push;
    EpochSeconds next_box = 0;  // Of the next free diamond draw.
    std::vector<int> vip_gift;
    int vip_card_time = 0;  // Days left on the month card.
    std::optional<WeekRecord> week;
    LimitRecord limit;
    int st_rate = 0;  // Bonus in percent on the next strengthening.
    int search = 0;
    Amount bullet = 0;

    std::vector<HeroPtr> hero;
    SquadList position;
    std::vector<PropPtr> prop;
    std::vector<PassPtr> pve_pass;
    std::vector<SceneRecord> pve_scene;  // The newest city is last.
    Id pve_id = 0;                       // The highest normal stage opened.
    std::vector<LimitBattleRecord> limit_pve;
    std::vector<TaskPtr> quest;
    std::vector<CityCard> card;

    VELMORA_FIELDS(uid, name, level, exp, vip, pay_cash_count, captain, gold, cash, garnet, survival, star, energy,
                   energy_time, skill_point, skill_time, server_time, guide, guide_new, dot, notification, push,
                   next_box, vip_gift, vip_card_time, week, limit, st_rate, search, bullet, hero, position, prop,
                   pve_pass, pve_scene, pve_id, limit_pve, quest, card)

    // Counted by the client alone, on top of the figures that the activity list brought.
    double chargeNum = 0;
    Amount recuritHeroTimes = 0;
    Amount discountTimes = 0;
    Amount strengthenScore = 0;
    int firstCharge = 0;
    int todayChargeState = 0;

    /// Out of line, so that the whole record's decoder is compiled once.
    void readJson(const Json& json);
    Json writeJson() const;
};

}  // namespace velmora
