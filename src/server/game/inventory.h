#pragma once

#include <span>
#include <vector>

#include "server/call.h"

namespace velmora::server {

/// Of a currency or an item.
Amount amountOwned(const Player& player, Id propId);
/// Refuses an id that the player does not own.
PropRecord& ownedItem(const Player& player, Id ownedId);
/// As `ownedItem`; refuses an item of another kind too.
PropRecord& ownedItemOfType(const Call& call, Id ownedId, int ptype);
/// The row that a request names; refuses an unknown id or another kind.
const PropConfig& rowOfType(const Call& call, Id propId, int ptype);

/// Takes currency or stacked items, and refuses when there are too few. A stack that runs out is gone. Diamonds
/// count towards the spending activity, and strengthen stones towards the strengthening activity, whatever took them.
void spend(Player& player, Id propId, Amount count);
/// Takes a piece of equipment or a book, and refuses one that is worn.
void discard(Player& player, Id ownedId);

/// Gives currency or items, and tells what was given as a reply does: one entry for each currency and stack, and one
/// for each piece of equipment and book. Energy beyond its ceiling is lost.
RewardList grant(Call& call, const std::vector<PropCount>& gifts);

/// One entry, by weight. The list must not be empty.
PropCount rollLoot(Random& random, std::span<const LootEntry> loot);

/// Adds to the entry of that item, or makes one.
void addCount(std::vector<PropCount>& counts, Id propId, Amount num);

}  // namespace velmora::server
