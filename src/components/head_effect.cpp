#include "components/head_effect.h"

#include "host/layout/layout.h"

namespace velmora {

Node& CreateHeadEffect(Node& parent) {
    return parent.addChild(loadLayout("ccb/touxiang.ccbi", {}, parent.size()).root());
}

}  // namespace velmora
