// The equipment of the squad positions, what it adds to their heroes, and its requests.

#include <ranges>
#include <tuple>

#include "core/logger.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/equip_data.h"
#include "data/fight_value_watch.h"
#include "data/hero_data.h"
#include "data/replies.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

PropInfoPtr owned(Id id) { return use<WareHouseData>().getUserPropById(id); }

// The pointer belongs to the inventory's record and is not to be kept. Rules that need a piece's
// record take this function as their lookup, and get null for a piece the player does not own.
const PropRecord* ownedRecord(Id id) {
    const PropInfoPtr piece = owned(id);
    return piece ? piece->dynamicData.get() : nullptr;
}

// Wearing is recorded twice: in the position's equip list and in the piece's obj, where 0 means
// free. Whoever changes one must change the other.
void markWorn(Id id, int pos) {
    if (const PropInfoPtr piece = owned(id)) piece->dynamicData->obj = pos;
}

// Touches the list only and says whether the piece was in it; the piece's obj is left to the
// caller.
bool unlist(SquadRecord& position, Id id) {
    return position.equip && eraseFirst(*position.equip, [id](const SquadEquipRef& entry) { return entry.id == id; });
}

// Goes by the positions' lists, where canEquiped goes by obj.
bool isListed(Id id) {
    return std::ranges::any_of(SquadData::getUserSquads(), [id](const SquadPtr& position) {
        return position->equip && findBy(*position->equip, &SquadEquipRef::id, id);
    });
}

// The keys are negated to sort downwards. Aptitude 5 with strengthen 2 comes before aptitude 4
// with strengthen 9, as strengthen only decides between equal aptitudes.
PropList freePiecesBestFirst() {
    PropList pieces = filtered(use<WareHouseData>().getEquipProps(), [](const auto& p) { return !isListed(p->id); });
    sortByKey(pieces, [](const PropInfoPtr& piece) {
        return std::tuple(-piece->staticData->aptitude, -piece->dynamicData->strengthen);
    });
    return pieces;
}

/// Floats what a piece brings, or takes away, against the piece that it replaces.
void msgTip(Id id, const PropInfoPtr& oldItem, bool isTakeoff, const SuitRow* suit) {
    const PropInfoPtr piece = owned(id);
    if (!piece) return;
    HeroAttrRecord changes = EquipData::getAttris(*piece);
    if (oldItem) {
        // Against the piece replaced, only what both bring is weighed; what one alone brings is not floated.
        const HeroAttrRecord replaced = EquipData::getAttris(*oldItem);
        for (const Attr attr : kAllAttrs) {
            // 50 against 30 floats 20, while 50 against 0 floats nothing.
            changes[attr] = changes[attr] != 0 && replaced[attr] != 0 ? changes[attr] - replaced[attr] : 0;
        }
    }
    if (suit) changes += suit->bonus;
    showAttrChanges(changes, isTakeoff);
}

}  // namespace

// The list does not name slots, so each entry's piece is looked up for its slot; entries whose
// piece is not owned are passed over.
PropInfoPtr SquadData::getSquadEquip(int pos, int slot) {
    const SquadPtr position = getSquadDataById(pos);
    if (!position || !position->equip) return nullptr;
    for (const SquadEquipRef& entry : *position->equip) {
        if (PropInfoPtr piece = owned(entry.id); piece && piece->staticData->position == slot) return piece;
    }
    return nullptr;
}

// An obj above 0 is not enough: the position it names must exist among the player's squads.
SquadPtr SquadData::isEquipedByProp(const PropInfoPtr& item) {
    return item && item->dynamicData->obj > 0 ? getSquadDataById(item->dynamicData->obj) : nullptr;
}

bool SquadData::isEquiped(Id id) { return isEquipedByProp(owned(id)) != nullptr; }

bool SquadData::isOnlyEquiped(Id id) {
    const PropRecord* piece = ownedRecord(id);
    return piece && piece->obj > 0;
}

std::optional<SquadHeroRef> SquadData::getHeroByEquipId(Id id) { return getHero(isEquipedByProp(owned(id)), TYPE_PVE); }

bool SquadData::canEquiped(int slot) { return canEquiped(slot, use<WareHouseData>().getEquipProps()); }

