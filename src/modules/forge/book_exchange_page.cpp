/*
 * Lists the books on offer as rows with a price in pages, and turns a tap on a row's button into
 * an exchange request. The constructor reads the offer from BookData and builds the grid, whose
 * rows come from createRow. A tap goes through confirm, which asks in an alert, and then exchange,
 * which compares the price with the pages held and sends the request. From a sent request until
 * the book_exchange event, _inFlight holds back further sends; the event also rewrites the page
 * counters, whose labels belong to the screen.
 */
#include "modules/forge/book_exchange_page.h"

#include "components/alert.h"
#include "components/prop_item.h"
#include "core/game_tables.h"
#include "data/book_data.h"
#include "host/scene/label.h"
#include "modules/forge/library_parts.h"
#include "modules/forge/library_screen.h"

namespace velmora {
namespace {

// Sizes both the loaded row layout and the grid's cells, so the two stay equal.
constexpr Size kRowSize{345, 180};
// These numbers are the tags that the nodes carry in the row's layout, so a change here needs the
// same change there.
enum RowTag { kName = 2, kTopLevel = 3, kTopAttr = 4, kIcon = 5, kButton = 6, kPrice = 7 };
// Looked up inside the kPrice node, not the row, which is why the values may repeat those of
// RowTag.
enum PriceTag { kPurpleIcon = 1, kOrangeIcon = 2, kPriceLabel = 3, kPriceCaption = 4 };

bool isPurple(const PropConfig& book) { return book.quality == kPurpleQuality; }

std::string pageName(const PropConfig& book) { return propName(isPurple(book) ? kPurplePageId : kOrangePageId); }

// A book of a quality other than purple is paid for with orange pages, the same split that
// pageName makes.
Amount pagesOwned(const PropConfig& book) {
    return isPurple(book) ? BookData::getPurpleCurrency() : BookData::getOrangeCurrency();
}

/// One book on offer: what it becomes at its top level, and its price.
class BookExchangeItem {
public:
    explicit BookExchangeItem(const PropConfig& book)
        : _row(loadLayout("ccb/BookExchangeItem.ccbi", {}, kRowSize).root()) {
        setData(book);
    }

    const Ref<Node>& root() const { return _row; }
    Button& getTrigger() const { return layoutPart<Button>(*_row, kButton); }

