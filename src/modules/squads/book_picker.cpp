/*
 * Lets the player choose a book for one slot of a squad position. The class supplies SlotPicker
 * with the candidate books, the worn one and the texts, and answers its questions about a book
 * through overrides. Equip and take-off requests go to BookData, and strengthening leads to the
 * forge's book screen.
 */
#include "modules/squads/book_picker.h"

#include "core/routes/forge.h"
#include "data/book_data.h"
#include "data/squad_data.h"
#include "modules/squads/slot_picker.h"

namespace velmora {
namespace {

// The book must have dynamicData, which is read without a test.
std::string levelText(const PropInfo& book) { return "lv " + std::to_string(bookLevel(*book.dynamicData)); }

class SquadsBookSelectLayer final : public SlotPicker {
public:
    // The base is built from the parameters, because _pos and _slot are initialised only after it.
    SquadsBookSelectLayer(int pos, int slot)
        : SlotPicker("SquadsBookSelectLayer", {.titleKey = "BOOK_EQUIP_TITEL",
                                               .emptyKey = "BOOK_EQUIP_TIP",
                                               .items = BookData::getUserBooks(pos, slot),
                                               .worn = BookData::getSquadBook1(slot, *SquadData::getSquadDataById(pos)),
                                               .wayBack = {.selectIndex = kBooksTab}}),
          _pos(pos),
          _slot(slot) {}

private:
    /// A position holds one book of each kind.
    bool fits(const PropInfo& book) const { return !BookData::isEquipedSameQuality(_pos, _slot, book.id); }

    // The number callback ignores the amount it is given and shows the level instead, such as "lv
    // 3". It holds its own pointer to the book, so the book lives as long as the callback.
    Ref<PropItem> createCell(const PropInfoPtr& book) const override {
        const auto cell = makeNode<PropBookItem>(
            WareHouseData::getPropItemData(book),
            PropItemParam{.equipCallback = [](Id id) { return BookData::isEquiped(id) != nullptr; },
                          .numFormatCallback = [book](const PropItem&, Amount) { return levelText(*book); }});
        // Greys the books that putOn would refuse, using the same test.
        cell->setGrayMask(!fits(*book));
        return cell;
    }

    std::string captionOf(const PropInfo& book) const override { return book.name() + "  (" + levelText(book) + ")"; }
    HeroAttrRecord attributesOf(const PropInfo& book) const override { return BookData::getBookAttri(book); }
    SquadPtr wearerOf(const PropInfoPtr& book) const override { return BookData::isEquiped(book->id); }

    bool putOn(const PropInfo& book) const override {
        // A book that does not fit is answered with a note and false, and no request is sent.
        if (fits(book)) return use<BookData>().requestEquip(book.id, _pos, _slot);
        CommonNote(Util::getLan("BOOK_EQUIP_WARNING"));
        return false;
    }

    void takeOff(const PropInfo& book) const override { use<BookData>().requestBookTakeoff(book.id); }

    ScreenRecord strengthenScreen(const PropInfo& book) const override {
        return use<ForgeRoutes>().BookIntensifyLayer.getPopupParam({.bookId = book.id});
    }

    int _pos;
    int _slot;
};

}  // namespace

void SquadsBookSelectLayerEntry(int pos, int slot) { openScreen<SquadsBookSelectLayer>(pos, slot); }

}  // namespace velmora
