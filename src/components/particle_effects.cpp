/*
 * Loads a particle layout at the node's size, centres it as a child and, for a positive exit time,
 * schedules its removal.
 */
#include "components/particle_effects.h"

#include "host/layout/layout.h"

namespace velmora {

Node& RunSmallPaticleEffect(Node& node, int zOrder, std::string_view particlePath, float exitTime, int tag) {
    Node& particles = node.addChild(loadLayout(particlePath, {}, node.size()).root(), zOrder, tag);
    particles.centreInParent();
    if (exitTime > 0) particles.run(act::sequence({act::delay(exitTime), act::removeSelf()}));
    return particles;
}

}  // namespace velmora
