/*
 * Tells which skill slots a hero's quality opens, what a skill yields at a level and what raising
 * it costs.
 */
#include "rules/skills.h"

#include "rules/lists.h"

namespace velmora {
namespace {

constexpr std::array kOpeningQualities{0, 3, 6, 9};
constexpr int kActsPermanently = 4;
constexpr int kTargetsItself = 3;
constexpr int kAddsAttribute = 1;

}  // namespace

// Slot 1 is open whatever the quality, while slot 3 needs 6. A slot outside the table is closed.
bool isSkillSlotOpen(int slot, int quality) {
    const int* opening = atPosition(kOpeningQualities, slot);
    return opening && (slot == 1 || quality >= *opening);
}

int skillSlotOpenedAt(int quality) {
    // Stops short of the purchased slot, so quality 6 gives 3 but quality 9 gives 0.
    for (int slot = 1; slot < kOrangeSkillSlot; ++slot) {
        if (*atPosition(kOpeningQualities, slot) == quality) return slot;
    }
    return 0;
}

std::array<double, 4> skillValuesAt(const SkillConfig& skill, int level) {
    // Level 1 is the bare base: base 10 with growth 2 gives 18 at level 5.
    const auto grown = [level](double base, double growth) { return base + growth * (level - 1); };
    return {grown(skill.value, skill.value_ADD), grown(skill.value2, skill.value2_ADD),
            grown(skill.buff_value, skill.buff_value_ADD), grown(skill.buff_value2, skill.buff_value2_ADD)};
}

ValuePair passiveBonus(const SkillConfig& skill, int level) {
    if (skill.touch_type != kActsPermanently || skill.target != kTargetsItself || skill.skill_func != kAddsAttribute) {
        return {};
    }
    // Here `value` is an attribute code and does not grow; the amount is `value2` at this level,
    // hence index 1.
    return {static_cast<Id>(skill.value), skillValuesAt(skill, level)[1]};
}

std::optional<Amount> skillRaiseCost(const GameData& data, int slot, int level) {
    // A level below 1 is priced as level 1.
    const ExpConfig* row = data.findExp(std::max(level, 1));
    const Amount* cost = row ? atPosition(row->skill_cost, slot) : nullptr;
    return cost ? std::optional(*cost) : std::nullopt;
}

}  // namespace velmora
