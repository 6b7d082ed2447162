#pragma once

#include <string_view>

#include "core/layout_parts.h"
#include "host/scene/node.h"

namespace velmora {

void MainLayerEnter();
/// Also empties the UI layer and the popup layer, whether or not the home screen is on show.
void MainLayerExit();

/// The root of the home screen; null while it is not on show.
Node* homeView();

/// Null while the home screen is not on show.
template <class T = Node>
T* findHomeOutlet(std::string_view name) {
    Node* view = homeView();
    return view ? findLayoutPart<T>(*view, name) : nullptr;
}

void wireHomeRoutes();

}  // namespace velmora
