#include "data/activities/strengthen_favorable_model.h"

#include "data/player_data.h"
#include "data/replies.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

/// The limit of pack `n`; 0 for none, or for no such pack.
Amount limitOf(int n) {
    return n >= 1 && n <= StrengthenPackBuy::kPacks ? StrengthenPackBuy::kLimits[static_cast<std::size_t>(n - 1)] : 0;
}

}  // namespace

void StrengthenFavorableModel::requestInit() {
    const ActivityPtr held = heldEntry();
    if (!held) return;
    _uData = held;
    _endTime = held->end.value_or(0);
}

const GiftConfig* StrengthenFavorableModel::getActivityCfg(int n) {
    const auto& rows = ActivityCenterData::getActivityCfgs(ActivityType::TYPE_STRENGTHEN_FAVORABLE);
    return n >= 1 && static_cast<std::size_t>(n) <= rows.size() ? rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

Amount StrengthenFavorableModel::boughtOf(int n) const {
    if (!_uData || n < 1) return 0;
    const auto counts = decode<StrengthenPackState>(_uData->data);
    return static_cast<std::size_t>(n) <= counts.size() ? counts[static_cast<std::size_t>(n - 1)] : 0;
}

bool StrengthenFavorableModel::getFetchStatus(int n) const {
    const Amount limit = limitOf(n);
    return limit == 0 || boughtOf(n) < limit;
}

Amount StrengthenFavorableModel::getCanFetchTimes(int n) const {
    const Amount limit = limitOf(n);
    return limit == 0 ? 0 : std::max<Amount>(0, limit - boughtOf(n));
}

bool StrengthenFavorableModel::checkCanBuy(int n) const {
    // Read off the kept counts: past the day's end the list is gone, and the packs are still on sale.
    return n >= 1 && n <= kPacks && getFetchStatus(n);
}

bool StrengthenFavorableModel::fetchGift(Purchase purchase) {
    return sendAndApply(StrengthenPackBuy{.idx = purchase.id},
                        [this, purchase](const TierClaimReply& reply) { onBought(purchase, reply.prop); });
}

void StrengthenFavorableModel::onBought(const Purchase& purchase, const RewardList& items) {
    if (_uData && limitOf(purchase.id) > 0) {
        auto counts = decode<StrengthenPackState>(_uData->data);
        counts.resize(std::max<std::size_t>(counts.size(), static_cast<std::size_t>(purchase.id)), 0);
        ++counts[static_cast<std::size_t>(purchase.id - 1)];
        _uData->data = encode(counts);
    }
    send(fetch_success, items);
    send(status_changed);
    // The reply carries no balance: the price is what the page showed, which is what the server takes.
    use<PlayerData>().updateCash(-purchase.price);
    use<WareHouseData>().updateUserProps_v1(items);
}

}  // namespace velmora
