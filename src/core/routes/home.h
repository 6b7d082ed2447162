#pragma once

#include <string_view>

#include "core/routes/route.h"
#include "core/routes/shown_first.h"

namespace velmora {

class Node;
struct NotificationRecord;

/// The home screen. Its refreshes do nothing while it is not on show.
struct HomeRoutes {
    ScreenRoute<> MainLayer;

    /// A node of the home screen by its name; null while the screen is not on show.
    Node* (*findOutlet)(std::string_view name) = doNothing;
    /// A screen that covers the home screen hides its live base, and shows it again when it closes.
    void (*ShowMainLayer)(bool bVisible) = doNothing;
    /// The hint on the campaign building, unless it has one.
    void (*AddMissionAlert)() = doNothing;

    void (*MainLayerUIInit)() = doNothing;
    void (*MainLayerLeftButtonInit)() = doNothing;
    void (*SetMainLayerNotice)() = doNothing;
    /// Marks the buildings of newly opened functions. The guide fills this one.
    void (*MainLayerNewFunc)() = doNothing;
    void (*SetSummonHeroNotice)() = doNothing;
    void (*SetWarehouseNotice)() = doNothing;
    void (*SetEmailNotice)(bool bShow) = doNothing;

    /// Redraws what the changes of a "user/notification" poll, booked by then, touch on the screens that show them.
    void (*KeepStepCallback)(const NotificationRecord& changes) = doNothing;

    /// Opens the popup in which diamonds buy gold.
    void (*onGoldHandClicked)() = notAvailable;

    void (*onMainLayerHeroClicked)() = notAvailable;
    void (*onMainLayerFabricateClicked)() = notAvailable;
    /// Opens the quest panel on the main line.
    void (*onMainlineClicked)() = notAvailable;
    /// What the quest panel shows first, on the daily quests, for the home screen to make ahead, once a run.
    ShownFirst (*questsShownFirst)() = doNothing;
    /// Opens the panel that presents the gift for the first purchase.
    void (*onFirstPayClicked)() = notAvailable;
    /// Opens the weekly sign-in.
    void (*onDailyMaketClicked)() = notAvailable;

    /// Sorts the quests, and redraws their panel and red dots.
    void (*RefreshMainLayerQuest)() = doNothing;
    // The shortcuts of the daily quests.
    void (*onPveEnterClicked)() = notAvailable;
    void (*onPve2EnterClicked)() = notAvailable;
    void (*onDailyPassClicked)() = notAvailable;
    void (*onMainLayerFriendClicked)() = notAvailable;
    void (*onMainLayerRobWarClicked)() = notAvailable;
    void (*onMainLayerHeroClicked_1)() = notAvailable;
    void (*onMainLayerShopClicked)() = notAvailable;
    /// Runs the step a moment after a popup over the home screen has closed. The home screen takes no touch until
    /// then, and the step goes with it, so a logout meanwhile runs nothing.
    void (*afterPopupClosed)(void (*step)()) = doNothing;
    void (*onIntensifyClicked)() = notAvailable;
    void (*main2RaffLayer)() = notAvailable;
};

}  // namespace velmora
