/*
 * Places heroes in the campaign and arena squads and moves equipment between squad positions and
 * the bag. What wears a piece is kept in the piece itself: its `obj` is the position, or 0 when
 * nobody wears it, so putting on, swapping and taking off are all changes of that one number. The
 * two ways of putting on share a check of level and position, and a search for the piece already
 * in the slot.
 */
#include "server/game/squads.h"

#include "rules/api/squad.h"
#include "server/game/heroes.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

StationHeroRequest::Reply stationHero(Call& call, const StationHeroRequest& request) {
    require(request.type == kCampaignSquad || request.type == kArenaSquad, ErrorCode::badRequest);
    requireOpenPosition(call, request.pos);
    const HeroRecord& hero = ownedHero(call.player, request.hero_id);
    if (request.type == kArenaSquad) seedArenaSquad(call.player);
    station(call.player, hero.hero_id, request.pos, request.type);
    return {call.player.position};
}

/// The piece that a position wears in the slot that `piece` needs; null when that slot is empty.
PropRecord* rivalOn(const Call& call, int pos, const PropRecord& piece) {
    const int slot = call.tables.requireProp(piece.prop_id).position;
    for (const PropPtr& item : call.player.prop) {
        if (item->obj != pos) continue;
        // Other props may share the slot's number, so the row must be equipment too.
        const PropConfig& row = call.tables.requireProp(item->prop_id);
        if (row.isEquipment() && row.position == slot) return item.get();
    }
    return nullptr;
}

void requireEquipmentOpen(const Call& call, int pos) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_EQUIPMENT);
    requireOpenPosition(call, pos);
}

EquipRequest::Reply equip(Call& call, const EquipRequest& request) {
    requireEquipmentOpen(call, request.position);
    PropRecord& piece = ownedItemOfType(call, request.id, GoodsTypeConstants::PROP_TYPE_3);
    require(piece.obj != request.position, ErrorCode::itemWorn);
    // Looked up before `piece` moves, since afterwards the search could find `piece` itself.
    PropRecord* replaced = rivalOn(call, request.position, piece);
    const int from = std::exchange(piece.obj, request.position);
    // The replaced piece goes where the new one came from. If a piece worn at 2 is put on at 1,
    // the old one from 1 goes to 2; if it came from the bag, the old one gets 0 and is unworn.
    if (replaced) replaced->obj = from;
    return {.id = piece.id, .position = piece.obj, .swap_id = replaced ? replaced->id : 0, .swap_position = from};
}

QuickEquipRequest::Reply quickEquip(Call& call, const QuickEquipRequest& request) {
    requireEquipmentOpen(call, request.position);
    require(!request.ids.empty(), ErrorCode::badRequest);
    for (const Id id : request.ids) {
        PropRecord& piece = ownedItemOfType(call, id, GoodsTypeConstants::PROP_TYPE_3);
        // Unlike `equip`, this takes only unworn pieces and swaps nothing. As each piece is put on
        // before the next is checked, an id given twice fails here, and two pieces for one slot
        // fail on the next line.
        require(piece.obj == 0, ErrorCode::itemWorn);
        require(!rivalOn(call, request.position, piece), ErrorCode::slotFilled);
        piece.obj = request.position;
    }
    return {request.ids, request.position};
}

UnequipRequest::Reply unequip(Call& call, const UnequipRequest& request) {
    PropRecord& piece = ownedItemOfType(call, request.id, GoodsTypeConstants::PROP_TYPE_3);
    require(piece.obj != 0, ErrorCode::itemNotWorn);
    // The reply carries the position that the piece has just left.
    return {piece.id, std::exchange(piece.obj, 0)};
}

}  // namespace

void addSquadRoutes(Routes& routes) {
    routes.add(stationHero);
    routes.add(equip);
    routes.add(quickEquip);
    routes.add(unequip);
}

}  // namespace velmora::server
