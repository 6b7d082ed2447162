#pragma once

#include <memory>

#include "host/gfx/geometry.h"
#include "host/scene/handle.h"

namespace velmora {

class DrevokUIBase;
class ScreenPage;

/// The first tab of the squad screen: the six positions and the squad's fight value.
std::shared_ptr<ScreenPage> createPositionsPage(DrevokUIBase& squads, Node& page);
/// The six positions as that tab shows them in a page of that size, for their pictures alone: they call nothing.
Ref<Node> positionsAhead(Size page);

}  // namespace velmora
