/*
 * Shows the owned books in a grid and opens a detail panel for the one tapped. PageBookStorage
 * fills the grid from the warehouse, and fills it again after each successful devour or exchange.
 * The panel's button closes it and runs a callback from showDetail, which switches the screen to
 * the devour tab and makes the book the goal there. An empty shelf shows a note instead.
 */
#include "modules/forge/book_shelf_page.h"

#include "components/prop_item.h"
#include "core/screen.h"
#include "data/book_data.h"
#include "data/equip_data.h"
#include "modules/forge/book_devour_page.h"
#include "modules/forge/library_screen.h"

namespace velmora {
namespace {

// Both the grid's cells and the PropItem inside them take this side, so a book fills its cell.
constexpr float kCellSide = 120 * COMMON_SCALE;
constexpr int kCountX = 10;

bool isWorn(Id id) { return BookData::isEquiped(id) != nullptr; }

class BookItemDetailLayer final : public DrevokUIBase {
public:
    BookItemDetailLayer(Node& screen, PropInfoPtr book, std::function<void(const PropInfoPtr&)> callback)
        : DrevokUIBase("BookItemDetailLayer", {.ccbiPath = "ccb/BookItemDetailLayer.ccbi",
                                               .presentation = Presentation::panel,
                                               .closeBeside = "mBoard",
                                               .parent = screen}),
          _book(std::move(book)),
          _callback(std::move(callback)) {}

private:
    void _addListeners() override {
        addListener("onSureClicked", [this] { strengthen(); });
    }

    void _initUI() override {
        const std::string wearer = BookData::getEquipedHeroName(*_book);
        // The wearer's name follows in brackets, and is left out when nobody wears the book.
        setText("mPropName", Util::getLan(_book->staticData->name) + (wearer.empty() ? "" : "(" + wearer + ")"));
        getChild("mPropName").setColor(GetPropQualityColor(_book->staticData->quality));
        setText("mLevel", Util::getLan("DESC_LV") + ":" + std::to_string(bookLevel(*_book->dynamicData)));
        setText("mAttr", EquipData::getAttrisDesc(BookData::getBookAttri(*_book)));
        setLang("mBtnSure", "BUTTON_INTENSIFY");

        Node& tile = getChild("mTile");
        // Emptied first, so that the tile holds nothing but the cell added below.
        tile.removeAllChildren();
        const auto cell = makeNode<PropItem>(
            WareHouseData::getPropItemData(_book),
            PropItemParam{.itemSize = tile.size(), .numFormatCallback = [](const PropItem&, Amount) { return ""; }});
        // The cell is for display here; the panel acts through its own button.
        cell->getButton().setTouchEnabled(false);
        tile.addChild(cell);
    }

    // The callback and the book are copied before close(), so that the last line does not depend
    // on the panel's members. The panel closes first, and the callback then changes the tab
    // beneath it.
    void strengthen() {
        const auto callback = _callback;
        const PropInfoPtr book = _book;
        close();
        if (callback) callback(book);
    }

