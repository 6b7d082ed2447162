/*
 * Loads the frame's layout at the parent's size and shifts it from its own place there.
 */
#include "components/head_effect.h"

#include "host/layout/layout.h"

namespace velmora {

Node& CreateHeadEffect(Node& parent, Point offset) {
    Node& frame = parent.addChild(loadLayout("ccb/touxiang.ccbi", {}, parent.size()).root());
    frame.setPosition(frame.position() + offset);
    return frame;
}

}  // namespace velmora
