// The requests with which the player uses items.

#include "core/game_tables.h"
#include "core/routes/items.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/replies.h"
#include "data/ware_house_data.h"
#include "rules/api/equip.h"
#include "rules/api/prop.h"

namespace velmora {
namespace {

// An amount of 500 shows the text found for `nameKey` followed by " +500".
void noteGain(std::string_view nameKey, Amount amount) {
    CommonNote(Util::getLan(nameKey) + " +" + std::to_string(amount));
}

}  // namespace

bool WareHouseData::requestFragCompose(Id propId) {
    return sendAndApply(ComposeFragmentRequest{propId}, [this](const auto& reply) {
        use<PlayerData>().updateUse(reply.use);
        updateUse(reply.use_goods);
        updateUserProps_v1(reply.get_goods);
        for (const RewardItem& made : reply.get_goods) {
            // A product that the tables do not know is still handed to `updateUserProps_v1` above,
            // but gets no message.
            if (!gameData().findProp(made.prop_id)) continue;
            CommonNote(Util::getLan("Desc_ComposeSuccess", propName(made.prop_id)));
        }
    });
}

bool WareHouseData::requestOpenChests(Id propId, Amount count, ChestEffect effect) {
    // `propId` and `effect` are copied, so the handler does not depend on the parameters outliving
    // this call.
    return sendAndApply(OpenChestRequest{propId, count}, [=, this](const auto& reply) {
        updateUse(reply.use);
        updateUserProps_v1(reply.get_goods);
        // With nothing gained, the used chests are still recorded but no reward screen opens. The
        // same holds for an effect other than the two below.
        if (reply.get_goods.empty()) return;
        if (effect == ChestEffect::list) use<ItemRoutes>().PropRewardLayerEntry(reply.get_goods);
        if (effect == ChestEffect::chest_prop) use<ItemRoutes>().ChestPropRewardLayerEnter(propId, reply.get_goods);
    });
}

bool WareHouseData::requestUseGoldCard(Id id, Amount count) {
    return sendAndApply(UseGoldCardRequest{id, count}, [this](const auto& reply) {
        updateUserProps_v1(reply.prop);
        updateUse(reply.use_goods);
        // `front()` needs an element, hence the check; just the first entry is announced.
        if (!reply.prop.empty()) noteGain("Gold", reply.prop.front().num);
    });
}

bool WareHouseData::requestUseEngeryCard(Id id, Amount count) {
    return sendAndApply(UseEnergyPotionRequest{id, count}, [this](const auto& reply) {
        use<PlayerData>().updateGet(reply);
        updateUse(reply.use_goods);
        // The change may be absent from the reply, so it is tested before it is dereferenced.
        if (reply.energy.change_energy) noteGain("Energy", *reply.energy.change_energy);
    });
}

bool WareHouseData::requestOpenGiftBag(Id propId, Amount count) {
    return sendAndApply(OpenGiftBagRequest{propId, count}, [this](const auto& reply) {
        updateUse(reply.prop_use);
        updateUserProps_v1(reply.prop_get);
        if (!reply.prop_get.empty()) use<ItemRoutes>().PropRewardLayerEntry(reply.prop_get);
    });
}

bool WareHouseData::requestDecomposeEquip(Id id, const std::vector<int>& qualities) {
    DecomposeRequest request;
    // Zero and an empty list mean "not given" and leave their field unset: (7, {}) sends only
    // `idx`, (0, {2, 3}) only `quality`.
    if (id != 0) request.idx = id;
    if (!qualities.empty()) request.quality = qualities;
    return sendAndApply(request, [this](const auto& reply) {
        const bool several = reply.ids.size() > 1;
        updateUserProps_v1(reply.props, false);
        // A single removal passes true. Three ids pass false three times, and one
        // `multi_decompose` is sent after the last of them.
        for (const Id gone : reply.ids) removeUserProp(gone, !several);
        if (several) send(multi_decompose);
        if (const std::string tip = getTip(reply.props); !tip.empty()) CommonNote(tip);
    });
}

bool WareHouseData::requestSale(Id id, Amount count) {
    return sendAndApply(SellPropRequest{.id = id, .num = count}, [=, this](const SellPropRequest::Reply& reply) {
        use<PlayerData>().updateGold(reply.gold);
        // Gold comes from the reply, but the item count is lowered by what was asked for: selling
        // 3 applies -3.
        updateUserPropCountById(id, -count);
        CommonNote(Util::getLan("Desc_SellSuccess"));
    });
}

bool WareHouseData::requestGiftCode(const std::string& code, Callback<const GiftCodeRequest::Reply&> callback) {
    return sendAndApply(GiftCodeRequest{code}, [this, callback](const GiftCodeRequest::Reply& reply) {
        // Items are applied before the callback runs, so it finds them already handed over; it is
        // called for other statuses too.
        if (reply.status == GiftCodeRequest::Reply::kOk) updateUserProps_v1(reply.items);
        callback(reply);
    });
}

}  // namespace velmora
