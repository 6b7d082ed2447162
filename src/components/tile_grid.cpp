/*
 * Computes where the cells of a tile list go. The constructor fits as many cells as it can across
 * the direction of scrolling, derives the other dimension from the count, and sizes the content;
 * slot and firstIndexAt then convert between cell numbers and places. Heights are measured from
 * the bottom of the content while rows fill from the top, so both subtract from the content
 * height.
 */
#include "components/tile_grid.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// Keeps later divisions by rows or columns valid when a cell is larger than the view.
int atLeastOne(float count) { return std::max(1, static_cast<int>(count)); }

/// How many cells fit across the direction of scrolling. With `spread`, gap and margin share the room that is left.
int fitAcross(float room, float cell, bool spread, float& gap, float& margin) {
    if (spread) gap = 0;
    const int count = atLeastOne(std::floor(room / (cell + gap)));
    const float spare = room - static_cast<float>(count) * cell;
    // The spare room is split among the gaps and both margins: a room of 500 with cells of 120
    // holds 4, and the 20 left over makes 5 shares of 4. A single cell keeps the given margin.
    if (spread && count > 1 && spare > 0) gap = margin = spare / static_cast<float>(count + 1);
    return count;
}

float span(float margin, int count, float cell, float gap) {
    // The last cell has no gap after it, hence the subtraction.
    return margin + static_cast<float>(count) * (cell + gap) - gap;
}

}  // namespace

TileGrid::TileGrid(const TileListParam& param, Size view, int count)
    : _cell{param.itemWidth, param.itemHeight}, _gap{param.hgap, param.vgap}, _margin{param.xOffset, param.yOffset} {
    if (param.direction == ScrollView::Direction::vertical) {
        _columns = fitAcross(view.width, _cell.width, param.autoAdjustGap, _gap.x, _margin.x);
        // Rounds up, so 10 cells in 4 columns take 3 rows; an empty list still counts one.
        _rows = std::max(1, (count + _columns - 1) / _columns);
        _pageSize = _columns * atLeastOne(std::ceil(view.height / (_cell.height + _gap.y)));
    } else {
        _rows = fitAcross(view.height, _cell.height, param.autoAdjustGap, _gap.y, _margin.y);
        _columns = std::max(1, (count + _rows - 1) / _rows);
        _pageSize = _rows * atLeastOne(std::ceil(view.width / (_cell.width + _gap.x)));
    }
    // At least as large as the view, which makes a short list hang from the top.
    _content = {std::max(view.width, span(_margin.x, _columns, _cell.width, _gap.x)),
                std::max(view.height, span(_margin.y, _rows, _cell.height, _gap.y))};
}

Rect TileGrid::slot(int index) const {
    // With 4 columns, cell 6 gives 5 / 4: row 1 and column 1, both counted from 0.
    const auto [row, column] = std::div(index - 1, _columns);
    return {_margin.x + static_cast<float>(column) * (_cell.width + _gap.x),
            _content.height - span(_margin.y, row + 1, _cell.height, _gap.y), _cell.width, _cell.height};
}

int TileGrid::firstIndexAt(float y) const {
    // The result may lie outside the existing cells, so callers must clamp it.
    const float row = std::floor((_content.height - _margin.y - y) / (_cell.height + _gap.y));
    return static_cast<int>(row) * _columns + 1;
}

}  // namespace velmora
