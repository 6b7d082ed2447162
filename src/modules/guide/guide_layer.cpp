#include "modules/guide/guide_layer.h"

#include <memory>

#include "core/constants.h"
#include "core/layers.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "host/ui.h"
#include "link/requests.h"
#include "modules/guide/guide_index.h"
#include "modules/guide/guided_request.h"
#include "modules/guide/pointers.h"
#include "modules/guide/talk_layer.h"

namespace velmora {
namespace {

constexpr int kStepPriority = GUIDE_PRIORITY + 3;
constexpr int kMaskPriority = GUIDE_PRIORITY + 4;
constexpr int kStepTag = 98765;
constexpr int kStepZOrder = 100;
constexpr int kMaskZOrder = 1010000;
constexpr float kForcedSwing = 40;
/// Longer than any show between two steps.
constexpr int kLongestStandstill = 20;

Node& guideRoot() { return sceneLayer(LOADING_LAYER_TAG); }

/// The arrow, which gives way to a dialogue.
void addCue(Node& layer, Node& button, PointerSide side) {
    Node& cue = layer.add(winSize());
    cue.setName("mGuideTarget");
    cue.add<GuidePointer>(button, side, kForcedSwing);
    cue.setVisible(false);
    use<Scheduler>().eachFrame(cue, [&cue](float) { cue.setVisible(!use<TalkLayer>().getTalkLayerVisibleFlag()); });
}

}  // namespace

void GuideLayer::GuideLayerEnter(Node* button, std::function<void()> action, PointerSide side) {
    if (button && !_guideLayer) open({button, std::move(action), side, use<GuideIndex>().bigStep()});
}

void GuideLayer::open(const ForcedStep& step) {
    _guideLayer = guideRoot().addChild(makeNode(winSize()), kStepZOrder, kStepTag);
    keepBackKeyWhileShown(*_guideLayer);
    _guideLayer->setTouchHandler({.priority = kStepPriority, .ended = [this, step](const Touch&) { take(step); }});
    addCue(*_guideLayer, *step.button, step.side);
}

void GuideLayer::take(const ForcedStep& step) {
    // The line may be busy for a while yet, and the step is taken only once.
    _guideLayer->swallowTouches(kStepPriority);
    _awaitsReply = true;
    const auto tappedAt = static_cast<GuideStep>(use<GuideIndex>().getCurGuideIndexGL());
    const auto act = [this, action = step.action] {
        GuideLayerExit();
        if (action) action();
    };
    runGuidedRequest(wholeRun(), act, [this, step, tappedAt](bool refused) {
        if (refused) return offerAgain(step, tappedAt);
        _awaitsReply = false;
    });
}

void GuideLayer::GuideLayerExit() {
    use<GuideIndex>().incCurGuideIndexGL(1);
    if (_guideLayer) _guideLayer->removeFromParent();
}

void GuideLayer::offerAgain(const ForcedStep& step, GuideStep tappedAt) {
    if (step.button && step.button->isShown()) {
        resumeAt(tappedAt);
        return open(step);
    }
    // The action has closed the panel that held the button. The way there starts at the big step, at home.
    GuideMaskLayer();
    UILayerSwitch(leaveCurrentScreen, [this, bigStep = step.bigStep] {
        resumeAt(bigStep);
        ScreenRecord().enter();
    });
}

void GuideLayer::resumeAt(GuideStep step) {
    use<GuideIndex>().setCurGuideIndexGL(step);
    _awaitsReply = false;
}

void GuideLayer::GuideMaskLayer() {
    Node& mask = guideRoot().addChild(makeNode(winSize()), kMaskZOrder);
    mask.swallowTouches(kMaskPriority);
    keepBackKeyWhileShown(mask);
    use<GuideLayer>().watchForStandstill(mask);
}

// A reply that was damaged on its way, and yet could be read, can leave the guide waiting for a hero, a stage or a
// button that never comes, under a mask that keeps the player from everything else. After a while with nothing on
// offer the player is fetched again, and the guide goes on from its big step.
void GuideLayer::watchForStandstill(Node& mask) {
    _mask = mask;
    _standstill = 0;
    use<Scheduler>().everyOnWall(mask, 1, [this, watched = &mask] {
        if (watched != _mask.get()) return;  // A later mask keeps the watch.
        _standstill = offersNothing() ? _standstill + 1 : 0;
        if (_standstill < kLongestStandstill) return;
        _standstill = 0;
        use<SessionRoutes>().fetchPlayerAgain();
    });
}

/// A step, a dialogue, a refusal to read, a reply to wait for, a battle, or the victory that the player reads first.
bool GuideLayer::offersNothing() const {
    const int step = use<GuideIndex>().getCurGuideIndexGL();
    return !_guideLayer && !_awaitsReply && !use<TalkLayer>().getTalkLayerVisibleFlag() && !isErrorPopupOpen() &&
           isFinishRequestBack() && sceneLayer(BATTLE_LAYER_TAG).children().empty() && step != GUIDE_SIX_7 &&
           step != GUIDE_SIX_8;
}

void GuideLayer::GuideMaskLayerClean() { guideRoot().removeAllChildren(); }

void GuideLayer::reset() {
    GuideMaskLayerClean();
    _awaitsReply = false;
}

void GuideLayer::watchGuide(Owner owner, int lastStep, std::function<void(int step)> play) {
    const auto timer = std::make_shared<TimerId>();
    *timer = use<Scheduler>().eachFrame(std::move(owner), [this, timer, lastStep, play = std::move(play)](float) {
        if (_awaitsReply) return;
        const int step = use<GuideIndex>().getCurGuideIndexGL();
        if (step > lastStep) return use<Scheduler>().cancel(*timer);
        play(step);
    });
}

}  // namespace velmora
