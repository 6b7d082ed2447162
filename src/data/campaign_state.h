#pragma once

#include "rules/api/campaign.h"
#include "rules/constants.h"

namespace velmora {

/// How the daily copies were last entered or left.
enum class DailyPassEntry { fresh = 1, left = 2, afterScoreBattle = 5 };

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

    DailyPassInfo UserDailyPassInfo;
    DailyPassEntry DailyPassEnterTag = DailyPassEntry::fresh;

    bool isElitePve() const { return curEctype == kEliteStages; }
};

}  // namespace velmora
