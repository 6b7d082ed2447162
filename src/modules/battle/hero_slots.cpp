/*
 * Fills a row of hero icons one hero at a time and keeps their buttons, highlights and bars in
 * step with the fight. iconTableInit binds the next free outlets to a hero's unique id, and later
 * calls find the hero by that id. Skill changes for a hero go through setSkillButtonEnabled, which
 * treats the highlight's visibility as the record of whether the skill was already ready. Death
 * clears the icon's id, so later lookups by that id miss it.
 */
#include "modules/battle/hero_slots.h"

#include "components/icon_decorations.h"
#include "components/particle_effects.h"
#include "core/colors.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "host/ui.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kLevelBadgeTag = 1;
constexpr Color kCharging{160, 160, 175};
constexpr Color kReady{255, 255, 255};
/// Puts the stars on the lower edge of the frame, clear of the face.
constexpr float kStarRowY = -3;
constexpr float kFlipSeconds = 0.3f;

// A whole of 30 out of 120 gives 25; a whole of zero counts as 1, so nothing is divided by zero.
float percentOf(int part, int whole) {
    return 100.f * static_cast<float>(part) / static_cast<float>(std::max(whole, 1));
}

// The pulse has no end of its own; it runs until setSkillButtonEnabled stops the highlight's
// actions.
void light(Node& highlight) {
    using namespace act;
    use<Audio>().playEffect("sound/other/ready.mp3");
    RunSmallPaticleEffect(highlight, 1, "particle/newskill_star.plist", 2);
    highlight.setVisible(true);
    highlight.setScale(0.85f);
    highlight.run(forever(sequence({scaleTo(0.5f, 0.95f), scaleTo(0.5f, 0.85f)})));
}

}  // namespace

void HeroSlots::markLockedPositions() const {
    for (const SquadGrid& grid : kSquadGrids) outlet("mSlotLock", grid.id).setVisible(!SquadData::gridUnlocked(grid));
}

void HeroSlots::iconTableInit(const HeroIcon& hero, const HeroLook& look) {
    if (_icons.size() == kSquadGrids.size()) return;
    // Taken before the icon is added, so icon outlets count from 0, while the bar outlets in
    // giveBars count from 1.
    const int n = heroCount();
    const Icon& icon = _icons.emplace_back(
        Icon{hero.actorUniqueId, &outlet<Button>("mBattleSkill", n), &outlet<Sprite>(_prefix + "SkillMask", n),
             &outlet<Sprite>("mBattleHeadFrame", n), &outlet<Sprite>("mBattleHeader", n)});
    icon.button->setFrame(hero.actorName + "_head_s.png");
    icon.button->setVisible(true);
    setSkillButtonEnabled(icon, false);
    icon.qualityFrame->setFrame(GetQualityByGrade(look.quality));
    AddLevelForSprite(IconType::heroHead, *icon.qualityFrame, look.level, kLevelBadgeTag);
    AddMedalForBattleHeroIcon(*icon.qualityFrame, look.star, kNoTag, HeroData::getHeroMaxStar(hero.actorId), 0.8f)
        .setY(kStarRowY);
    if (look.stationed) giveBars(hero.actorUniqueId);
}

void HeroSlots::giveBars(int uniqueId) {
    // Bars have their own count: if the first hero is not stationed and the second is, the second
    // takes bar group 1.
    const int group = static_cast<int>(_bars.size()) + 1;
    _bars.push_back({uniqueId, &outlet<ProgressBar>("mSpFill", group), &outlet<ProgressBar>("mHpFill", group)});
    outlet("mNewBarBack", group).setVisible(true);
}

void HeroSlots::removeLevelBadges() const {
    for (const Icon& icon : _icons) icon.qualityFrame->removeChildByTag(kLevelBadgeTag);
}

void HeroSlots::updateSpProgressBar(const std::vector<HeroBars>& bars) const {
    for (const HeroBars& hero : bars) {
        const BattleBarSlot* slot = findBy(_bars, &BattleBarSlot::uniqueId, hero.heroUid);
        if (!slot) continue;
        slot->progressBar->setPercentage(percentOf(hero.curSp, hero.maxSp));
        slot->heroHpBar->setPercentage(percentOf(hero.curHp, hero.maxHp));
    }
}

void HeroSlots::battleHeroDead(int uniqueId) {
    using namespace act;
    updateSpProgressBar({{.heroUid = uniqueId}});
    Icon* icon = findBy(_icons, &Icon::uniqueId, uniqueId);
    if (!icon) return;
    // With the id cleared, a second report of this death ends at the lookup above and does not
    // flip the icon again.
    icon->uniqueId = 0;
    setSkillButtonEnabled(*icon, false);
    // The icon is copied into the callback, which therefore does not depend on where _icons keeps
    // its elements.
    const auto battleHeroDeadHalf = [fallen = *icon] {
        fallen.deadFace->setVisible(true);
        fallen.button->setVisible(false);
        fallen.qualityFrame->removeAllChildren();
    };
    // The slot narrows to nothing in 0.3 seconds, swaps its face while it has no width, and widens
    // again.
    icon->button->parent()->run(
        sequence({scaleTo(kFlipSeconds, 0, 1), call(battleHeroDeadHalf), scaleTo(kFlipSeconds, 1, 1)}));
}

bool HeroSlots::setSkillButtonEnabled(const Icon& icon, bool ready) const {
    // Repeated ready reports find the highlight visible, so the sound and sparks play once per
    // charge.
    const bool justReady = ready && !icon.highlight->isVisible();
    if (justReady) light(*icon.highlight);
    if (!ready) {
        icon.highlight->setVisible(false);
        icon.highlight->stopAllActions();
    }
    icon.button->setColor(ready ? kReady : kCharging);
    // Under auto fight the highlight still comes on, but the button stays disabled.
    icon.button->setEnabled(ready && !_autoFight);
    return justReady;
}

Button* HeroSlots::setSkillReady(int uniqueId, bool ready) {
    const Icon* icon = findBy(_icons, &Icon::uniqueId, uniqueId);
    return icon && setSkillButtonEnabled(*icon, ready) ? icon->button : nullptr;
}

void HeroSlots::setNoSkillReady() {
    for (const Icon& icon : _icons) setSkillButtonEnabled(icon, false);
}

void HeroSlots::setBattleHeroSkillEnable(bool enabled) const {
    for (const Icon& icon : _icons) icon.button->setEnabled(enabled && !_autoFight);
}

}  // namespace velmora
