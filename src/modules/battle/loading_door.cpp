/*
 * Puts a touch-blocking door over the current scene and lets the engine's messages drive it. Both
 * entrances share enterDoor, which posts the create message; the shut message then builds the
 * battle screen, the opening message hides the tip, and a final message removes the door. The
 * stage entrance also reports first-battle progress and checks the player's energy.
 */
#include "modules/battle/loading_door.h"

#include "base/random.h"
#include "core/constants.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "core/user_data.h"
#include "core/util.h"
#include "host/audio/audio.h"
#include "host/notifications.h"
#include "host/ui.h"
#include "link/requests.h"
#include "modules/battle/arena_screen.h"
#include "modules/battle/stage_screen.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

constexpr int kTipCount = 20;
constexpr int kTipZOrder = 100;

/// The engine's messages that work one of the two doors.
struct Handshake {
    const Notification<>& create;
    const Notification<>& shut;
    const Notification<>& opening;
    const Notification<>& gone;
};

// A door left from an earlier entry is removed first, so the scene holds one under this tag.
Node& enterDoor(const Handshake& handshake, void (*buildScreen)(), float tipScale) {
    Node& scene = use<Director>().scene();
    scene.removeChildByTag(LOADING_BG_LAYER_TAG);
    Node& door = scene.addChild(makeNode(winSize()), LOADING_BG_LAYER_TAG, LOADING_BG_LAYER_TAG);
    door.swallowTouches(NETWORK_PRIORITY);

    const Layout layout = loadLayout("ccb/LoadingBG.ccbi");
    // The bounds are 0 and 19, matching text keys that count from zero.
    const int clue = use<Random>().between(0, kTipCount - 1);
    layout.setText("mLoadingClue", Util::getLan("loading_clue_" + std::to_string(clue)));
    layoutPart(layout, "mLoadingTip").setScale(tipScale);
    Node& tip = door.addChild(layout.root(), kTipZOrder);

    auto& centre = use<NotificationCenter>();
    // The observers are in place before the create message goes out, so an engine that answers at
    // once is still heard.
    centre.addObserver(door, handshake.shut, buildScreen);
    centre.addObserver(door, handshake.opening, [&tip] { tip.setVisible(false); });
    // Either the normal end or an exit through the SDK takes the door away.
    for (const Notification<>& end : {handshake.gone, NotifycationBattleExitBySDK}) {
        centre.addObserver(door, end, [&door] { door.removeFromParent(); });
    }
    centre.post(handshake.create);
    use<Audio>().playEffect("sound/other/pve_door.mp3");
    return door;
}

void battleLoadingBegin() {
    // The caches are emptied before the screen is built, so that what the new screen loads is not
    // purged with them.
    PurgeAllCachedData();
    BattleLayerEnter();
}

}  // namespace

void battleLoadingEnter() {
    Node& door = enterDoor({NotifycationBattleLoadingCreate, NotifycationBattleLoadingBegin,
                            NotifycationBattleLoadingDoorOpen, NotifycationBattleLoadingFinish},
                           battleLoadingBegin, ResolutionScaleX());
    use<NotificationCenter>().addObserver(door, NotifycationBattleLoadingDoorOpen,
                                          [] { reportFirstBattle(FirstBattleStep::doorOpen); });
    // This runs on removal by whichever message ended the door, and it only logs.
    door.onRemoved([] {
        if (userData().energy < 0) lwarn("NotifycationBattleLoadingFinish wrong energy");
    });
}

void PvpLoadingEnter() {
    enterDoor({PvpNotifycationBattleLoadingCreate, PvpNotifycationBattleLoadingBegin,
               PvpNotifycationBattleLoadingDoorOpen, PvpNotifycationBattleStart},
              BattlePvpLayerEnter, COMMON_SCALE);
}

void reportFirstBattle(FirstBattleStep step) {
    // A player whose guide index is past the first step sends nothing.
    if (use<GuideRoutes>().getCurGuideIndexGL() > GUIDE_FIRST_1) return;
    sendRequestWithoutCallback(UserDotRequest{static_cast<int>(step)});
}

}  // namespace velmora
