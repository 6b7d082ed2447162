#pragma once

#include <vector>

#include "host/scene/scroll_view.h"

namespace velmora {

/// How a tile list lays out, creates and selects its cells. Cells are numbered from 1.
struct TileListParam {
    ScrollView::Direction direction = ScrollView::Direction::horizontal;
    float itemWidth = 120;
    float itemHeight = 155;
    float hgap = 0;
    float vgap = 0;
    /// The margins to the left of and above the grid.
    float xOffset = 0;
    float yOffset = 0;
    /// Spreads the free room evenly across the direction of scrolling.
    bool autoAdjustGap = false;
    bool bounceable = true;

    /// Creates one cell every `speed` seconds, in place of all at once.
    bool timed = false;
    double speed = 0.01;

    /// The cells that are selected as they are created, each the first time only.
    std::vector<int> initSelectIndexs{1};
    int maxSelectCount = 1;
    /// Whether touching the current cell again deselects it.
    bool toggles = false;
    bool highlightEnabled = true;

    /// Of a SuperTileList: the cells of one page (0 for as many as the view shows), and how far the first missing
    /// cell must reach into the view for the next page to be made.
    int pageSize = 0;
    float pageOffset = 10;
};

/// The places of a tile list's cells, which fill the grid row by row from the top.
class TileGrid {
public:
    TileGrid(const TileListParam& param, Size view, int count);

    int rows() const { return _rows; }
    int columns() const { return _columns; }
    Size contentSize() const { return _content; }
    /// How many cells the view shows at a time.
    int pageSize() const { return _pageSize; }
    /// In the content's coordinates.
    Rect slot(int index) const;
    /// The first cell of the row that lies at that height of the content.
    int firstIndexAt(float y) const;

private:
    Size _cell;
    Point _gap;
    Point _margin;
    int _rows = 1;
    int _columns = 1;
    int _pageSize = 1;
    Size _content;
};

}  // namespace velmora
