/*
 * Turns horizontal drags into paging. StripPager takes the touches from a proxy layer, adds up the
 * drag and passes each move to the subclass's moveHandler. PageScrollView moves the scroll view's
 * content and announces page changes, whereas the loop variants move the cells themselves and keep
 * a window of those in use. PageScrollViewV2 adds a glide, during which it refuses touches.
 */
#include "components/page_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/logger.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

constexpr int kPagerPriority = -10;
constexpr float kTweenSeconds = 0.4f;
constexpr float kShortestTween = 3;

}  // namespace

StripPager::StripPager(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param)
    : _scrollView(scrollView), _param(param) {
    // Filled in here because cellWidth() reads the optional without a check.
    _param.cellWidth = param.cellWidth.value_or(scrollView.size().width);
    // The view's own dragging must be off, or it would compete with moveHandler for the same
    // touch.
    scrollView.setTouchEnabled(false);
    // The handler belongs to the proxy layer, which may outlive the pager. The callbacks therefore
    // ask this owner before they use the pager; began relies on accepts having just done so.
    const Owner pager = *this;
    evtProxyLayer.setTouchHandler({
        .priority = evtProxyLayer.servedPriority() + kPagerPriority,
        .accepts = [this, pager](const Touch&) { return pager.alive() && takesTouches(); },
        .began =
            [this](const Touch& touch) {
                _preX = touch.location.x;
                _offsetX = 0;
            },
        // Moves that come while the carousel glides are not followed; the next one catches up with the finger.
        .moved =
            [this, pager](const Touch& touch) {
                if (!pager.alive() || !takesTouches()) return;
                const float dx = touch.location.x - std::exchange(_preX, touch.location.x);
                _offsetX += dx;
                moveHandler(dx);
            },
        .ended =
            [this, pager](const Touch&) {
                if (pager.alive()) touchEnded();
            },
    });
}

// Whole cell widths are taken off first: with cells of 300 and a minOffset of 50, a drag of 60
// either way counts, while one of 310 leaves 10 and does not.
bool StripPager::draggedFarEnough() const { return std::fmod(std::abs(_offsetX), cellWidth()) >= _param.minOffset; }

// The number of the last page, not a count: a lowest offset of -900 with cells of 300 gives 3, so
// pages 0 to 3 are accepted by setPageNum.
PageScrollView::PageScrollView(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param)
    : StripPager(scrollView, evtProxyLayer, param),
      _totalPage(static_cast<int>(-scrollView.minOffset().x / cellWidth())) {}

void PageScrollView::setPageNum(int page) {
    if (page < 0 || page > _totalPage) return lwarn("PageScrollView:setPageNum param is invalid");
    if (page == _pageNum) return;
    const int old = std::exchange(_pageNum, page);
    updatePosition();
    _offsetX = 0;
    _selectIndex = page + _param.selectOffset;
    // Sent last, so that a listener which asks for the select index gets the new one.
    send(page_changed, {old, page});
}

void PageScrollView::updatePosition() {
    _scrollView->animateOffset({-static_cast<float>(_pageNum) * pitch(), _scrollView->offset().y});
}

void PageScrollView::moveHandler(float dx) {
    _scrollView->setOffset(_scrollView->offset() + Point{dx, 0});
    // The page is judged before the edge pulls the strip back, so a quick flick past either end still turns it.
    if (draggedFarEnough()) {
        // Rounds in the direction of the drag. With cells of 300, dragging left to -60 gives 0.2
        // and ceil picks page 1; dragging right from page 1 to -240 gives 0.8 and floor picks page
        // 0.
        const float pages = std::abs(_scrollView->offset().x / cellWidth());
        setPageNum(static_cast<int>(dx < 0 ? std::ceil(pages) : std::floor(pages)));
    }
    checkEdge();
}

void PageScrollView::checkEdge() {
    const Point offset = _scrollView->offset();
    const float lowest = _scrollView->minOffset().x;
    // At the lowest offset itself as well as past either end, the drag counts afresh.
    if (offset.x <= lowest) {
        _scrollView->animateOffset({lowest, offset.y});
    } else if (offset.x > 0) {
        _scrollView->animateOffset({0, offset.y});
    } else {
        return;
    }
    _offsetX = 0;
}