bool SquadData::canEquiped(int slot, const PropList& userEquips) {
    return std::ranges::any_of(userEquips, [slot](const PropInfoPtr& piece) {
        return piece->staticData->position == slot && piece->dynamicData->obj == 0;
    });
}

// Leaves a piece that already fills the same slot where it is, so the caller has to take that one
// off first. Only the hero of the new position is recomputed.
void SquadData::addSquadEquip(const EquipPlace& place) {
    const SquadPtr position = getSquadDataById(place.position);
    if (!position) return;
    if (!position->equip) position->equip.emplace();
    // Must come before the push: the search goes by id and would otherwise find the new entry. It
    // keeps each piece in one list at a time.
    removeSquadEquipByPropId(place.id);
    position->equip->push_back({.id = place.id});
    markWorn(place.id, place.position);
    updateHeroAttr(place.position);
    send(add_squad_equip, place);
}

// The piece is marked free even if the position did not list it, so the place must name the real
// wearer.
void SquadData::removeSquadEquip(const EquipPlace& place, bool sendMsg) {
    const SquadPtr position = getSquadDataById(place.position);
    if (!position || !position->equip) return;
    unlist(*position, place.id);
    markWorn(place.id, 0);
    updateHeroAttr(place.position);
    if (sendMsg) send(remove_squad_equip, place);
}

void SquadData::removeSquadEquipByPropId(Id id) {
    for (const SquadPtr& position : getUserSquads() | std::views::reverse) {
        // Stops at the first hit, as a piece is worn in one place. A piece that no position lists
        // keeps its obj unchanged.
        if (unlist(*position, id)) return markWorn(id, 0);
    }
}

void SquadData::updateHeroAttr(int pos) {
    const auto pair = getHeroByGridId(pos, TYPE_PVE);
    // Without a campaign hero there is nothing to recompute, and no event is sent either.
    if (!pair) return;
    use<HeroData>().updateHeroAttrById(pair->hero.id);
    send(squad_attr_changed, {pos});
}

// Covers the heroes of both squads, as they share the position's equipment; updateHeroAttr(pos)
// reaches the campaign hero alone.
void SquadData::updateAttrByEquipId(Id id) {
    const SquadPtr position = isEquipedByProp(owned(id));
    if (!position) return;
    auto& heroes = use<HeroData>();
    for (const SquadHeroRef& entry : std::vector(position->hero)) {  // A listener may seed the arena squad.
        if (const HeroPtr hero = heroes.getHeroById(entry.id)) {
            heroes.updateHeroAttr(hero);
        } else {
            lwarn("SquadData.updateAttrByEquipId cant get hero by ", entry.id);
        }
    }
}

HeroAttrRecord SquadData::getSquadAttrs(Id heroId, int type, const SquadList& squads) {
    const auto pair = getHeroById(heroId, type, squads);
    return pair ? positionBonus(gameData(), *pair->squadData, ownedRecord) : HeroAttrRecord{};
}

HeroAttrRecord SquadData::getAttri(int pos, int type, const SquadList& squads) {
    const auto pair = getHeroByGridId(pos, type, squads);
    // The pair only proves that someone stands there; the attributes come from the player's own
    // heroes, and are all 0 for one not found among them.
    return pair ? use<HeroData>().getHeroAttri(pair->hero.id).value_or(HeroAttrRecord{}) : HeroAttrRecord{};
}

std::vector<AttriEntry> SquadData::getAttriDesc(const HeroAttrRecord& attrs) {
    std::vector<AttriEntry> rows;
    for (const Attr attr : kAllAttrs) {
        // Relies on the order of the enum: an attribute inserted before DR would be shown even at
        // 0.
        const bool alwaysShown = attr <= Attr::DR;
        if (attr != Attr::HA && (alwaysShown || attrs[attr] != 0)) rows.push_back(describeAttr(attr, attrs[attr]));
    }
    return rows;
}

const SuitRow* SquadData::hasOpenedIntensifySuite(const SquadPtr& position) {
    return position ? activeSuit(*position, ownedRecord) : nullptr;
}

double SquadData::getFightingCapacity(int type) {
    double sum = 0;
    // Empty positions add 0, so all of them can be summed without asking which are open.
    for (const SquadGrid& grid : GRID_CFG) sum += getGridFightingVal(grid.id, type);
    return sum;
}

