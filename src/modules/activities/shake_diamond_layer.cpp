/*
 * Runs a slot machine with a window for each of three days, one of which holds the reel while a
 * pull is open today. The model supplies the days, says whether a pull or a claim is allowed, and
 * reports the digit; its events refill the windows, set the reel's goal and update the claim
 * button. A pull starts the lever, the alternating lights, the reel's motion and the model's
 * request together. A timer then steps the motion until it stops or gives up, after which the
 * lights return to their chase.
 */
#include "modules/activities/shake_diamond_layer.h"

#include <fmt/format.h>

#include <array>

#include "components/alert.h"
#include "core/routes/home.h"
#include "core/timeout.h"
#include "host/scene/action.h"
#include "host/scene/color_layer.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr int kLightCount = 32;
// Half of the lights: the chase lights place p together with p + 16, so its places run from 1 to
// 16.
constexpr int kFacing = 16;
constexpr double kLightMilliseconds = 100;
constexpr double kReelMilliseconds = 1;
constexpr float kLeverFrameSeconds = 0.08f;
constexpr int kDays = 3;
constexpr double kWarmUpMilliseconds = 600;
/// The action that holds what lies beneath the machine as one picture while it is open.
constexpr int kStillBeneathAction = 0x51075;

// Children of the body, by tag.
constexpr int kLightsTag = 1;
constexpr int kDescription1Tag = 7;
constexpr int kDescription2Tag = 14;
constexpr int kClaimTag = 15;
constexpr int kExplainTag = 16;
constexpr int kLeverZoneTag = 17;
constexpr int kTitleTag = 18;
constexpr int kLeverTag = 19;
/// The glow behind the machine, and the beams that swing from its foot, from the middle outwards.
constexpr int kGlowTag = 2;
constexpr std::array kInnerBeamTags{20, 21};
constexpr std::array kMiddleBeamTags{3, 4};
constexpr int kOuterLeftBeamTag = 5;
constexpr int kOuterRightBeamTag = 6;
/// Of day d: its highlight is 2d + 6, its name 2d + 7, its window d + 23.
constexpr int highlightTag(int day) { return 2 * day + 6; }
// Days 1 to 3 give highlights 8, 10 and 12, names 9, 11 and 13, and windows 24, 25 and 26, so none
// meets a fixed tag above.
constexpr int dayNameTag(int day) { return 2 * day + 7; }
constexpr int windowTag(int day) { return day + 23; }

// Values of a day's `status`; a day with another value shows the question mark.
constexpr int kShaken = 1;
constexpr int kMissed = 2;

void ShowMainLayer(bool visible) { use<HomeRoutes>().ShowMainLayer(visible); }

ShakeDiamondModel& model() { return use<ShakeDiamondModel>(); }

/// Turns to one angle and then to another, for ever, two seconds each.
Action swing(float first, float second) {
    constexpr float kSeconds = 2;
    // Both turns go to absolute angles, so the beam settles into the same swing whatever angle the
    // layout gave it.
    return act::forever(act::sequence({act::rotateTo(kSeconds, first), act::rotateTo(kSeconds, second)}));
}

}  // namespace

ActivityShakeDiamondLayer::ActivityShakeDiamondLayer()
    : DrevokUIBase("ActivityShakeDiamondLayer", {.ccbiPath = "ccb/ActivityShakeDiamondLayer.ccbi",
                                                 .presentation = Presentation::panel,
                                                 .closeBeside = "mMainLayer",
                                                 .closeAsTouchBegins = true,
                                                 .priority = MIDLAYER_PRIORITY}) {}

void ActivityShakeDiamondLayer::_initUI() {
    getChild("mSwallowLayer2").swallowTouches(MIDLAYER_PRIORITY - 1);
    Node& lights = layoutPart(body(), kLightsTag);
    for (int light = 1; light <= kLightCount; ++light) {
        auto& bulb = layoutPart<Sprite>(lights, light);
        bulb.setVisible(false);
        // Kept in the order of the tags: light n is `_lights[n - 1]` wherever the lights are
        // switched.
        _lights.emplace_back(bulb);
    }
    setTexts();
    setButtons();
    auto& lever = layoutPart(body(), kLeverZoneTag);
    lever.setName("mLeverZone");
    lever.onTap(MIDLAYER_PRIORITY - 2, [this] { onPull(); });
    runBeams();
    warmUp();
    holdBeneathStill();
}

