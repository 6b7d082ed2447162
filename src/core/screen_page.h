#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/screen.h"

namespace velmora {

/// A page inside a screen: a tab of the hero screen, of the squad screen, of the forge, of the library or of the
/// turntable's popup, the hero screen's card panel, or the activity that the activity centre shows. It owns its view,
/// and what it observes, its timers and its replies end with it. Its holder keeps it, and destroys it when the page
/// goes or the holder ends.
///
/// - A page of a tab lives in a node of its holder's layout, its view: `createScreen<Page>(holder, node, ...)` builds
/// it
///   at once. It ends too when that node is removed, and it leaves the node where it is, so that a popup that pops
///   out still shows it.
/// - A page with a layout of its own is built when its holder calls `_initTemplate`. Its view is the layout's outlet
///   "rootLayer", cut out and anchored at its lower left corner, and `placeView` puts it where it shows.
class ScreenPage : public DrevokUIBase {
public:
    /// The touch priority of the page's controls and lists.
    virtual int getPriority() const { return _priority; }

protected:
    ScreenPage(std::string name, DrevokUIBase& holder, Node& view, int priority = MIDLAYER_PRIORITY - 1);
    explicit ScreenPage(std::string ccbiPath);

    /// The screen that shows the page; null while a page with a layout of its own has none.
    DrevokUIBase* holder() const { return _holder; }
    void setHolder(DrevokUIBase& holder) { _holder = &holder; }

    /// Of a page of a tab: loads the layout into the view, which it fills, and `getChild` gives its outlets.
    Node& showLayout(std::string_view path);

    /// Of a page with a layout of its own: puts the view where it shows.
    virtual void placeView(Node& /*view*/) {}

    /// The page's one running animation: `tick` every `milliseconds` of the scheduler, until `stopTicking` or the
    /// page's end. Starting it again stops the one before.
    void startTicking(std::function<void()> tick, double milliseconds);
    void stopTicking() { _ticking.end(); }

private:
    void _loadCBIRes() final;

    DrevokUIBase* _holder = nullptr;
    Handle<> _inHolder;
    int _priority = MIDLAYER_PRIORITY - 1;
    Lifetime _ticking;
};

}  // namespace velmora
