/*
 * Works out a book's level, experience and attributes from its table row, and lists the books on
 * offer. Levels are positions from 1 in `book_value`, and `bookExpAt` stops at the last one, so
 * callers may ask for the level after the top. `gainBookExp` carries a gain across levels, and
 * `bookLevelAfter` runs it on a copy to preview the result.
 */
#include "rules/books.h"

#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

int topLevel(const PropConfig& row) { return static_cast<int>(row.book_value.size()); }

}  // namespace

Amount bookExpAt(const PropConfig& row, int level) {
    const Amount* exp = atPosition(row.book_value, std::min(level, topLevel(row)));
    return exp ? *exp : 0;
}

Amount bookWorth(const PropConfig& row, const PropRecord& book) {
    Amount worth = book.experience;
    // `experience` holds only what is left after climbing, so the costs of the levels reached are
    // added back.
    for (int level = 1; level <= std::min(bookLevel(book), topLevel(row)); ++level) worth += bookExpAt(row, level);
    return worth;
}

bool isBookFull(const PropConfig& row, const PropRecord& book) {
    return bookLevel(book) >= topLevel(row) && book.experience >= bookExpAt(row, topLevel(row));
}

void gainBookExp(const PropConfig& row, PropRecord& book, Amount gain) {
    book.strengthen = bookLevel(book);
    book.experience += gain;
    // With costs {0, 100, 200}, a level 1 book holding 50 that gains 300 pays 100, then 200, and
    // ends at level 3 with 50.
    while (book.strengthen < topLevel(row) && book.experience >= bookExpAt(row, book.strengthen + 1)) {
        book.experience -= bookExpAt(row, ++book.strengthen);
    }
    // At the top level this is the top's own cost, the full bar that `isBookFull` tests for.
    book.experience = std::min(book.experience, bookExpAt(row, book.strengthen + 1));
}

int bookLevelAfter(const PropConfig& row, const PropRecord& book, Amount gain) {
    // A cost of 0 would let the loop climb for free.
    if (bookExpAt(row, bookLevel(book) + 1) == 0) return bookLevel(book);
    PropRecord fed = book;
    gainBookExp(row, fed, gain);
    return fed.strengthen;
}

HeroAttrRecord bookAttrs(const PropConfig& row, int level) {
    HeroAttrRecord attrs;
    const auto& levels = row.equipment_value;
    if (const ValuePair* pair = atPosition(levels, std::min<Id>(std::max(level, 1), std::ssize(levels)))) {
        attrs.add(pair->code, pair->value);
    }
    return attrs;
}

Rows<PropConfig> booksOnOffer(const GameData& data) {
    const auto ofQuality = [&data](int quality) {
        return filtered(data.propsOfType(GoodsTypeConstants::PROP_TYPE_11),
                        [quality](const PropConfig* row) { return row->quality == quality; });
    };
    const auto orange = ofQuality(kOrangeQuality);
    const auto purple = ofQuality(kPurpleQuality);
    Rows<PropConfig> offer;
    // Three orange and two purple rows give four entries; the third orange is left out.
    for (std::size_t i = 0; i < std::min(orange.size(), purple.size()); ++i) {
        offer.insert(offer.end(), {orange[i], purple[i]});
    }
    return offer;
}

Id bookPageId(const PropConfig& row) { return row.quality == kOrangeQuality ? kOrangePageId : kPurplePageId; }

}  // namespace velmora
