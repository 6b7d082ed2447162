/*
 * Loads the common cell from its layout and gives access to its parts by tag. The setters switch
 * the rim and its two states, and a tap on the cell's button flips rim and background and counts
 * the badge up.
 */
#include "components/common_cell.h"

#include "core/layout_parts.h"
#include "core/util.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"

namespace velmora {
namespace {

bool shows(const Node& cell, CommonLayerPart part) { return get_common_layer_part(cell, part).isVisible(); }

void commonLayerEventHandler(Button& button) {
    // The button has to be a direct child of the cell, or the parts are looked up in the wrong
    // node.
    Node& cell = *button.parent();
    if (shows(cell, COMMON_LAYER_RIM_LAYER)) {
        set_Common_layer_rim_layer_sel_visible(cell, !shows(cell, COMMON_LAYER_RIM_LAYER_SEL));
        set_Common_layer_rim_layer_unsel_visible(cell, !shows(cell, COMMON_LAYER_RIM_LAYER_UNSEL));
    }
    // Each background flips by itself, so exactly one of them shows only if that was so before the
    // tap.
    for (const auto background : {COMMON_LAYER_BG_LAYER_SEL, COMMON_LAYER_BG_LAYER_UNSEL}) {
        get_common_layer_part(cell, background).setVisible(!shows(cell, background));
    }
    auto& badge = get_common_layer_part(cell, COMMON_LAYER_RIGHT_BADGE).as<Label>();
    // The badge's text is the counter itself: "9" becomes "10".
    badge.setText(std::to_string(stringToNum(badge.text()) + 1));
}

}  // namespace

Ref<Node> create_common_layer() {
    return loadLayout("ccb/commonLayer.ccbi", {{"commonLayerEventHandler", commonLayerEventHandler}}).root();
}

Node& get_common_layer_part(const Node& cell, CommonLayerPart part) {
    // The rim's two states lie inside the rim layer and need a path of two steps.
    const bool inRim = part == COMMON_LAYER_RIM_LAYER_SEL || part == COMMON_LAYER_RIM_LAYER_UNSEL;
    return inRim ? layoutPart(cell, {COMMON_LAYER_RIM_LAYER, part}) : layoutPart(cell, part);
}

void set_Common_layer_rim_layer_visible(Node& cell, bool shown) {
    get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER).setVisible(shown);
    // Hiding leaves the two states as they are; showing always starts from the unselected one.
    if (!shown) return;
    get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER_SEL).setVisible(false);
    get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER_UNSEL).setVisible(true);
}

void set_Common_layer_rim_layer_sel_visible(Node& cell, bool shown) {
    // On a hidden cell this changes nothing, and the state is not caught up when the cell shows
    // again.
    if (cell.isVisible()) get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER_SEL).setVisible(shown);
}

void set_Common_layer_rim_layer_unsel_visible(Node& cell, bool shown) {
    if (cell.isVisible()) get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER_UNSEL).setVisible(shown);
}

}  // namespace velmora
