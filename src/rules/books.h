#pragma once

#include <algorithm>
#include <array>

#include "rules/attributes.h"
#include "rules/game_data.h"
#include "rules/records.h"

namespace velmora {

/// A book slot of every squad position, and the player level that opens it.
struct BookSlot {
    int id = 0;
    int openLimit = 0;
};
inline constexpr std::array<BookSlot, 6> kBookSlots{{{1, 30}, {2, 30}, {3, 35}, {4, 40}, {5, 45}, {6, 50}}};

/// A `strengthen` of 0 also means level 1.
inline int bookLevel(const PropRecord& book) { return std::max(book.strengthen, 1); }

/// The experience that leads to a level; beyond the top level, that of the top.
Amount bookExpAt(const PropConfig& row, int level);
/// What the book gives to the book that eats it.
Amount bookWorth(const PropConfig& row, const PropRecord& book);
/// At its top level with a full bar.
bool isBookFull(const PropConfig& row, const PropRecord& book);
/// What goes beyond a full bar at the top level is lost.
void gainBookExp(const PropConfig& row, PropRecord& book, Amount gain);
/// The level that the book would reach by eating that much. A book without a bar to fill stays where it is.
int bookLevelAfter(const PropConfig& row, const PropRecord& book, Amount gain);

/// The one attribute that a book gives at a level.
HeroAttrRecord bookAttrs(const PropConfig& row, int level);

/// Orange and purple books by turns, as many pairs as there are.
Rows<PropConfig> booksOnOffer(const GameData& data);
/// The item id of the pages that pay for it.
Id bookPageId(const PropConfig& row);

}  // namespace velmora
