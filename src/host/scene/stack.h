#pragma once

#include "host/scene/node.h"

namespace velmora {

/// Lines its visible children up in a row, a column (from the top) or a grid, and keeps them so as they change.
/// A side that was not given a length fits the children; along a longer one they are placed by `setAlignment`.
class Stack : public Node {
public:
    static constexpr int kRow = 0;
    static constexpr int kColumn = 1;

    /// `columns` is kRow, kColumn or the width of a grid, whose cells all have the size of the largest child.
    explicit Stack(int columns = kRow, Point gap = {}) : _columns(columns), _gap(gap) { arrangesChildren(); }

    /// A side of 0 fits the children.
    void setSize(Size size) override;
    /// Where children lie in room to spare: (0, 0) is the lower left, (1, 1) the upper right. The default is the
    /// centre.
    void setAlignment(Point alignment) {
        _alignment = alignment;
        rearrange();
    }
    /// Places the children now; otherwise that happens at the end of the frame.
    void arrangeNow() { arrangeTree(); }

protected:
    void arrange() override;

private:
    int _columns;
    Point _gap;
    Point _alignment = kCentreAnchor;
    Size _given;
    std::vector<Node*> _items;
    std::vector<float> _widths;
    std::vector<float> _heights;
};

}  // namespace velmora
