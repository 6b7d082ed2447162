#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/page_viewer.h"
#include "rules/records.h"

namespace velmora {

inline constexpr int kPositionCount = 6;

/// Drives the layout "squads/PositionBrowser": a strip of the six positions, and above it the page of one of them.
/// What a tap on the strip means is left to the owner. Positions count from 1.
class PositionBrowser {
public:
    /// `fillPage` is given a page of that layout, which may have shown another position before.
    PositionBrowser(Node& view, std::string pageLayout, std::function<void(int pos)> onTap,
                    std::function<void(Node& page, int pos)> fillPage);

    /// Without a hero the position shows as free.
    void showHero(int pos, const HeroPtr& hero) const;
    void showLock(int pos) const;
    void showRedNotice(int pos, bool shown) const;
    void highlight(int pos) const;

    /// Slides to the position's page, unless it is on show.
    void setPageNum(int pos) { _pages.pageAt(pos); }
    /// 0 while no page is on show.
    int shownPosition() const { return _pages.getCurrentPageIndex(); }
    void refillPage() const;

private:
    Node& item(int pos) const;
    Ref<Node> takePage(int pos);

    Node& _view;
    std::string _pageLayout;
    std::function<void(Node& page, int pos)> _fillPage;
    /// Pages that have slid out.
    std::vector<Ref<Node>> _pool;
    PageViewer _pages;
};

}  // namespace velmora
