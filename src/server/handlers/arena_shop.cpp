/*
 * Runs two shops that sell random goods for their own coins, with one set of functions steered by
 * a ShopKind. Each shop has its list of slots and its refresh count in the player's state, while
 * one shopDay dates both lists. The path to the goods leads through todaysGoods, which drops lists
 * of another day and draws a missing one, so a shop is filled on its first use of the day. Buying
 * marks a slot as sold out and leaves it in place, which keeps the positions of the others.
 */
#include <algorithm>
#include <array>

#include "rules/api/exchange_shop.h"
#include "rules/api/mall.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// What sets the two shops apart.
struct ShopKind {
    int shop;
    Id coin;
    // An upper limit: a shop with fewer candidates shows fewer slots.
    std::size_t slots;
    std::array<int, 5> ptypes;
};

using Goods = GoodsTypeConstants;
constexpr ShopKind kArenaShop{
    ShopTypeConstants::ARENA,
    CurrencyTypeConstants::GARNET,
    8,
    {Goods::PROP_TYPE_6, Goods::PROP_TYPE_5, Goods::PROP_TYPE_7, Goods::PROP_TYPE_8, Goods::PROP_TYPE_11}};
constexpr ShopKind kPlunderShop{
    ShopTypeConstants::PLUNDER,
    CurrencyTypeConstants::PLUNDER,
    9,
    {Goods::PROP_TYPE_5, Goods::PROP_TYPE_10, Goods::PROP_TYPE_1, Goods::PROP_TYPE_9, Goods::PROP_TYPE_12}};
/// The price of one piece, by quality.
constexpr std::array<Amount, 6> kCoinsByQuality{10, 10, 20, 40, 80, 160};
// Only text for the client. The goods change when the player's day does, in todaysGoods.
constexpr std::string_view kNextDraw = "00:00";

const ShopKind& kindOf(int shop) {
    // After this check whatever is not the arena shop must be the plunder shop, which the two-way
    // choices below rely on.
    require(shop == kArenaShop.shop || shop == kPlunderShop.shop, ErrorCode::badRequest);
    return shop == kArenaShop.shop ? kArenaShop : kPlunderShop;
}

void requireOpen(const Call& call, const ShopKind& kind) {
    const auto& conf = call.tables.gameconf;
    call.requireLevel(kind.shop == kArenaShop.shop ? conf.UNLOCK_FUNCTION_ARENA_LEVEL
                                                   : conf.UNLOCK_FUNCTION_PLUNDER_LEVEL);
}

std::vector<ShopSlotRecord>& slotsOf(Player& player, const ShopKind& kind) {
    return kind.shop == kArenaShop.shop ? player.arena.arenaShop : player.arena.plunderShop;
}

int& refreshesOf(Player& player, const ShopKind& kind) {
    return kind.shop == kArenaShop.shop ? player.limit.refresh_arena : player.limit.refresh_survival;
}

ShopSlotRecord slotOf(const PropConfig& row) {
    const bool stacks = row.storage_type == Goods::Prop || row.storage_type == Goods::Material;
    const int quality = std::clamp(row.quality, 1, 5);
    // Stacking goods come in fives up to quality 2, in twos at quality 3 and singly from 4. The
    // slot's price is for the whole stack: quality 2 gives 5 pieces at 20, so 100 coins, and
    // quality 3 gives 2 at 40, so 80.
    const Amount amount = !stacks || quality >= 4 ? 1 : quality == 3 ? 2 : 5;
    return {.prop_id = row.id, .amount = amount, .value = kCoinsByQuality[quality] * amount};
}

void drawGoods(Call& call, const ShopKind& kind) {
    std::vector<const PropConfig*> candidates;
    for (const int ptype : kind.ptypes) {
        for (const PropConfig* row : call.tables.propsOfType(ptype)) candidates.push_back(row);
    }
    call.random().shuffle(candidates);
    // The minimum keeps resize from growing the list, which would add null pointers that the loop
    // below would follow.
    candidates.resize(std::min(candidates.size(), kind.slots));
    std::vector<ShopSlotRecord>& slots = slotsOf(call.player, kind);
    slots.clear();
    for (const PropConfig* row : candidates) slots.push_back(slotOf(*row));
}

/// The goods are drawn anew on each server day.
std::vector<ShopSlotRecord>& todaysGoods(Call& call, const ShopKind& kind) {
    ArenaState& arena = call.player.arena;
    if (arena.shopDay != call.player.day) {
        // Both lists go together because they share one day. If only the visited shop were
        // cleared, the other would keep yesterday's goods under today's date.
        arena.arenaShop.clear();
        arena.plunderShop.clear();
        arena.shopDay = call.player.day;
    }
    // Empty means not drawn yet; sold-out slots still count as goods, so buying everything brings
    // no new draw.
    if (slotsOf(call.player, kind).empty()) drawGoods(call, kind);
    return slotsOf(call.player, kind);
}

ExchangeShopInfo openShop(Call& call, const ShopKind& kind) {
    requireOpen(call, kind);
    return {
        .next_time = std::string(kNextDraw), .count = refreshesOf(call.player, kind), .shop = todaysGoods(call, kind)};
}

ExchangeShopInfo arenaShop(Call& call, const ArenaShopRequest&) { return openShop(call, kArenaShop); }

ExchangeShopInfo plunderShop(Call& call, const ExpeditionShopRequest&) { return openShop(call, kPlunderShop); }

/// Both shops are refreshed for diamonds, at the prices of the arena shop's column.
ShopRefreshRequest::Reply refresh(Call& call, const ShopRefreshRequest& request) {
    const ShopKind& kind = kindOf(request.shop);
    requireOpen(call, kind);
    int& refreshes = refreshesOf(call.player, kind);
    // The price is looked up with the count before this refresh; the count rises only after the
    // payment.
    const Amount price = call.nextPrices(refreshes).shop_arena;
    spend(call.player, CurrencyTypeConstants::DIAMOND, price);
    ++refreshes;
    // Brings shopDay up to date before the paid draw. Without it, the first refresh of a new day
    // would be cleared at the next visit as old goods.
    todaysGoods(call, kind);
    drawGoods(call, kind);
    return {.count = refreshes, .shop = slotsOf(call.player, kind), .use = price};
}

/// Each slot sells once, whatever it holds.
PurchaseReply buy(Call& call, const ShopBuyRequest& request) {
    const ShopKind& kind = kindOf(request.shop);
    requireOpen(call, kind);
    require(request.buy_num == 1, ErrorCode::badRequest);
    // Fetched before the position is checked, so that idx is measured against today's list.
    std::vector<ShopSlotRecord>& slots = todaysGoods(call, kind);
    require(request.idx >= 1 && request.idx <= static_cast<Id>(slots.size()), ErrorCode::noSuchSlot);
    // Positions in the request start at 1.
    ShopSlotRecord& slot = slots[request.idx - 1];
    require(slot.status != ShopSlotRecord::kSoldOut, ErrorCode::slotSoldOut);
    spend(call.player, kind.coin, slot.value);
    slot.status = ShopSlotRecord::kSoldOut;
    velmora::Payment paid;  // What the reply says was paid, not a payment service's trade.
    (kind.coin == CurrencyTypeConstants::GARNET ? paid.garnet : paid.survival) = slot.value;
    return {.prop = grant(call, {{slot.prop_id, slot.amount}}), .use = paid};
}

}  // namespace

void addArenaShopRoutes(Routes& routes) {
    routes.add(arenaShop);
    routes.add(plunderShop);
    routes.add(refresh);
    routes.add(buy);
}

}  // namespace velmora::server
