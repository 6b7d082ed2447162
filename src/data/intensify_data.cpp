/*
 * Sends the forge's requests to strengthen, transfer and refine equipment, and applies the replies
 * to the warehouse, the player's gold and cash, and the hero attributes. New values are written to
 * the pieces first and SquadData::updateAttrByEquipId runs afterwards, so the attributes are
 * worked out from current data. Refining takes two steps: a result waits in refine.tmp until a
 * save request brings back the full record. Each handler ends by telling its listeners or the
 * player, once the data has changed.
 */
#include "data/intensify_data.h"

#include "core/game_tables.h"
#include "core/logger.h"
#include "core/routes/popups.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/fight_value_watch.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

/// Over the middle of the forge's page, which stands to the right of its list.
void noteOnPage(const std::string& text) { CommonNote(text, NoteType::rise, {.offsetX = 90}); }

void applyRefine(Id id, const RefineRequest::Reply& reply) {
    use<PlayerData>().updateGold(-reply.gold);
    use<PlayerData>().updateCash(-reply.cash);
    use<WareHouseData>().updateUse(reply.useitem);
    if (const PropInfoPtr piece = use<WareHouseData>().getUserPropById(id)) {
        // Only the pending result changes here; the rest of the refine record stays until
        // applySavedRefine replaces it.
        piece->dynamicData->refine.tmp = reply.attr;
    } else {
        lwarn("IntensifyData.requestSuccinctCallback cant get equip data by ", id);
    }
    SquadData::updateAttrByEquipId(id);
}

void applySavedRefine(Id id, bool kept, const RefineRecord& refine) {
    if (const PropInfoPtr piece = use<WareHouseData>().getUserPropById(id)) piece->dynamicData->refine = refine;
    // The record is replaced in either case, but attributes and fight value are renewed only when
    // the new result was kept.
    if (!kept) return;
    const FightValueWatch fightValue;
    SquadData::updateAttrByEquipId(id);
    if (SquadData::isOnlyEquiped(id)) use<PopupRoutes>().ShowFightValEffect(fightValue.change());
}

}  // namespace

bool IntensifyData::requestIntensify(Id id) {
    return sendAndApply(PackQuestRequest(StrengthenRequest{id}, TASK_TYPE_INTENSIFY_EQUIP),
                        [this](const auto& reply) { requestIntensifyCallback(reply); });
}

void IntensifyData::requestIntensifyCallback(const StrengthenRequest::Reply& reply) {
    // Created before the attributes are renewed, so change() has the old fight value to compare
    // with.
    const FightValueWatch fightValue;
    auto& warehouse = use<WareHouseData>();
    warehouse.updateUserPropStrenthen(reply.id, reply.strengthen);
    // A consume_id of 0 means that no item was used up.
    if (reply.consume_id != 0) warehouse.updateUserPropCountById(reply.consume_id, -reply.consume_num);
    use<PlayerData>().updateGold(-reply.gold);
    SquadData::updateAttrByEquipId(reply.id);
    UpdateTask(TASK_TYPE_INTENSIFY_EQUIP);
    if (SquadData::isOnlyEquiped(reply.id)) use<PopupRoutes>().ShowFightValEffect(fightValue.change());
    // An st_rate of 0 picks the success text and any other value the failure text.
    noteOnPage(Util::getLan(reply.st_rate == 0 ? "Desc_ItemUpgradeSuccess" : "ENHANCE_FAILD"));
    userData().st_rate = reply.st_rate;
    send(intensify_complete, reply);
}

bool IntensifyData::requestTransfor(Id id1, Id id2) {
    return sendAndApply(TransferRequest{id1, id2},
                        [=, this](const auto& reply) { requestTransforCallback(id1, id2, reply); });
}

void IntensifyData::requestTransforCallback(Id id1, Id id2, const TransferRequest::Reply& reply) {
    auto& warehouse = use<WareHouseData>();
    for (const auto& [id, level] : reply.info) warehouse.updateUserPropStrenthen(id, level);
    for (const PropRecord& piece : reply.equip) warehouse.updateUserProp(piece);
    warehouse.updateUserProps_v1(reply.items);
    if (const std::string tip = WareHouseData::getTip(reply.items); !tip.empty()) noteOnPage(tip);
    // Both pieces are renewed, and only after levels and records are written, since a transfer can
    // change either one.
    SquadData::updateAttrByEquipId(id1);
    SquadData::updateAttrByEquipId(id2);
    use<PlayerData>().updateCash(-reply.cash);
    send(MSG_TRANSFOR_OK);
    noteOnPage(Util::getLan("ENHANCE_TRACNEFER_SUCCESE"));
}

bool IntensifyData::requestSuccinct(int type, Id id) {
    return sendRequestToServerPost(RefineRequest{type, id}, [=, this](const auto& reply) {
        if (reply.ok()) applyRefine(id, reply.data);
        // Sent after a refusal too, so listeners must look at the flag before using the data.
        send(succinct_complete, {reply.data, id, type, reply.ok()});
    });
}

bool IntensifyData::requestSaveSuccinct(Id id, int opt) {
    return sendRequestToServerPost(SaveRefineRequest{id, opt}, [=, this](const auto& reply) {
        // An opt of 1 keeps the new result; any other value counts as not kept.
        if (reply.ok()) applySavedRefine(id, opt == 1, reply.data.refine);
        send(save_succinct_complete, {reply.data, id, opt, reply.ok()});
    });
}

// An item without a row gives a default record instead of an error.
HeroAttrRecord IntensifyData::getSuccinctMaxValues(Id propId, int level) {
    const PropConfig* row = gameData().findProp(propId);
    return row ? refineMaxima(*row, level) : HeroAttrRecord{};
}

}  // namespace velmora