// Resets the window to the leading cells, counted from 1. Two cells with a displayCount of 3 give
// a window of 1 and 2.
void LoopPageScrollView::setUIItems(const std::vector<Node*>& items) {
    _uiItems.assign(items.begin(), items.end());
    _window.clear();
    for (int index = 1; index <= std::min<int>(_param.displayCount, std::ssize(items)); ++index)
        _window.push_back(index);
}

// Meant for a single step past either end: of 5 cells, 6 gives 1 and 0 gives 5.
int LoopPageScrollView::wrapped(int index) const {
    const int count = static_cast<int>(_uiItems.size());
    return index > count ? 1 : index < 1 ? count : index;
}

void LoopPageScrollView::shift(float dx) {
    if (_window.empty()) return;
    // Cells outside the window keep their old positions; checkItems places one anew before it
    // joins.
    for (const int index : _window) getItem(index).setX(getItem(index).position().x + dx);
    checkItems(dx);
}

// Drops at most one cell behind the movement and adds at most one ahead of it. Dropping comes
// first, since it can free the very cell that is needed at the other end. The window keeps at
// least one cell, as a new one is placed by its neighbour.
void LoopPageScrollView::checkItems(float direction) {
    const float viewWidth = _scrollView->size().width;
    const auto left = [this](int index) { return getItem(index).position().x; };
    const auto right = [&](int index) { return left(index) + getItem(index).size().width; };
    // A cell cannot stand at both ends at once.
    const auto hasSpare = [this] { return _window.size() < _uiItems.size(); };

    if (direction > 0) {
        if (_window.size() > 1 && left(_window.back()) > viewWidth) _window.pop_back();
        if (left(_window.front()) <= 0 || !hasSpare()) return;
        Node& before = getItem(_window.front() - 1);
        // Placed before its index is pushed, while front is still the neighbour. A neighbour at
        // 10, a gap of 5 and a width of 300 put it at -295.
        before.setPosition(getItem(_window.front()).position() - Point{_param.hGap + before.size().width, 0});
        _window.push_front(wrapped(_window.front() - 1));
    } else if (direction < 0) {
        if (_window.size() > 1 && right(_window.front()) < 0) _window.pop_front();
        if (right(_window.back()) >= viewWidth || !hasSpare()) return;
        getItem(_window.back() + 1)
            .setPosition(right(_window.back()) + _param.hGap, getItem(_window.back()).position().y);
        _window.push_back(wrapped(_window.back() + 1));
    }
}

PageScrollViewV2::PageScrollViewV2(ScrollView& scrollView, Node& evtProxyLayer, PageScrollParam param)
    : LoopPageScrollView(scrollView, evtProxyLayer, param) {
    // A new Lifetime counts as alive, which takesTouches would read as a glide under way.
    _tweening.end();
}

void PageScrollViewV2::moveHandler(float dx) {
    shift(dx);
    if (_window.empty() || !draggedFarEnough()) return;
    const float x = getItem(_window.front()).position().x;
    const float pages = (x + std::exchange(_offsetX, 0)) / pitch();
    // With cells of 300 and a gap of 5, one move that takes the front cell from 0 to -60 makes
    // pages -120/305. Ceil gives 0, the target is -300, and the strip glides a further -240.
    const float target = dx < 0 ? std::ceil(pages) * pitch() - cellWidth() : std::floor(pages) * pitch() + cellWidth();
    updatePositionWithTween(target - x);
}

void PageScrollViewV2::updatePositionWithTween(float distance) {
    if (std::abs(distance) < kShortestTween) return shift(distance);
    _tweening.restart();
    use<Scheduler>().eachFrame(_tweening, [this, distance, time = 0.0f, done = 0.0f](float seconds) mutable {
        // shift measures against the scroll view, so the glide ends if that has gone.
        if (!_scrollView) return _tweening.end();
        time = std::min(time + seconds, kTweenSeconds);
        const float share = eased(Ease::sineOut, time / kTweenSeconds);
        // Only the share gained since the last frame is applied: going from 0.4 to 0.55 of -240
        // shifts by -36. Moving in small steps lets checkItems swap cells as they cross the edges.
        shift(distance * (share - std::exchange(done, share)));
        if (time >= kTweenSeconds) _tweening.end();
    });
}

}  // namespace velmora
