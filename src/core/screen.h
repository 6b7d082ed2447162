#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/screen_base.h"
#include "core/screen_switch.h"
#include "core/toast.h"
#include "core/util.h"
#include "host/ui.h"

namespace velmora {

class PageManager;
class TabBar;

enum class Presentation {
    /// The view is simply added to its parent.
    plain,
    /// It pops in on its parent, over a dim layer that keeps touches from whatever lies beneath.
    panel,
    /// The same on the popup stack, above every screen and panel.
    popup,
    /// The view is a node of another screen's layout, of which it is a page (`ScreenPage`): it is none of the open
    /// screens, hears no back key of its own, and stays where it is when the page ends.
    inside,
};

struct ScreenParam {
    std::string ccbiPath;
    /// Given by a full screen, which thereby is the current screen (CurrentExitFunc) until it is destroyed.
    ExitFunc exit = nullptr;
    Presentation presentation = Presentation::plain;
    /// The outlet of a panel's or popup's board, when a tap beside it is to close the screen.
    std::string closeBeside;
    /// Played when a tap beside the board has closed the screen.
    std::string closeBesideSound;
    /// A touch that begins beside the board closes the screen at once, rather than a tap.
    bool closeAsTouchBegins = false;
    /// The touch priority of a panel's dim layer (MIDLAYER_PRIORITY when not given), or the one from which a popup
    /// counts its depth (ALERT_PRIORITY). The view's controls are served just before the dim layer.
    std::optional<int> priority;
    /// The UI layer when empty.
    Handle<> parent;
    /// When false, whoever holds the screen builds it later with `_initTemplate`.
    bool autoInit = true;
};

/// A screen, panel or popup built from one layout:
///
///     class MallLayer : public DrevokUIBase {
///     public:
///         explicit MallLayer(const MallParam& param)
///             : DrevokUIBase("MallLayer", {.ccbiPath = "ccb/MallLayer.ccbi", .exit = MallLayerExit}) {}
///
///     private:
///         void _addListeners() override { addListener("onBack", [] { use<DialogManager>().returnPre(); }); }
///         void _initUI() override { getChild<Label>("mGold").setText(...); }
///     };
///
///     void MallLayerEnter(const MallParam& param) { openScreen<MallLayer>(param); }
///     void MallLayerExit() { closeScreen<MallLayer>(); }
///
/// Once it has a view it stays alive by itself. It is destroyed by `destroy` or `close`, or when anyone removes its
/// view; the object then lasts until the end of the frame, so a handler may destroy its own screen.
class DrevokUIBase : public DrevokBase, public std::enable_shared_from_this<DrevokUIBase> {
public:
    ~DrevokUIBase() override;

    /// Runs the steps below in their order. `createScreen` and `openScreen` call it.
    void _initTemplate();
    bool uiIsInited() const { return _uiInited; }
    const ScreenParam& getParam() const { return _param; }

    /// Also true while there is no view yet.
    bool isDestroyed() const override { return DrevokBase::isDestroyed() || !_view; }
    /// Removes the view at once.
    void destroy() final;
    /// As `destroy`, but a panel or popup pops out, and `afterwards` runs when it has gone.
    void close(std::function<void()> afterwards = {});

    Node& getView() const;
    Node& getParent() const { return _param.parent ? *_param.parent : uiLayer(); }
    void setParent(Node& parent) { _param.parent = parent; }
    /// The outlets, and the layout's timelines.
    const Layout& getCbiOwner() const { return _layout; }

    /// A missing outlet, or one of another kind, is an Error with its name.
    template <class T = Node>
    T& getChild(std::string_view outlet) const {
        return layoutPart<T>(_layout, outlet);
    }
    /// A direct child of the view; null when there is none.
    template <class T = Node>
    T* getChildByTag(int tag) const {
        return findLayoutPart<T>(getView(), tag, Below::child);
    }
    /// Takes a text or a number, for a label, a button or a text field.
    void setText(std::string_view outlet, const TextValue& text) const { _layout.setText(outlet, text.text); }
    template <class... Values>
    void setLang(std::string_view outlet, std::string_view key, const Values&... values) const {
        setText(outlet, Util::getLan(key, values...));
    }

    /// Tabs count from 1; this is 0 until `setTabs` has returned.
    int getCurrentIndex() const;
    void changeTabWithIndex(int index);
    /// Null when there is no such page.
    Node* getPage(int index) const;

protected:
    DrevokUIBase(std::string name, ScreenParam param);

    /// Callbacks are bound when the layout loads, so `addListener` belongs here.
    virtual void _addListeners() {}
    /// Loads `ccbiPath` and shows it. A screen built in code overrides this and calls `add2Stage` and `setView`.
    virtual void _loadCBIRes();
    virtual void _initUI() {}
    virtual void _initLang() {}
    virtual void _initComplete() {}

