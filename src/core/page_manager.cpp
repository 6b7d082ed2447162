#include "core/page_manager.h"

namespace velmora {

PageManager::PageManager(Node& container) : _pageView(container.add(container.size())) {}

void PageManager::addPage(const Ref<Node>& page) {
    if (page->parent() == _pageView.get()) return;
    page->setPosition(0, 0);
    page->setVisible(false);
    _pages.emplace_back(_pageView->addChild(page));
}

void PageManager::scrollToPage(int index) {
    if (!getPage(index)) return;
    if (Node* shown = getPage(_currentIndex)) shown->setVisible(false);
    _currentIndex = index;
    getPage(index)->setVisible(true);
}

Node* PageManager::getPage(int index) const {
    return index >= 1 && index <= getCount() ? _pages[index - 1].get() : nullptr;
}

std::unique_ptr<PageManager> PageViewHelper::create(Node& container, int pageCount) {
    auto pager = std::make_unique<PageManager>(container);
    for (int i = 0; i < pageCount; ++i) pager->addPage(makeNode(container.size()));
    return pager;
}

}  // namespace velmora
