/*
 * Values skill books, puts them on squad positions and takes them off, and applies the replies to
 * the book requests. A placed book is recorded twice: as an entry in the position's own list, and
 * as position and slot on the owned book. The methods that place and remove books keep both in
 * step and drop the cached list of free books. Replies are applied before the result event goes
 * out, so listeners find the new state.
 */
#include "data/book_data.h"

#include <ranges>
#include <tuple>

#include "core/routes/items.h"
#include "core/routes/popups.h"
#include "core/util.h"
#include "data/fight_value_watch.h"
#include "data/game_config.h"
#include "data/replies.h"
#include "data/squad_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

PropInfoPtr owned(Id id) { return use<WareHouseData>().getUserPropById(id); }

PropList ownedBooks() { return use<WareHouseData>().getUserEquipsByPtype(GoodsTypeConstants::PROP_TYPE_11); }

PropRecord* entryOf(SquadRecord& position, Id id) {
    return position.book ? findBy(*position.book, &PropRecord::id, id) : nullptr;
}

// Writes the place onto the owned book and gives that book, or null when it is not owned. To free
// a book, callers pass a place with only the id, which leaves position and slot at their defaults.
PropInfoPtr markPlace(const BookPlace& place) {
    PropInfoPtr book = owned(place.id);
    if (book) {
        book->dynamicData->obj = place.position;
        book->dynamicData->location = place.location;
    }
    return book;
}

/// Floats what a book brings, or takes away, against the books that it replaces.
void msgTip(Id id, const PropList& oldBooks, bool isTakeoff) {
    const PropInfoPtr book = owned(id);
    if (!book) return;
    HeroAttrRecord changes = BookData::getBookAttri(*book);
    for (const PropInfoPtr& old : oldBooks) {
        // Leaves the net change: a book worth 30 of an attribute that replaces one worth 20 floats
        // 10. An entry is null when there was nothing to remove or the book is not owned.
        if (old) changes -= BookData::getBookAttri(*old);
    }
    showAttrChanges(changes, isTakeoff);
}

void applyExchange(const ExchangeBookRequest::Reply& reply) {
    auto& warehouse = use<WareHouseData>();
    warehouse.updateUserProps_v1(reply.get_goods);
    for (const auto& [pageId, count] : reply.use_goods) warehouse.updateUserPropCountByCfgId(pageId, -count);
    if (!reply.get_goods.empty()) use<ItemRoutes>().PropRewardNewLayerEntry(reply.get_goods);
}

}  // namespace

Amount BookData::getExp(const PropInfoPtr& book) { return book ? bookWorth(*book->staticData, *book->dynamicData) : 0; }

Amount BookData::getBookExp(Id propId, int level) {
    const PropConfig* row = gameData().findProp(propId);
    return row ? bookExpAt(*row, level) : 0;
}

HeroAttrRecord BookData::getBookAttrByLevel(Id propId, int level) {
    const PropConfig* row = gameData().findProp(propId);
    return row ? bookAttrs(*row, level) : HeroAttrRecord{};
}

HeroAttrRecord BookData::getBookAttri(const PropInfo& book) {
    return bookAttrs(*book.staticData, book.dynamicData->strengthen);
}

HeroAttrRecord BookData::getSquadBookAddVal(const SquadRecord& position) { return booksBonus(gameData(), position); }

Amount BookData::getPurpleCurrency() { return use<WareHouseData>().getUserPropCount(kPurplePageId); }

Amount BookData::getOrangeCurrency() { return use<WareHouseData>().getUserPropCount(kOrangePageId); }

std::span<const BookSlot> BookData::getOpenedGrids() {
    // Takes the slots whose limit is at most the player's level, which needs the table in
    // ascending order of limit. With limits of 10, 20 and 30, level 20 opens the first two.
    return {GRID_CFG.begin(), std::ranges::upper_bound(GRID_CFG, userData().level, {}, &BookSlot::openLimit)};
}

Rows<PropConfig> BookData::getExchangeCfgDatas() { return booksOnOffer(gameData()); }

const PropList& BookData::getUnEquipedBooks() {
    // Built on first use and kept until handleEquipedBooksInvalid, as the filter searches the
    // positions for each book. The returned reference is good only until that call.
    if (!_unEquipedBooks) {
        _unEquipedBooks = filtered(ownedBooks(), [](const PropInfoPtr& book) { return !isEquiped(book->id); });
    }
    return *_unEquipedBooks;
}

PropList BookData::getAllBooks() {
    PropList books = ownedBooks();
    return BookDataSort::sort2(books);
}

PropList BookData::getUserBooks(int position, int slot) {
    PropList books = ownedBooks();
    return BookDataSort::sort1(books, position, slot);
}

