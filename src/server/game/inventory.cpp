/*
 * Moves currencies and items in and out of a player's possession. findCurrency decides the path: a
 * currency is a balance field of the player, and any other id is one or more records in
 * player.prop. Ordinary items share one record per prop_id, while each piece of equipment and each
 * book has a record and owned id of its own. grant and spend work by prop_id, ownedItem and
 * discard by owned id.
 */
#include "server/game/inventory.h"

#include <algorithm>
#include <array>

#include "base/error.h"
#include "server/game/activities.h"
#include "server/game/progress.h"

namespace velmora::server {
namespace {

// Ties a currency id to the balance field that holds it and to the error given when it runs short.
// A new row here is enough for amountOwned, spend and grant to treat that id as a currency.
struct Currency {
    Id id;
    Amount PlayerRecord::*balance;
    ErrorCode shortage;
};

constexpr std::array kCurrencies = {
    Currency{CurrencyTypeConstants::GOLD, &PlayerRecord::gold, ErrorCode::notEnoughGold},
    Currency{CurrencyTypeConstants::DIAMOND, &PlayerRecord::cash, ErrorCode::notEnoughDiamonds},
    Currency{CurrencyTypeConstants::ENERGY, &PlayerRecord::energy, ErrorCode::notEnoughEnergy},
    Currency{CurrencyTypeConstants::GARNET, &PlayerRecord::garnet, ErrorCode::notEnoughCoins},
    Currency{CurrencyTypeConstants::PLUNDER, &PlayerRecord::survival, ErrorCode::notEnoughCoins},
    Currency{kHeartsId, &PlayerRecord::star, ErrorCode::notEnoughCoins},
    Currency{BULLET_PROP_ID, &PlayerRecord::bullet, ErrorCode::noBullets},
};

/// Each player numbers their items within a block of their own, so that no two players share an owned id.
constexpr Id kOwnedIdsPerPlayer = 10'000'000;

const Currency* findCurrency(Id propId) { return findBy(kCurrencies, &Currency::id, propId); }

// The first id of player 7 is 70,000,001 and the next 70,000,002. lastOwnedId only rises, so the
// id of a discarded item is not given out again; startAfresh carries it over for the same reason.
PropPtr addRecord(Player& player, Id propId) {
    player.lastOwnedId = std::max(player.lastOwnedId, player.uid * kOwnedIdsPerPlayer) + 1;
    return player.prop.emplace_back(
        std::make_shared<PropRecord>(PropRecord{.id = player.lastOwnedId, .prop_id = propId}));
}

RewardItem grantCurrency(Player& player, const Currency& currency, Amount num) {
    // The capped number is also what the reply reports: with room for 3, a gift of 10 adds 3 and
    // tells of 3.
    if (currency.id == CurrencyTypeConstants::ENERGY) num = std::min(num, energyRoom(player));
    player.*currency.balance += num;
    return {currency.id, num};
}

RewardItem grantItem(Player& player, Id propId, Amount num, bool stacks) {
    PropPtr record = stacks ? findBy(player.prop, &PropRecord::prop_id, propId) : nullptr;
    if (!record) record = addRecord(player, propId);
    record->amount += num;
    // num is what was added now, while the record carries the new total of the stack.
    return {propId, num, *record};
}

}  // namespace

Amount amountOwned(const Player& player, Id propId) {
    if (const Currency* currency = findCurrency(propId)) return player.*currency->balance;
    Amount total = 0;
    for (const PropPtr& record : player.prop) total += record->prop_id == propId ? record->amount : 0;
    return total;
}

// The player is const but the record is not, since the list holds shared pointers: callers may
// change the item through the reference.
PropRecord& ownedItem(const Player& player, Id ownedId) {
    return found(findBy(player.prop, &PropRecord::id, ownedId).get(), ErrorCode::noSuchItem);
}

PropRecord& ownedItemOfType(const Call& call, Id ownedId, int ptype) {
    PropRecord& record = ownedItem(call.player, ownedId);
    rowOfType(call, record.prop_id, ptype);
    return record;
}

const PropConfig& rowOfType(const Call& call, Id propId, int ptype) {
    const PropConfig& row = found(call.tables.findProp(propId), ErrorCode::noSuchItem);
    require(row.ptype == ptype, ErrorCode::wrongItem);
    return row;
}

void spend(Player& player, Id propId, Amount count) {
    require(count >= 0, ErrorCode::badRequest);
    // Spending nothing succeeds even for an item that the player does not own.
    if (count == 0) return;
    if (const Currency* currency = findCurrency(propId)) {
        require(player.*currency->balance >= count, currency->shortage);
        player.*currency->balance -= count;
        if (currency->id == CurrencyTypeConstants::DIAMOND) countSpending(player, count);
        return;
    }
    // Only the first record of this prop_id is looked at, which suits items that stack. The
    // pointer is a copy, so it stays valid while the erase below moves the list's elements.
    const PropPtr stack = findBy(player.prop, &PropRecord::prop_id, propId);
    require(stack && stack->amount >= count, ErrorCode::notEnoughItems);
    stack->amount -= count;
    if (propId == kStrengthenStoneId) countStones(player, count);
    if (stack->amount == 0) std::erase(player.prop, stack);
}

void discard(Player& player, Id ownedId) {
    // obj is the squad position that wears the item, and 0 means none.
    require(ownedItem(player, ownedId).obj == 0, ErrorCode::itemWorn);
    eraseFirst(player.prop, [ownedId](const PropPtr& record) { return record->id == ownedId; });
}

RewardList grant(Call& call, const std::vector<PropCount>& gifts) {
    std::vector<PropCount> totals;
    // Merging first gives one reply entry per currency or stack: gold 100 and gold 50 become a
    // single entry of 150. Counts of zero or less drop out here.
    for (const auto& [propId, num] : gifts) addCount(totals, propId, num);

    RewardList rewards;
    for (const auto& [propId, num] : totals) {
        if (const Currency* currency = findCurrency(propId)) {
            // The prop table is asked only for ids that are not currencies, so a currency needs no
            // row there.
            rewards.push_back(grantCurrency(call.player, *currency, num));
        } else if (const PropConfig& row = call.tables.requireProp(propId); row.isEquipment() || row.isBook()) {
            for (Amount i = 0; i < num; ++i) rewards.push_back(grantItem(call.player, propId, 1, false));
        } else {
            rewards.push_back(grantItem(call.player, propId, num, true));
        }
    }
    return rewards;
}

PropCount rollLoot(Random& random, std::span<const LootEntry> loot) {
    int totalWeight = 0;
    for (const LootEntry& entry : loot) totalWeight += entry.weight;
    // With weights 10, 30 and 60, a roll of 45 goes to 35, then 5, then -55, and picks the third
    // entry. A roll of 10 reaches 0 at once and picks the first. An entry of weight 0 is never
    // picked.
    int roll = random.between(1, totalWeight);
    for (const LootEntry& entry : loot) {
        roll -= entry.weight;
        if (roll <= 0) return {entry.prop_id, entry.num};
    }
    throw Error("a loot list has nothing to give");
}

void addCount(std::vector<PropCount>& counts, Id propId, Amount num) {
    // Callers may pass 0 for what they do not want, as stockWarehouse does, and no entry is made.
    if (num <= 0) return;
    if (PropCount* entry = findBy(counts, &PropCount::prop_id, propId)) {
        entry->num += num;
    } else {
        counts.push_back({propId, num});
    }
}

}  // namespace velmora::server
