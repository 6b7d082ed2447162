#pragma once

#include "core/constants.h"
#include "core/routes/route.h"
#include "core/routes/shown_first.h"
#include "rules/constants.h"

namespace velmora {

struct PassConfig;

struct WorldMapParam {
    /// Opens on the newest elite stage, when there is one; else the map opens where the player last acted.
    bool newestElite = false;
    /// Whether a stage's closing dialogue that is still pending (ShowDialogId) is dropped unplayed.
    bool dropPendingDialogue = false;
};

struct StagePanelParam {
    /// Where the battle leads back to.
    StageEntryType stageType = STATE_TYPE_WORLD_MAP;
    int pveType = kNormalStages;
    /// Leaves the screen beneath the panel once the battle has been granted.
    ExitFunc UILayerExit = nullptr;
    /// The touch priority of the panel's dim layer.
    int priority = COMPOPUP_PRIORITY + 1000;
};

/// The world map, the stage panel, the daily copies and the purchase of energy.
struct CampaignRoutes {
    ScreenRoute<WorldMapParam> WorldMapLayer;
    /// What the world map shows first, for the home screen to make ahead, once a run.
    ShownFirst (*shownFirst)() = doNothing;

    /// Opens the stage panel on the popup layer, unless one is open.
    void (*BattleInfoLayerEntry)(const PassConfig& stage, const StagePanelParam& param) = notAvailable;
    void (*BattleInfoLayerExit)() = doNothing;

    /// Shows the daily copies as they were last fetched: the way back from their battles.
    ScreenRoute<> DailyPassLayer;
    /// What the daily copies show first, for the home screen to make ahead, once a run.
    ShownFirst (*dailyShownFirst)() = doNothing;
    /// Fetches "pve/activity" and, on success, switches from whatever is on show to the daily copies, which lead
    /// back to the home screen. It checks no unlock level.
    void (*openDailyPass)() = notAvailable;
    void (*onEnergyBuyClicked)() = notAvailable;
};

}  // namespace velmora
