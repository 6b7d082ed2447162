/*
 * Strengthens, refines and takes apart a player's equipment. Strengthening raises a piece by one
 * level at a chance that grows with failures, and transfer swaps the levels of two pieces.
 * Refining takes two calls: refine stores the rolled changes in refine.tmp, and saveRefine adds
 * them to refine.attr or drops them. The strengthening level also enters into the refine maxima,
 * so the two systems are not independent. Decomposing turns pieces back into gold and stones.
 */
#include <algorithm>
#include <cmath>

#include "rules/api/equip.h"
#include "rules/equipment.h"
#include "server/game/inventory.h"
#include "server/game/quests.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// In percent of the chance, for each failure in a row.
constexpr int kFailureBonus = 15;
constexpr int kAnnouncedLevelStep = 10;
constexpr int kLowestRefinedQuality = 3;

/// One way to refine. Each roll moves an attribute by a share of its maximum, from `worst` to `best`.
struct RefineOffer {
    int type;
    int rolls;
    // Both prices are for one roll; refine multiplies them by rolls.
    Amount gold;
    Amount diamonds;
    double worst;
    double best;
};

// Rolls add up: ten for gold move an attribute by -0.40 to 0.80 of its maximum, 0.20 on average,
// and ten for diamonds by -0.20 to 1.20, 0.50 on average, before rounding and limits.
constexpr std::array kRefineOffers = {
    RefineOffer{RefineRequest::kOnceForGold, 1, kRefineGold, 0, -0.04, 0.08},
    RefineOffer{RefineRequest::kTenForGold, 10, kRefineGold, 0, -0.04, 0.08},
    RefineOffer{RefineRequest::kOnceForDiamonds, 1, 0, kRefineDiamonds, -0.02, 0.12},
    RefineOffer{RefineRequest::kTenForDiamonds, 10, 0, kRefineDiamonds, -0.02, 0.12},
};

PropRecord& ownedPiece(const Call& call, Id ownedId) {
    return ownedItemOfType(call, ownedId, GoodsTypeConstants::PROP_TYPE_3);
}

StrengthenRequest::Reply strengthen(Call& call, const StrengthenRequest& request) {
    Player& player = call.player;
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_EQUIPMENT_ENHANCE);
    PropRecord& piece = ownedPiece(call, request.id);
    const EquipLevelUpConfig& step = found(call.tables.findEquipLevelUp(piece.strengthen + 1), ErrorCode::atMaximum);
    call.requireLevel(piece.strengthen);

    // Looked up before spending, so that the id is at hand for the reply even if the stack is used
    // up. It may be null when the step needs no stones, hence the check in the reply.
    const PropPtr stones = findBy(player.prop, &PropRecord::prop_id, kStrengthenStoneId);
    spend(player, kStrengthenStoneId, step.stone);
    spend(player, CurrencyTypeConstants::GOLD, step.gold);
    if (call.random().chance(strengthenChance(step, player.st_rate) / 100)) {
        player.st_rate = 0;
        if (++piece.strengthen % kAnnouncedLevelStep == 0) {
            call.announce({.p = TCP_EVENT_ANC_STREGHENPROP, .prop_id = piece.prop_id, .level = piece.strengthen});
        }
    } else {
        // The bonus belongs to the player, not the piece: from 0, three failures in a row on
        // different pieces leave 45, and the next success sets it back to 0.
        player.st_rate += kFailureBonus;
    }
    countQuest(call, TASK_TYPE_INTENSIFY_EQUIP);
    return {.id = piece.id,
            .strengthen = piece.strengthen,
            .consume_id = step.stone > 0 ? stones->id : 0,
            .consume_num = step.stone,
            .gold = step.gold,
            .st_rate = player.st_rate};
}

TransferRequest::Reply transfer(Call& call, const TransferRequest& request) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_EQUIPMENT_ENHANCE);
    PropRecord& first = ownedPiece(call, request.id1);
    PropRecord& second = ownedPiece(call, request.id2);
    // Also refuses the same piece given twice, as its level equals itself.
    require(first.strengthen != second.strengthen, ErrorCode::sameStrengthenLevel);
    spend(call.player, CurrencyTypeConstants::DIAMOND, kTransferDiamonds);
    std::swap(first.strengthen, second.strengthen);
    return {.info = {{first.id, first.strengthen}, {second.id, second.strengthen}}, .cash = kTransferDiamonds};
}

/// The change that keeping the result would bring. A bonus that a transfer left above its maximum cannot rise.
double rollChange(Random& random, const RefineOffer& offer, double kept, double maximum) {
    double share = 0;
    for (int i = 0; i < offer.rolls; ++i) share += random.real(offer.worst, offer.best);
    // Gains round up, so a small one still counts; losses round to the nearest. With a maximum of
    // 40, a share of 0.03 is 1.2 and gives 2, while -0.03 gives -1. A kept 39 then rises by 1
    // only; a kept 45 stays at 45 on a gain but can still fall to 44.
    const double change = share > 0 ? std::ceil(share * maximum) : std::round(share * maximum);
    return std::clamp(kept + change, 0.0, std::max(kept, maximum)) - kept;
}

