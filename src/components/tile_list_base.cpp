/*
 * Creates, places, selects and removes the cells of a scrolling list, leaving the records and
 * callbacks to the derived class. fill sets up the grid and starts createCells, which adds missing
 * cells one by one, at once or over time; a paged list makes more from update and detaches those
 * far from the view. Cell numbers start at 1, and an entry of _cells is null until its cell is
 * made. Because callbacks may refill or remove the list, code that goes on after one first checks
 * a copy of _contents taken before it.
 */
#include "components/tile_list_base.h"

#include <algorithm>

#include "core/logger.h"
#include "core/table_util.h"
#include "host/errors.h"
#include "rules/lists.h"

namespace velmora {

TileListBase::TileListBase(Size viewSize, TileListParam param, bool paged)
    : ScrollView(viewSize, param.direction),
      _param(std::move(param)),
      _paged(paged),
      _grid(_param, viewSize, 0),
      _pendingInitial(_param.initSelectIndexs.begin(), _param.initSelectIndexs.end()) {
    // The grid above was built for no cells; fill replaces it once the count is known.
    setBounces(_param.bounceable);
}

void TileListBase::reset() {
    // Comes first, so that creation still under way further up the call stack finds its contents
    // no longer alive and stops.
    _contents.restart();
    _creater.reset();
    _ready = true;
    while (!_selected.empty()) unmark(_selected.front());
    // The selection was cleared before this, as unmark needs the cells. Taking the vector out
    // first means that a cellDropped callback already sees a list without cells.
    const auto cells = std::exchange(_cells, {});
    for (int index = static_cast<int>(cells.size()); index >= 1; --index) {
        if (!cells[index - 1]) continue;
        cellDropped(*cells[index - 1], index);
        cells[index - 1]->removeFromParent();
    }
    _attached.clear();
    _count = 0;
    // Last, so the records still exist while the cells are being dropped.
    dropRecords();
}

void TileListBase::stop() {
    _stopped = true;
    if (_creater) _creater->stop();
}

void TileListBase::dropCallbacks() {
    ScrollView::dropCallbacks();
    _contents.end();
    stop();
    for (const auto& cell : _cells) {
        // A parked cell has no parent, so removing the list's own tree would not reach it.
        if (cell && !cell->parent()) cell->removeFromParent();
    }
}

void TileListBase::fill(int count) {
    // Callbacks that ran during reset may have removed the list.
    if (isRemoved()) return;
    _stopped = false;
    _count = count;
    _grid = TileGrid(_param, size(), count);
    setContentSize(_grid.contentSize());
    // The content size must be set before this, as the offset limits follow from it. The lowest y
    // offset shows the top of the content.
    setOffset({std::clamp(offset().x, minOffset().x, maxOffset().x), minOffset().y});
    createCells(1, _paged ? std::min(count, getPageSize()) : count);
}

void TileListBase::createCells(int first, int last) {
    _createFirst = first;
    _createLast = last;
    int count = 0;
    // Counts only the gaps: for cells 5 to 8 with 6 already made, 3 are created.
    for (int index = first; index <= last; ++index) count += getItem(index) == nullptr;
    // Holds back makeCellsInView, so a paged list does not begin a second batch during this one.
    _ready = false;
    if (!_param.timed) {
        const Owner contents = _contents;
        for (int i = 0; i < count && contents.alive(); ++i) addNextCell();
        // After a refill, _ready belongs to the newer batch and is left alone.
        if (contents.alive()) _ready = true;
        return;
    }
    const auto end = [this](bool succeeded) {
        _ready = true;
        creationEnded(succeeded);
    };
    _creater.emplace(ItemsCreaterParam{.count = count,
                                       .speed = _param.speed,
                                       .createCallback = [this](int) { addNextCell(); },
                                       .okCallback = [end] { end(true); },
                                       .errorCallback = [end] { end(false); }});
    _creater->start();
}

void TileListBase::addNextCell() {
    // Searches afresh each time, since a removal between two timed steps renumbers the cells.
    int index = _createFirst;
    while (index <= std::min(_createLast, _count) && getItem(index)) ++index;
    if (index > std::min(_createLast, _count)) return;  // Records were removed meanwhile.
    const Owner contents = _contents;
    const TileCell cell = createCell(index);
    // createCell ran a callback; if that refilled the list, this cell belongs to the old contents
    // and is dropped.
    if (!contents.alive()) return;

    Node& node = container().addChild(cell.ui);
    // May leave null entries before this one, for cells not made yet.
    if (index > cellCount()) _cells.resize(index);
    _cells[index - 1] = cell.ui;
    if (_paged) _attached.emplace_back(node);
    place(index);
    if (cell.trigger) {
        cell.trigger->on(ButtonEvent::down, [this, &node](Button&) {
            // The index is looked up at each touch, not captured, because removals change it.
            report(Report::touchDown, indexOf(node), indexOf(node), SELECT_MODE_MANUAL);
        });
        cell.trigger->onClick([this, &node] { click(indexOf(node), SELECT_MODE_MANUAL); });
    }
    cellAdded(node, index);
    // Reports as a click too, and the selection takes the index off the pending set, so it happens
    // once.
    if (contents.alive() && _pendingInitial.contains(index)) click(index, SELECT_MODE_AUTO);
}

void TileListBase::place(int index) {
    Node& cell = *_cells[index - 1];
    const Rect slot = _grid.slot(index);
    const bool hasSize = !Rect::of(cell.size()).empty();
    // Moves the cell by the distance between the two centres, which works for any anchor: with the
    // slot's centre at (60, 77) and the cell's at (50, 70), it shifts by (10, 7). A cell without a
    // size has no centre to match and goes to the slot's origin.
    cell.setPosition(hasSize ? cell.position() + slot.centre() - cell.boundingBox().centre() : slot.origin());
}

Node* TileListBase::getItem(int index) const {
    return index >= 1 && index <= cellCount() ? _cells[index - 1].get() : nullptr;
}

std::vector<Ref<Node>> TileListBase::getItems() const {
    std::vector<Ref<Node>> made;
    for (const Ref<Node>& cell : _cells) {
        if (cell) made.push_back(cell);
    }
    return made;
}

int TileListBase::indexOf(const Node& cell) const {
    return TableUtil::findItem(_cells, &cell, [](const Ref<Node>& item) { return item.get(); }).position;
}

void TileListBase::moveToLast() {
    setOffset(direction() == Direction::vertical ? Point{offset().x, maxOffset().y} : Point{minOffset().x, offset().y});
}

void TileListBase::click(int index, SelectMode mode) {
    const Owner contents = _contents;
    const Handle<> cell = getItem(index);
    setSelectItemWithIndex(index, mode);
    // The selection callback may have removed or renumbered the cell, hence the handle and the
    // fresh index. The click is reported even when the selection did not change.
    if (contents.alive() && cell) report(Report::click, indexOf(*cell), indexOf(*cell), mode);
}

void TileListBase::setSelectItemWithIndex(int index, SelectMode mode) {
    if (!getItem(index)) return ldebug("setSelectItemWithIndex:error index ", index);
    if (index == getSlectIndex() && !_param.toggles) return;

    if (contains(_selected, index)) {
        unmark(index);
    } else {
        // At the limit the earliest choice gives way: with a maximum of 2 and cells 3 and 5
        // selected, choosing 7 leaves 5 and 7.
        if (!_selected.empty() && std::ssize(_selected) >= _param.maxSelectCount) unmark(_selected.front());
        _selected.push_back(index);
        if (_param.highlightEnabled) guarded([&] { showHighlight(*getItem(index), true); });
    }
    // Whether chosen by the player or the list, the cell is no longer waiting for its initial
    // selection.
    _pendingInitial.erase(index);
    report(Report::select, getSlectIndex(), index, mode);
}

void TileListBase::unmark(int index) {
    // The cell must still exist here when highlights are on, so unmark comes before any removal.
    removeFromTable(_selected, index);
    if (_param.highlightEnabled) guarded([&] { showHighlight(*getItem(index), false); });
}

void TileListBase::clearSelection() {
    while (!_selected.empty()) unmark(_selected.front());
    report(Report::select, 0, 0, SELECT_MODE_MANUAL);
}

void TileListBase::deselect(int index) {
    if (!contains(_selected, index)) return;
    unmark(index);
    report(Report::select, getSlectIndex(), getSlectIndex(), SELECT_MODE_MANUAL);
}

std::vector<int> TileListBase::chosenIndexes() const {
    std::vector<int> chosen = _selected;
    for (const int index : _pendingInitial) {
        // Pending choices only fill what the limit leaves free: with 4 selected, 1 and 9 pending,
        // 6 records and a maximum of 2, the result is 4 and 1.
        if (index >= 1 && index <= _count && std::ssize(chosen) < _param.maxSelectCount) insertToTable(chosen, index);
    }
    return chosen;
}

// The caller has already erased the records, so the numbers kept here must follow. Removing 2 from
// index 3 makes end 5: a pending 4 is dropped, a pending 6 becomes 4, and a selected 7 becomes 5.
void TileListBase::removeAt(int index, int count) {
    const int end = index + count;
    _count -= count;
    std::set<int> stillPending;
    for (const int pending : _pendingInitial) {
        if (pending < index || pending >= end) stillPending.insert(pending >= end ? pending - count : pending);
    }
    _pendingInitial = std::move(stillPending);
    bool hadCell = false;
    for (int removed = index; removed < end; ++removed) {
        Node* const cell = getItem(removed);
        if (!cell) continue;
        hadCell = true;
        if (contains(_selected, removed)) unmark(removed);
        cell->removeFromParent();
    }
    for (int& selected : _selected) {
        if (selected >= end) selected -= count;
    }
    // Clamps to the cells made so far. With 10 made out of 30, removing 12 and 13 gives an empty
    // range and erases nothing.
    const auto cells = [this](int upTo) { return _cells.begin() + (std::min(upTo, cellCount() + 1) - 1); };
    _cells.erase(cells(index), cells(end));
    while (!_cells.empty() && !_cells.back()) _cells.pop_back();
    shrinkGrid(index);
    // A new choice is made only if a cell that existed went, nothing else is selected and some
    // cell is left.
    if (!hadCell || !_selected.empty() || _cells.empty()) return;

    // The successor takes the selection, or the one before when there is none.
    int successor = index;
    while (successor <= cellCount() && !getItem(successor)) ++successor;
    if (successor > cellCount()) {
        // Ends at a real cell, because the empty entries at the back were trimmed above.
        for (successor = std::min(index, cellCount()); !getItem(successor); --successor) {
        }
    }
    setSelectItemWithIndex(successor, SELECT_MODE_AUTO);
}

/// A row that has become empty goes, while the top of the content stays where it is.
void TileListBase::shrinkGrid(int firstMoved) {
    const Size before = contentSize();
    _grid = TileGrid(_param, size(), _count);
    if (_grid.contentSize() != before) {
        // Slots are measured from the content's height, so a new height moves every cell and not
        // just those after the gap.
        firstMoved = 1;
        setContentSize(_grid.contentSize());
        // If the height falls from 800 to 700, an offset of -400 becomes -300, and the top edge
        // stays at 400 in the view.
        const float y = offset().y + before.height - contentSize().height;
        setOffset({std::max(offset().x, minOffset().x), std::min(y, maxOffset().y)});
    }
    for (int index = firstMoved; index <= cellCount(); ++index) {
        if (getItem(index)) place(index);
    }
}

void TileListBase::update(FrameTime time) {
    ScrollView::update(time);
    if (!_paged || isRemoved()) return;
    makeCellsInView();
    parkUnseenCells();
}

std::pair<int, int> TileListBase::cellsInView(float margin) const {
    // A positive margin widens the range and a negative one narrows it. With rows of 100, 2
    // columns, a view of 300 and the content of 1000 at its top, a margin of 0 gives cells 1 to 8,
    // as the fourth row touches the edge; -10 gives 1 to 6.
    return {std::max(1, _grid.firstIndexAt(size().height - offset().y + margin)),
            std::min(_count, _grid.firstIndexAt(-offset().y - margin) + _grid.columns() - 1)};
}

/// The cells are made as they reach into the view by the page offset, so that a list moved to its end makes its last
/// page alone.
void TileListBase::makeCellsInView() {
    if (!_ready || _stopped) return;
    const auto [first, last] = cellsInView(-_param.pageOffset);
    for (int index = first; index <= last; ++index) {
        // One call covers the rest of the range, since createCells skips the cells that exist.
        if (!getItem(index)) return createCells(index, last);
    }
}

void TileListBase::parkUnseenCells() {
    // Half a view more on each side, as the finger moves the content between two updates.
    const auto [first, viewLast] = cellsInView(size().height / 2);
    const int last = std::min(cellCount(), viewLast);

    std::vector<Handle<>> wanted;
    for (int index = first; index <= last; ++index) {
        const Ref<Node>& cell = _cells[index - 1];
        if (!cell || cell->isRemoved()) continue;
        // A parked cell comes back as the same node, so createCell does not run for it again.
        if (!cell->parent()) container().addChild(cell);
        wanted.emplace_back(cell);
    }
    for (const Handle<>& cell : _attached) {
        // Detached and not removed: _cells still holds the node for when it scrolls back.
        if (cell && !TableUtil::findItem(wanted, cell.get(), &Handle<>::get)) cell->detach();
    }
    _attached = std::move(wanted);
}

}  // namespace velmora