    PropInfoPtr _book;
    std::function<void(const PropInfoPtr&)> _callback;
};

}  // namespace

// The note and the grid must both exist before refresh(), which writes to both of them.
PageBookStorage::PageBookStorage(BookIntensifyLayer& screen, Node& layer)
    : ScreenPage("PageBookStorage", screen, layer), _screen(screen), _layer(layer) {
    auto& empty = layer.add<Label>(Util::getLan("BOOK_SHELF_EMPTY"), TextStyle{.size = 26, .outline = 2});
    empty.setName("mShelfEmpty");
    empty.setColor(COLOR_YELLOW);
    empty.setWraps(true);
    empty.setSize({400 * COMMON_SCALE, 150 * COMMON_SCALE});
    // Centred across the layer, at 0.7 of its height: at a height of 1000, y is 700.
    empty.setPosition(layer.size().width / 2, layer.size().height * 0.7f);
    _emptyText = empty;
    createGrid();
    refresh();
    // One generic handler serves both events, whose results differ in type but share isOK. A
    // failed request leaves the grid as it is.
    const auto changed = [this](const auto& result) {
        if (result.isOK) refresh();
    };
    observe(use<BookData>(), BookData::book_intensify, changed);
    observe(use<BookData>(), BookData::book_exchange, changed);
}

void PageBookStorage::createGrid() {
    _grid = SuperTileList<PropInfoPtr>::create(
        *_layer,
        timedList(
            {.itemWidth = kCellSide, .itemHeight = kCellSide, .vgap = 2, .autoAdjustGap = true, .initSelectIndexs = {}},
            0.005, TimedCells::picked),
        {.createItemCallback = [this](const PropInfoPtr& book, int) { return createCell(book); },
         .highlightCallback = PropItem::highlight,
         // Every tap, on the chosen book too, shows its detail.
         .clickCallback =
             [this](const auto& tapped) {
                 // A tap can come without data, so the pointer is checked before the book is read.
                 if (tapped.data) showDetail(*tapped.data);
             }});
    _grid->setTouchPriority(-1);
    _grid->setName("mBookShelf");
}

// Builds the cell of one book, with its level where the amount would stand: level 7 reads "LV 7".
// The callback captures the book by value, so the shared pointer keeps it alive as long as the
// cell may ask for its text.
TileCell PageBookStorage::createCell(const PropInfoPtr& book) const {
    const auto cell = makeNode<PropItem>(WareHouseData::getPropItemData(book),
                                         PropItemParam{.itemSize = Size{kCellSide, kCellSide},
                                                       .equipCallback = isWorn,
                                                       .numFormatCallback = [book](const PropItem&, Amount) {
                                                           return "LV " + std::to_string(bookLevel(*book->dynamicData));
                                                       }});
    Label& count = cell->getCountTTF();
    count.setColor(COLOR_YELLOW);
    // With the anchor at its start, the label grows to the right from kCountX, so "LV 9" and "LV
    // 10" begin at the same place.
    count.setAnchor({0, 0});
    count.setX(kCountX);
    cell->getButton().setName("shelf" + std::to_string(book->id));
    // The second member names the button whose taps the grid reports for this cell.
    return {cell, &cell->getButton()};
}

// Reads the books anew, so that levels, wearers and the order follow the current data.
void PageBookStorage::refresh() {
    PropList books = use<WareHouseData>().getUserEquipsByPtype(GoodsTypeConstants::PROP_TYPE_11);
    BookDataSort::sort2(books);
    // Emptiness is read before the move below, after which the contents of `books` can no longer
    // be relied on.
    _emptyText->setVisible(books.empty());
    _grid->setData(std::move(books));
}

void PageBookStorage::showDetail(const PropInfoPtr& book) {
    BookItemDetailLayerEntry(_screen.getView(), book,
                             [screen = Handle<>(_screen.getView()), this](const PropInfoPtr& chosen) {
                                 // The callback runs later, from the panel, so the handle to the
                                 // screen's view is tested before `this` is used.
                                 if (!screen) return;
                                 // The tab changes first, because getCurrentPage() must return the
                                 // devour page for the cast to succeed. If another page is
                                 // current, the cast gives null and no goal is set.
                                 _screen.changeTabWithIndex(kDevourTab);
                                 if (auto* page = dynamic_cast<PageBookIntensify*>(_screen.getCurrentPage()))
                                     page->setPropInfo(chosen);
                             });
}

void BookItemDetailLayerEntry(Node& screen, const PropInfoPtr& book, std::function<void(const PropInfoPtr&)> callback) {
    openScreen<BookItemDetailLayer>(screen, book, std::move(callback));
}

void BookItemDetailLayerExit() { closeScreen<BookItemDetailLayer>(); }

}  // namespace velmora
