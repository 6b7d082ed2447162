#pragma once

#include "host/scene/node.h"

// A selectable cell made from "ccb/commonLayer.ccbi". Each press swaps its look, and is counted in its right badge.

namespace velmora {

/// The tags of a cell's parts. The two rim images lie inside the rim layer.
enum CommonLayerPart {
    COMMON_LAYER_BTN = 1,
    COMMON_LAYER_BG_LAYER_SEL = 3,
    COMMON_LAYER_BG_LAYER_UNSEL = 4,
    COMMON_LAYER_RIM_LAYER = 5,
    COMMON_LAYER_RIM_LAYER_SEL = 6,
    COMMON_LAYER_RIM_LAYER_UNSEL = 7,
    COMMON_LAYER_CONTENT_IMG = 8,
    COMMON_LAYER_RIGHT_BADGE = 9,
    COMMON_LAYER_RIGHT_SBADGE = 10,
    COMMON_LAYER_RIGHT_CORNER_SP = 11,
    COMMON_LAYER_LEFT_MEDAL = 12,
    COMMON_LAYER_LEFT_LABEL = 13,
};

/// Shows only its background at first.
Ref<Node> create_common_layer();
Node& get_common_layer_part(const Node& cell, CommonLayerPart part);

/// The rim comes up unselected.
void set_Common_layer_rim_layer_visible(Node& cell, bool shown);
/// Neither changes a cell that is hidden.
void set_Common_layer_rim_layer_sel_visible(Node& cell, bool shown);
void set_Common_layer_rim_layer_unsel_visible(Node& cell, bool shown);

}  // namespace velmora
