#include "core/page_manager.h"

namespace velmora {

PageManager::PageManager(Node& container) : _pageView(container.add(container.size())) {}

namespace {

/// Where a page waits while another shows.
constexpr float kAsideX = -9000;

}  // namespace

void PageManager::addPage(const Ref<Node>& page) {
    if (page->parent() == _pageView.get()) return;
    // Side by side from the page on show; hidden until it is turned to, so that none shows beside the container.
    page->setPosition(_pageView->size().width * static_cast<float>(getCount() - _currentIndex), 0);
    page->setVisible(false);
    _places.push_back(page->position());
    _pages.emplace_back(_pageView->addChild(page));
}

void PageManager::scrollToPage(int index) {
    if (!getPage(index)) return;
    _currentIndex = index;
    for (int i = 1; i <= getCount(); ++i) {
        Node& page = *getPage(i);
        page.setVisible(i == index);
        page.setPosition(i == index ? _places.front() : Point{kAsideX, page.position().y});
    }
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