void ActivityShakeDiamondLayer::holdBeneathStill() {
    // The home screen stands still under the machine, so it is drawn as one picture, painted again only when what it
    // shows changes: one copy a frame instead of all its parts while the reel spins.
    const auto holdsMachine = [machine = &body()](const Node& node) {
        // Climbs from the body through its parents, so a node counts as holding the machine if it
        // is the body or any ancestor of it.
        for (const Node* up = machine; up; up = up->parent()) {
            if (up == &node) return true;
        }
        return false;
    };
    for (const Ref<Node>& node : getParent().children()) {
        // Neither the child that holds the machine nor those after it are held as pictures.
        if (holdsMachine(*node)) break;
        // A dim layer is one fill, as cheap as the copy of its picture.
        if (dynamic_cast<const ColorLayer*>(node.get())) continue;
        node->drawWholeWhile(kStillBeneathAction, {node->scaleX(), node->scaleY()});
        // The endless delay changes nothing on the node; it only keeps an action with this tag
        // running, for as long as the picture is wanted. `_onDestroy` ends it by the same tag.
        node->run(act::forever(act::delay(1)), kStillBeneathAction);
        _stillBeneath.emplace_back(*node);
    }
}

void ActivityShakeDiamondLayer::warmUp() {
    // Hidden behind the body, so that the reel's faces and the lever's frames are drawn once before they are needed
    // and no frame of the spin waits for them.
    std::vector<std::string> faces{"Slot_machine_question.png", "Slot_machine_miss.png"};
    for (int digit = 1; digit <= 9; ++digit) faces.push_back(slotDigitFrame(digit));
    Node& behind = getChild("mSwallowLayer").add<Node>();
    behind.setZOrder(-1);
    behind.setPosition(body().position().x, body().position().y);
    // The hidden sprites take the sizes of the real window and lever, with day 1's window standing
    // for all three.
    const Size face = layoutPart(body(), windowTag(1)).size();
    for (const std::string& frame : faces) behind.add<Sprite>(frame, face);
    const Size lever = layoutPart(body(), kLeverTag).size();
    for (const int frame : {2, 3, 4}) behind.add<Sprite>(fmt::format("Slot_machine_handle_{}.png", frame), lever);
    setTimeout(
        [handle = Handle<>(behind)] {
            // The screen may close before the 600 ms are over, and the node with it, so the handle
            // is tested first.
            if (handle) handle->removeFromParent();
        },
        kWarmUpMilliseconds);
}

void ActivityShakeDiamondLayer::setTexts() {
    for (int day = 1; day <= kDays; ++day) {
        layoutPart<Label>(body(), dayNameTag(day)).setText(Util::getLan(fmt::format("SHAKE_DIAMOND_DAY{}", day)));
    }
    layoutPart<Label>(body(), kTitleTag).setText(Util::getLan("ACTIVITY_NAME_10"));
    layoutPart<Label>(body(), kDescription1Tag).setText(Util::getLan("SHAKE_DIAMOND_DESC1"));
    layoutPart<Label>(body(), kDescription2Tag).setText(Util::getLan("SHAKE_DIAMOND_DESC2"));
}

void ActivityShakeDiamondLayer::setButtons() {
    auto& claim = layoutPart<Button>(body(), kClaimTag);
    claim.setName("mShakeFetch");
    for (const ButtonState state : {ButtonState::normal, ButtonState::disabled}) {
        claim.setTitle(Util::getLan("SHAKE_DIAMOND_FETCH"), state);
    }
    claim.setTouchPriority(MIDLAYER_PRIORITY - 1);
    claim.onClick([] { model().fetchGift(); });
    refreshClaim();

    auto& explain = layoutPart<Button>(body(), kExplainTag);
    explain.setName("mShakeExplain");
    explain.setTouchPriority(MIDLAYER_PRIORITY - 1);
    explain.onClick([] {
        Alert::show(Util::getLan("SHAKE_DIAMOND_EXPLAIN_TITLE"), Util::getLan("SHAKE_DIAMOND_EXPLAIN"),
                    {.fontSize = 18, .alignment = HAlign::left});
    });
}

void ActivityShakeDiamondLayer::runBeams() {
    constexpr float kFadeSeconds = 1;
    layoutPart(body(), kGlowTag)
        .run(act::forever(act::sequence({act::fadeOut(kFadeSeconds), act::fadeIn(kFadeSeconds)})));
    // The middle beams head for 90 while the inner ones head for -90, so the two pairs cross; the
    // outer two mirror each other between 45 and 90 degrees on their own sides.
    for (const int beam : kMiddleBeamTags) layoutPart(body(), beam).run(swing(90, -90));
    for (const int beam : kInnerBeamTags) layoutPart(body(), beam).run(swing(-90, 90));
    layoutPart(body(), kOuterLeftBeamTag).run(swing(45, 90));
    layoutPart(body(), kOuterRightBeamTag).run(swing(-45, -90));
}

