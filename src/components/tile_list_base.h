#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "components/tile_grid.h"
#include "core/items_creater.h"
#include "host/scene/button.h"

namespace velmora {

/// Whether the list made a selection itself, or a touch or a call did.
enum SelectMode { SELECT_MODE_AUTO = 0, SELECT_MODE_MANUAL = 1 };

/// A new cell. The list takes over the trigger's `down` and `upInside` events; without one it leaves touches to the
/// cell.
struct TileCell {
    template <class T>
    TileCell(Ref<T> node, Button* triggerButton = nullptr) : ui(std::move(node)), trigger(triggerButton) {}

    Ref<Node> ui;
    Button* trigger;
};

/// All of a tile list that does not depend on the type of its records. See TileList.
class TileListBase : public ScrollView {
public:
    /// Empties the list.
    void reset();
    /// Ends a timed creation, without its callbacks. No more cells are made until the next `setData`.
    void stop();
    /// False while cells are being created.
    bool isValid() const { return _ready; }

    /// The cells made so far, in the list's order. A paged list makes only those that come into view.
    std::vector<Ref<Node>> getItems() const;
    /// Null when that cell has not been made.
    Node* getItem(int index) const;
    bool isLast(int index) const { return index == _count; }
    int getPageSize() const { return _param.pageSize > 0 ? _param.pageSize : _grid.pageSize(); }
    void moveToLast();

    /// As a touch does, but without `clickCallback`. Nothing when that cell has not been made.
    void setSelectItemWithIndex(int index, SelectMode mode = SELECT_MODE_MANUAL);
    void clearSelection();
    /// The newest of the selected cells; 0 and null when there is none.
    int getSlectIndex() const { return _selected.empty() ? 0 : _selected.back(); }
    Node* getSelectItem() const { return getItem(getSlectIndex()); }
    /// Oldest first.
    const std::vector<int>& getSelectIndexes() const { return _selected; }
    int getMaxSelectCount() const { return _param.maxSelectCount; }

protected:
    enum class Report { select, click, touchDown };

    TileListBase(Size viewSize, TileListParam param, bool paged);

    /// Lays an empty list out for that many records, and starts creating their cells.
    void fill(int count);
    /// Of `count` records from `index` on, which must be gone already. The cells that follow are placed once.
    void removeAt(int index, int count = 1);
    void deselect(int index);
    /// The selection, and the initial choices whose cells have not been made yet.
    std::vector<int> chosenIndexes() const;

    virtual TileCell createCell(int index) = 0;
    virtual void cellAdded(Node& cell, int index) = 0;
    virtual void cellDropped(Node& cell, int index) = 0;
    virtual void dropRecords() = 0;
    virtual void showHighlight(Node& cell, bool on) = 0;
    virtual void creationEnded(bool succeeded) = 0;
    /// `about` is the cell that the callback is told of, and `index` the one that was acted on.
    virtual void report(Report kind, int about, int index, SelectMode mode) = 0;

    void update(FrameTime time) override;
    void dropCallbacks() override;

private:
    /// The highest index that has been made; below it, some may not have been.
    int cellCount() const { return static_cast<int>(_cells.size()); }
    int indexOf(const Node& cell) const;
    /// Makes the missing cells from `first` to `last`.
    void createCells(int first, int last);
    void addNextCell();
    void place(int index);
    void shrinkGrid(int firstMoved);
    void click(int index, SelectMode mode);
    void unmark(int index);
    void makeCellsInView();
    void parkUnseenCells();
    /// The cells whose rows lie in the view, or within that many points of it.
    std::pair<int, int> cellsInView(float margin) const;

    TileListParam _param;
    bool _paged;
    TileGrid _grid;
    int _count = 0;
    /// By index; null where a paged list has not made a cell.
    std::vector<Ref<Node>> _cells;
    /// What the creation under way makes.
    int _createFirst = 1;
    int _createLast = 0;
    std::vector<int> _selected;
    std::set<int> _pendingInitial;
    /// Of a paged list: the cells that are in the scene. The others are detached, so that they cost a frame nothing.
    std::vector<Handle<>> _attached;
    std::optional<ItemsCreater> _creater;
    bool _ready = true;
    /// By `stop`, until the next fill: a paged list makes no cells as it scrolls either.
    bool _stopped = false;
    /// Restarts with each reset, which any callback may cause.
    Lifetime _contents;
};

}  // namespace velmora
