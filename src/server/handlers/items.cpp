/*
 * Turns items the player owns into other items, gold or energy. A handler looks up the table row,
 * refuses the wrong kind, takes the items from the stock through spend, useUp or discard, and then
 * hands over the result. Plain composing is a stricter way into quick composing, and the gains of
 * chests and fragments are both looked through for a rare piece to announce. Counts come from the
 * request and are multiplied only after the stock has been charged.
 */
#include "rules/api/prop.h"
#include "rules/composing.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

using Goods = GoodsTypeConstants;

// The returned function holds a reference to the player, so it must not outlive that record. It
// reads the stock at the moment it is called.
Stock stockOf(const Player& player) {
    return [&player](Id propId) { return amountOwned(player, propId); };
}

/// Makes the item, and on the way the materials that are missing.
ComposeReply quickCompose(Call& call, const QuickComposeRequest& request) {
    Player& player = call.player;
    require(!rowOfType(call, request.prop_id, Goods::PROP_TYPE_5).material.empty(), ErrorCode::wrongItem);
    // Nothing is taken yet: the plan adds up the gold and the items needed, which are then spent
    // below and listed in the reply.
    const ComposeScratch plan = simulateCompose(call.tables, request.prop_id, stockOf(player), player.gold);
    require(plan.ret != ComposeScratch::kMaterialsShort, ErrorCode::notEnoughItems);
    spend(player, CurrencyTypeConstants::GOLD, plan.needGold);

    ComposeReply reply{.use = {plan.needGold}};
    for (const auto& [propId, count] : plan.needProps) {
        spend(player, propId, count);
        reply.use_goods.push_back({propId, count});
    }
    reply.get_goods = grant(call, {{request.prop_id, 1}});
    return reply;
}

ComposeReply compose(Call& call, const ComposeRequest& request) {
    const PropConfig& row = rowOfType(call, request.prop_id, Goods::PROP_TYPE_5);
    // The materials the recipe itself names must be in stock, so a missing one is refused here
    // instead of being made on the way.
    require(hasDirectMaterials(row, stockOf(call.player)), ErrorCode::notEnoughItems);
    return quickCompose(call, {row.id});
}

/// Names the first purple or orange piece among the gains.
void announceRarePiece(Call& call, const char* kind, const RewardList& gains) {
    for (const RewardItem& gain : gains) {
        const PropConfig& row = call.tables.requireProp(gain.prop_id);
        // Returning ends the scan, so a request that opens many chests sends at most one
        // announcement.
        if (row.isEquipment() && row.quality >= kPurpleQuality) return call.announce({.p = kind, .prop_id = row.id});
    }
}

ComposeFragmentRequest::Reply composeFragments(Call& call, const ComposeFragmentRequest& request) {
    const PropConfig& row = rowOfType(call, request.prop_id, Goods::PROP_TYPE_4);
    // In this pair the count is the number of fragments used up, while the id is that of the piece
    // made, of which one is granted.
    const std::optional<PropCount> recipe = fragmentRecipe(row);
    require(recipe.has_value(), ErrorCode::wrongItem);
    spend(call.player, row.id, recipe->num);
    spend(call.player, CurrencyTypeConstants::GOLD, row.compose_gold);
    const RewardList piece = grant(call, {{recipe->prop_id, 1}});
    announceRarePiece(call, TCP_EVENT_ANC_SUPEREQUIP, piece);
    return {.use = {row.compose_gold}, .use_goods = {{row.id, recipe->num}}, .get_goods = piece};
}

/// Takes at least one. A count that has passed here is small enough to multiply and to loop over.
UsedItem useUp(Player& player, Id propId, Amount count) {
    require(count > 0, ErrorCode::badRequest);
    spend(player, propId, count);
    return {propId, count};
}