    /// The callback takes the Button or nothing.
    template <class Callback>
    void addListener(std::string name, Callback callback) {
        if constexpr (std::is_invocable_v<Callback&>) {
            addButtonListener(std::move(name), [callback](Button&) mutable { callback(); });
        } else {
            addButtonListener(std::move(name), std::move(callback));
        }
    }

    /// Loads the screen's own layout, whose outlets `getChild` then gives. The root is in no parent yet.
    Ref<Node> loadCBI(std::string_view path);
    /// Loads a further layout (a row, a page) whose buttons call this screen's listeners.
    Layout loadPart(std::string_view path, std::optional<Size> room = {}) const;
    /// Builds a part of the screen's layout that waits to be asked for (a page of a tab that is not chosen yet).
    Ref<Node> buildLater(std::string_view outlet) { return _layout.buildLater(outlet, _listeners); }
    /// Shows the root as the presentation says.
    virtual void add2Stage(const Ref<Node>& root);
    /// Removes an earlier view. The node is not added anywhere.
    void setView(const Ref<Node>& view);

    /// Makes one empty page in the container for each button, and selects a tab at once.
    void setTabs(const std::vector<Button*>& buttons, Node& container, int selectIndex = 1);
    void setTabs(std::initializer_list<std::string_view> buttons, std::string_view container, int selectIndex = 1);
    /// Whether the tab may be selected.
    virtual bool limitCallback(int /*index*/) { return true; }
    /// Builds a page, at its tab's first selection.
    virtual void initPage(Node& /*page*/, int /*index*/) {}
    /// At every selection, before the page is shown.
    virtual void tabChangedHandler(int /*index*/, Button& /*button*/) {}

private:
    void addButtonListener(std::string name, std::function<void(Button&)> callback);
    /// Ends the screen but leaves its nodes where they are.
    void retire();
    void closeBeside();
    /// The back key taps the way back that shows on top (see `wayBackIn`). A screen without one lets the key go on
    /// to what lies beneath; a panel keeps it, unless a tap beside it closes it.
    bool pressBackKeyOnPanel();
    bool pressBackKeyOnScreen();

    ScreenParam _param;
    Listeners _listeners;
    Layout _layout;
    Ref<Node> _view;
    /// Of a panel or popup: the dim layer, and the layer that pops in with the view on it.
    Handle<> _dim;
    Handle<> _holder;
    std::unique_ptr<PageManager> _pageView;
    std::unique_ptr<TabBar> _tabBar;
    bool _uiInited = false;
};

namespace detail {
template <class Screen>
struct LiveScreen {
    std::weak_ptr<Screen> instance;
};
}  // namespace detail

/// Makes and builds a screen of which there may be several.
template <std::derived_from<DrevokUIBase> Screen, class... Args>
std::shared_ptr<Screen> createScreen(Args&&... args) {
    auto screen = std::make_shared<Screen>(std::forward<Args>(args)...);
    if (screen->getParam().autoInit) screen->_initTemplate();
    return screen;
}

/// The instance that `openScreen` made; null once it is destroyed.
template <std::derived_from<DrevokUIBase> Screen>
Screen* findScreen() {
    const auto screen = use<detail::LiveScreen<Screen>>().instance.lock();
    return screen && screen->owner().alive() ? screen.get() : nullptr;
}

/// Makes and builds the one live instance of a screen. While that is open, this only gives it again.
template <std::derived_from<DrevokUIBase> Screen, class... Args>
std::shared_ptr<Screen> openScreen(Args&&... args) {
    auto& live = use<detail::LiveScreen<Screen>>().instance;
    if (findScreen<Screen>()) return live.lock();
    auto screen = std::make_shared<Screen>(std::forward<Args>(args)...);
    live = screen;
    if (screen->getParam().autoInit) screen->_initTemplate();
    return screen;
}

/// Forgets the live instance at once, so that another may open while this one still closes, and gives it to be closed
/// (animated, as it likes); null when there is none.
template <std::derived_from<DrevokUIBase> Screen>
Screen* forgetScreen() {
    Screen* screen = findScreen<Screen>();
    use<detail::LiveScreen<Screen>>().instance.reset();
    return screen;
}

/// Closes the live instance, if there is one.
template <std::derived_from<DrevokUIBase> Screen>
void closeScreen() {
    if (Screen* screen = findScreen<Screen>()) screen->close();
}

/// Every screen, panel and popup that has a view and is not destroyed, in the order they were put on show.
std::vector<const DrevokUIBase*> openScreens();

}  // namespace velmora
