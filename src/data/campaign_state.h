#pragma once

#include "core/constants.h"
#include "rules/api/campaign.h"
#include "rules/constants.h"
#include "rules/records.h"

namespace velmora {

/// How the daily copies were last entered or left.
enum class DailyPassEntry { fresh = 1, left = 2, afterScoreBattle = 5 };

struct StageInfo {
    const PassConfig* staticData = nullptr;
    /// Null when the player has no record of the stage.
    PassPtr dynamicData;
};

/// What the campaign's screens and the battle tell each other: `use<CampaignState>()`.
struct CampaignState {
    bool bWorldMapLayerOpen = false;
    /// The city on the world map; 0 while the map is closed, unless a battle has just opened one.
    Id CitySenceId = 0;
    /// The part of the city that the map shows, or showed last.
    int curEctype = 0;
    /// A dialogue for the map to play when it is next drawn; 0 for none.
    Id ShowDialogId = 0;
    /// The stage whose panel the map opened last, until the map is entered again.
    Id lastBattlePveId = 0;

    /// The city whose music the next stage battle plays; 0 for none.
    Id BattlePveCityId = 0;
    // Of the latest battle: where it was entered from, its stage, and whether that was won.
    StageEntryType CommonStageType = STATE_TYPE_WORLD_MAP;
    StageInfo StageInfoTable;
    bool bBattleWin = false;

    DailyPassInfo UserDailyPassInfo;
    DailyPassEntry DailyPassEnterTag = DailyPassEntry::fresh;

    bool isElitePve() const { return curEctype == kEliteStages; }
};

}  // namespace velmora
