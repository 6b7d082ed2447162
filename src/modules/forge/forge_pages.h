#pragma once

#include <memory>

#include "data/prop_info.h"

namespace velmora {

class DrevokUIBase;
class Node;

/// One tab of the forge. It lives, and keeps reacting to the models, until the forge is destroyed.
class ForgePage {
public:
    virtual ~ForgePage() = default;
};

/// `showFirst` shows the list's first piece at once.
std::unique_ptr<ForgePage> createIntensifyPage(DrevokUIBase& forge, Node& view, const PropList& list, bool showFirst);
std::unique_ptr<ForgePage> createTransforPage(DrevokUIBase& forge, Node& view, const PropList& list);
std::unique_ptr<ForgePage> createSuccinctPage(DrevokUIBase& forge, Node& view, const PropList& list);

}  // namespace velmora
