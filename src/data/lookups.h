#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_tables.h"
#include "rules/records.h"

// Single rows and records by id; null when there is none. A record is the player's own, not a copy.
namespace velmora {

const PropConfig* GetStaticPropById(Id id);
const PassConfig* GetStaticPvepassById(Id id);
const SceneConfig* GetStaticPvesceneById(Id id);
inline const MonsterConfig* GetStaticDrevokById(Id id) { return gameData().findMonster(id); }
inline const SkillConfig* GetStaticSkillById(Id id) { return gameData().findSkill(id); }
inline const HeroConfig* GetStaticHeroById(Id id) { return gameData().findHero(id); }

// Text keys.
std::optional<std::string> getPorpNameStrByID(Id propId);
std::optional<std::string> getPorpDescStrByID(Id propId);
std::optional<std::string> getPorpSourceStrByID(Id propId);
std::optional<std::string> getHeroNameByID(Id heroId);

/// Of several pieces, the first.
PropPtr GetDynamicPropById(Id propId);
HeroPtr GetDynamicHeroById(Id heroId);
PassPtr GetDynamicPvepassById(Id stageId);
/// Today's counters of a stage, made when missing. Use them at once: the day's counters may be replaced.
PassLimitRecord& GetSpePassById(Id stageId);

void UpdatePropInfo(const std::optional<PropRecord>& record);
/// Indexes the player record's items afresh.
void UpdateUserProp();
/// Takes that many of a material away, without events. Special items and medals are never counted down.
void DeleteProp(Id propId, Amount count);

/// One material of a recipe, with its own recipe.
struct MaterialTreeNode {
    Id id = 0;
    Amount num = 0;  // For one of its parent.
    Amount gold = 0;
    PropPtr materialInfo;
    std::vector<MaterialTreeNode> nextMaterial;
};
/// Empty for an item that cannot be composed.
std::vector<MaterialTreeNode> CreateEquipTree(Id propId);
/// Each material is judged against the whole inventory.
bool IsMaterialEnough(const std::vector<MaterialTreeNode>& tree, Amount needCount);

/// Whether the player has the cards to unlock the hero.
bool IsNewHeroCouldZhaohuan(Id heroId);

// A hero's attack interval and range in words.
std::string GetStringByGap(double gap);
std::string GetStringByRange(double range);

}  // namespace velmora
