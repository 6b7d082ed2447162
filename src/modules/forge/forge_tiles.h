#pragma once

#include <initializer_list>
#include <string>

#include "core/layout_parts.h"
#include "data/prop_info.h"
#include "host/ui.h"

namespace velmora {

/// " (" + the hero's name + ")" for a piece worn on a position that holds a campaign hero; else empty.
std::string wearerSuffix(const PropInfo& piece);

/// Fills the tile of the forge's pages with a piece, or empties it. Its children by tag: 2 the marker of an empty
/// tile, 3 the quality frame, 4 the icon, 5 the name; `levelTag` the "+" and strengthen level.
struct TileShow {
    int levelTag = 6;
    /// Whether the name names the hero that wears the piece.
    bool withWearer = true;
};
void showOnTile(Node& tile, const PropInfoPtr& piece, TileShow how = {});

/// Every piece of equipment but fragments, in the pickers' order, with that owned id first when the list holds it.
PropList makeForgeList(Id propId);

/// Plays an effect layout on `parent` for that long, then removes it. The effect ends with its parent.
Handle<> playEffect(Node& parent, std::string_view path, double milliseconds, Point place = {});

}  // namespace velmora
