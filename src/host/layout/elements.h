#pragma once

#include "host/layout/attributes.h"
#include "host/layout/layout.h"

namespace velmora {

/// Makes the node of one element, sized and placed in a parent of that size, without its children.
Ref<Node> makeElement(Attributes& in, Size room, const Listeners* listeners);

}  // namespace velmora
