/*
 * Slides the requested page in while the current one slides out, and gives departed pages back to
 * their supplier. At most one page is leaving at a time: pageAt hands back an earlier one before
 * it asks for the next, and destroy clears both slots.
 */
#include "components/page_viewer.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kSlideAction = 0x736C64;

}  // namespace

void PageViewer::pageAt(int page) {
    // Of 5 pages, 9 becomes 5 and -2 becomes 1. The upper limit is applied last, so a total of 0
    // gives 0, which before the first page equals the index and shows nothing.
    page = std::min(std::max(page, 1), _param.totalPage);
    if (page == _index) return;
    // A page that is still on its way out goes back first, as it may be the one that is asked for next.
    removePageView(_leaving);

    const Ref<Node> next = _param.getPageViewCallback(page);
    const float pitch = _param.cellWidth.value_or(_container->size().width) + _param.hGap;
    const float side = page > _index ? pitch : -pitch;
    if (_current && _current.get() != next.get()) {
        _leaving = _current;
        _leaving->stopAction(kSlideAction);
        // The action may outlast the viewer, hence the owner check before any member is used.
        const auto handBack = [this, viewer = _alive.owner()] {
            if (viewer.alive()) removePageView(_leaving);
        };
        _leaving->run(
            act::sequence({act::moveTo(0.3f, {-side, _leaving->position().y}, Ease::sineIn), act::call(handBack)}),
            kSlideAction);
    }
    next->stopAction(kSlideAction);
    next->setX(side);
    _container->addChild(next).run(act::moveTo(0.4f, {0, 0}, Ease::sineOut), kSlideAction);
    _current = next;
    _index = page;
}

void PageViewer::removePageView(Handle<>& slot) {
    // The slot is emptied before the callback runs, so the same page cannot be handed back twice.
    Node* page = std::exchange(slot, nullptr).get();
    if (!page) return;
    page->stopAction(kSlideAction);
    const Ref<Node> detached = page->detach();
    if (_param.removePageViewCallback) _param.removePageViewCallback(detached);
}

void PageViewer::destroy() {
    removePageView(_leaving);
    removePageView(_current);
    _index = 0;
}

}  // namespace velmora
