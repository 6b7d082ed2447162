#pragma once

#include <functional>

#include "host/scene/node.h"

namespace velmora::battlefield {

/// The shelter's blast door, which hides the change of screens: it slams, waits, opens and removes itself.
class Door : public Node {
public:
    struct Callbacks {
        std::function<void()> shut;
        std::function<void()> opening;
        std::function<void()> open;
    };

    explicit Door(Callbacks callbacks);
};

}  // namespace velmora::battlefield
