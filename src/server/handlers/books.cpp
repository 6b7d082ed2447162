/*
 * Lets the player wear books at squad positions, take them off, feed them to one another and trade
 * pages for new ones. A worn book carries its own place: obj holds the squad position and location
 * the slot, and both are 0 when it is not worn. Placing and taking off both go through takeOut,
 * which clears the two fields together.
 */
#include "rules/books.h"

#include "rules/api/book.h"
#include "server/game/inventory.h"
#include "server/game/squads.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr std::size_t kMaxBooksEaten = 5;

PropRecord& ownedBook(const Call& call, Id ownedId) {
    return ownedItemOfType(call, ownedId, GoodsTypeConstants::PROP_TYPE_11);
}

// Returns where the book was while clearing it, so callers can report the old place.
BookPlace takeOut(PropRecord& book) { return {book.id, std::exchange(book.obj, 0), std::exchange(book.location, 0)}; }

PlaceBookRequest::Reply place(Call& call, const PlaceBookRequest& request) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_BOOK);
    call.requireLevel(found(atPosition(kBookSlots, request.location), ErrorCode::badRequest).openLimit);
    requireOpenPosition(call, request.position);
    PropRecord& book = ownedBook(call, request.id);
    const int kind = call.tables.requireProp(book.prop_id).position;

    // The book leaves its old place before the loop, which skips books without a location.
    // Otherwise one moved between slots of the same position would meet itself and be refused as a
    // second of its kind.
    const BookPlace from = takeOut(book);
    Id replaced = 0;
    for (const PropPtr& other : call.player.prop) {
        if (other->obj != request.position || other->location == 0) continue;
        if (other->location == request.location) {
            // The book in the wanted slot comes off, so it may be of the same kind; books in the
            // other slots may not.
            replaced = takeOut(*other).id;
        } else {
            require(call.tables.requireProp(other->prop_id).position != kind, ErrorCode::sameBookKind);
        }
    }
    book.obj = request.position;
    book.location = request.location;
    return {book.id, book.obj, book.location, replaced, from.position, from.location};
}

BookPlace takeOff(Call& call, const TakeOffBookRequest& request) {
    PropRecord& book = ownedBook(call, request.id);
    require(book.obj != 0, ErrorCode::itemNotWorn);
    return takeOut(book);
}

FeedBookRequest::Reply feed(Call& call, const FeedBookRequest& request) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_BOOK_INTENSIFY);
    // A book cannot be among those fed to it, since it would be discarded while still being
    // raised.
    require(!request.ids.empty() && request.ids.size() <= kMaxBooksEaten && !contains(request.ids, request.id),
            ErrorCode::badRequest);
    PropRecord& book = ownedBook(call, request.id);
    const PropConfig& row = call.tables.requireProp(book.prop_id);
    require(!isBookFull(row, book), ErrorCode::atMaximum);

    Amount gain = 0;
    for (const Id id : request.ids) {
        const PropRecord& eaten = ownedBook(call, id);
        const PropConfig& food = call.tables.requireProp(eaten.prop_id);
        // A book feeds only one of its own quality or above, as the Library offers them.
        require(food.quality <= row.quality, ErrorCode::wrongItem);
        // The worth is read before discard removes the book that eaten refers to.
        gain += bookWorth(food, eaten);
        discard(call.player, id);
    }
    gainBookExp(row, book, gain);
    return {book.id, book.experience, book.strengthen};
}

ExchangeBookRequest::Reply exchangePages(Call& call, const ExchangeBookRequest& request) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_BOOK_INTENSIFY);
    const PropConfig& row = rowOfType(call, request.pid, GoodsTypeConstants::PROP_TYPE_11);
    // Compares addresses, not contents, so row has to be the table's own row and not a copy.
    require(contains(booksOnOffer(call.tables), &row), ErrorCode::wrongItem);
    // The row's value is the price in pages.
    spend(call.player, bookPageId(row), row.value);
    return {grant(call, {{row.id, 1}}), {{bookPageId(row), row.value}}};
}

}  // namespace

void addBookRoutes(Routes& routes) {
    routes.add(place);
    routes.add(takeOff);
    routes.add(feed);
    routes.add(exchangePages);
}

}  // namespace velmora::server
