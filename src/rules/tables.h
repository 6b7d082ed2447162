#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"

// The rows of the design tables. Every `name`, `desc` and the like is a text key.
namespace velmora {

/// So many of one item.
struct PropCount {
    Id prop_id = 0;
    Amount num = 0;
    VELMORA_FIELDS(prop_id, num)
    bool operator==(const PropCount&) const = default;
};

/// The same, in the tables and replies that call the count `amount`.
struct PropAmount {
    Id prop_id = 0;
    Amount amount = 0;
    VELMORA_FIELDS(prop_id, amount)
};

/// The same, in a star box or a mall pack.
struct BoxReward {
    Id goods_id = 0;
    Amount goods_unit = 0;
    VELMORA_FIELDS(goods_id, goods_unit)
};

/// Something that a stage may drop.
struct DropChance {
    Id prop_id = 0;
    Amount num = 0;
    int rate = 0;  // In percent; each entry is rolled by itself.
    VELMORA_FIELDS(prop_id, num, rate)
};

/// One of the things of which an opened chest gives exactly one.
struct LootEntry {
    Id prop_id = 0;
    Amount num = 0;
    int weight = 0;
    VELMORA_FIELDS(prop_id, num, weight)
};

/// The pair [code, value]: an attribute and its amount. For a fragment, the equipment it makes and the count needed.
struct ValuePair {
    Id code = 0;
    double value = 0;

