#pragma once

#include <fmt/format.h>

#include <string>

#include "base/error.h"
#include "drive/driver.h"
#include "host/scene/button.h"

namespace velmora {

/// The icon of that activity's row in the open activity centre.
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

}  // namespace velmora
