#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <vector>

#include "components/tile_list_base.h"

namespace velmora {

template <class Record>
struct TileSelection {
    /// Null when nothing is selected any more. Valid during the callback.
    const Record* data;
    Node* item;
    /// The cell that was touched or named, which after a deselection is not that of `data`.
    int index;
    SelectMode selectMode;
};

template <class Record>
struct TileListCallbacks {
    using Selected = std::function<void(const TileSelection<Record>&)>;

    /// Returns the cell, or {cell, &button}. The list centres it in its place.
    std::function<TileCell(const Record& data, int index)> createItemCallback;
    /// After the cell has been added.
    std::function<void(Node& cell, const Record& data, int index)> initCallback;
    /// For each cell when the list is emptied.
    std::function<void(Node& cell, int index)> removeItemCallback;
    /// Shows or hides a cell's highlight.
    std::function<void(Node& cell, bool on)> highlightCallback;
    /// After each change of the selection.
    Selected selectCallback;
    /// After each tap on a trigger, and after an initial selection.
    Selected clickCallback;
    Selected touchDownCallback;
    /// How a timed creation ended.
    std::function<void()> okCallback;
    std::function<void()> errorCallback;
};

/// What the cells of a timed list are.
enum class TimedCells {
    /// Rows that only show what they hold: none is selected and none lights up.
    shown,
    /// Cells that the player picks: they are selected and light up as the layout says.
    picked,
};

/// The one way to make a list's cells over time: one every `seconds` (all at once for 0), in place of all in one frame,
/// laid out as `layout` says.
///
///     TileList<Row>::create(holder, timedList({.itemWidth = 520, .itemHeight = 90}, kSecondsPerRow), {...});
inline TileListParam timedList(TileListParam layout, double seconds, TimedCells cells = TimedCells::shown) {
    layout.timed = seconds > 0;
    layout.speed = seconds;
    if (cells == TimedCells::shown) {
        layout.initSelectIndexs = {};
        layout.highlightEnabled = false;
    }
    return layout;
}

/// A scrolling grid with one cell for each record, and a selection. It is a node that fills its container and ends
/// with it; keep a Handle. Callbacks may call back into the list, refill it or remove it.
///
///     _list = TileList<HeroPtr>::create(getChild("mList"), {.itemWidth = 96, .itemHeight = 96},
///                                       {.createItemCallback = ..., .selectCallback = ...});
///     _list->setData(heroes);
template <class Record>
class TileList : public TileListBase {
public:
    using Callbacks = TileListCallbacks<Record>;

    static TileList& create(Node& container, TileListParam param, Callbacks callbacks) {
        return container.add<TileList>(container.size(), std::move(param), std::move(callbacks), false);
    }

    TileList(Size viewSize, TileListParam param, Callbacks callbacks, bool paged)
        : TileListBase(viewSize, std::move(param), paged), _callbacks(std::move(callbacks)) {}

    /// Replaces the contents. The list keeps its own copy of the vector.
    void setData(std::vector<Record> records) {
        reset();
        _records = std::move(records);
        fill(static_cast<int>(_records.size()));
    }
    const std::vector<Record>& getDatas() const { return _records; }

    /// Null when nothing is selected.
    const Record* getSelectItemData() const { return getSlectIndex() > 0 ? &_records[getSlectIndex() - 1] : nullptr; }
    /// In the order chosen, with the initial choices whose cells have not been made yet.
    std::vector<Record> getSelectDatas() const {
        std::vector<Record> chosen;
        for (const int index : chosenIndexes()) chosen.push_back(_records[index - 1]);
        return chosen;
    }

    /// Null when the record has no cell yet.
    Node* cellOf(const Record& record) const requires std::equality_comparable<Record> {
        return getItem(indexOfRecord(record));
    }
    /// Drops the record and its cell, and closes the gap. With nothing else selected, its successor is.
    void removeItemByData(const Record& record) requires std::equality_comparable<Record> {
        const int index = indexOfRecord(record);
        if (index == 0) return;
        _records.erase(_records.begin() + index - 1);
        removeAt(index);
    }
    /// Drops the last `count` records, or as many as there are, and their cells, as one removal: a long list freed a
    /// few rows at a time places the rows left once, not once for each row.
    void removeLastItems(int count) {
        count = std::min(count, static_cast<int>(_records.size()));
        if (count <= 0) return;
        _records.resize(_records.size() - static_cast<std::size_t>(count));
        removeAt(static_cast<int>(_records.size()) + 1, count);
    }
    void removeSelectItemByData(const Record& record) requires std::equality_comparable<Record> {
        deselect(indexOfRecord(record));
    }

private:
    int indexOfRecord(const Record& record) const requires std::equality_comparable<Record> {
        for (std::size_t i = 0; i < _records.size(); ++i) {
            if (_records[i] == record) return static_cast<int>(i) + 1;
        }
        return 0;
    }

    TileCell createCell(int index) override { return _callbacks.createItemCallback(_records[index - 1], index); }
    void cellAdded(Node& cell, int index) override {
        if (_callbacks.initCallback) _callbacks.initCallback(cell, _records[index - 1], index);
    }
    void cellDropped(Node& cell, int index) override {
        if (_callbacks.removeItemCallback) _callbacks.removeItemCallback(cell, index);
    }
    void dropRecords() override { _records.clear(); }
    void showHighlight(Node& cell, bool on) override {
        if (_callbacks.highlightCallback) _callbacks.highlightCallback(cell, on);
    }
    void creationEnded(bool succeeded) override {
        if (const auto& callback = succeeded ? _callbacks.okCallback : _callbacks.errorCallback) callback();
    }
    void report(Report kind, int about, int index, SelectMode mode) override {
        const auto& callback = kind == Report::select  ? _callbacks.selectCallback
                               : kind == Report::click ? _callbacks.clickCallback
                                                       : _callbacks.touchDownCallback;
        if (!callback) return;
        // A copy, since the callback may refill the list.
        const auto record = about > 0 ? std::optional(_records[about - 1]) : std::nullopt;
        callback({record ? &*record : nullptr, getItem(about), index, mode});
    }

    Callbacks _callbacks;
    std::vector<Record> _records;
};

/// A vertical tile list for long data. It makes its cells a page at a time as the player scrolls, and keeps only
/// those near the view in the scene.
template <class Record>
class SuperTileList : public TileList<Record> {
public:
    using TileList<Record>::TileList;

    static SuperTileList& create(Node& container, TileListParam param, TileListCallbacks<Record> callbacks) {
        param.direction = ScrollView::Direction::vertical;
        return container.add<SuperTileList>(container.size(), std::move(param), std::move(callbacks), true);
    }
};

}  // namespace velmora
