/*
 * Places, scales, tints and builds nodes for the screens. The layout helpers measure a node's
 * bounding box and shift its position by the difference to the goal, so they work whatever the
 * node's anchor is. Boxes are in the parent's coordinates, so nodes that are compared with each
 * other need the same parent. Sizes, unlike boxes, leave out the node's own scale.
 */
#include "core/node_util.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/layout_parts.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

void moveCentreTo(Node& node, Point centre) {
    node.setPosition(node.position() + centre - node.boundingBox().centre());
}

void moveLeftEdgeTo(Node& node, float x) { node.setX(node.position().x + x - node.boundingBox().x); }

}  // namespace

namespace CCNodeUtil {

void setEnabled(Node& node, bool enabled) {
    if (auto* button = dynamic_cast<Button*>(&node)) button->setEnabled(enabled);
    node.setTouchEnabled(enabled);
    node.setColor(enabled ? COLOR_ENABLE : COLOR_DISABLE);
}

void setVisible(Node& node, bool visible) {
    node.setVisible(visible);
    node.setTouchEnabled(visible);
}

Point pointOf(const Node& node, Point fraction) {
    const Rect box = node.boundingBox();
    return {box.x + box.width * fraction.x, box.y + box.height * fraction.y};
}

std::vector<Ref<Node>> removeItems(Node& layer, int count) {
    std::vector<Ref<Node>> items;
    // Item i of the result is the child tagged i + 1. When a tag is missing, the children before
    // it have already left the layer.
    for (int tag = 1; tag <= count; ++tag) {
        items.push_back(layoutPart(layer, tag).detach());
    }
    return items;
}

}  // namespace CCNodeUtil

namespace LayoutUtil {

void hLayout(const Node& left, Node& right, float gap, bool sameY) {
    moveLeftEdgeTo(right, left.boundingBox().right() + gap);
    // Copies the position, not the box, so the two line up by their anchors.
    if (sameY) right.setY(left.position().y);
}

void childrenHLayout(Node& parent, float gap, float offsetX) {
    // Starts at minus one gap because n children have only n - 1 gaps between them. Widths 100 and
    // 50 with gap 10 make 160; in a parent 300 wide the row starts at 70 and the second child at
    // 180.
    float total = -gap;
    for (const auto& child : parent.children()) {
        if (child->isVisible()) total += child->boundingBox().width + gap;
    }
    float x = offsetX + (parent.size().width - total) / 2;
    for (const auto& child : parent.children()) {
        if (!child->isVisible()) continue;
        moveLeftEdgeTo(*child, x);
        x += child->boundingBox().width + gap;
    }
}

// Cancels the scale of the direct parent only, which must not be zero on either axis. Each call
// divides again, so call it once per change of scale.
void elimParentScale(Node& node) {
    if (const Node* parent = node.parent()) {
        node.setScale(node.scaleX() / parent->scaleX(), node.scaleY() / parent->scaleY());
    }
}

void layerCenter(Node& layer, const Node& reference) { moveCentreTo(layer, reference.boundingBox().centre()); }

void centerVInParent(Node& node) {
    if (node.parent()) moveCentreTo(node, {node.boundingBox().centre().x, node.parent()->size().height / 2});
}

void centerAndScaleIn(Node& node, const Node* space) {
    // An empty size would mean a division by zero below, so such a node is left as it is.
    if ((!space && !node.parent()) || Rect::of(node.size()).empty()) return;
    const Rect room = space ? space->boundingBox() : Rect::of(node.parent()->size());
    // The smaller ratio fits both ways, and may enlarge the node: 50 by 50 in a room of 200 by 100
    // gets scale 2. It replaces the old scale, and has to come before the centring, which measures
    // the scaled box.
    node.setScale(std::min(room.width / node.size().width, room.height / node.size().height));
    moveCentreTo(node, room.centre());
}

}  // namespace LayoutUtil

// The earlier touch settings are not kept, so this can't be undone from here.
void disableTouches(Node& node) {
    node.setTouchEnabled(false);
    for (const auto& child : node.children()) disableTouches(*child);
}

float getRotationAngleFromTwoPoint(Point start, Point end) {
    // The y difference is reversed to make the angle clockwise: an end straight above the start
    // gives -90, one straight to the left 180, and two equal points 0.
    return std::atan2(start.y - end.y, end.x - start.x) * 180 / std::numbers::pi_v<float>;
}

Ref<Label> makeLabel(std::string_view text, float size, Color color) {
    auto label = makeNode<Label>(text, TextStyle{.size = size, .bold = true, .outline = 2});
    label->setColor(color);
    return label;
}

Ref<Node> CommonCreatLabelSpriteLabel(std::string_view text1, std::string_view frame, std::string_view text2,
                                      float iconScale) {
    constexpr float kFontSize = 26;
    constexpr Point kLeftMiddle{0, 0.5F};
    // Each part from its left middle, right after the one before it: the texts bring their own blanks. Without a
    // first text the row starts with its icon.
    auto row = makeNode();
    row->setAnchor(kCentreAnchor);
    Node* first = text1.empty() ? nullptr : &row->add<Label>(text1, kFontSize);
    auto& icon = row->add<Sprite>(frame);
    icon.setScale(iconScale);
    auto& second = row->add<Label>(text2, kFontSize);
    // The icon's own height counts, however it is scaled.
    const float height = std::max(first ? first->size().height : 0, icon.size().height);
    float x = 0;
    // `x` is the left edge of the next part and at the end the row's width. A text of 40, an icon
    // of 50 at scale 0.5 and a text of 60 stand at 0, 40 and 65, in a row 125 wide.
    for (Node* part : {first, static_cast<Node*>(&icon), static_cast<Node*>(&second)}) {
        if (!part) continue;
        part->setAnchor(kLeftMiddle);
        part->setPosition(x, height / 2);
        x += part->size().width * part->scaleX();
    }
    row->setSize({x, height});
    return row;
}

}  // namespace velmora
