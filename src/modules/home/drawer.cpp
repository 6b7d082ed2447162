#include "modules/home/drawer.h"

#include <cmath>

#include "host/director.h"
#include "host/scene/button.h"

namespace velmora {
namespace {

constexpr float kFullSlideSeconds = 0.5f;

bool holdsNotice(const Layout& home) {
    return home.get("HeroNotice").isVisible() || home.get("FriendNotice").isVisible() ||
           home.get("AchieveNotice").isVisible();
}

}  // namespace

void Drawer::toggle(const Layout& home) {
    _shown = !_shown;
    home.get("BarNotice").setVisible(!_shown && holdsNotice(home));
    home.get<Button>("mMainLayerFlexButton")
        .setFrame(_shown ? "checkpoint_button02_right.png" : "main_interface_checkpoint_button02_right.png");

    Node& drawer = home.get("mMainLayerFlexNode");
    const float width = winSize().width;
    const float distance = (_shown ? 0 : -width) - drawer.position().x;
    drawer.stopAllActions();
    drawer.run(act::moveBy(kFullSlideSeconds * std::abs(distance) / width, {distance, 0}));
}

}  // namespace velmora