OpenChestRequest::Reply openChests(Call& call, const OpenChestRequest& request) {
    const Id partner = chestPartner(request.id);
    require(partner != 0, ErrorCode::wrongItem);
    OpenChestRequest::Reply reply{
        .use = {useUp(call.player, request.id, request.num), useUp(call.player, partner, request.num)}};

    const PropConfig& chosen = call.tables.requireProp(request.id);
    // Either item of the pair may be the one asked for. The loot table is taken from the partner
    // when the chosen item has none.
    const PropConfig& chest = chosen.loot.empty() ? call.tables.requireProp(partner) : chosen;
    std::vector<PropCount> loot;
    // One roll for each pair used up. The loop is bounded because useUp has already taken that
    // many from the stock.
    for (Amount i = 0; i < request.num; ++i) loot.push_back(rollLoot(call.random(), chest.loot));
    reply.get_goods = grant(call, loot);
    announceRarePiece(call, TCP_EVENT_ANC_OPENBOX, reply.get_goods);
    return reply;
}

OpenGiftBagRequest::Reply openGiftBags(Call& call, const OpenGiftBagRequest& request) {
    const PropConfig& row = rowOfType(call, request.id, Goods::PROP_TYPE_12);
    const UsedItem bags = useUp(call.player, row.id, request.num);
    // A copy, since the counts are multiplied in place and the table row must stay as it is. An
    // entry of 2 with 3 bags becomes 6.
    std::vector<PropCount> contents = row.contents;
    for (PropCount& entry : contents) entry.num *= request.num;
    return {{bags}, grant(call, contents)};
}

UseGoldCardRequest::Reply useGoldCards(Call& call, const UseGoldCardRequest& request) {
    // The request names an owned item, not a table row, so the row is found through that item's
    // prop id.
    const PropConfig& row = rowOfType(call, ownedItem(call.player, request.id).prop_id, Goods::PROP_TYPE_1);
    const UsedItem cards = useUp(call.player, row.id, request.num);
    return {grant(call, {{CurrencyTypeConstants::GOLD, row.value * request.num}}), {cards}};
}

/// Potions that would give nothing any more stay in the warehouse.
UseEnergyPotionRequest::Reply useEnergyPotions(Call& call, const UseEnergyPotionRequest& request) {
    Player& player = call.player;
    const PropConfig& row = rowOfType(call, ownedItem(player, request.id).prop_id, Goods::PROP_TYPE_9);
    require(request.num <= amountOwned(player, row.id), ErrorCode::notEnoughItems);
    require(energyRoom(player) > 0, ErrorCode::energyFull);
    // Rounds up, so the last potion may hold more than there is room for: with room for 50 and
    // potions of 20, (50 + 19) / 20 gives 3. As the room is above zero here, this is at least 1.
    const Amount useful = (energyRoom(player) + row.value - 1) / row.value;
    const UsedItem potions = useUp(player, row.id, std::min(request.num, useful));
    const Amount gained = grant(call, {{CurrencyTypeConstants::ENERGY, row.value * potions.num}}).front().num;
    return {.energy = {player.energy, player.energy_time, gained}, .use_goods = {potions}};
}

SellPropRequest::Reply sell(Call& call, const SellPropRequest& request) {
    const PropConfig& row = call.tables.requireProp(ownedItem(call.player, request.id).prop_id);
    require(row.price > 0, ErrorCode::wrongItem);
    if (row.isEquipment() || row.isBook()) {
        // Equipment and books are removed as the one item the id names, so the count can only be
        // 1. Other goods are taken by kind and count.
        require(request.num == 1, ErrorCode::notEnoughItems);
        discard(call.player, request.id);
    } else {
        useUp(call.player, row.id, request.num);
    }
    const Amount gold = row.price * request.num;
    call.player.gold += gold;
    return {gold};
}

}  // namespace

void addItemRoutes(Routes& routes) {
    routes.add(compose);
    routes.add(quickCompose);
    routes.add(composeFragments);
    routes.add(openChests);
    routes.add(openGiftBags);
    routes.add(useGoldCards);
    routes.add(useEnergyPotions);
    routes.add(sell);
}

}  // namespace velmora::server
