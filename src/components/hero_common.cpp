/*
 * Fills a hero widget that several layouts can share, by looking up each part by its tag path and
 * skipping those that a layout lacks. The head is written first and also serves to blank the
 * widget. Attributes and skills follow only when the hero has a config row, since both are read
 * through it or the hero record.
 */
#include "components/hero_common.h"

#include "components/tip.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "host/scene/sprite.h"
#include "rules/lists.h"
#include "rules/skills.h"

namespace velmora::HeroCommon {
namespace {

enum WidgetTag { kNamePlate = 33, kHeadPlate = 34, kAttributes = 35, kSkills = 20 };
enum PlateTag { kPlateContent = 1, kLevel = 3 };
// Counts up from 1 to 6; the values are the tags of the lines inside the attributes node, so the
// order here must match the layouts.
enum LineTag { kHealth = 1, kAttack, kArmour, kRange, kInterval, kResistance };
enum SlotTag { kSkillIcon = 2, kSkillLevel, kSkillButton };
constexpr int kShownSkills = 3;

// Everything read through `info` is guarded by `known`, because an empty HeroInfo has neither a
// config nor a hero to read.
void fillHead(Node& widget, const HeroInfo& info) {
    const bool known = info.heroCfg != nullptr;
    if (auto* name = findLayoutPart<Label>(widget, {kNamePlate, kPlateContent})) {
        name->setText(known ? Util::getLan(info.heroCfg->name) : "");
        // A hero with no equipment grade yet is coloured as grade 1.
        if (known) name->setColor(HERO_GRADE_COLOR[GetColorByGrade(info.hero->equip_grade.value_or(1))]);
    }
    if (auto* level = findLayoutPart<Label>(widget, {kHeadPlate, kLevel})) {
        level->setText(known ? std::to_string(info.hero->level) : "");
    }
    if (auto* head = findLayoutPart<Sprite>(widget, {kHeadPlate, kPlateContent})) {
        head->setVisible(known);
        if (known) head->setFrame(info.heroCfg->name + "_head_m.png");
    }
}

void fillAttributes(Node& widget, const HeroConfig& row) {
    // Without a stored record the lines show the values of a default one instead of keeping those
    // of the hero shown before.
    const HeroAttrRecord attrs = use<HeroData>().getHeroAttri(row.id).value_or(HeroAttrRecord{});
    const auto fill = [&widget](int tag, std::string_view nameKey, double value, const std::string& remark = "") {
        auto* line = findLayoutPart<Label>(widget, {kAttributes, tag});
        if (!line) return;
        line->setColor(COLOR_WHITE);
        line->setText(Util::getLan(nameKey) + ": " + numberText(value) + remark);
    };
    fill(kHealth, "ATTR_NAME_1", attrs.HP);
    // Only the attack line has a remark: the hero's own description is put straight after the
    // number.
    fill(kAttack, "ATTR_NAME_2", attrs.ATK, row.desc.empty() ? "" : Util::getLan(row.desc));
    fill(kArmour, "ATTR_NAME_3", attrs.ARM);
    fill(kRange, "DESC_ATTACKRANGE", attrs.atk_range);
    fill(kInterval, "DESC_ATTACKSPEED", attrs.speed);
    fill(kResistance, "ATTR_NAME_4", attrs.RES);
}

void fillSkill(Node& slot, const HeroSkillEntry& skill, bool open) {
    if (auto* icon = findLayoutPart<Sprite>(slot, kSkillIcon)) {
        icon->setFrame(std::to_string(skill.skillCfg->id) + "_skill_icon.png");
        icon->setGrey(!open);
    }
    if (auto* level = findLayoutPart<Label>(slot, kSkillLevel)) level->setText(open ? std::to_string(skill.level) : "");
}

void fillSkill_v2(Node& widget, const HeroRecord& hero, const Tip* tip) {
    const auto skills = use<HeroData>().getHeroSkills(hero.hero_id);
    for (int index = 1; index <= kShownSkills; ++index) {
        Node* slot = findLayoutPart(widget, {kAttributes, kSkills, index});
        // Ends the whole loop, so a widget without slot 2 does not get its slot 3 filled either.
        if (!slot) return;
        const HeroSkillEntry* skill = atPosition(skills, index);
        // Set both ways, because a widget that is filled again may have hidden this slot for a
        // hero with fewer skills.
        slot->setVisible(skill != nullptr);
        if (!skill) continue;
        // A slot that the hero's quality has not opened still shows its skill, but with a grey
        // icon and no level.
        fillSkill(*slot, *skill, isSkillSlotOpen(index, hero.quality));
        if (auto* button = findLayoutPart<Button>(*slot, kSkillButton); button && tip) {
            tip->regTip(*button, Util::getLan(skill->skillCfg->name));
        }
    }
}

}  // namespace

void fillDetail(Node& widget, const HeroPtr& hero, bool tipEnabled, Handle<> tipParent) {
    const HeroInfo info = hero ? HeroData::getHeroInfo(hero) : HeroInfo{};
    fillHead(widget, info);
    // Attributes and skills keep what they showed before, so a caller that empties a widget may
    // want to hide them.
    if (!info.heroCfg) return;
    fillAttributes(widget, *info.heroCfg);
    const Tip tip{.parent = std::move(tipParent)};
    fillSkill_v2(widget, *hero, tipEnabled ? &tip : nullptr);
}

}  // namespace velmora::HeroCommon
