#pragma once

#include "core/routes/route.h"

namespace velmora {

struct NotificationRecord;

/// The home screen. Its refreshes do nothing while it is not on show.
struct HomeRoutes {
    ScreenRoute<> MainLayer;

    void (*MainLayerUIInit)() = doNothing;
    void (*MainLayerLeftButtonInit)() = doNothing;
    void (*SetMainLayerNotice)() = doNothing;
    void (*MainLayerNewFunc)() = doNothing;
    void (*SetSummonHeroNotice)() = doNothing;

    /// Applies the changes that a "user/notification" poll has brought, whatever screen is on show.
    void (*KeepStepCallback)(const NotificationRecord& changes) = doNothing;

    /// Opens the popup in which diamonds buy gold.
    void (*onGoldHandClicked)() = notAvailable;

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
    void (*onIntensifyClicked)() = notAvailable;
    void (*main2RaffLayer)() = notAvailable;
};

}  // namespace velmora
