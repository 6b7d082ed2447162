#pragma once

#include <fmt/format.h>

#include <string>

#include "base/error.h"
#include "drive/driver.h"
#include "host/scene/button.h"

namespace velmora {

/// The icon of that activity's row in the open activity centre; an Error when the centre on show lists none.
inline Node& centreRowIcon(const Driver& game, int type) {
    const std::string frame = fmt::format("{}_activity_icon.png", type);
    for (Node* icon : game.findAll("mIcon")) {
        if (icon->as<Button>().frameName() == frame) return *icon;
    }
    throw Error("the centre lists no " + frame);
}

/// Chooses that activity's row in the open activity centre, and lets its page come up.
inline void selectCentreRow(Driver& game, int type) {
    game.tap(centreRowIcon(game, type));
    game.wait(1);
}

/// Whether that row's dot shows.
inline bool centreRowDot(const Driver& game, int type) {
    return centreRowIcon(game, type).parent()->named("mDot").isVisible();
}

}  // namespace velmora