SquadPtr BookData::isEquiped(Id id) {
    // Searches the positions' own lists, not the place noted on the owned book.
    for (const SquadPtr& position : SquadData::getUserSquads()) {
        if (entryOf(*position, id)) return position;
    }
    return nullptr;
}

std::string BookData::getEquipedHeroName(const PropInfo& book, int type) {
    const auto hero = SquadData::getHero(isEquiped(book.id), type);
    const HeroConfig* row = hero ? gameData().findHero(hero->id) : nullptr;
    return row ? Util::getLan(row->name) : "";
}

const PropRecord* BookData::getSquadBook(int slot, const SquadRecord& position) {
    return position.book ? findBy(*position.book, &PropRecord::location, slot) : nullptr;
}

PropInfoPtr BookData::getSquadBook1(int slot, const SquadRecord& position) {
    const PropRecord* entry = getSquadBook(slot, position);
    return entry ? owned(entry->id) : nullptr;
}

bool BookData::isEquipedSameQuality(int position, int slot, Id id) {
    const SquadPtr record = SquadData::getSquadDataById(position);
    const PropInfoPtr book = owned(id);
    if (!record || !record->book || !book) return false;
    // Compares the books' kind, held in staticData->position, and not their quality. A book in the
    // asked slot does not count, since it would be replaced, and neither does the book itself, so
    // it can move within its position. A book of kind 3 in slot 1 bars another of kind 3 from slot
    // 2, but not from slot 1.
    return std::ranges::any_of(*record->book, [&](const PropRecord& entry) {
        const PropInfoPtr other = owned(entry.id);
        return other && other != book && other->staticData->position == book->staticData->position &&
               other->dynamicData->location != slot;
    });
}

void BookData::addSquadEquip(const BookPlace& place) {
    const SquadPtr position = SquadData::getSquadDataById(place.position);
    if (!position) return;
    if (!position->book) position->book.emplace();
    // Takes the book from wherever it stands, so that it is not listed twice. This must come
    // before markPlace, because the removal resets the place noted on the book.
    removeSquadEquipByPropId(place.id);
    // The entry is a copy of the owned record, made after the new place has been noted, since
    // getSquadBook finds entries by their slot.
    if (const PropInfoPtr book = markPlace(place)) position->book->push_back(*book->dynamicData);
    handleEquipedBooksInvalid();
    use<SquadData>().updateHeroAttr(place.position);
    use<SquadData>().send(SquadData::add_squad_book, place);
}

PropInfoPtr BookData::removeSquadEquip(const BookPlace& place, bool sendMsg) {
    const SquadPtr position = SquadData::getSquadDataById(place.position);
    if (!position || !position->book) return nullptr;
    // The entry is found by slot but the owned book by id, so the place must name the book that
    // really is in that slot.
    eraseFirst(*position->book, [&place](const PropRecord& entry) { return entry.location == place.location; });
    PropInfoPtr book = markPlace({.id = place.id});
    handleEquipedBooksInvalid();
    use<SquadData>().updateHeroAttr(place.position);
    if (sendMsg) send(remove_squad_book, place);
    return book;
}

void BookData::removeSquadEquipByPropId(Id id) {
    for (const SquadPtr& position : SquadData::getUserSquads() | std::views::reverse) {
        if (!entryOf(*position, id)) continue;
        eraseFirst(*position->book, [id](const PropRecord& entry) { return entry.id == id; });
        markPlace({.id = id});
        return handleEquipedBooksInvalid();
    }
}

void BookData::updateSquadBookAttr(int position, Id id, const BookProgress& fields) {
    const SquadPtr record = SquadData::getSquadDataById(position);
    // The position holds its own copy of the book's record, so progress written to the warehouse
    // has to be repeated here.
    if (PropRecord* entry = record ? entryOf(*record, id) : nullptr) {
        entry->experience = fields.experience;
        entry->strengthen = fields.strengthen;
    }
}

bool BookData::hasRedNotice(const SquadRecord& position) {
    const auto slots = getOpenedGrids();
    // With as many books as open slots there is no room, and the free books need not be searched.
    if (position.book && position.book->size() >= slots.size()) return false;
    return std::ranges::any_of(slots, [&](const BookSlot& slot) {
        const auto fits = [&](const PropInfoPtr& book) {
            return !isEquipedSameQuality(position.pos, slot.id, book->id);
        };
        return !getSquadBook(slot.id, position) && std::ranges::any_of(getUnEquipedBooks(), fits);
    });
}

