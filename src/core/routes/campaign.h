#pragma once

#include "core/routes/route.h"

namespace velmora {

struct WorldMapParam {
    /// Opens on the newest elite stage, when there is one; else the map opens where the player last acted.
    bool newestElite = false;
    /// Whether a stage's closing dialogue that is still pending (ShowDialogId) is dropped unplayed.
    bool dropPendingDialogue = false;
};

/// The world map, the daily copies and the purchase of energy.
struct CampaignRoutes {
    ScreenRoute<WorldMapParam> WorldMapLayer;
    /// Fetches "pve/activity" and, on success, switches from whatever is on show to the daily copies, which lead
    /// back to the home screen. It checks no unlock level.
    void (*openDailyPass)() = notAvailable;
    void (*onEnergyBuyClicked)() = notAvailable;
};

}  // namespace velmora
