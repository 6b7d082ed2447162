#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/game_tables.h"
#include "rules/skills.h"

namespace velmora {

/// The skill table. Slots count from 1, and so does `qualityStep`: it is the hero's quality + 1.
struct SkillData {
    static const SkillConfig* getSkillCfgById(Id id) { return gameData().findSkill(id); }
    static bool skillOpened(int slot, int qualityStep) { return isSkillSlotOpen(slot, qualityStep - 1); }
    /// The slot that exactly this step opens; 0 for none.
    static int newSkillOpened(int qualityStep) { return skillSlotOpenedAt(qualityStep - 1); }

    static std::array<double, 4> getSkillAttrsVal(const SkillConfig& skill, int level) {
        return skillValuesAt(skill, level);
    }
    /// The description with the values of that level.
    static std::string getSkillDesc2(const SkillConfig& skill, int level);
    /// The attribute code and amount that a passive skill gives its hero; both 0 otherwise.
    static ValuePair getSkillAddVal(Id id, std::optional<int> level);
};

}  // namespace velmora