bool BookData::hasBookRedNotice() {
    return GameConfig::isOpened(GameConfig::getUnlockBook(), false) &&
           std::ranges::any_of(SquadData::getStationedHeros(SquadData::TYPE_PVE),
                               [this](const SquadHeroPair& pair) { return hasRedNotice(*pair.squadData); });
}

bool BookData::requestEquip(Id id, int position, int slot) {
    const PlaceBookRequest request{id, position, slot};
    return sendRequestToServerPost(request, [this, request](const auto& reply) {
        if (reply.ok()) requestEquipCallback(request, reply.data);
        send(equip_book, {reply.ok(), request.id, request.position, request.location});
    });
}

void BookData::requestEquipCallback(const PlaceBookRequest& request, const PlaceBookRequest::Reply& reply) {
    // Must exist before any book moves, as the change read below is measured from here.
    const FightValueWatch fightValue;
    PropList oldBooks;
    if (reply.unload_id > 0) {
        // No removal event, because the slot is filled again below.
        oldBooks.push_back(removeSquadEquip({reply.unload_id, request.position, request.location}, false));
    }
    if (reply.swap_position > 0) {
        const PropInfoPtr moved = removeSquadEquip({reply.id, reply.swap_position, reply.swap_location});
        // A book that moves within one position already counted there, so it is subtracted as
        // well. If it is worth 30 and replaces one worth 20, the sum is 30 - 20 - 30 = -20; coming
        // from another position it would be 10.
        if (reply.swap_position == request.position) oldBooks.push_back(moved);
    }
    addSquadEquip({reply.id, reply.position, reply.location});

    const double change = fightValue.change();
    use<PopupRoutes>().ShowFightValEffect(change);
    // Single attributes are floated only when the fight value has not risen.
    if (change <= 0) msgTip(reply.id, oldBooks, false);
}

bool BookData::requestBookTakeoff(Id id) {
    return sendRequestToServerPost(TakeOffBookRequest{id}, [this, id](const auto& reply) {
        // After a refusal the event carries the requested id with a default place.
        const BookPlace place = reply.ok() ? reply.data : BookPlace{};
        if (reply.ok()) {
            removeSquadEquip(place);
            msgTip(place.id, {}, true);
        }
        send(takeoff_book, {reply.ok(), id, place.position, place.location});
    });
}

bool BookData::requestBookIntensify(Id id, const PropList& materials) {
    FeedBookRequest request{id};
    for (const PropInfoPtr& book : materials) request.ids.push_back(book->id);
    return sendRequestToServerPost(request, [this, request](const auto& reply) {
        if (reply.ok()) requestBookIntensifyCallback(request, reply.data);
        send(book_intensify, {reply.ok(), reply.data});
    });
}

void BookData::requestBookIntensifyCallback(const FeedBookRequest& request, const FeedBookRequest::Reply& reply) {
    auto& warehouse = use<WareHouseData>();
    const BookProgress progress{reply.experience, reply.strengthen};
    const PropInfoPtr book = warehouse.updateUserPropByAttris(reply.id, progress);
    // The eaten books are taken from the request, which is why the reply handler keeps a copy of
    // it.
    for (const Id eaten : request.ids) warehouse.removeUserProp(eaten, false);
    // A position above 0 means that the book is placed; a free one changes no hero's attributes.
    if (const int position = book ? book->dynamicData->obj : 0; position > 0) {
        updateSquadBookAttr(position, reply.id, progress);
        use<SquadData>().updateHeroAttr(position);
    }
}

bool BookData::requestBookExchange(Id propId) {
    return sendRequestToServerPost(ExchangeBookRequest{propId}, [this](const auto& reply) {
        if (reply.ok()) applyExchange(reply.data);
        send(book_exchange, {reply.ok(), reply.data});
    });
}

PropList& BookDataSort::sort1(PropList& books, int position, int slot) {
    return sortByKey(books, [=](const PropInfoPtr& book) {
        const bool barred = BookData::isEquipedSameQuality(position, slot, book->id);
        const int quality = book->staticData->quality;
        const int kind = book->staticData->position;
        // Barred books come last, and placed books lead within each group. Fitting books then go
        // by quality before kind, barred ones by kind before quality. Of quality 4 kind 2 and
        // quality 5 kind 1, the second leads if both fit, the first if both are barred.
        return std::tuple(barred, !BookData::isEquiped(book->id), barred ? -kind : -quality, barred ? -quality : -kind);
    });
}

PropList& BookDataSort::sort2(PropList& books) {
    return sortByKey(books, [](const PropInfoPtr& book) {
        return std::tuple(!BookData::isEquiped(book->id), -book->staticData->quality, -book->staticData->position,
                          -book->dynamicData->strengthen);
    });
}

}  // namespace velmora