    void readJson(const Json& json);
    Json writeJson() const;
};

/// The levels at which features open, and other single design values.
struct GameConf {
    int UNLOCK_FUNCTION_ACHIEVEMENT_LEVEL = 0;
    int UNLOCK_FUNCTION_STRONG_LEVEL = 0;
    int UNLOCK_FUNCTION_SHOP_LEVEL = 0;
    int UNLOCK_FUNCTION_ARENA_LEVEL = 10;
    int UNLOCK_FUNCTION_actCopy_LEVEL = 0;
    int UNLOCK_FUNCTION_unionWar_LEVEL = 0;
    int UNLOCK_FUNCTION_leftDead_LEVEL = 0;
    int UNLOCK_FUNCTION_SKILL_LEVELUP = 0;
    int UNLOCK_FUNCTION_EQUIPMENT = 12;
    int UNLOCK_FUNCTION_EQUIPMENT_ENHANCE = 14;
    int UNLOCK_FUNCTION_EQUIPMENT_SUCCINCT = 25;
    int UNLOCK_FUNCTION_autobattle_LEVEL = 0;
    int UNLOCK_FUNCTION_QUICK_TRAIN = 30;
    int UNLOCK_FUNCTION_BOOK = 30;
    int UNLOCK_FUNCTION_BOOK_INTENSIFY = 30;
    int UNLOCK_FUNCTION_PLUNDER_LEVEL = 30;
    int UNLOCK_FUNCTION_BOX_LEVEL = 0;
    int UNLOCK_INCOMING = 0;  // The score battle.
    double pve_hp_large = 1;
    double pvp_hp_large = 1;
    // The energy gifts of friends: what one brings, the ceiling below which it can be taken, and how many go each
    // way in a day.
    int ENERGY_ADD_PER_TIME_FRIEND = 0;
    int MAX_ENERGY_REAL = 0;
    int ENERGY_MAX_TIMES_PER_DAY = 0;
    VELMORA_FIELDS(UNLOCK_FUNCTION_ACHIEVEMENT_LEVEL, UNLOCK_FUNCTION_STRONG_LEVEL, UNLOCK_FUNCTION_SHOP_LEVEL,
                   UNLOCK_FUNCTION_ARENA_LEVEL, UNLOCK_FUNCTION_actCopy_LEVEL, UNLOCK_FUNCTION_unionWar_LEVEL,
                   UNLOCK_FUNCTION_leftDead_LEVEL, UNLOCK_FUNCTION_SKILL_LEVELUP, UNLOCK_FUNCTION_EQUIPMENT,
                   UNLOCK_FUNCTION_EQUIPMENT_ENHANCE, UNLOCK_FUNCTION_EQUIPMENT_SUCCINCT,
                   UNLOCK_FUNCTION_autobattle_LEVEL, UNLOCK_FUNCTION_QUICK_TRAIN, UNLOCK_FUNCTION_BOOK,
                   UNLOCK_FUNCTION_BOOK_INTENSIFY, UNLOCK_FUNCTION_PLUNDER_LEVEL, UNLOCK_FUNCTION_BOX_LEVEL,
                   UNLOCK_INCOMING, pve_hp_large, pvp_hp_large, ENERGY_ADD_PER_TIME_FRIEND, MAX_ENERGY_REAL,
                   ENERGY_MAX_TIMES_PER_DAY)
};

/// One hero level.
struct ExpConfig {
    int level = 0;
    Amount exp = 0;                  // Completes the level; 0 on the last.
    std::vector<Amount> skill_cost;  // Gold to raise a skill from this level, for each skill slot.
    VELMORA_FIELDS(level, exp, skill_cost)
};

/// One player level.
struct UserExpConfig {
    int level = 0;
    Amount exp = 0;
    VELMORA_FIELDS(level, exp)
};

/// The diamond prices of the day's `count`-th purchase of each kind.
struct ConsumeConfig {
    int count = 0;
    Amount energy = 0;
    Amount gold = 0;
    Amount talent_point = 0;  // A skill point.
    Amount herocard = 0;      // More fights on an elite stage.
    Amount hidden = 0;        // More fights on a hidden stage.
    Amount activity = 0;      // More fights on a daily copy.
    Amount shop_arena = 0;
    Amount shop_survival = 0;
    VELMORA_FIELDS(count, energy, gold, talent_point, herocard, hidden, activity, shop_arena, shop_survival)
};

/// One hero star.
struct HeroRankConfig {
    int rank = 0;
    Amount num = 0;  // Cards to reach this star, counted from nothing.
    Amount gold = 0;
    double value = 1;  // Multiplies a hero's base values and growth.
    std::string name;
    Amount back = 0;  // Cards given in place of a hero of this rank who is already owned.
    VELMORA_FIELDS(rank, num, gold, value, name, back)
};

struct MonsterConfig {
    Id id = 0;
    std::string name;
    std::string desc;
    int rank_view = 0;
    int quality_view = 0;
    bool boss = false;
    double hp = 0;  // These four at a `monster_power` of 100.
    double attack = 0;
    double armor = 0;
    double resistance = 0;
    double range = 0;
    double gap = 0;
    double speed = 0;  // Points a second.
    bool elemental = false;
    std::string projectile;
    Id skill_id = 0;
    VELMORA_FIELDS(id, name, desc, rank_view, quality_view, boss, hp, attack, armor, resistance, range, gap, speed,
                   elemental, projectile, skill_id)
};

/// The row of an item. GoodsTypeConstants names the values of `ptype`, `storage_type` and `position`.
struct PropConfig {
    Id id = 0;
    int ptype = 0;
    int storage_type = 0;
    std::string name;
    std::string desc;
    std::string source;
    int quality = 1;
    int position = 0;  // The slot of a piece of equipment; the kind of a book.
    double aptitude = 0;
    std::vector<PropCount> material;  // What composing one consumes.
    Amount compose_gold = 0;
    Amount gold = 0;
    Amount price = 0;  // In gold, when sold.
    int canbe_use = 1;
    std::vector<ValuePair> equipment_value;  // For a book, one pair for each level.
    std::vector<Amount> book_value;          // The experience of each book level.
    Amount value = 0;                        // What a potion or gold card gives; the pages that a book costs.
    int display = 0;
    int use_level = 0;
    std::vector<Id> pve_pass;  // The stages that drop it.
    std::vector<int> come_from;
    std::vector<LootEntry> loot;      // Of a chest.
    std::vector<PropCount> contents;  // Of a gift pack.
    VELMORA_FIELDS(id, ptype, storage_type, name, desc, source, quality, position, aptitude, material, compose_gold,
                   gold, price, canbe_use, equipment_value, book_value, value, display, use_level, pve_pass, come_from,
                   loot, contents)

