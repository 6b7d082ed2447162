#pragma once

namespace velmora {

class Node;

/// The first tab of the squad screen: the six positions and the squad's fight value.
void createPositionsPage(Node& page);

}  // namespace velmora
