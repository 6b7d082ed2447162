#include "rules/api/mall.h"
#include "rules/api/gifts.h"
#include "server/game/inventory.h"
#include "server/game/mall_counts.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// Bounds what one purchase may multiply, whatever the limits of the goods.
constexpr Amount kMostAtOnce = 999;

/// Goods of the diamond mall. The server checks for itself what the client checked before it asked.
MallBuyRequest::Reply buyMallGoods(Call& call, const MallBuyRequest& request) {
    Player& player = call.player;
    require(request.shop == ShopTypeConstants::MALL, ErrorCode::badRequest);
    const MallGoodsConfig& goods = found(call.tables.findMallGoods(request.idx), ErrorCode::notForSale);
    require(request.buy_num > 0 && request.buy_num <= kMostAtOnce, ErrorCode::badRequest);
    call.requireLevel(goods.level_limit);
    require(player.vip >= goods.viplevel_limit, ErrorCode::vipTooLow);
    require(request.buy_num <= mallGoodsLeft(player, goods), ErrorCode::soldOut);

    const Amount price = goods.price * request.buy_num;
    spend(player, CurrencyTypeConstants::DIAMOND, price);
    std::vector<PropCount> contents;
    for (const BoxReward& entry : goods.goods_id)
        addCount(contents, entry.goods_id, entry.goods_unit * request.buy_num);
    const RewardList gains = grant(call, contents);
    const BuyTimesRecord counts = countMallPurchase(player, goods, static_cast<int>(request.buy_num));
    return {.prop = gains, .use = {.cash = price}, .buytimes_info = counts};
}

/// The gift of a VIP level, once, from that level on.
VipGiftRequest::Reply buyVipGift(Call& call, const VipGiftRequest& request) {
    Player& player = call.player;
    const VipGiftConfig& gift = found(atPosition(call.tables.vipgift, request.level), ErrorCode::notForSale);
    require(request.level <= player.vip, ErrorCode::vipTooLow);
    require(!contains(player.vip_gift, request.level), ErrorCode::alreadyBought);
    spend(player, CurrencyTypeConstants::DIAMOND, gift.price);
    std::vector<PropCount> contents;
    for (const PropAmount& item : gift.prop) addCount(contents, item.prop_id, item.amount);
    player.vip_gift.push_back(request.level);
    return {.cash = gift.price, .prop = grant(call, contents)};
}

}  // namespace

void addMallRoutes(Routes& routes) {
    routes.add(buyMallGoods);
    routes.add(buyVipGift);
}

}  // namespace velmora::server
