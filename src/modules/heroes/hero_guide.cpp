/*
 * Plays the hero screen's part of the guide and its one-time hints. The guide part answers steps
 * as they are reported, while the hint part looks, when called, for a hint that is due. Both go
 * through GuideRoutes, which also holds the record of the hints already played.
 */
#include "modules/heroes/hero_guide.h"

#include "core/routes/guide.h"
#include "core/screen_switch.h"
#include "core/unlock_levels.h"
#include "data/hero_attr_util.h"
#include "modules/common/guide_cues.h"

namespace velmora {
namespace {

constexpr Id kWelcomeDialogue = 2019;
constexpr Id kItemGivenDialogue = 2021;
constexpr Id kUnlockDialogue = 4006;
constexpr Id kAdvanceDialogue = 4010;
constexpr Id kSkillsDialogue = 4012;
constexpr Id kStarDialogue = 4016;

void leaveForNextChapter() {
    switchToScreen({});
    use<GuideRoutes>().setCurGuideIndexGL(GUIDE_EIGHT);
}

bool isDone(int hint) { return use<GuideRoutes>().IsNewFuncEnd(GetNewFuncTagByLevel(hint)); }

void playHint(int hint, Id dialogue) {
    use<GuideRoutes>().TalkLayerEnter(dialogue, {}, true);
    use<GuideRoutes>().NewFuncGuideEnd(GetNewFuncTagByLevel(hint));
}

}  // namespace

void watchHeroScreenGuide(Owner screen, Node& backButton) {
    use<GuideRoutes>().watchGuide(std::move(screen), GUIDE_EIGHT, [&backButton](int step) {
        switch (step) {
            case GUIDE_SEVEN_3: return playGuideDialogue(kWelcomeDialogue);
            case GUIDE_SEVEN_7: return playGuideDialogue(kItemGivenDialogue);
            case GUIDE_SEVEN_8:
                return use<GuideRoutes>().GuideLayerEnter(&backButton, leaveForNextChapter, PointerSide::above);
            // Other steps are answered elsewhere: the equipment page, for one, handles
            // GUIDE_SEVEN_4.
            default: return;
        }
    });
}

// The order is the priority, and one call plays at most one hint. The last two wait for an earlier
// one: HERO_ADVANCED_2 plays once HERO_ADVANCED_1 is done and until it is done itself.
void showFirstHeroHint(Node& skillsTab) {
    if (!isDone(GET_HERO_2) && !HeroAttrUtil::getHeroCanlock().empty()) {
        playHint(GET_HERO_2, kUnlockDialogue);
    } else if (!isDone(HERO_UPSTART) && HeroAttrUtil::getIsUpgradeStar()) {
        playHint(HERO_UPSTART, kStarDialogue);
    } else if (isDone(HERO_ADVANCED_1) && !isDone(HERO_ADVANCED_2)) {
        playHint(HERO_ADVANCED_2, kAdvanceDialogue);
    } else if (isDone(SKILL_UPGRADE_1) && !isDone(SKILL_UPGRADE_2)) {
        playHint(SKILL_UPGRADE_2, kSkillsDialogue);
        use<GuideRoutes>().SetPointerForBtn(skillsTab, PointerSide::below);
    }
}

}  // namespace velmora
