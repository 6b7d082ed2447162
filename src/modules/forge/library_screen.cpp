/*
 * Runs the library's frame and its three tabs. Opening it detaches the devour and exchange views
 * from the layout and sets up the tabs; initPage then puts a view back, scaled to its container,
 * and creates the page that works on it. The shelf has no view in the layout and gets a bare layer
 * instead. The pages are kept in an array by tab number less one, which getCurrentPage and
 * _onDestroy read.
 */
#include "modules/forge/library_screen.h"

#include "core/layout_parts.h"
#include "core/module_enabled.h"
#include "data/book_data.h"
#include "data/ware_house_data.h"
#include "host/scene/sprite.h"
#include "modules/forge/book_devour_page.h"
#include "modules/forge/book_exchange_page.h"
#include "modules/forge/book_shelf_page.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 3> kTabTitles{"BUTTON_INTENSIFY", "BUTTON_BOOKSHELF", "shop_exchange"};
constexpr int kMoneyLayerTag = 5;
/// The list of the exchange page "mExchangePage".
constexpr int kExchangeListTag = 1;

}  // namespace

BookIntensifyLayer::BookIntensifyLayer(const BookIntensifyParam& param)
    : DrevokUIBase("BookIntensifyLayer", {.ccbiPath = "ccb/BookIntensifyLayer.ccbi", .exit = BookIntensifyLayerExit}),
      _entry(param) {}

Label& BookIntensifyLayer::getOrangeCurr() const { return getChild<Label>("mOrangeNum"); }

Label& BookIntensifyLayer::getPurpleCurr() const { return getChild<Label>("mPurpleNum"); }

ScreenPage* BookIntensifyLayer::getCurrentPage() const {
    // Tabs count from 1, so an index below 1 means that no tab is on show yet and the answer is
    // null.
    const int tab = getCurrentIndex();
    return tab >= 1 ? _pages.at(tab - 1).get() : nullptr;
}

void BookIntensifyLayer::adapterPage(Node& view, Node* parent) {
    if (!parent) parent = view.parent();
    if (!parent) return;
    const Size room = parent->size();
    const Size own = view.size();
    // A view without a size would make the scale below a division by zero.
    if (own.width <= 0 || own.height <= 0) return;
    // The smaller ratio keeps the whole view inside. A view of 800 by 400 in a room of 960 by 640
    // has ratios 1.2 and 1.6; at 1.2 it becomes 960 by 480 and sits at x 0, y 80.
    const float scale = std::min(room.width / own.width, room.height / own.height);
    view.setIgnoresAnchor(true);
    view.setScale(scale);
    view.setPosition((room.width - own.width * scale) / 2, (room.height - own.height * scale) / 2);
}

void BookIntensifyLayer::_addListeners() {
    addListener("onBackBtnClicked", [] { use<DialogManager>().returnPre(); });
}

void BookIntensifyLayer::_initUI() {
    setLang("mBackLbl", "BUTTON_BACK");
    getChild("mBtnExchange").setVisible(ModuleEnabled::BOOK_EXCHANGE);
    getChild("mTopDivider").setVisible(false);
    getOrangeCurr().setText(numberText(BookData::getOrangeCurrency()));
    getPurpleCurr().setText(numberText(BookData::getPurpleCurrency()));
    // initPage takes both views from these members, so they must be filled before the tabs are set
    // up.
    _devourView = getChild("mIntensifyPage").detach();
    _exchangeView = getChild("mExchangePage").detach();
    setTabs({"mBtnIntensify", "mBtnBookStorage", "mBtnExchange"}, "mPageContainer", _entry.selectIndex);
}

void BookIntensifyLayer::_onDestroy() {
    for (auto& page : _pages) {
        // A tab that was not visited has left a null here.
        if (page) page->destroy();
    }
}

void BookIntensifyLayer::initPage(Node& page, int tab) {
    const auto showView = [&page](const Ref<Node>& view) {
        view->setVisible(true);
        page.addChild(view);
        // The view must already be a child of the page, since adapterPage measures the parent and
        // returns without scaling when there is none.
        adapterPage(*view);
        return std::ref(*view);
    };
    if (tab == kDevourTab) {
        PropInfoPtr goal = use<WareHouseData>().getUserPropById(_entry.bookId);
        // The id may belong to something other than a skill book; the page then opens without a
        // goal, as it does for an id the player does not own.
        if (goal && goal->staticData->ptype != GoodsTypeConstants::PROP_TYPE_11) goal = nullptr;
        _pages[0] = createScreen<PageBookIntensify>(*this, showView(_devourView), goal);
    } else if (tab == kShelfTab) {
        // The shelf is a clear layer of the container's whole size: its books stand straight on the backdrop.
        Node& layer = page.add<Node>(page.size());
        layer.setName("mShelfLayer");
        _pages[1] = createScreen<PageBookStorage>(*this, layer);
    } else {
        Node& view = showView(_exchangeView);
        _pages[2] = createScreen<PageBookExchange>(*this, layoutPart(view, kExchangeListTag));
    }
}

void BookIntensifyLayer::tabChangedHandler(int tab, Button&) {
    setLang("mTitle", kTabTitles.at(tab - 1));
    const bool exchanging = tab == kExchangeTab;
    // The money layer is looked up by tag and may be null, in which case it is skipped.
    if (Node* money = getChildByTag(kMoneyLayerTag)) money->setVisible(exchanging);
    getChild("mTopDivider").setVisible(exchanging);
}

void BookIntensifyLayerEnter(const BookIntensifyParam& param) { openScreen<BookIntensifyLayer>(param); }

void BookIntensifyLayerExit() { closeScreen<BookIntensifyLayer>(); }

void wireLibraryRoutes(ForgeRoutes& routes) {
    routes.BookIntensifyLayer = {BookIntensifyLayerExit, BookIntensifyLayerEnter};
}

}  // namespace velmora