double SquadData::getGridFightingVal(int pos, int type) { return getAttri(pos, type).fight_val; }

// Picks the pieces here and lets the server confirm them. With slots 2 and 4 empty and free pieces
// for slot 4 only, one id is sent; with none for either, a note appears and no request goes out.
bool SquadData::requestQuickEqip(int pos) {
    const auto emptySlots =
        filtered(GoodsTypeConstants::EQUIP_TYPES, [pos](int slot) { return !getSquadEquip(pos, slot); });
    if (emptySlots.empty()) {
        CommonNote(Util::getLan("SQUAD_EQUIP_ALL_EQUIPED"));
        return false;
    }
    QuickEquipRequest request{.position = pos};
    const PropList pieces = freePiecesBestFirst();
    for (const int slot : emptySlots) {
        const PropList fitting = WareHouseData::getUserPropsByPosition(slot, pieces);
        // The front is the best one only because the pieces were sorted before being narrowed down
        // to the slot.
        if (!fitting.empty()) request.ids.push_back(fitting.front()->id);
    }
    if (request.ids.empty() || !getSquadDataById(pos)) {
        if (!pieces.empty()) lwarn("SquadData.requestQuickEqip cant get user equip prop");
        CommonNote(Util::getLan("SQUAD_EQUIP_NO_EQUIP"));
        return false;
    }
    return sendAndApply(request, [this](const auto& reply) { requestQuickEqipCallback(reply); });
}

void SquadData::requestQuickEqipCallback(const QuickEquipRequest::Reply& reply) {
    const FightValueWatch fightValue;
    // Each piece recomputes the hero and sends its own event; the watch around the loop gives one
    // total for the closing event.
    for (const Id id : reply.ids) addSquadEquip({id, reply.position});
    send(quick_equip_success, {fightValue.change()});
}

bool SquadData::requestEquip(Id id, int pos, int slot) {
    return sendAndApply(EquipRequest{id, pos},
                        [=, this](const auto& reply) { requestEquipCallback(reply, slot, pos); });
}

void SquadData::requestEquipCallback(const EquipRequest::Reply& reply, int slot, int pos) {
    const FightValueWatch fightValue;
    // Read before anything moves, because afterwards the slot would yield the new piece.
    const PropInfoPtr oldPiece = getSquadEquip(reply.position, slot);
    // Both set means an exchange. If piece 7 moves from position 3 to 1, where piece 9 was,
    // swap_id is 9 and swap_position is 3: 7 leaves 3, 9 goes from 1 to 3, and the last
    // addSquadEquip puts 7 on 1.
    if (reply.swap_position != 0 && reply.swap_id != 0) {
        removeSquadEquipByPropId(reply.id);
        addSquadEquip({reply.swap_id, reply.swap_position});
    } else if (reply.swap_position != 0) {
        // The piece came from another position and nothing goes back there. That position's hero
        // is recomputed, but no removal event is sent.
        removeSquadEquip({reply.id, reply.swap_position}, false);
    } else if (reply.swap_id != 0) {
        // The piece came from the inventory, and the one it replaces becomes free.
        removeSquadEquip({reply.swap_id, reply.position}, false);
    }
    addSquadEquip({reply.id, reply.position});

    const double change = fightValue.change();
    // The suit is looked up after the change, so it is the one that holds with the new piece on.
    if (change < 0) msgTip(reply.id, oldPiece, false, hasOpenedIntensifySuite(getSquadDataById(pos)));
    send(equip_success, {change});
}

bool SquadData::requestEquipTakeoff(Id id, int pos) {
    return sendAndApply(UnequipRequest{id}, [=, this](const auto& reply) { requestEquipTakeoffCallback(reply, pos); });
}

void SquadData::requestEquipTakeoffCallback(const UnequipRequest::Reply& reply, int pos) {
    // Must be read before the piece comes off, since the suit may no longer hold afterwards and
    // its bonus belongs to the loss shown.
    const SuitRow* lostSuit = hasOpenedIntensifySuite(getSquadDataById(pos));
    removeSquadEquip({reply.id, reply.position});
    msgTip(reply.id, nullptr, true, lostSuit);
    send(takeoff_equip_success);
}

}  // namespace velmora
