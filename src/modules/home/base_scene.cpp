/*
 * Builds the scrolling scene behind the home screen and ties its parts to the scroll offset.
 * `MainLayerUIInit` loads the layout, binds the buildings to the functions that open their
 * screens, scales the scene to cover the window and puts it in place of the last one. From then on
 * each scroll moves the still picture, the far background and the name plates through
 * `UpScrollViewRoll`. The other two entries work on the scene that stands, and do nothing without
 * a home view.
 */
#include "modules/home/base_scene.h"

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "core/layout_parts.h"
#include "core/routes/arena.h"
#include "core/server_time.h"
#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "host/scene/scroll_view.h"
#include "host/ui.h"
#include "modules/home/home_screen.h"
#include "modules/home/screen_entries.h"

namespace velmora {
namespace {

/// The scale of a building while it is pressed.
constexpr float SCALENUM = 1.03f;
/// The share of the scroll by which the far background lags behind.
constexpr float kParallax = 0.25f;

constexpr int kFirstHintedLevel = 2;
constexpr int kLastHintedLevel = 4;

// The score battle is announced between these times of the device's day.
constexpr int kScoreAlertFrom = 20 * kSecondsPerHour + 55 * kSecondsPerMinute;
// In seconds of the day the span runs from 20:55, or 75300, to 21:15, or 76500.
constexpr int kScoreAlertUntil = 21 * kSecondsPerHour + 15 * kSecondsPerMinute;

void openRankings() {
    onRankintList();
    // Only the rankings' own exit brings the live base back.
    if (isFilled(use<ArenaRoutes>().RankingListLayerEntry)) ShowMainLayer(false);
}

void sayAllianceIsClosed() { CommonNote(Util::getLan("UN_OPENED")); }

struct Building {
    const char* button;
    void (*open)();
};

// A further building takes one row here and a button of that name in `Scene1.ccbi`.
constexpr auto kBuildings = std::to_array<Building>({
    {"main_helicopterButton", onPveEnterClicked},
    {"main_mailButton", onMainLayerEmailClicked},
    {"main_aliveButton", onDailyPassClicked},
    {"main_radarButton", main2RaffLayer},
    {"main_rankButton", openRankings},
    {"main_robButton", OpenPvp},
    {"main_prisonButton", OpenPlunder},
    {"main_bookButton", OpenBookIntensify},
    {"main_unionButton", sayAllianceIsClosed},
});

/// The labels of the buildings, which stay on the window while some of their building shows at its right edge. At the
/// left edge the column of buttons hides them anyway.
constexpr auto kNameLabels = std::to_array({"radarLabel", "pvpLabel", "prisonLabel", "helicopterLabel", "unionLabel",
                                            "mailLabel", "deskLabel", "rankLabel", "bookLabel"});
constexpr float kPlateMargin = 6;

// `restX` is the plate's x as laid out. Every pass starts from it, as shifts would otherwise add
// up from one scroll to the next.
struct NamePlate {
    Node* plate;
    float restX;
};

/// Slides the plate back into the window, but never off its building.
void keepInWindow(const NamePlate& name) {
    Node& plate = *name.plate;
    plate.setX(name.restX);
    const Rect box = plate.worldBox();
    const Rect building = plate.parent()->worldBox();
    const float right = std::min(winSize().width - kPlateMargin, building.right());
    // In a window 1000 wide, a plate from 900 to 1010 on a building from 850 to 1200 has its limit
    // at 994. The window asks for -16 and the building allows up to -50, so the larger, -16, wins.
    // Near the edge the building's limit takes over, and the plate leaves the window with it.
    const float shift = std::max(right - box.right(), building.x - box.x);
    // The shift is in world units but x is in the parent's, so it is divided by the plate's scale
    // on screen: -16 at a scale of 1.1 becomes about -14.5.
    if (shift < 0) plate.setX(name.restX + shift / (box.width / plate.size().width));
}

void MainButtonDownEvent(Button& button) { button.parent()->setScale(SCALENUM); }

void MainButtonCancelEvent(Button& button) { button.parent()->setScale(1); }

// The scale sits on the button's parent, so the building grows with it. Each way out of a press
// has to set it back to 1.
void bindBuilding(Button& button, void (*open)()) {
    button.on(ButtonEvent::down, MainButtonDownEvent);
    button.on(ButtonEvent::cancel, MainButtonCancelEvent);
    button.on(ButtonEvent::dragExit, MainButtonCancelEvent);
    button.on(ButtonEvent::upInside, [open](Button& released) {
        // Comes before `open`, which may take the base off show, as `openRankings` does.
        MainButtonCancelEvent(released);
        open();
    });
}

void showDeskPveScoreAlert(Node& bubble) {
    const int now = use<Clock>().secondsOfLocalDay(use<ServerTime>().now());
    const int secondsLeft = kScoreAlertUntil - now;
    // At 21:05 there are 600 seconds left, after which the bubble goes; with one second or less it
    // is not shown at all.
    if (now < kScoreAlertFrom || secondsLeft <= 1) return;
    bubble.setVisible(true);
    use<Scheduler>().after(bubble, secondsLeft, [&bubble] { bubble.removeFromParent(); });
}

void UpScrollViewRoll(const ScrollView& view, Node& still, Node& background, const std::vector<NamePlate>& names) {
    const float x = view.offset().x;
    still.setX(x);
    // At an offset of -200 the scene moves left by 200 while the background moves right by 50
    // within it, and so seems farther away.
    background.setX(-x * kParallax);
    for (const NamePlate& name : names) keepInWindow(name);
}

}  // namespace

void MainLayerUIInit() {
    Node* home = homeView();
    if (!home) return;
    const Layout base = loadLayout("ccb/Scene1.ccbi");
    for (const Building& building : kBuildings) bindBuilding(layoutPart<Button>(base, building.button), building.open);

    Node& scene = *base.root();
    // The larger ratio leaves no edge bare: a scene of 1600 by 500 in a window of 960 by 640 takes
    // 640 / 500 = 1.28, not 0.6, and scrolls over a width of 2048.
    const float scale = std::max(winSize().height / scene.size().height, winSize().width / scene.size().width);
    Node& still = layoutPart(*home, "uiMaskImage");
    scene.setScale(scale);
    still.setScale(scale);

    auto& view = layoutPart<ScrollView>(*home, "MainLayerScroll");
    view.container().removeAllChildren();
    view.container().addChild(base.root());
    view.setContentSize({scene.size().width * scale, winSize().height});
    std::vector<NamePlate> names;
    for (const char* label : kNameLabels) {
        Node* plate = layoutPart(base, label).parent();
        // Has to be read before `follow` first runs, since that already moves the plates.
        names.push_back({plate, plate->position().x});
    }
    const auto follow = [&view, &still, &background = layoutPart(base, "backSceneSprite"), names] {
        UpScrollViewRoll(view, still, background, names);
    };
    view.onScroll(follow);
    // The view may stand scrolled from before, so the new parts are lined up once without waiting
    // for a scroll.
    follow();

    if (userData().level >= kFirstHintedLevel && userData().level <= kLastHintedLevel) AddMissionAlert();
    showDeskPveScoreAlert(layoutPart(base, "mPveScoreAlert"));
}

void ShowMainLayer(bool bVisible) {
    if (Node* home = homeView()) {
        layoutPart(*home, "MainLayerScroll").setVisible(bVisible);
        layoutPart(*home, "uiMaskImage").setVisible(!bVisible);
    }
}

void AddMissionAlert() {
    if (Node* bubble = findHomeOutlet("mMissionAlert")) bubble->setVisible(true);
}

}  // namespace velmora