RefineRequest::Reply refine(Call& call, const RefineRequest& request) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_EQUIPMENT_SUCCINCT);
    const RefineOffer& offer = found(findBy(kRefineOffers, &RefineOffer::type, request.type), ErrorCode::badRequest);
    PropRecord& piece = ownedPiece(call, request.idx);
    const PropConfig& row = call.tables.requireProp(piece.prop_id);
    require(row.quality >= kLowestRefinedQuality, ErrorCode::wrongItem);
    const HeroAttrRecord kept = refineBonus(piece.refine.attr);
    const HeroAttrRecord maxima = refineMaxima(row, piece.strengthen);
    // One attribute with room is enough; full ones are rolled along with it and can lose.
    require(std::ranges::any_of(kAllAttrs, [&](Attr attr) { return kept[attr] < maxima[attr]; }), ErrorCode::atMaximum);

    RefineRequest::Reply reply{.gold = offer.gold * offer.rolls,
                               .cash = offer.diamonds * offer.rolls,
                               .useitem = {{kRefineStoneId, kRefineStones * offer.rolls}}};
    spend(call.player, CurrencyTypeConstants::GOLD, reply.gold);
    spend(call.player, CurrencyTypeConstants::DIAMOND, reply.cash);
    spend(call.player, kRefineStoneId, reply.useitem.front().num);
    for (const Attr attr : kAllAttrs) {
        if (maxima[attr] > 0)
            reply.attr.push_back({codeOf(attr), rollChange(call.random(), offer, kept[attr], maxima[attr])});
    }
    // Replaces an earlier result that was not saved; the bonuses in force do not change yet.
    piece.refine.tmp = reply.attr;
    return reply;
}

SaveRefineRequest::Reply saveRefine(Call& call, const SaveRefineRequest& request) {
    require(request.save == 0 || request.save == 1, ErrorCode::badRequest);
    RefineRecord& record = ownedPiece(call, request.idx).refine;
    require(!record.tmp.empty(), ErrorCode::nothingToKeep);
    if (request.save == 1) {
        HeroAttrRecord bonus = refineBonus(record.attr);
        // tmp holds changes, not totals, so it is added: a kept 10 and a change of -3 leave 7. A
        // bonus that comes to 0 is left out of the list.
        bonus += refineBonus(record.tmp);
        record.attr.clear();
        for (const Attr attr : kAllAttrs) {
            if (bonus[attr] > 0) record.attr.push_back({codeOf(attr), bonus[attr]});
        }
    }
    // Cleared for either answer, so that a result cannot be added twice.
    record.tmp.clear();
    return {record};
}

/// Its price, stones by its quality, and half of what strengthening it has cost.
void addSalvage(const GameData& tables, const PropRecord& piece, std::vector<PropCount>& salvage) {
    const PropConfig& row = tables.requireProp(piece.prop_id);
    Amount gold = 0;
    Amount stones = 0;
    for (const EquipLevelUpConfig& step : tables.equiplevelup) {
        // Relies on the table rising by level. A level counts once, whatever failed attempts it
        // took, and the halving comes after the sum: steps of 601 gold in all give back 300.
        if (step.level > piece.strengthen) break;
        gold += step.gold;
        stones += step.stone;
    }
    addCount(salvage, CurrencyTypeConstants::GOLD, row.price + gold / 2);
    addCount(salvage, kStrengthenStoneId, Amount{row.quality} * row.quality + stones / 2);
    // Quality 3 gives one lot of kRefineStones, quality 5 three.
    addCount(salvage, kRefineStoneId, kRefineStones * (row.quality - kLowestRefinedQuality + 1));
}

std::vector<Id> sparePieces(const Call& call, const std::vector<int>& qualities) {
    std::vector<Id> ids;
    for (const PropPtr& item : call.player.prop) {
        const PropConfig* row = call.tables.findProp(item->prop_id);
        if (row && row->isEquipment() && item->obj == 0 && contains(qualities, row->quality)) ids.push_back(item->id);
    }
    return ids;
}

DecomposeRequest::Reply decompose(Call& call, const DecomposeRequest& request) {
    require(request.idx.has_value() != request.quality.has_value(), ErrorCode::badRequest);
    const std::vector<Id> ids = request.idx ? std::vector{*request.idx} : sparePieces(call, *request.quality);
    require(!ids.empty(), ErrorCode::noSuchItem);
    std::vector<PropCount> salvage;
    // The ids are a list of their own, since discarding changes the inventory that sparePieces
    // walks. Each piece is valued before it goes, and one grant covers the lot.
    for (const Id id : ids) {
        addSalvage(call.tables, ownedPiece(call, id), salvage);
        discard(call.player, id);
    }
    return {ids, grant(call, salvage)};
}

}  // namespace

void addForgeRoutes(Routes& routes) {
    routes.add(strengthen);
    routes.add(transfer);
    routes.add(refine);
    routes.add(saveRefine);
    routes.add(decompose);
}

}  // namespace velmora::server
