/*
 * Corrects the scale of hand-placed nodes from the window's ratios to the design size. ScaleAdjust
 * multiplies each child's present scale by factors picked from its tag, so a second call would
 * scale again.
 */
#include "core/scaling.h"

#include <algorithm>

#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/node_util.h"

namespace velmora {
namespace {

/// The child of a view that is its skin on the left edge.
constexpr int kLeftSkinTag = 1;

// With fx 1.5 and fy 1.2, kScaleCover gives 1.5 on both axes, and a tag not listed gives 1.2 on
// both.
Point factorsFor(int tag, float fx, float fy) {
    const auto [smaller, larger] = std::minmax(fx, fy);
    switch (tag) {
        case kScaleStretch: return {fx, fy};
        case kScaleByHeight: return {fy, fy};
        case kScaleByWidth: return {fx, fx};
        case kScaleHeightFollows: return {smaller, fy};
        case kScaleWidthFollows: return {fx, smaller};
        case kScaleCover: return {larger, larger};
        case kScaleNone: return {1, 1};
        default: return {smaller, smaller};
    }
}

void scaleBy(Node& node, Point factors) { node.setScale(node.scaleX() * factors.x, node.scaleY() * factors.y); }

}  // namespace

void ScaleAdjust(Node& node, float fx, float fy) {
    for (const auto& child : node.children()) scaleBy(*child, factorsFor(child->tag(), fx, fy));
}

void ScalePreAdjust(Node& node, float fx, float fy) {
    if (fx > fy) {
        // With fx 2 and fy 1 the width is halved here, which the parent's stretch then makes
        // whole.
        scaleBy(node, {fy / fx, 1});
    } else if (node.tag() == kScaleByHeight) {
        node.setScaleX(node.scaleY());
    } else {
        scaleBy(node, {1, fx / fy});
    }
}

void ScalePreAdjustAll(Node& node, float fx, float fy) {
    for (const auto& child : node.children()) ScalePreAdjust(*child, fx, fy);
}

void AdapterManager::adapterLeftSkin(Node& view) {
    constexpr float kSmallestScale = 0.6f * COMMON_SCALE;
    Node* skin = findLayoutPart(view, kLeftSkinTag, Below::child);
    if (!skin) return;
    LayoutUtil::elimParentScale(*skin);
    // One factor for both axes keeps the proportions: a larger scale of 0.3 * COMMON_SCALE gives
    // 2, one above the limit gives 1.
    const float raise = std::max(1.0f, kSmallestScale / std::max(skin->scaleX(), skin->scaleY()));
    scaleBy(*skin, {raise, raise});
}

}  // namespace velmora
