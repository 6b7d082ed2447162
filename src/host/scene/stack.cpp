/*
 * Places visible children into cells in two passes. The first measures the widest child of each
 * column and the tallest of each row; the second walks the cells from the top left. In between the
 * stack settles its own size, with `_given` holding what was asked for apart from what the
 * children need.
 */
#include "host/scene/stack.h"

#include <algorithm>
#include <numeric>

namespace velmora {
namespace {

// Gaps lie only between lengths: 10, 20 and 30 with a gap of 5 make 70. The list must not be
// empty, or the unsigned `size() - 1` wraps around.
float span(const std::vector<float>& lengths, float gap) {
    return std::accumulate(lengths.begin(), lengths.end(), gap * static_cast<float>(lengths.size() - 1));
}

}  // namespace

void Stack::setSize(Size size) {
    _given = size;
    rearrange();
    Node::setSize(size);
}

void Stack::arrange() {
    // The lists keep their room from frame to frame, as a stack is arranged again whenever a child changes.
    std::vector<Node*>& items = _items;
    items.clear();
    for (const Ref<Node>& child : children()) {
        if (child->isVisible()) items.push_back(child.get());
    }
    // Leaving here also keeps a row from having 0 columns, by which the code below divides.
    if (items.empty()) return Node::setSize(_given);

    const std::size_t columns = _columns == kRow ? items.size() : static_cast<std::size_t>(_columns);
    std::vector<float>& widths = _widths;
    std::vector<float>& heights = _heights;
    widths.assign(columns, 0);
    // Rounds up: 7 children in 3 columns need 3 rows.
    heights.assign((items.size() + columns - 1) / columns, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Size box = items[i]->boundingBox().size();
        widths[i % columns] = std::max(widths[i % columns], box.width);
        heights[i / columns] = std::max(heights[i / columns], box.height);
    }
    const bool isGrid = _columns > kColumn;
    if (isGrid) {
        std::ranges::fill(widths, std::ranges::max(widths));
        std::ranges::fill(heights, std::ranges::max(heights));
    }

    const Size content{span(widths, _gap.x), span(heights, _gap.y)};
    // The base version again, as `Stack::setSize` would record a fitted size as a given one.
    Node::setSize(
        {_given.width > 0 ? _given.width : content.width, _given.height > 0 ? _given.height : content.height});

    const float left = (size().width - content.width) * _alignment.x;
    // In a grid the alignment moves the whole block, while each child stays centred in its cell.
    const Point inCell = isGrid ? kCentreAnchor : _alignment;
    // The top left corner of the current cell; y grows upwards, so rows step down by subtraction.
    Point corner{left, content.height + (size().height - content.height) * _alignment.y};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Size cell{widths[i % columns], heights[i / columns]};
        const Rect box = items[i]->boundingBox();
        const Point wanted{corner.x + (cell.width - box.width) * inCell.x,
                           corner.y - cell.height + (cell.height - box.height) * inCell.y};
        // Shifts by the difference between wanted and present box corner, whatever the child's
        // anchor.
        items[i]->setPosition(items[i]->position() + wanted - box.origin());
        const bool endsRow = (i + 1) % columns == 0;
        corner = endsRow ? Point{left, corner.y - cell.height - _gap.y} : corner + Point{cell.width + _gap.x, 0};
    }
}

}  // namespace velmora