void ActivityShakeDiamondLayer::refreshClaim() {
    layoutPart<Button>(body(), kClaimTag).setEnabled(model().canFetchGift());
}

void ActivityShakeDiamondLayer::_initComplete() {
    // The windows first show what the model already holds. The observers are in place before
    // `requestInit`, so that no answer can come before someone listens; `inited` then fills the
    // windows again.
    fillDays();
    startChase();
    ShakeDiamondModel& machine = model();
    observe(machine, ShakeDiamondModel::inited, [this] {
        refreshClaim();
        fillDays();
    });
    // The digit of the pull: the reel reads it from its braking tick on.
    observe(machine, ShakeDiamondModel::status_changed, [this] { _goal = model().getShakeNumber(); });
    observe(machine, ShakeDiamondModel::fetch_success, [this] {
        CommonNote(Util::getLan("Desc_RewardSuccess"));
        layoutPart<Button>(body(), kClaimTag).setEnabled(false);
    });
    machine.requestInit();
}

void ActivityShakeDiamondLayer::_onDestroy() {
    // These nodes belong to the parent and can outlive this layer, so their actions must be
    // stopped here; a node already gone is skipped.
    for (const Handle<>& node : _stillBeneath) {
        if (node) node->stopAction(kStillBeneathAction);
    }
    model().reset();
    ShowMainLayer(true);
}

void ActivityShakeDiamondLayer::fillDays() {
    const auto& days = model().getDays();
    // The loop compares addresses, not contents, so at most one window gets the reel even if two
    // records are equal. When no pull is open the pointer is null and every window gets a still
    // face.
    const ShakeDay* spinning = model().canShakeToday() ? ShakeDiamondModel::dayToShake(days) : nullptr;
    for (int day = 1; day <= kDays && day <= std::ssize(days); ++day) {
        const ShakeDay& record = days[day - 1];
        fillDay(day, record, &record == spinning);
    }
}

void ActivityShakeDiamondLayer::fillDay(int day, const ShakeDay& record, bool reelHere) {
    Node& window = layoutPart(body(), windowTag(day));
    // A window is filled at opening and again on `inited`; without this the new face or reel would
    // be stacked on the old one.
    window.removeAllChildren();
    if (reelHere) {
        makeReel(window);
    } else {
        const std::string frame = record.status == kShaken   ? slotDigitFrame(record.number)
                                  : record.status == kMissed ? std::string("Slot_machine_miss.png")
                                                             : std::string("Slot_machine_question.png");
        auto& face = window.add<Sprite>(frame, window.size());
        face.setPosition(window.size().width / 2, window.size().height / 2);
    }
    // For a missed or still unplayed day without the reel, the highlight is left as it was.
    if (reelHere || record.status == kShaken) layoutPart(body(), highlightTag(day)).setVisible(true);
}

void ActivityShakeDiamondLayer::makeReel(Node& window) {
    const Size size = window.size();
    // One face's height is the unit that both the motion and `reelFacesAt` work in.
    _maxOffsetStep = size.height;
    auto& reel = window.add<ScrollView>(size);
    reel.setName("mReel");
    reel.setClips(true);
    reel.setBounces(false);
    reel.setTouchEnabled(false);
    // Two cells are enough for an endless strip, since `showReel` changes their frames as it
    // turns. In a window 100 high, their centres lie at 50 and 150.
    reel.setContentSize({size.width, 2 * size.height});
    Node& strip = reel.container();
    _lowerCell = strip.add<Sprite>("Slot_machine_question.png", size);
    _lowerCell->setPosition(size.width / 2, size.height / 2);
    _upperCell = strip.add<Sprite>(slotDigitFrame(1), size);
    _upperCell->setPosition(size.width / 2, 3 * size.height / 2);
    _reel = reel;
    // Sets the faces at once: at offset 0 before the first pull, or where the motion stands if the
    // reel is rebuilt later.
    showReel();
}

void ActivityShakeDiamondLayer::showReel() {
    if (!_reel) return;
    const ReelFaces faces = reelFacesAt(_motion ? _motion->offsetY() : 0, _maxOffsetStep);
    _lowerCell->setFrame(faces.lower);
    _upperCell->setFrame(faces.upper);
    // The negative offset slides the strip down. With a height of 100 and `turned` at 30, the
    // window shows the upper 70 of the lower cell and the lower 30 of the upper cell.
    _reel->setOffset({0, static_cast<float>(-faces.turned)});
}

