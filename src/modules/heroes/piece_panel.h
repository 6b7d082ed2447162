#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/prop_info.h"

namespace velmora {

/// What the opener wants a piece for, when it is not to be worn.
struct PieceUse {
    std::function<bool(const PropInfo& owned)> enoughCallback;
    std::string enoughBtnText;
    /// The panel stays open. It may run on a later hero screen, so it must hold no node or page.
    std::function<void()> enoughBtnCallback;
};

struct PiecePanelParam {
    HeroPtr uHero;
    Id propCfgId = 0;
    /// The slot that the piece fills, from 1; 0 with a `use`.
    int pos = 0;
    std::optional<PieceUse> use;
    /// A chain of recipes to show once the panel has appeared.
    std::vector<Id> items;
};

/// The piece panel as it stood when a battle was entered from it, for the next hero screen to open again.
struct PiecePanelMemory {
    std::optional<PiecePanelParam> HERO_COM_RECORD_INFO;
};

/// One piece of equipment: to wear it, to compose it, or to find its materials. Nothing while the panel is open.
void HeroCompPropLayerEntry(const PiecePanelParam& param);
void HeroCompPropLayerExit();

}  // namespace velmora
