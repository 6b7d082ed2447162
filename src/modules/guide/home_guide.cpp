/*
 * Turns each guide step reached on the home screen into a dialogue, an arrow at a button, a mask
 * or a plain move to the next step. callGuideUpdata starts the watch, which hands each step to
 * MainLayerUpdate. The position is kept in the shared GuideIndex, so a branch that calls advance()
 * there leads on to a later call with the next step.
 */
#include "modules/guide/home_guide.h"

#include "components/system_popups.h"
#include "core/routes/home.h"
#include "core/user_data.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/scene/node.h"
#include "modules/common/guide_cues.h"
#include "modules/guide/guide_index.h"
#include "modules/guide/guide_layer.h"

namespace velmora {
namespace {

/// From this level on the player finds the campaign without a hint.
constexpr int kLevelWithoutMissionAlert = 5;

void advance() { use<GuideIndex>().incCurGuideIndexGL(1); }

void pointAt(std::string_view outlet, void (*action)(), PointerSide side = PointerSide::above) {
    use<GuideLayer>().GuideLayerEnter(use<HomeRoutes>().findOutlet(outlet), action, side);
}

void askForName() {
    GuideLayer::GuideMaskLayerClean();
    createPopupExt8();
    playGuideDialogue(2022);
}

// At level 4 the alert is still added, at level 5 it is not. The index is set to GUIDE_END_INDEX
// whatever the level.
void endGuide() {
    if (userData().level < kLevelWithoutMissionAlert) use<HomeRoutes>().AddMissionAlert();
    use<GuideIndex>().setCurGuideIndexGL(GUIDE_END_INDEX);
    if (currentEdition() == Edition::tavroMen) EditionBridge::callStaticMethod(EditionBridge::TavroShowFloat{});
}

void MainLayerUpdate(int step) {
    const auto& home = use<HomeRoutes>();
    switch (step) {
        case GUIDE_SECOND: advance(); return GuideLayer::GuideMaskLayer();
        case GUIDE_SECOND_1: return playGuideDialogue(2002);
        case GUIDE_SECOND_2: pointAt("main_radarButton", home.main2RaffLayer); return advance();
        case GUIDE_THREE: advance(); return home.main2RaffLayer();
        case GUIDE_FOUR:
        case GUIDE_FIVE:
        case GUIDE_SIX:
        case GUIDE_SEVEN:
        case GUIDE_EIGHT: return advance();
        case GUIDE_FOUR_1:
        case GUIDE_FIVE_1: return playGuideDialogue(2006);
        case GUIDE_FOUR_2:
        case GUIDE_FIVE_2: pointAt("mMainFabricate", home.onMainLayerFabricateClicked); return advance();
        case GUIDE_SIX_1: return playGuideDialogue(2013);
        case GUIDE_SIX_2:
            pointAt("main_helicopterButton", home.onPveEnterClicked, PointerSide::below);
            return advance();
        case GUIDE_SEVEN_1: return playGuideDialogue(2018);
        case GUIDE_SEVEN_2: pointAt("mMainHeroButton", home.onMainLayerHeroClicked); return advance();
        case GUIDE_EIGHT_1: return askForName();
        case GUIDE_EIGHT_3: return playGuideDialogue(2023);
        // Unlike the other pointing steps, this one leaves the index alone, so the guide stays
        // here until something outside this switch moves it.
        case GUIDE_EIGHT_4: return pointAt("achieveSprite", home.onMainlineClicked, PointerSide::right);
        case GUIDE_EIGHT_9: return endGuide();
        default: return;
    }
}

}  // namespace

void HomeGuide::callGuideUpdata() {
    // Runs before the check for the home screen, so a former watch ends even when no new one can
    // start.
    stop();
    const Handle<> home = use<HomeRoutes>().findOutlet("mMainLayer");
    if (!home) return;
    use<GuideLayer>().watchGuide(_driver, GUIDE_EIGHT_9, [home](int step) {
        // The handle is tested again at each step, because the home screen may have gone since the
        // watch began.
        if (home) MainLayerUpdate(step);
    });
}

}  // namespace velmora
