#pragma once

#include <memory>

namespace velmora {

class DrevokUIBase;
class Node;
class ScreenPage;

/// The first tab of the squad screen: the six positions and the squad's fight value.
std::shared_ptr<ScreenPage> createPositionsPage(DrevokUIBase& squads, Node& page);

}  // namespace velmora