    bool isEquipment() const;
    bool isFragment() const;
    bool isBook() const;
};

/// The whole bonus of one quality step.
struct HeroAdvanceRow {
    double hp = 0;
    double attack = 0;
    double armor = 0;
    double resistance = 0;
    double crit = 0;
    double tenacity = 0;
    double hit = 0;
    double dodge = 0;
    double crit_hurt = 0;
    double suck_blood = 0;
    double recovery_energy = 0;
    double hurt_add = 0;
    double hurt_sub = 0;
    VELMORA_FIELDS(hp, attack, armor, resistance, crit, tenacity, hit, dodge, crit_hurt, suck_blood, recovery_energy,
                   hurt_add, hurt_sub)
};

struct HeroConfig {
    Id id = 0;
    std::string name;  // Also the stem of the hero's images.
    std::string desc;
    int rank = 1;     // The star at which the hero is unlocked; 2 or more is a rare hero.
    Id material = 0;  // The hero's card.
    std::vector<Id> skill_id;
    double hp = 0;
    double attack = 0;
    double armor = 0;
    double resistance = 0;
    double hp_incr = 0;
    double attack_incr = 0;
    double armor_incr = 0;
    double resistance_incr = 0;
    std::vector<HeroAdvanceRow> attr;   // By quality, from 0.
    std::vector<std::vector<Id>> item;  // By quality, from 0: what the six advance slots take.
    double range = 0;
    double gap = 0;  // Seconds between attacks.
    int display = 0;
    bool elemental = false;  // Its blows meet resistance, not armour.
    std::string projectile;  // Empty for a hero who fights hand to hand.
    VELMORA_FIELDS(id, name, desc, rank, material, skill_id, hp, attack, armor, resistance, hp_incr, attack_incr,
                   armor_incr, resistance_incr, attr, item, range, gap, display, elemental, projectile)
};

/// Each value is given at level 1, with its growth for each further level.
struct SkillConfig {
    Id id = 0;
    std::string name;
    std::string desc;
    std::string desc2;  // Takes the level and the four values.
    double value = 0;
    double value_ADD = 0;
    double value2 = 0;
    double value2_ADD = 0;
    double buff_value = 0;
    double buff_value_ADD = 0;
    double buff_value2 = 0;
    double buff_value2_ADD = 0;
    double skill_power = 0;
    double skill_power_ADD = 0;
    int touch_type = 0;  // When it acts.
    int target = 0;
    int skill_func = 0;
    Id cost_item = 0;    // Opens a hero's fourth skill.
    double radius = 0;   // Of an area skill.
    std::string effect;  // What it looks like on the battlefield.
    VELMORA_FIELDS(id, name, desc, desc2, value, value_ADD, value2, value2_ADD, buff_value, buff_value_ADD, buff_value2,
                   buff_value2_ADD, skill_power, skill_power_ADD, touch_type, target, skill_func, cost_item, radius,
                   effect)
};

/// The price of strengthening a piece to `level`.
struct EquipLevelUpConfig {
    int level = 0;
    Amount gold = 0;
    Amount stone = 0;
    double success_rate = 0;  // In percent.
    VELMORA_FIELDS(level, gold, stone, success_rate)
};

struct MallGoodsConfig {
    Id id = 0;
    int market_type = 0;  // The tab.
    int display = 0;
    int viplevel_limit = 0;
    int level_limit = 0;
    Amount price = 0;    // In diamonds.
    int daybuy_num = 0;  // 0: no daily limit.
    int total_num = 0;   // 0: no total limit.
    std::vector<BoxReward> goods_id;
    std::string goods_name;
    std::string goods_info;
    std::string goods_icon;
    VELMORA_FIELDS(id, market_type, display, viplevel_limit, level_limit, price, daybuy_num, total_num, goods_id,
                   goods_name, goods_info, goods_icon)
};

struct QuestConfig {
    Id id = 0;
    int quest_class = 0;
    int qtype = 0;
    int level = 0;  // From which a main-line quest is listed.
    std::int64_t value = 0;
    std::int64_t extra_value = 0;
    Amount award_exp = 0;
    std::vector<PropCount> award_prop;
    std::string name;
    std::string desc;
    std::string icon;
    Id pre_id = 0;  // The main-line quest whose claim opens this one; 0 for one that a new player has.
    VELMORA_FIELDS(id, quest_class, qtype, level, value, extra_value, award_exp, award_prop, name, desc, icon, pre_id)
};

/// A city of the campaign.
struct SceneConfig {
    Id id = 0;
    std::string name;
    std::optional<Id> pid;
    int level = 0;
    std::string city_icon;
    std::vector<std::string> position;  // Each "x,y".
    std::vector<std::string> elite_position;
    std::vector<std::string> special_position;
    std::vector<std::vector<BoxReward>> box_item;
    std::vector<std::vector<BoxReward>> elite_box_item;
    std::vector<int> box_star;
    std::vector<int> elite_box_star;
    VELMORA_FIELDS(id, name, pid, level, city_icon, position, elite_position, special_position, box_item,
                   elite_box_item, box_star, elite_box_star)

