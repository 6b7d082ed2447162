#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/observer.h"
#include "host/scene/scroll_view.h"

namespace velmora {

struct PageScrollParam {
    /// The view's width when not given.
    std::optional<float> cellWidth;
    float hGap = 5;
    /// The drag that turns a page.
    float minOffset = 50;
    /// Of the offset pager: what `getSelectIndex` adds to the page.
    int selectOffset = 0;
    /// Of a carousel: the cells in its window.
    int displayCount = 3;
};

/// Follows the finger over a horizontal strip of equally wide cells, in place of the scroll view's own dragging.
class StripPager : public Observer {
protected:
    StripPager(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param);

    virtual bool takesTouches() const { return true; }
    virtual void moveHandler(float dx) = 0;
    virtual void touchEnded() {}

    float cellWidth() const { return *_param.cellWidth; }
    float pitch() const { return cellWidth() + _param.hGap; }
    bool draggedFarEnough() const;

    Handle<ScrollView> _scrollView;
    PageScrollParam _param;
    /// Where the finger was at the last move that was followed.
    float _preX = 0;
    /// The drag since the touch began or the page last turned.
    float _offsetX = 0;
};

/// Moves the content with the drag, turns the page once that has gone far enough, and snaps when the finger lifts.
/// Pages count from 0.
class PageScrollView : public StripPager {
public:
    static constexpr Event<ValueChange<int>> page_changed{"page_changed"};

    PageScrollView(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param = {});

    void setPageNum(int page);
    /// 1 until a page has turned.
    int getSelectIndex() const { return _selectIndex; }

private:
    void moveHandler(float dx) override;
    void touchEnded() override { updatePosition(); }
    void updatePosition();
    void checkEdge();

    int _totalPage;
    int _pageNum = 0;
    int _selectIndex = 1;
};
using PageScrollView_v1 = PageScrollView;

/// A carousel: it moves the cells themselves, and goes on from the last to the first. It does not snap.
class LoopPageScrollView : public StripPager {
public:
    LoopPageScrollView(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param = {})
        : StripPager(scrollView, evtProxyLayer, param) {}

    /// The cells are already laid out, each placed by its left edge.
    void setUIItems(const std::vector<Node*>& items);
    /// From 1; beyond one end it gives the cell of the other.
    Node& getItem(int index) const { return *_uiItems[wrapped(index) - 1]; }

protected:
    void moveHandler(float dx) override { shift(dx); }
    void shift(float dx);

    /// The indexes of the cells in the window, from left to right.
    std::deque<int> _window;

private:
    int wrapped(int index) const;
    void checkItems(float direction);

    std::vector<Handle<>> _uiItems;
};

/// The carousel with a snap: a drag that has gone far enough glides on, and touches wait until it has.
class PageScrollViewV2 : public LoopPageScrollView {
public:
    PageScrollViewV2(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param = {});

private:
    bool takesTouches() const override { return !_tweening.alive(); }
    void moveHandler(float dx) override;
    void updatePositionWithTween(float distance);

    Lifetime _tweening;
};

}  // namespace velmora
