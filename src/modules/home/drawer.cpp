/*
 * Slides the row of buttons between x = 0 and one window width to the left, and lights a single
 * dot in its stead while it is away with a notice on it.
 */
#include "modules/home/drawer.h"

#include <cmath>

#include "core/layout_parts.h"
#include "host/director.h"
#include "host/scene/button.h"

namespace velmora {
namespace {

constexpr float kFullSlideSeconds = 0.5f;

bool holdsNotice(const Layout& home) {
    return layoutPart(home, "HeroNotice").isVisible() || layoutPart(home, "FriendNotice").isVisible() ||
           layoutPart(home, "AchieveNotice").isVisible();
}

}  // namespace

void Drawer::toggle(const Layout& home) {
    _shown = !_shown;
    layoutPart(home, "BarNotice").setVisible(!_shown && holdsNotice(home));
    layoutPart<Button>(home, "mMainLayerFlexButton")
        .setFrame(_shown ? "checkpoint_button02_right.png" : "main_interface_checkpoint_button02_right.png");

    Node& drawer = layoutPart(home, "mMainLayerFlexNode");
    const float width = winSize().width;
    // Measured from where the row stands, so a tap in mid-slide turns it round at the same speed:
    // from -240 back to 0 in a window 960 wide takes 0.125 seconds.
    const float distance = (_shown ? 0 : -width) - drawer.position().x;
    drawer.stopAllActions();
    drawer.run(act::moveBy(kFullSlideSeconds * std::abs(distance) / width, {distance, 0}));
}

}  // namespace velmora
