#pragma once

#include "host/layout/markup.h"
#include "host/scene/action.h"

namespace velmora {

/// The steps inside an <anim> element, in order.
Action readAnimation(const Element& element);

}  // namespace velmora
