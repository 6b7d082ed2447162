/*
 * Builds battle orders from the design tables, with a hero's level as the main input. Lists of
 * threshold levels turn that level into quality, stars and equipment, from which each hero's
 * attributes and skill text are worked out. The heroes are gathered into a squad together with
 * their positions. A stage's orders then add a made-up server reply that carries its monsters and
 * rewards, while a duel's orders take both sides from squads.
 */
#include "drive/sample_battle.h"

#include <algorithm>
#include <array>

#include "rules/api/battle.h"
#include "rules/constants.h"
#include "rules/equipment.h"
#include "rules/heroes.h"
#include "rules/squads.h"

namespace velmora {
namespace {

// The order matters: a squad takes its heroes from the front, one for each open position, so there
// must be at least as many ids here as positions that can open.
constexpr std::array<Id, 6> kEarlyRecruits{1001, 1002, 1003, 1004, 1015, 1009};
// The levels at which a usual squad gains each quality, each further star, and each better grade of equipment.
constexpr std::array kQualityLevels{4, 7, 11, 15, 20, 26, 31, 38, 44, 52, 60};
constexpr std::array kStarLevels{22, 40, 58};
constexpr std::array kEquipmentLevels{14, 21, 32, 48, 68};
constexpr Id kFirstEquipmentId = 250101;
constexpr int kUnstrengthened = 0;

// Counts the thresholds at or below the level. For the quality levels, level 15 passes 4, 7, 11
// and 15 and gives 4; level 3 gives 0.
template <class Levels>
int reached(const Levels& levels, int level) {
    return static_cast<int>(std::ranges::count_if(levels, [level](int needed) { return needed <= level; }));
}

/// As it drops: a player has no way to strengthen equipment until the forge opens.
HeroAttrRecord usualEquipment(const GameData& tables, int level) {
    HeroAttrRecord bonus;
    const int grade = reached(kEquipmentLevels, level);
    // Below level 14 the grade is 0 and the bonus stays empty; without that test the ids would
    // start before the first piece.
    for (int slot = 0; grade > 0 && slot < kEquipSlots; ++slot) {
        // Ids run through all slots of one grade before the next begins. Level 32 gives grade 3,
        // whose pieces start two full sets after the first id.
        const PropConfig& piece = tables.requireProp(kFirstEquipmentId + kEquipSlots * (grade - 1) + slot);
        bonus += equipmentBaseAttrs(piece, kUnstrengthened);
    }
    return bonus;
}

// A neglected hero keeps the quality, stars and skill levels that makeHero gave it, and has no
// equipment bonus.
BattleHeroInfo sampleHero(const GameData& tables, Id id, int level, Upkeep upkeep) {
    const HeroConfig& row = tables.requireHero(id);
    HeroRecord hero = makeHero(row);
    hero.level = level;
    HeroAttrRecord equipment;
    if (upkeep == Upkeep::usual) {
        hero.quality = usualQuality(level);
        // The thresholds add to the stars the hero starts with: level 45 has passed 22 and 40 and
        // adds two, up to the hero's maximum.
        hero.star = std::min(maxStar(row), hero.star + reached(kStarLevels, level));
        // Whole-number division, so skills rise every third level: level 20 gives 1 + 6 = 7.
        hero.skill_level.assign(row.skill_id.size(), 1 + level / 3);
        equipment = usualEquipment(tables, level);
    }
    SkillLevels skills;
    // Skill slots count from 1, in the order of the table row.
    for (int slot = 1; const Id skill : row.skill_id) skills.emplace_back(skill, battleSkillLevel(hero, slot++));
    return {.id = id,
            .attributes = heroAttributes(tables, hero, equipment),
            .level = level,
            .skills = skillLevelText(skills)};
}

}  // namespace

int usualQuality(int level) { return reached(kQualityLevels, level); }

SampleSquad sampleSquadOf(const GameData& tables, const std::vector<Id>& heroIds, int level, Upkeep upkeep) {
    SampleSquad squad;
    // Positions also count from 1 and are kept by hero id, so the ids should differ from one
    // another.
    for (int position = 1; const Id id : heroIds) {
        squad.heroes.push_back(sampleHero(tables, id, level, upkeep));
        squad.positions[id] = position++;
    }
    return squad;
}

SampleSquad sampleSquad(const GameData& tables, int level, Upkeep upkeep) {
    const auto open =
        std::ranges::count_if(kSquadGrids, [level](const SquadGrid& grid) { return grid.openLimit <= level; });
    return sampleSquadOf(tables, {kEarlyRecruits.begin(), kEarlyRecruits.begin() + open}, level, upkeep);
}

std::string sampleInitReply(const PassConfig& stage) {
    PveInitRequest::Reply reply;
    for (const auto& wave : stage.waves) {
        auto& entries = reply.monster.emplace_back();
        for (const Id monster : wave) entries.push_back({monster});
    }
    // Gold takes entry number 1, and each drop is numbered one past the entries so far, so the
    // first drop is 2.
    reply.prop.push_back({1, CurrencyTypeConstants::GOLD, stage.gold});
    for (const DropChance& drop : stage.drop)
        reply.prop.push_back({std::ssize(reply.prop) + 1, drop.prop_id, drop.num});
    return Json::object({{"ret", Json::ofInteger(0)}, {"data", encode(reply)}}).dump();
}

battlefield::Orders stageOrders(const GameData& tables, Id stageId, const SampleSquad& squad) {
    const PassConfig& stage = tables.requirePass(stageId);
    BattleSceneType type =
        stage.pve_type == kEliteStages ? BattleSceneType::battlePveElite : BattleSceneType::battlePve;
    // The score stage is known by its id and overrides the type chosen from the table.
    if (stageId == kScoreStageId) type = BattleSceneType::battlePveScore;
    return {.heroes = squad.heroes,
            .scene = {.sceneId = stageId,
                      .battlePvpFlag = type,
                      .battleInitReqStr = sampleInitReply(stage),
                      .battleHeroPosInfo = squad.positions,
                      .autoFightingState = true}};
}

// Any type other than plunder is fought in the arena's scene.
battlefield::Orders duelOrders(BattleSceneType type, const SampleSquad& left, const SampleSquad& right) {
    return {.heroes = left.heroes,
            .enemies = right.heroes,
            .scene = {.sceneId = type == BattleSceneType::battlePvpPlunder ? kPlunderSceneId : kArenaSceneId,
                      .battlePvpFlag = type,
                      .battleHeroPosInfo = left.positions,
                      .battleHeroEnemyPosInfo = right.positions,
                      .autoFightingState = true}};
}

}  // namespace velmora
