/*
 * Runs a screen from its layout to its removal. _initTemplate goes through the building steps, of
 * which _loadCBIRes loads the layout, puts it on show by the presentation and records it as the
 * view. From the first view on, OpenScreens holds the shared pointer that keeps a screen alive,
 * except for a page inside another screen. All ways out meet in retire, which ends the owner; the
 * listeners and removal handlers made here ask that owner first, so late calls do nothing.
 */
#include "core/screen.h"

#include "base/error.h"
#include "core/logger.h"
#include "core/node_effects.h"
#include "core/page_manager.h"
#include "core/popup_stack.h"
#include "core/tab_bar.h"
#include "host/audio/audio.h"

namespace velmora {
namespace {

/// Keeps alive every screen that has a view and is not destroyed.
struct OpenScreens {
    std::vector<std::shared_ptr<DrevokUIBase>> screens;
};

}  // namespace

// The pointers own nothing, so a caller must not keep them beyond the screens' lives.
std::vector<const DrevokUIBase*> openScreens() {
    std::vector<const DrevokUIBase*> open;
    for (const auto& screen : use<OpenScreens>().screens) open.push_back(screen.get());
    return open;
}

DrevokUIBase::DrevokUIBase(std::string name, ScreenParam param)
    : DrevokBase(std::move(name)), _param(std::move(param)) {}

// Defined here because PageManager and TabBar are only declared in the header, and their
// unique_ptr members need the whole types to delete them.
DrevokUIBase::~DrevokUIBase() = default;

void DrevokUIBase::_initTemplate() {
    // Before setView no list holds the screen, and a step may destroy it, so this reference keeps
    // the object valid until the loop has looked at its owner.
    const auto self = shared_from_this();
    if (_param.exit) enterFullScreen(*this, _param.exit);
    for (const auto step : {&DrevokUIBase::_addListeners, &DrevokUIBase::_loadCBIRes, &DrevokUIBase::_initUI,
                            &DrevokUIBase::_initLang, &DrevokUIBase::_initComplete}) {
        // A step that destroys the screen stops the rest, and _uiInited then stays false.
        if (!owner().alive()) return;
        (this->*step)();
    }
    _uiInited = true;
}

void DrevokUIBase::addButtonListener(std::string name, std::function<void(Button&)> callback) {
    // A button can outlast its screen, for instance while a panel pops out, so the listener holds
    // the owner and checks it before calling back.
    const auto whileAlive = [screen = owner(), callback = std::move(callback)](Button& button) {
        if (screen.alive()) callback(button);
    };
    // The first callback under a name stays; a later one is dropped with a warning.
    if (!_listeners.try_emplace(std::move(name), whileAlive).second) lwarn("DrevokUIBase:addListener double added");
}

void DrevokUIBase::_loadCBIRes() {
    if (_param.ccbiPath.empty()) return lwarn("DrevokUIBase:_loadCBIRes ccbiPath must be a path ");
    const Ref<Node> root = loadCBI(_param.ccbiPath);
    add2Stage(root);
    setView(root);
}

Ref<Node> DrevokUIBase::loadCBI(std::string_view path) {
    // A page of a tab fills the node that its holder gives it, as a plain screen fills its parent.
    const bool inside = _param.presentation == Presentation::inside;
    // A page inside another screen measures its view, so setView must have run before this;
    // otherwise getView throws.
    const Size parentSize = inside ? getView().size() : getParent().size();
    // A parent without area, such as one of size 0 by 0, gives no room to fill, so the window's
    // size is used instead.
    const bool fillsParent = (inside || _param.presentation == Presentation::plain) && !Rect::of(parentSize).empty();
    _layout = loadPart(path, fillsParent ? parentSize : winSize());
    return _layout.root();
}

Layout DrevokUIBase::loadPart(std::string_view path, std::optional<Size> room) const {
    return loadLayout(path, _listeners, room);
}

void DrevokUIBase::add2Stage(const Ref<Node>& root) {
    if (_param.presentation == Presentation::plain) {
        getParent().addChild(root);
        return;
    }
    if (_param.presentation == Presentation::popup) {
        const int base = _param.priority.value_or(ALERT_PRIORITY);
        _dim = AddCommonPopupSwallowLayer(kPopupDim, base);
        _holder = AddCommonPopupContentLayer(base);
        // The popup stack may close the popup without close being called here, so the screen ends
        // through this callback.
        onPopupClosing(*_holder, *this, [this] { retire(); });
    } else {
        const int priority = _param.priority.value_or(MIDLAYER_PRIORITY);
        _dim = getParent().addChild(makeSwallowLayer(priority));
        _holder = getParent().addChild(makeContentLayer(priority - 1));
        use<Director>().addKeypadHandler(
            owner(), [this] { return pressBackKeyOnPanel(); }, BackKeyLevel::panel, _holder);
    }
    _holder->setSize(winSize());
    _holder->addChild(root);
    if (!_param.closeBeside.empty()) {
        // The board is looked up among the outlets, so the layout must be loaded before the root
        // is put on show.
        onTapBeside(
            *_dim, getChild(_param.closeBeside),
            [this, screen = owner()] {
                if (screen.alive()) closeBeside();
            },
            _param.closeAsTouchBegins);
    }
    PopubShow(*_holder);
}

void DrevokUIBase::closeBeside() {
    if (!_param.closeBesideSound.empty()) use<Audio>().playEffect(_param.closeBesideSound);
    close();
}

bool DrevokUIBase::pressBackKeyOnPanel() {
    if (Button* wayBack = wayBackIn(*_holder)) {
        wayBack->click();
    } else if (!_param.closeBeside.empty()) {
        closeBeside();
    }
    return true;
}

bool DrevokUIBase::pressBackKeyOnScreen() {
    Button* wayBack = _view ? wayBackIn(*_view) : nullptr;
    if (wayBack) wayBack->click();
    return wayBack != nullptr;
}

void DrevokUIBase::setView(const Ref<Node>& view) {
    if (view == _view) return;
    // The new view is stored before the old one is removed: the old view's removal handler then
    // finds that it is no longer _view and leaves the screen alive.
    if (const Ref<Node> old = std::exchange(_view, view)) {
        old->removeFromParent();
    } else if (_param.presentation != Presentation::inside) {
        // Reached for the first view only, so replacing a view neither lists the screen twice nor
        // adds a second key handler.
        use<OpenScreens>().screens.push_back(shared_from_this());
        // Panels and popups hear the back key where they are put on show.
        if (_param.presentation == Presentation::plain) {
            use<Director>().addKeypadHandler(
                owner(), [this] { return pressBackKeyOnScreen(); }, BackKeyLevel::screen);
        }
    }
    view->onRemoved([this, screen = owner(), node = view.get()] {
        if (screen.alive() && _view.get() == node) destroy();
    });
}

Node& DrevokUIBase::getView() const {
    if (!_view) throw Error(getName() + " has no view");
    return *_view;
}

void DrevokUIBase::retire() {
    if (!owner().alive()) return;
    // Erasing the list's entry could drop the last reference while a method of this screen still
    // runs, so one is put aside first.
    releaseLater(shared_from_this());
    std::erase(use<OpenScreens>().screens, shared_from_this());
    // The qualified call is needed: a plain destroy would come back to the override below, and
    // from there to retire.
    DrevokBase::destroy();
}

void DrevokUIBase::destroy() {
    if (!owner().alive()) return;
    // Ending the owner first keeps the view's removal handler from calling destroy again.
    retire();
    // A page's view belongs to its holder's layout and is left in place.
    Node* const view = _param.presentation == Presentation::inside ? nullptr : _view.get();
    for (Node* node : {_dim.get(), _holder.get(), view}) {
        if (node) node->removeFromParent();
    }
}

void DrevokUIBase::close(std::function<void()> afterwards) {
    // On a screen that has already ended, afterwards is dropped without being run.
    if (!owner().alive()) return;
    if (!_holder) {
        destroy();
        if (afterwards) afterwards();
    } else if (_param.presentation == Presentation::popup) {
        closePopup(*_holder, std::move(afterwards));
    } else {
        if (_dim) _dim->removeFromParent();
        popOutAndRemove(*_holder, std::move(afterwards));
        // A panel ends as soon as it starts to pop out: its listeners fall silent while its nodes
        // are still on show.
        retire();
    }
}

void DrevokUIBase::setTabs(const std::vector<Button*>& buttons, Node& container, int selectIndex) {
    // Without buttons, earlier tabs and their pages stay as they were.
    if (buttons.empty()) return;
    container.removeAllChildren();
    _tabBar.reset();
    _pageView = PageViewHelper::create(container, static_cast<int>(buttons.size()));
    // The pages must exist first, since the tab bar selects a tab while it is being made. _tabBar
    // is still null then, so handlers should rely on their index argument, not on getCurrentIndex.
    _tabBar = std::make_unique<TabBar>(
        buttons, TabBarParam{.selectIndex = selectIndex,
                             .callback = [this](int index, Button& button) { tabChangedHandler(index, button); },
                             .limitCallback = [this](int index) { return limitCallback(index); },
                             .initPage = [this](int index) { initPage(*getPage(index), index); },
                             .scrollToPage = [this](int index) { _pageView->scrollToPage(index); }});
}

void DrevokUIBase::setTabs(std::initializer_list<std::string_view> buttons, std::string_view container,
                           int selectIndex) {
    std::vector<Button*> found;
    for (const std::string_view outlet : buttons) found.push_back(&getChild<Button>(outlet));
    setTabs(found, getChild(container), selectIndex);
}

int DrevokUIBase::getCurrentIndex() const { return _tabBar ? _tabBar->getCurrentIndex() : 0; }

void DrevokUIBase::changeTabWithIndex(int index) {
    if (_tabBar) _tabBar->changeTabWithIndex(index);
}

Node* DrevokUIBase::getPage(int index) const { return _pageView ? _pageView->getPage(index) : nullptr; }

}  // namespace velmora
