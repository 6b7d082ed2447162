#pragma once

#include <memory>

#include "core/screen_page.h"
#include "data/prop_info.h"

namespace velmora {

/// The tabs of the forge. Each lives, and keeps reacting to the models, until the forge destroys it.
/// `showFirst` shows the list's first piece at once.
std::shared_ptr<ScreenPage> createIntensifyPage(DrevokUIBase& forge, Node& view, const PropList& list, bool showFirst);
std::shared_ptr<ScreenPage> createTransforPage(DrevokUIBase& forge, Node& view, const PropList& list);
std::shared_ptr<ScreenPage> createSuccinctPage(DrevokUIBase& forge, Node& view, const PropList& list);

}  // namespace velmora
