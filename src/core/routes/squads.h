#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/routes/route.h"
#include "core/routes/shown_first.h"
#include "rules/records.h"

namespace velmora {

enum SquadTab : int { kPositionsTab = 1, kEquipmentTab = 2, kBooksTab = 3 };

struct SquadsParam {
    /// A SquadTab.
    int selectIndex = kPositionsTab;
    /// The position to show on the equipment and books tabs; 0 for none in particular.
    int heroSelectIndex = 0;
};

struct ChangeHeroParam {
    /// Who stands on the position now.
    std::optional<Id> heroId;
    /// The squad whose members are marked: 1 campaign, 2 arena.
    int squadType = 1;
    /// Runs after the screen that opened the chooser has gone.
    std::function<void(const HeroRecord& chosen, std::optional<Id> replaced)> callback;
    /// When given, it alone decides whether the selected hero may be confirmed.
    std::function<bool(const HeroRecord&)> selectEnabledCallback;
};

/// The squad screen, the hero chooser and the viewer of other players' squads.
struct SquadRoutes {
    ScreenRoute<SquadsParam> SquadsLayer;
    /// What the squad screen shows first, on its positions, for the home screen to make ahead, once a run.
    ShownFirst (*shownFirst)() = doNothing;
    ScreenRoute<ChangeHeroParam> ChangeHeroLayer_V2;

    /// Shows the data of an "arena/team" reply above the current screen and its panels.
    void (*OtherSquadsHeroShowLayerEntry)(const std::vector<TeamPosition>& squadData,
                                          const std::string& playerName) = notAvailable;
};

}  // namespace velmora
