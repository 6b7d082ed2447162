#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/colors.h"
#include "host/scene/button.h"

namespace velmora {

/// A node's box here is its size times its own scale, in its parent's coordinates.
namespace CCNodeUtil {

/// Enables a button, switches any node's touches, and tints it to show which.
void setEnabled(Node& node, bool enabled);
/// Switches the node's touches along with its visibility.
void setVisible(Node& node, bool visible);

/// The point at those fractions of the node's box.
Point pointOf(const Node& node, Point fraction);
inline Point getLB(const Node& node) { return pointOf(node, {0, 0}); }
inline Point getLT(const Node& node) { return pointOf(node, {0, 1}); }
inline Point getTM(const Node& node) { return pointOf(node, {0.5f, 1}); }
inline Point getBM(const Node& node) { return pointOf(node, {0.5f, 0}); }
inline Point getLM(const Node& node) { return pointOf(node, {0, 0.5f}); }
inline Point getRM(const Node& node) { return pointOf(node, {1, 0.5f}); }

/// Detaches the children tagged 1 to `count`, for use elsewhere. A missing one is an Error.
std::vector<Ref<Node>> removeItems(Node& layer, int count);

}  // namespace CCNodeUtil

namespace LayoutUtil {

/// Puts the right node's left edge `gap` beyond the left node's right edge; with `sameY`, at its height too.
void hLayout(const Node& left, Node& right, float gap = 0, bool sameY = false);
/// Lays the visible children out in a row, centred in the parent.
void childrenHLayout(Node& parent, float gap = 0, float offsetX = 0);
void elimParentScale(Node& node);
/// Both are in the same parent.
void layerCenter(Node& layer, const Node& reference);
void centerVInParent(Node& node);
/// Scales the node to fit the space, keeping its proportions, and centres it there. The space is a sibling, or by
/// default the parent.
void centerAndScaleIn(Node& node, const Node* space = nullptr);

}  // namespace LayoutUtil

namespace ColorUtil {
inline void toGray(Node& node) { node.setGrey(true); }
inline void removeGray(Node& node) { node.setGrey(false); }
}  // namespace ColorUtil

inline void setButtonEnable(Button& button, bool enabled) { CCNodeUtil::setEnabled(button, enabled); }
inline void setColorForQuality(Node& node, int quality) { node.setColor(PROP_QUALITY_COLOR[quality]); }
/// For the node and all below it.
void disableTouches(Node& node);

/// Clockwise from the x axis, above -180 and up to 180.
float getRotationAngleFromTwoPoint(Point start, Point end);

/// An outlined label that reads on any picture.
Ref<Label> makeLabel(std::string_view text, float size, Color color = COLOR_WHITE);
/// A row of text, icon and text, anchored at its centre.
Ref<Node> CommonCreatLabelSpriteLabel(std::string_view text1, std::string_view frame, std::string_view text2,
                                      float iconScale = 1);

}  // namespace velmora