    /// The city before this one in the elite chain; 0 for the first.
    Id previousCity() const;
};

/// A stage.
struct PassConfig {
    Id id = 0;
    Id scene_id = 0;
    int pve_type = 0;
    int size = 0;
    std::string name;
    int level_limit = 0;
    Amount energy = 0;
    Amount user_exp = 0;
    Amount hero_exp = 0;
    std::string star_desc;
    std::string description;
    Id boss_id = 0;
    Id hero_id = 0;
    std::vector<Id> monster_id;
    std::vector<int> monster_group_num;  // Monsters in each wave.
    std::vector<Id> prop_view;
    Id start_dialogue_id = 0;
    Id end_dialogue_id = 0;
    int level = 0;                       // Of the squad that it is made for.
    Amount gold = 0;                     // Paid for every win.
    std::vector<DropChance> drop;        // Rolled for every win.
    std::vector<PropCount> first_drop;   // Added to the first win.
    std::vector<std::vector<Id>> waves;  // Monster ids.
    int monster_power = 100;             // In percent of the monsters' rows.
    int survivor_num = 0;
    Amount survivor_gold = 0;  // Paid for each one saved.
    int star_survivors = 0;    // To save for a star; 0 for no such rule.
    int star_group_kill = 0;   // To defeat at once for a star; 0 for no such rule.
    int time_limit = 0;        // Seconds; 0 for none.
    Id backdrop = 0;           // The city in which it is fought.
    VELMORA_FIELDS(id, scene_id, pve_type, size, name, level_limit, energy, user_exp, hero_exp, star_desc, description,
                   boss_id, hero_id, monster_id, monster_group_num, prop_view, start_dialogue_id, end_dialogue_id,
                   level, gold, drop, first_drop, waves, monster_power, survivor_num, survivor_gold, star_survivors,
                   star_group_kill, time_limit, backdrop)
};

/// The rewards of one tier or day of an activity.
struct GiftConfig {
    int type = 0;
    std::int64_t value = 0;
    std::vector<PropCount> prop;
    /// A day of the seven-day login holds three gifts, which the table gives as three lists in `prop`: they are read
    /// into `gifts`, and `prop` stays empty.
    std::vector<std::vector<PropCount>> gifts;
    /// The diamonds that the seven-day login's third gift costs on that day.
    Amount price = 0;

    void readJson(const Json& json);
    Json writeJson() const;
};

/// What one VIP level costs and allows each day.
struct VipRow {
    int vip = 0;
    Amount cash = 0;  // Diamonds bought in all.
    int fast_battle_num = 0;
    int gold_buy_num = 0;
    int energy_buy_num = 0;
    int act_buy_num = 0;
    int hide_buy_num = 0;
    VELMORA_FIELDS(vip, cash, fast_battle_num, gold_buy_num, energy_buy_num, act_buy_num, hide_buy_num)
};

struct VipGiftConfig {
    int level = 0;
    Amount price = 0;
    std::vector<PropAmount> prop;
    VELMORA_FIELDS(level, price, prop)
};

/// A piece of one line of VIP privileges: `s` is a text key (`t` 1; 3 when stressed) or stressed plain text (`t` 2).
struct VipRuleSegment {
    int t = 0;
    std::string s;
    VELMORA_FIELDS(t, s)
};
using VipRule = std::vector<VipRuleSegment>;

struct DialogueLine {
    std::string hero;  // The speaker: a text key, and the stem of the portrait.
    std::string dialogue;
    VELMORA_FIELDS(hero, dialogue)
};

struct DialogueConfig {
    Id id = 0;
    std::vector<DialogueLine> value;
    VELMORA_FIELDS(id, value)
};

/// The marquee line of one kind of broadcast, for players from level `min` to `max`.
struct BroadcastRow {
    std::string broadcast_type;
    int min = 0;
    int max = 0;
    std::string content;
    int priority = 0;
    int color = 1;
    VELMORA_FIELDS(broadcast_type, min, max, content, priority, color)
};

/// The settings of the plunder dungeon.
struct SurvivalConfig {
    std::vector<Amount> openbox_cost;  // Diamonds for each paid opening of a special box.
    VELMORA_FIELDS(openbox_cost)
};

}  // namespace velmora
