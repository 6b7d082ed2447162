/*
 * Fills the book slots of each squad position and opens the book picker when one is tapped. The
 * layer watches BookData and refreshes after books are placed, taken off or removed, while
 * fillSlot turns one slot's data into its look and its handler.
 */
#include "modules/squads/books_tab.h"

#include "data/book_data.h"
#include "data/player_data.h"
#include "modules/squads/book_picker.h"
#include "modules/squads/slots.h"

namespace velmora {
namespace {

// With a player at level 20 and an openLimit of 30, the slot has no book looked up, shows the
// level needed and is disabled. The mark needs an open, empty slot and a free book that fits.
void fillSlot(Node& page, const SquadRecord& position, const BookSlot& slot, bool aFreeBookFits) {
    const bool open = slot.openLimit <= use<PlayerData>().getLevel();
    const PropInfoPtr book = open ? BookData::getSquadBook1(slot.id, position) : nullptr;
    SlotLook look = bookLook(book ? book->dynamicData.get() : nullptr);
    look.marked = open && !book && aFreeBookFits;
    if (!open) look.limit = Util::getLan("BOOK_EQUIP_LEVEL", slot.openLimit);

    Button& button = showSlot(page, slot.id, look);
    button.setEnabled(open);
    // Copies the two numbers, since the handler runs long after the references passed in are gone.
    button.onClick([pos = position.pos, location = slot.id] { SquadsBookSelectLayerEntry(pos, location); });
}

class SquadsBookLayer final : public PositionTab {
public:
    SquadsBookLayer(DrevokUIBase& squads, const PositionTabParam& param)
        : PositionTab("SquadsBookLayer", squads, "ccb/SquadsBookLayer.ccbi", param) {}

private:
    void _initComplete() override {
        // Placing and taking off report a result, and a failed one leaves the page as it is.
        const auto changed = [this](const BookData::PlaceResult& result) {
            if (result.isOK) refresh();
        };
        auto& books = use<BookData>();
        observe(books, BookData::equip_book, changed);
        observe(books, BookData::takeoff_book, changed);
        observe(books, BookData::remove_squad_book, [this] { refresh(); });
    }

    void fillSlots(Node& page, const SquadPtr& position) override {
        // Asked once per page, and the answer is shared by all its slots.
        const bool aFreeBookFits = use<BookData>().hasRedNotice(*position);
        for (const BookSlot& slot : BookData::GRID_CFG) fillSlot(page, *position, slot, aFreeBookFits);
    }

    bool hasRedNotice(const SquadHeroPair& pair) const override {
        return use<BookData>().hasRedNotice(*pair.squadData);
    }
};

}  // namespace

std::shared_ptr<ScreenPage> createBooksTab(DrevokUIBase& squads, const PositionTabParam& param) {
    return createScreen<SquadsBookLayer>(squads, param);
}

}  // namespace velmora
