#pragma once

#include <memory>

#include "rules/constants.h"
#include "rules/game_data.h"
#include "rules/records.h"

/// Small design tables with round figures, so that tests of rules do not depend on the game's balance.
namespace velmora::sample {

inline constexpr Id kHero = 1001, kRareHero = 1002, kThirdHero = 1003;
constexpr Id cardOf(Id heroId) { return 210000 + heroId; }

/// Three scraps make a plate, two plates a shield; a rig takes three scraps and a plate.
inline constexpr Id kScrap = 400001, kPlate = 400002, kShield = 400003, kRig = 400004;
/// All of aptitude 10, but the stick.
inline constexpr Id kWeapon = 250101, kArmour = 250102, kHelmet = 250103, kCharm = 250104, kStick = 250111;
inline constexpr Id kWeaponFragment = 251001;
/// The last two are of one kind.
inline constexpr Id kHealthBook = 270001, kAttackBook = 270002, kSecondAttackBook = 270003;
inline constexpr Id kGiftBag = 280001;

inline HeroConfig heroRow(Id id, int rank) {
    HeroConfig row{.id = id,
                   .name = "hero",
                   .rank = rank,
                   .material = cardOf(id),
                   .skill_id = {11, 12, 13, 14},
                   .hp = 101,
                   .attack = 20,
                   .hp_incr = 10,
                   .attack_incr = 2,
                   .display = static_cast<int>(-id)};
    for (int quality = 0; quality <= 10; ++quality) {
        row.attr.push_back({.hp = 7.0 * quality, .crit = quality > 0 ? 12.5 : 0});
        row.item.push_back({kScrap, kScrap, kScrap, kScrap, kScrap, kPlate});
    }
    return row;
}

inline void addHeroes(DesignTables& tables) {
    for (const Id id : {1001, 1002, 1003, 1006, 1007, 1009, 1013, 1016}) {
        tables.hero.push_back(heroRow(id, id == kRareHero ? 2 : 1));
        tables.prop.push_back({.id = cardOf(id), .ptype = 6, .storage_type = 1});
    }
    const auto passive = [](Id id, double code, double amount) {
        return SkillConfig{
            .id = id, .value = code, .value2 = amount, .value2_ADD = 5, .touch_type = 4, .target = 3, .skill_func = 1};
    };
    tables.skill = {{.id = 11, .value = 2, .value2 = 500, .skill_power = 100, .skill_power_ADD = 20, .touch_type = 4},
                    passive(12, 2, 30),
                    passive(13, 2, 99),
                    passive(14, 14, 8)};
    for (int star = 1; star <= 6; ++star) {
        tables.herorank.push_back(
            {.rank = star, .num = 10 * star * star, .gold = 1000 * star, .value = 0.5 + star / 2.0});
    }
    for (int level = 1; level <= 5; ++level)
        tables.exp.push_back({level, level < 5 ? 100 * level : 0, {50, 60, 70, 80}});
}

inline void addItems(DesignTables& tables) {
    const auto part = [&](Id id, std::vector<PropCount> recipe, Amount gold) {
        tables.prop.push_back({.id = id,
                               .ptype = 5,
                               .storage_type = 2,
                               .material = std::move(recipe),
                               .compose_gold = gold,
                               .equipment_value = {{5, 10}, {5, 20}}});
    };
    part(kScrap, {}, 0);
    part(kPlate, {{kScrap, 3}}, 10);
    part(kShield, {{kPlate, 2}}, 100);
    part(kRig, {{kScrap, 3}, {kPlate, 1}}, 5);
    for (int slot = 1; slot <= 4; ++slot) {
        tables.prop.push_back(
            {.id = kWeapon + slot - 1, .ptype = 3, .storage_type = 3, .quality = 4, .position = slot, .aptitude = 10});
    }
    tables.prop.push_back({.id = kStick, .ptype = 3, .storage_type = 3, .position = 1, .aptitude = 5});
    tables.prop.push_back({.id = kWeaponFragment,
                           .ptype = 4,
                           .storage_type = 3,
                           .quality = 5,
                           .position = 1,
                           .aptitude = 10,
                           .equipment_value = {{kWeapon, 10}}});
    const auto book = [&](Id id, int kind, int quality) {
        tables.prop.push_back({.id = id,
                               .ptype = 11,
                               .quality = quality,
                               .position = kind,
                               .equipment_value = {{kind, 10}, {kind, 25}, {kind, 45}},
                               .book_value = {10, 20, 40}});
    };
    book(kHealthBook, 1, 4);
    book(kAttackBook, 2, 5);
    book(kSecondAttackBook, 2, 4);
    for (const auto& [chest, key] : kChestsAndKeys) {
        for (const Id id : {chest, key}) tables.prop.push_back({.id = id, .ptype = 10, .storage_type = 1});
    }
    tables.prop.push_back({.id = kGiftBag, .ptype = 12, .storage_type = 1});
    tables.prop.push_back({.id = kStrengthenStoneId, .ptype = 7, .storage_type = 2});
}

/// Two cities. Each has a one-time stage and a rated one, then an elite stage and a hidden one: ids ...01, 02, 51, 52.
inline void addCampaign(DesignTables& tables) {
    for (const Id city : {1001, 1002}) {
        tables.pvescene.push_back({.id = city, .name = city == 1001 ? "Oldtown" : "Newtown"});
        tables.pvepass.push_back({.id = city * 100 + 1, .scene_id = city, .pve_type = 1, .size = kOneTimeStage});
        tables.pvepass.push_back({.id = city * 100 + 2, .scene_id = city, .pve_type = 1, .size = kPassCardStage});
        tables.pvepass.push_back({.id = city * 100 + 51, .scene_id = city, .pve_type = 2, .size = kEliteCardStage});
        tables.pvepass.push_back({.id = city * 100 + 52, .scene_id = city, .pve_type = 2, .size = kHiddenStage});
    }
}

inline DesignTables designTables() {
    DesignTables tables;
    addHeroes(tables);
    addItems(tables);
    addCampaign(tables);
    tables.consume = {{.count = 1, .talent_point = 20, .herocard = 30, .hidden = 60}};
    for (int level = 0; level <= 4; ++level)
        tables.vip.push_back({.vip = level, .cash = 100 * level, .gold_buy_num = level});
    tables.vip.push_back({.vip = kWelfareVipRow});
    return tables;
}

}  // namespace velmora::sample
