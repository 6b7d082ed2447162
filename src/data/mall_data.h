#pragma once

#include <optional>

#include "core/game_tables.h"
#include "core/observer.h"
#include "data/callback.h"
#include "rules/api/exchange_shop.h"
#include "rules/api/mall.h"

namespace velmora {

struct PurchaseParam {
    std::optional<int> tabIndex;
    /// Runs after a purchase that succeeded.
    Callback<> callback;
};

/// The diamond mall, and purchases in the arena and plunder shops. The purchase counts are read from the player's
/// `limit` record each time, so they follow a login and the day's reset by themselves.
class MallData : public Observer {
public:
    static constexpr int TAB_SHOP = 1;
    static constexpr int TAB_VIP = 2;
    static constexpr int TAB_GIFT = 3;
    /// What `getRestCount` answers for goods without a limit.
    static constexpr int kNoLimit = 999;

    struct Purchase {
        std::optional<int> tabIndex;
    };
    static constexpr Event<BuyTimesRecord> buytimes_changed{"buytimes_changed"};
    static constexpr Event<Purchase> buy_completed{"buy_completed"};

    static const MallGoodsConfig* getCfgDataById(Id goodsId) { return gameData().findMallGoods(goodsId); }
    static const Rows<MallGoodsConfig>& getCfgDatasByType(int tab) { return gameData().mallTab(tab); }
    static bool isTotalCountLimit(const MallGoodsConfig& goods) { return goods.total_num > 0; }
    static bool unLimited(Id goodsId);

    int getBuyTimes(Id goodsId) const;
    int getRestCount(Id goodsId) const;
    void updateBuytimes(const std::optional<BuyTimesRecord>& record);

    /// Whether the player may buy it and can pay for it.
    bool redNoticeBy(const MallGoodsConfig& goods) const;
    bool vipTabNotice() const { return tabNotice(TAB_VIP); }
    bool giftTabNotice() const { return tabNotice(TAB_GIFT); }
    bool hasRedNotice() const { return giftTabNotice() || vipTabNotice(); }

    // Neither checks limits or money. Each says whether its request went out.
    bool mallBuyGoods(Id goodsId, Amount amount, int shop, PurchaseParam param = {});
    bool buyGoods(Id place, Amount amount, int shop, PurchaseParam param = {});
    /// Draws the arena or plunder shop's goods anew, for diamonds; `refreshed` gets the new goods.
    bool refreshExchangeShop(int shop, Callback<const ShopRefreshRequest::Reply&> refreshed = {});

private:
    bool tabNotice(int tab) const;
    void buyGoodsCallback(const PurchaseReply& reply, const PurchaseParam& param);
};

}  // namespace velmora
