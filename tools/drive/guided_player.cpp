#include "drive/guided_player.h"

#include <fmt/format.h>

#include "base/error.h"
#include "core/routes/guide.h"
#include "drive/sight.h"
#include "host/director.h"
#include "link/busy_layer.h"
#include "link/requests.h"
#include "modules/guide/pointers.h"

namespace velmora {
namespace {

/// The comic and a whole battle go by without a prompt.
constexpr double kLongestPause = 150;
constexpr double kGlanceSeconds = 0.5;
constexpr int kMostTapsAtOneStep = 8;

int currentStep() { return use<GuideRoutes>().getCurGuideIndexGL(); }

/// What tells whether the guide asks something, from one walk over the scene: it is looked at every frame.
sight::Glance glanceAtPrompts() { return sight::Glance({"mTalkContent", "mGuideTarget", "mVictory"}); }

bool hasDialogue(const sight::Glance& shown) { return shown.find("mTalkContent") != nullptr; }

/// At these steps a screen asks in its own words.
bool asksWithoutPointer(const sight::Glance& shown) {
    if (!isFinishRequestBack()) return false;
    const int step = currentStep();
    if (step == GUIDE_SIX_7) return shown.find("mVictory") != nullptr;
    return step == GUIDE_SIX_8 || step == GUIDE_EIGHT_2 || step == GUIDE_EIGHT_8;
}

/// A tap anywhere takes the step; a player taps what the arrow points at.
void tapGuideTarget(Driver& game) {
    const Node* target = game.node("mGuideTarget").named<GuidePointer>("mGuidePointer").target();
    if (!target) throw Error(fmt::format("step {} points at nothing", currentStep()));
    const Point place = target->worldBox().centre();
    if (!Rect::of(winSize()).contains(place)) throw Error(fmt::format("step {} points off the window", currentStep()));
    game.quickTap(place);
}

void answer(Driver& game) {
    // A reply that was damaged on its way is asked for again at a tap, as a player taps a screen that hangs.
    if (awaitsTapWhileBusy()) return game.quickTap(winSize().centre());
    if (isErrorPopupOpen()) return game.tapText("OK");
    const sight::Glance shown = glanceAtPrompts();
    if (hasDialogue(shown)) return game.quickTap(winSize().centre());
    if (shown.find("mGuideTarget")) return tapGuideTarget(game);
    if (!asksWithoutPointer(shown)) return;
    if (currentStep() == GUIDE_EIGHT_8) return game.tap("mCloseTaskButton");
    if (currentStep() == GUIDE_EIGHT_2) {
        game.tap("nameField");
        game.type("Robin");
    }
    if (game.find("doneButton")) return game.tap("doneButton");
    game.quickTap(winSize().centre());
}

}  // namespace

void followGuideUntil(Driver& game, const std::function<bool()>& arrived, const GuideWitness& witness) {
    const auto prompted = [] {
        if (isErrorPopupOpen()) return true;
        const sight::Glance shown = glanceAtPrompts();
        return hasDialogue(shown) || shown.find("mGuideTarget") || asksWithoutPointer(shown) || awaitsTapWhileBusy();
    };
    for (int step = -1, taps = 0; !arrived();) {
        game.until([&] { return arrived() || prompted(); }, fmt::format("a prompt after step {}", currentStep()),
                   kLongestPause);
        if (arrived()) return;
        game.wait(kGlanceSeconds);
        taps = std::exchange(step, currentStep()) == currentStep() ? taps + 1 : 1;
        if (taps > kMostTapsAtOneStep) throw Error(fmt::format("the guide is stuck at step {}", step));
        if (witness) witness(fmt::format("{:04}-{}", step, taps));
        answer(game);
        game.wait(kGlanceSeconds / 2);
    }
}

void followGuide(Driver& game, int untilStep, const GuideWitness& witness) {
    followGuideUntil(
        game, [untilStep] { return currentStep() >= untilStep; }, witness);
}

void readDialogues(Driver& game) {
    while (use<GuideRoutes>().getTalkLayerVisibleFlag()) {
        game.untilShown("mTalkContent");
        game.wait(kGlanceSeconds);
        game.quickTap(winSize().centre());
    }
    game.settle();
}

}  // namespace velmora
