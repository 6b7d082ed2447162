/*
 * Works out how often goods may still be bought and books the replies of purchases and shop
 * refreshes. Both kinds of purchase end in buyGoodsCallback, which credits the items, takes the
 * payment and stores the new count before anyone is told. The limits come from the game tables and
 * the counts from the player's record, so nothing is cached here.
 */
#include "data/mall_data.h"

#include "core/logger.h"
#include "core/routes/items.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/replies.h"
#include "data/ware_house_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Null for goods that have no count booked, which getBuyTimes reads as 0.
BuyTimesRecord* countOf(Id goodsId) { return findBy(userData().limit.shopnew, &BuyTimesRecord::idx, goodsId); }

// Goes through the player's setters, so each balance that really changes sends its event.
void pay(const Payment& paid) {
    auto& player = use<PlayerData>();
    player.updateGold(-paid.gold);
    player.updateCash(-paid.cash);
    player.updateGarnet(-paid.garnet);
    player.updateSurvival(-paid.survival);
}

}  // namespace

bool MallData::unLimited(Id goodsId) {
    const MallGoodsConfig* goods = getCfgDataById(goodsId);
    return goods && goods->daybuy_num == 0 && goods->total_num == 0;
}

int MallData::getBuyTimes(Id goodsId) const {
    const BuyTimesRecord* record = countOf(goodsId);
    return record ? record->buytimes : 0;
}

int MallData::getRestCount(Id goodsId) const {
    const MallGoodsConfig* goods = getCfgDataById(goodsId);
    if (!goods) {
        lwarn("MallData.getRestCount cant get mall static data by ", goodsId);
        return 0;
    }
    // A daily limit takes precedence, and the total counts only when there is none. With a daily
    // limit of 5, 2 purchases leave 3 and 7 leave 0, not -2. With both at 0 the goods are
    // unlimited.
    const int limit = goods->daybuy_num != 0 ? goods->daybuy_num : goods->total_num;
    return limit == 0 ? kNoLimit : std::max(0, limit - getBuyTimes(goodsId));
}

// The record replaces the held one whole, so its count is a new total and not an increase. An
// absent record or one with idx 0 changes nothing and sends no event.
void MallData::updateBuytimes(const std::optional<BuyTimesRecord>& record) {
    if (!record || record->idx == 0) return;
    if (BuyTimesRecord* held = countOf(record->idx)) {
        *held = *record;
    } else {
        userData().limit.shopnew.push_back(*record);
    }
    send(buytimes_changed, *record);
}

// Goods without a limit pass the count check, because kNoLimit is not 0. The price is compared
// with diamonds only.
bool MallData::redNoticeBy(const MallGoodsConfig& goods) const {
    const auto& player = use<PlayerData>();
    return player.getVIPLevel() >= goods.viplevel_limit && player.getLevel() >= goods.level_limit &&
           getRestCount(goods.id) != 0 && player.cashIsEnough(goods.price);
}

bool MallData::tabNotice(int tab) const {
    return std::ranges::any_of(getCfgDatasByType(tab), [this](const auto* goods) { return redNoticeBy(*goods); });
}

bool MallData::mallBuyGoods(Id goodsId, Amount amount, int shop, PurchaseParam param) {
    return sendAndApply(MallBuyRequest{shop, goodsId, amount},
                        [this, param = std::move(param)](const auto& reply) { buyGoodsCallback(reply, param); });
}

bool MallData::buyGoods(Id place, Amount amount, int shop, PurchaseParam param) {
    return sendAndApply(ShopBuyRequest{shop, place, amount},
                        [this, param = std::move(param)](const auto& reply) { buyGoodsCallback(reply, param); });
}

// Any shop other than the arena has its count stored as the plunder shop's. The callback comes
// last, so it finds the diamonds and the count already updated.
bool MallData::refreshExchangeShop(int shop, Callback<const ShopRefreshRequest::Reply&> refreshed) {
    return sendAndApply(ShopRefreshRequest{shop}, [shop, refreshed = std::move(refreshed)](const auto& reply) {
        use<PlayerData>().updateCash(-reply.use);
        LimitRecord& limit = userData().limit;
        (shop == ShopTypeConstants::ARENA ? limit.refresh_arena : limit.refresh_survival) = reply.count;
        refreshed(reply);
    });
}

void MallData::buyGoodsCallback(const PurchaseReply& reply, const PurchaseParam& param) {
    use<WareHouseData>().updateUserProps_v1(reply.prop);
    pay(reply.use);
    updateBuytimes(reply.buytimes_info);
    // An empty tab index differs from both constants, so a purchase made without a tab gets the
    // short note. The VIP and gift tabs show the received items instead, and nothing if there are
    // none.
    if (param.tabIndex != TAB_VIP && param.tabIndex != TAB_GIFT) {
        CommonNote(Util::getLan("EL_BUY_SUC"));
    } else if (!reply.prop.empty()) {
        use<ItemRoutes>().PropRewardNewLayerEntry(reply.prop);
    }
    // The buyer's own callback runs before the event that tells the other listeners.
    param.callback();
    send(buy_completed, {param.tabIndex});
}

}  // namespace velmora
