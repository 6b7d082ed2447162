#include "modules/squads/position_browser.h"

#include "host/ui.h"
#include "modules/squads/hero_views.h"

namespace velmora {

PositionBrowser::PositionBrowser(Node& view, std::string pageLayout, std::function<void(int)> onTap,
                                 std::function<void(Node&, int)> fillPage)
    : _view(view),
      _pageLayout(std::move(pageLayout)),
      _fillPage(std::move(fillPage)),
      _pages(view.named("showHeroLayer"),
             {.totalPage = kPositionCount,
              .getPageViewCallback = [this](int pos) { return takePage(pos); },
              .removePageViewCallback = [this](const Ref<Node>& page) { _pool.push_back(page); }}) {
    for (int pos = 1; pos <= kPositionCount; ++pos) item(pos).as<Button>().onClick([onTap, pos] { onTap(pos); });
}

Node& PositionBrowser::item(int pos) const { return _view.named("heroItem" + std::to_string(pos)); }

void PositionBrowser::showHero(int pos, const HeroPtr& hero) const {
    Node& cell = item(pos);
    cell.named("mAdd").setVisible(!hero);
    cell.named("mPlainFrame").setVisible(!hero);
    cell.named("mOccupant").setVisible(hero != nullptr);
    if (!hero) return;
    showHeroHead(cell.named<Sprite>("mHead"), *hero);
    cell.named<Label>("mLevel").setText("lv" + std::to_string(hero->level));
}

void PositionBrowser::showLock(int pos) const {
    item(pos).named("mLock").setVisible(true);
    item(pos).named("mPlainFrame").setVisible(true);
    item(pos).setTouchEnabled(false);
}

void PositionBrowser::showRedNotice(int pos, bool shown) const { item(pos).named("mRedDot").setVisible(shown); }

void PositionBrowser::highlight(int pos) const {
    for (int each = 1; each <= kPositionCount; ++each) item(each).named("mSelection").setVisible(each == pos);
}

void PositionBrowser::refillPage() const {
    if (Node* page = _pages.currentPage()) _fillPage(*page, shownPosition());
}

Ref<Node> PositionBrowser::takePage(int pos) {
    if (_pool.empty()) _pool.push_back(loadLayout(_pageLayout, {}, _view.named("showHeroLayer").size()).root());
    const Ref<Node> page = std::move(_pool.back());
    _pool.pop_back();
    page->setAnchor({0, 0});
    page->setY(0);
    _fillPage(*page, pos);
    return page;
}

}  // namespace velmora
