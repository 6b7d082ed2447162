/*
 * Words a skill's description with its four values at a level, and gives its passive bonus, which
 * stays empty for an unknown id or a missing level.
 */
#include "data/skill_data.h"

#include "core/util.h"

namespace velmora {

std::string SkillData::getSkillDesc2(const SkillConfig& skill, int level) {
    const auto [first, second, third, fourth] = skillValuesAt(skill, level);
    return Util::getLan(skill.desc2, level, first, second, third, fourth);
}

ValuePair SkillData::getSkillAddVal(Id id, std::optional<int> level) {
    const SkillConfig* skill = getSkillCfgById(id);
    return skill && level ? passiveBonus(*skill, *level) : ValuePair{};
}

}  // namespace velmora
