/*
 * Counts chests and their keys straight from the warehouse, so no copy of the amounts can go
 * stale. Once initObservers has run, four kinds of warehouse event are passed on as one
 * prop_changed, after which a listener can read getChestList again. Purchases go through the mall
 * and end in buy_completed.
 */
#include "data/activities/chest_model.h"

#include <algorithm>

#include "data/mall_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

Amount held(Id propId) {
    const PropInfoPtr prop = use<WareHouseData>().getUserPropByCfgId(propId);
    return prop ? prop->amount() : 0;
}

}  // namespace

bool ChestModel::hasNotice() {
    // Each chest is paired with its own key: a gold chest beside only a silver key lights nothing.
    return std::ranges::any_of(kChests,
                               [](Id chest) { return held(chest) > 0 && held(WareHouseData::CHEST_OPEN(chest)) > 0; });
}

void ChestModel::initObservers() {
    auto& warehouse = use<WareHouseData>();
    const auto changed = [this] { onPropChanged(); };
    // Each event gets its own key from observeOnce, so the four subscriptions do not replace one
    // another and can share the callback.
    observeOnce(warehouse, WareHouseData::MSG_ADD_PROP, changed);
    observeOnce(warehouse, WareHouseData::MSG_UPDATE_PROP, changed);
    observeOnce(warehouse, WareHouseData::MSG_DEL_PROP, changed);
    observeOnce(warehouse, WareHouseData::BATCH_ADD_PROP, changed);
}

void ChestModel::removeObservers() {
    auto& warehouse = use<WareHouseData>();
    // This text has to equal what keyOf builds in the base from the model's type and the event;
    // with any other key the subscription would stay.
    const auto key = [](std::string_view event) { return "activity 12 " + std::string(event); };
    warehouse.removeObserver(key(WareHouseData::MSG_ADD_PROP.type), WareHouseData::MSG_ADD_PROP);
    warehouse.removeObserver(key(WareHouseData::MSG_UPDATE_PROP.type), WareHouseData::MSG_UPDATE_PROP);
    warehouse.removeObserver(key(WareHouseData::MSG_DEL_PROP.type), WareHouseData::MSG_DEL_PROP);
    warehouse.removeObserver(key(WareHouseData::BATCH_ADD_PROP.type), WareHouseData::BATCH_ADD_PROP);
}

std::optional<Id> ChestModel::PROPID_TO_ITEMID(Id propId) {
    switch (propId) {
        case SILVER_CHEST: return 1002;
        case GOLD_CHEST: return 1004;
        case 260008: return 1001;
        case 260009: return 1003;
        case 260010: return 1005;
        default: return std::nullopt;
    }
}

const std::vector<PropCount>& ChestModel::getPropList() {
    // Lives for the whole run, so the returned reference stays valid when there is no row.
    static const std::vector<PropCount> none;
    const GiftConfig* row = ActivityCenterData::getActivityCfg(ActivityType::TYPE_OPEN_CHEST, 1);
    return row ? row->prop : none;
}

std::array<ChestCount, 3> ChestModel::getChestList() {
    // Keeps the order of kChests, and a chest the player lacks still appears, with 0.
    std::array<ChestCount, 3> counts;
    std::ranges::transform(kChests, counts.begin(), [](Id chest) {
        return ChestCount{chest, held(chest), held(WareHouseData::CHEST_OPEN(chest))};
    });
    return counts;
}

bool ChestModel::buyItem(Id goodsId, int shop, Amount count) {
    // The result tells only of the request; the purchase itself is announced later by the
    // callback.
    return use<MallData>().mallBuyGoods(
        goodsId, count, shop, {.tabIndex = MallData::TAB_SHOP, .callback = {owner(), [this] { send(buy_completed); }}});
}

}  // namespace velmora
