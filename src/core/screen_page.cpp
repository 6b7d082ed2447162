/*
 * Builds a page either over a node already in its holder's layout or from a layout of its own. The
 * second kind waits for a call of _initTemplate.
 */
#include "core/screen_page.h"

#include "core/timeout.h"

namespace velmora {

ScreenPage::ScreenPage(std::string name, DrevokUIBase& holder, Node& view, int priority)
    : DrevokUIBase(std::move(name), {.presentation = Presentation::inside}),
      _holder(&holder),
      _inHolder(view),
      _priority(priority) {}

ScreenPage::ScreenPage(std::string ccbiPath) : DrevokUIBase(ccbiPath, {.ccbiPath = ccbiPath, .autoInit = false}) {}

void ScreenPage::_loadCBIRes() {
    if (getParam().presentation == Presentation::inside) return setView(_inHolder->shared_from_this());
    loadCBI(getParam().ccbiPath);
    // Only rootLayer becomes the view, so it is taken out of the loaded root before placeView gets
    // it.
    const Ref<Node> view = getChild("rootLayer").detach();
    // It fills the place that its holder gives it from its lower left corner.
    view->setAnchor({0, 0});
    view->setPosition(0, 0);
    setView(view);
    placeView(*view);
}

Node& ScreenPage::showLayout(std::string_view path) { return getView().addChild(loadCBI(path)); }

void ScreenPage::startTicking(std::function<void()> tick, double milliseconds) {
    // Restarted so that the new timer gets a fresh owner; the page's own end is checked separately
    // in the tick.
    _ticking.restart();
    Timeout::createTimer(
        _ticking.owner(),
        [page = owner(), tick = std::move(tick)] {
            if (page.alive()) tick();
        },
        milliseconds);
}

}  // namespace velmora