void ActivityShakeDiamondLayer::onPull() {
    ShakeDiamondModel& machine = model();
    // Without a reel there is nothing to pull, whatever today's flag says.
    if (!machine.canShakeToday() || !_reel) {
        const char* warning = machine.checkActivityExpire() ? "SHAKE_DIAMOND_WARNING2" : "SHAKE_DIAMOND_WARNING";
        Alert::show(Util::getLan("ACTIVITY_NAME_10"), Util::getLan(warning));
        return;
    }
    playLever();
    startAlternating();
    // The motion must exist before the timer's first tick, because `stepReel` uses it unchecked.
    // The request goes out last, when the reel is already turning.
    _motion.emplace(_maxOffsetStep);
    _reelTimer = Timeout::createTimer(
        owner(), [this] { stepReel(); }, kReelMilliseconds);
    machine.shake();
}

void ActivityShakeDiamondLayer::playLever() {
    std::vector<std::string> frames;
    for (const int frame : {1, 2, 3, 4, 3, 2, 1}) frames.push_back(fmt::format("Slot_machine_handle_{}.png", frame));
    layoutPart(body(), kLeverTag).run(act::animate(std::move(frames), kLeverFrameSeconds));
}

void ActivityShakeDiamondLayer::stepReel() {
    // The goal is handed over on every tick, since the digit arrives through `status_changed` at
    // some moment during the spin.
    const ReelMotion::Step step = _motion->tick(_goal);
    if (step == ReelMotion::Step::gaveUp) {
        endReel();
        Alert::show(Util::getLan("ACTIVITY_NAME_10"), Util::getLan("EERSTR_NET_DCNCT_NTC"));
    } else if (step == ReelMotion::Step::stopped) {
        endReel();
        // The claim button is updated when the reel rests; `status_changed` itself only stores the
        // goal.
        refreshClaim();
    }
    // Also runs after the last step, so that the final position is drawn. `endReel` keeps
    // `_motion` for this.
    showReel();
}

void ActivityShakeDiamondLayer::endReel() {
    // The member is emptied as the timer is destroyed, so it never keeps the id of a dead timer.
    Timeout::destroyTimer(std::exchange(_reelTimer, TimerId{}));
    startChase();
}

void ActivityShakeDiamondLayer::startChase() {
    Timeout::destroyTimer(_lightTimer);
    // The alternating pattern leaves half of the lights on, so all go dark before the first pair
    // is lit.
    for (const Handle<Sprite>& light : _lights) light->setVisible(false);
    _chasePlace = 1;
    // The first tick finds place 1 and turns the step round to +1, so the chase sets off towards
    // place 2.
    _chaseStep = -1;
    lightPair(_chasePlace, true);
    _lightTimer = Timeout::createTimer(
        owner(),
        [this] {
            // The step turns at both ends before it is applied: from 16 the next place is 15, from
            // 1 it is 2. The place thus stays within what `lightPair` can index.
            if (_chasePlace == 1 || _chasePlace == kFacing) _chaseStep = -_chaseStep;
            lightPair(_chasePlace, false);
            _chasePlace += _chaseStep;
            lightPair(_chasePlace, true);
        },
        kLightMilliseconds);
}

void ActivityShakeDiamondLayer::startAlternating() {
    Timeout::destroyTimer(_lightTimer);
    _evenLit = false;
    _lightTimer = Timeout::createTimer(
        owner(),
        [this] {
            // Flipped before use, so the first tick lights 2, 4 and on to 32, and the next the odd
            // ones. Until that first tick the chase's last pair stays lit.
            _evenLit = !_evenLit;
            for (int light = 1; light <= kLightCount; ++light) {
                _lights[light - 1]->setVisible((light % 2 == 0) == _evenLit);
            }
        },
        kLightMilliseconds);
}

void ActivityShakeDiamondLayer::lightPair(int place, bool on) {
    // Place 1 switches lights 1 and 17, place 16 switches 16 and 32.
    _lights[place - 1]->setVisible(on);
    _lights[place - 1 + kFacing]->setVisible(on);
}

void ActivityShakeDiamondLayerEnter() {
    // With the layer already open, a second call changes nothing.
    if (findScreen<ActivityShakeDiamondLayer>()) return;
    ShowMainLayer(false);
    openScreen<ActivityShakeDiamondLayer>();
}

bool ActivityShakeDiamondLayerExit() {
    closeScreen<ActivityShakeDiamondLayer>();
    // Shows the main layer even if no machine was open; `_onDestroy` does the same for a layer
    // that closes by another way.
    ShowMainLayer(true);
    return true;
}

}  // namespace velmora
