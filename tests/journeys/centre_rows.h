#pragma once

#include <fmt/core.h>

#include <string>

#include "base/error.h"
#include "drive/driver.h"
#include "host/scene/button.h"

namespace velmora {

/// The icon of the activity centre's row of that activity; an Error when the centre on show lists none.
inline Node& centreRowIcon(const Driver& game, int type) {
    const std::string frame = fmt::format("{}_activity_icon.png", type);
    for (Node* icon : game.findAll("mIcon")) {
        if (icon->as<Button>().frameName() == frame) return *icon;
    }
    throw Error("the centre lists no " + frame);
}

/// Whether that row's dot shows.
inline bool centreRowDot(const Driver& game, int type) {
    return centreRowIcon(game, type).parent()->named("mDot").isVisible();
}

}  // namespace velmora
