#include "drive/guided_player.h"

#include <fmt/format.h>

#include "base/error.h"
#include "core/routes/guide.h"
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

bool hasDialogue(const Driver& game) { return game.find("mTalkContent") != nullptr; }

/// At these steps a screen asks in its own words.
bool asksWithoutPointer(const Driver& game) {
    if (!isFinishRequestBack()) return false;
    const int step = currentStep();
    if (step == GUIDE_SIX_7) return game.find("mVictory") != nullptr;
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
    if (hasDialogue(game)) return game.quickTap(winSize().centre());
    if (game.find("mGuideTarget")) return tapGuideTarget(game);
    if (!asksWithoutPointer(game)) return;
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
    const auto prompted = [&] {
        return isErrorPopupOpen() || hasDialogue(game) || game.find("mGuideTarget") || asksWithoutPointer(game) ||
               awaitsTapWhileBusy();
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