    void setData(const PropConfig& book) const {
        Node& icon = layoutPart(*_row, kIcon);
        // The number callback returns an empty text, so the cell shows no amount.
        const auto cell =
            makeNode<PropItem>(PropItemData{.prop_id = book.id},
                               PropItemParam{.itemSize = icon.size(),
                                             .equipStatusEnabled = false,
                                             .numFormatCallback = [](const PropItem&, Amount) { return ""; }});
        cell->getButton().setTouchEnabled(false);
        cell->setPosition(-10, -12);
        icon.addChild(cell);

        Label& name = layoutPart<Label>(*_row, kName);
        name.setText(Util::getLan(book.name));
        name.setColor(GetPropQualityColor(book.quality));
        Label& topLevel = layoutPart<Label>(*_row, kTopLevel);
        topLevel.setVisible(!book.book_value.empty());
        // The top level is the number of entries in book_value: a book with 10 entries reads as
        // level 10. With no entries the label is hidden.
        topLevel.setText(Util::getLan("BOOK_MAX_LEVEL", std::ssize(book.book_value)));
        Label& topAttr = layoutPart<Label>(*_row, kTopAttr);
        topAttr.setVisible(!book.equipment_value.empty());
        if (!book.equipment_value.empty()) {
            // The last entry stands for the top level. back() on an empty list is undefined, hence
            // the test around it.
            const ValuePair& top = book.equipment_value.back();
            topAttr.setText(
                Util::getLan("BOOK_MAX_ATTR", Util::getLan("ATTR_NAME_" + std::to_string(top.code)), top.value));
        }

        Node& price = layoutPart(*_row, kPrice);
        layoutPart(price, kPurpleIcon).setVisible(book.quality == kPurpleQuality);
        layoutPart(price, kOrangeIcon).setVisible(book.quality == kOrangeQuality);
        Label& amount = layoutPart<Label>(price, kPriceLabel);
        amount.setText(numberText(static_cast<double>(book.value)));
        Label& caption = layoutPart<Label>(price, kPriceCaption);
        caption.setText(Util::getLan("shop_exchange"));
        // Placed after the amount's text is set, because the number's width decides where the
        // caption starts: with a right edge at 60 it goes to x = 65.
        caption.setPosition(amount.boundingBox().right() + 5, caption.position().y);
        for (Node* shown : {&price, static_cast<Node*>(&name), &icon}) shown->setVisible(true);
        getTrigger().setName("exchange" + std::to_string(book.id));
    }

private:
    Ref<Node> _row;
};

}  // namespace

PageBookExchange::PageBookExchange(BookIntensifyLayer& screen, Node& container)
    : ScreenPage("PageBookExchange", screen, container), _screen(screen), _offer(BookData::getExchangeCfgDatas()) {
    _grid = SuperTileList<const PropConfig*>::create(
        container,
        timedList({.itemWidth = kRowSize.width,
                   .itemHeight = kRowSize.height,
                   .vgap = 8,
                   .yOffset = 5,
                   .autoAdjustGap = true},
                  0.005),
        {.createItemCallback = [this](const PropConfig* book, int) { return createRow(*book); }});
    _grid->setTouchPriority(-1);
    refresh();
    // The handler does not look at the result, so a reply that is not OK also clears _inFlight and
    // lets the player try again.
    observe(use<BookData>(), BookData::book_exchange, [this] {
        showCounters();
        _inFlight = false;
    });
}

// Hands the grid the offer kept since construction; BookData is not asked again.
void PageBookExchange::refresh() { _grid->setData(_offer); }

TileCell PageBookExchange::createRow(const PropConfig& book) {
    // The wrapper ends with this call, while the returned Ref keeps its nodes. The click handler
    // therefore captures the book's id, not the wrapper, and looks the config up again at the tap.
    const BookExchangeItem row(book);
    // The row itself does nothing when tapped: only its button.
    row.getTrigger().onClick([this, id = book.id] { confirm(*gameData().findProp(id)); });
    return {row.root()};
}

void PageBookExchange::confirm(const PropConfig& book) {
    const std::string text = Util::getLan("BOOK_EXCHANGE_SURE", book.value, pageName(book), Util::getLan(book.name));
    // Buttons and callbacks pair by position: the back button has an empty callback, and OK sends
    // the exchange.
    Alert::show(Util::getLan("shop_exchange"), text,
                {.buttons = {"BUTTON_BACK", "BUTTON_OK"}, .callbacks = {{}, [page = owner(), this, id = book.id] {
                                                                            // The alert can still be open when the page has
                                                                            // gone, so the owner is checked before `this` is
                                                                            // used.
                                                                            if (page.alive())
                                                                                exchange(*gameData().findProp(id));
                                                                        }}});
}

void PageBookExchange::exchange(const PropConfig& book) {
    // The balance is read at this moment, after the player has confirmed. A price equal to the
    // balance passes: at a price of 50, 50 pages are enough and 49 bring the note.
    if (book.value > pagesOwned(book)) return CommonNote(Util::getLan("SHUYE_NOT_ENOUGH", pageName(book)));
    if (_inFlight) return;
    // Marked only once it is out: a send that the line refused brings no reply to clear the mark.
    _inFlight = use<BookData>().requestBookExchange(book.id);
}

void PageBookExchange::showCounters() const {
    _screen.getPurpleCurr().setText(numberText(static_cast<double>(BookData::getPurpleCurrency())));
    _screen.getOrangeCurr().setText(numberText(static_cast<double>(BookData::getOrangeCurrency())));
}

}  // namespace velmora
