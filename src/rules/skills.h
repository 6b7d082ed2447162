#pragma once

#include <array>
#include <optional>

#include "rules/game_data.h"

namespace velmora {

/// The slot that needs a purchase of its own ("hero/unlockskill") once the hero's quality allows it.
inline constexpr int kOrangeSkillSlot = 4;
inline constexpr Amount kOrangeSkillPieces = 10;

/// Whether a hero of that quality (from 0) has that skill slot (from 1).
bool isSkillSlotOpen(int slot, int quality);
/// The slot that reaching exactly this quality opens by itself; 0 for none.
int skillSlotOpenedAt(int quality);

/// `value`, `value2`, `buff_value` and `buff_value2` at a level.
std::array<double, 4> skillValuesAt(const SkillConfig& skill, int level);
/// The attribute that a passive skill adds to its own hero; code 0 for any other skill.
ValuePair passiveBonus(const SkillConfig& skill, int level);

/// The gold that raising a skill from that level costs; nothing when the table has no price.
std::optional<Amount> skillRaiseCost(const GameData& data, int slot, int level);

}  // namespace velmora
