/*
 * Keeps a strip of position cells and a sliding page viewer together over one layout. The owner
 * decides what a tap does and what a page contains; this code finds the cells by name, places them
 * and supplies the viewer with pages. Pages that slide out go into a pool and are filled anew for
 * the next position, so few layouts need loading. Calls such as showHero and highlight touch the
 * strip alone, while refillPage touches the page on show.
 */
#include "modules/squads/position_browser.h"

#include "core/layout_parts.h"
#include "host/ui.h"
#include "modules/squads/hero_views.h"

namespace velmora {
namespace {

/// The strip lays its cells side by side from a margin on the left, each a little smaller than its tile.
constexpr float kTileWidth = 120;
constexpr float kStripLeft = 25;
constexpr float kCellScale = 0.9f;

}  // namespace

// The viewer's callbacks hold this object's address, so it must stay where it was built. _pages is
// the last member, made last and destroyed first, so the callbacks find the pool and the fill
// function alive.
PositionBrowser::PositionBrowser(Node& view, std::string pageLayout, std::function<void(int)> onTap,
                                 std::function<void(Node&, int)> fillPage)
    : _view(view),
      _pageLayout(std::move(pageLayout)),
      _fillPage(std::move(fillPage)),
      _pages(layoutPart(view, "showHeroLayer"),
             {.totalPage = kPositionCount,
              .getPageViewCallback = [this](int pos) { return takePage(pos); },
              .removePageViewCallback = [this](const Ref<Node>& page) { _pool.push_back(page); }}) {
    const float middle = layoutPart(view, "heroScroll").size().height / 2;
    for (int pos = 1; pos <= kPositionCount; ++pos) {
        Node& cell = item(pos);
        cell.setScale(kCellScale);
        // The half tile leads to the middle of each tile: position 1 stands at 25 + 60 = 85,
        // position 2 at 205, position 6 at 685.
        cell.setPosition(kStripLeft + kTileWidth * (static_cast<float>(pos) - 0.5f), middle);
        cell.as<Button>().onClick([onTap, pos] { onTap(pos); });
    }
}

Node& PositionBrowser::item(int pos) const { return layoutPart(_view, "heroItem" + std::to_string(pos)); }

void PositionBrowser::showHero(int pos, const HeroPtr& hero) const {
    Node& cell = item(pos);
    layoutPart(cell, "mAdd").setVisible(!hero);
    layoutPart(cell, "mPlainFrame").setVisible(!hero);
    layoutPart(cell, "mOccupant").setVisible(hero != nullptr);
    if (!hero) return;
    showHeroHead(layoutPart<Sprite>(cell, "mHead"), *hero);
    showStars(layoutPart(cell, "mStars"), *hero);
    layoutPart<Label>(cell, "mLevel").setText("lv" + std::to_string(hero->level));
}

void PositionBrowser::showLock(int pos) const {
    layoutPart(item(pos), "mLock").setVisible(true);
    layoutPart(item(pos), "mPlainFrame").setVisible(true);
    item(pos).setTouchEnabled(false);
}

void PositionBrowser::showRedNotice(int pos, bool shown) const { layoutPart(item(pos), "mRedDot").setVisible(shown); }

// Every cell is written, so the former selection goes out without being remembered.
void PositionBrowser::highlight(int pos) const {
    for (int each = 1; each <= kPositionCount; ++each) layoutPart(item(each), "mSelection").setVisible(each == pos);
}

void PositionBrowser::refillPage() const {
    if (Node* page = _pages.currentPage()) _fillPage(*page, shownPosition());
}

// A page from the pool still shows its former position, so _fillPage has to set everything that
// can differ. Anchor and height are set again here too.
Ref<Node> PositionBrowser::takePage(int pos) {
    if (_pool.empty()) _pool.push_back(loadLayout(_pageLayout, {}, layoutPart(_view, "showHeroLayer").size()).root());
    const Ref<Node> page = std::move(_pool.back());
    _pool.pop_back();
    page->setAnchor({0, 0});
    page->setY(0);
    _fillPage(*page, pos);
    return page;
}

}  // namespace velmora
