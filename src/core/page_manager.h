#pragma once

#include <memory>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

/// The pages behind a row of tabs, numbered from 1. One shows at a time, and none before the first `scrollToPage`.
class PageManager {
public:
    explicit PageManager(Node& container);

    /// Nothing for a page that was added before.
    void addPage(const Ref<Node>& page);
    /// Nothing when there is no such page.
    void scrollToPage(int index);

    int getCurPageIndex() const { return _currentIndex; }
    int getCount() const { return static_cast<int>(_pages.size()); }
    Size getSize() const { return _pageView->size(); }
    /// Null when there is no such page.
    Node* getPage(int index) const;

private:
    Handle<> _pageView;
    std::vector<Handle<>> _pages;
    /// Where each page was added.
    std::vector<Point> _places;
    int _currentIndex = 0;
};

namespace PageViewHelper {

/// A pager with that many empty pages, each the size of the container.
std::unique_ptr<PageManager> create(Node& container, int pageCount);

}  // namespace PageViewHelper
}  // namespace velmora
