/*
 * Sends the purchase of a diamond pack to the payment service of the running edition.
 * onBuyBtnClicked first holds back a month card that has too long to run, then picks one function
 * by edition. Tavro and Geld get an order named here and are polled by its id afterwards; Lorvik
 * gets a store order and reports back a purchase record; Nusk asks about the balance before it
 * buys. The results go to ShopMainData, apart from Nusk's final buy call, which passes no
 * callback.
 */
#include "modules/shop/pay_dispatch.h"

#include <fmt/core.h>

#include "core/server_time.h"
#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/shop_main_data.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "link/session.h"

namespace velmora {
namespace {

/// How many diamonds ten units of money buy; the helper classes want to know.
constexpr std::string_view kRate = "10";

// Made once for each purchase and then passed around: a second nameOrder call a moment later would
// give another id.
struct OrderNames {
    std::string orderId;
    std::string productName;
    std::string extraInfo;
};

/// The order that this game makes for the helper classes: the pack, the player and the second, written together.
OrderNames nameOrder(const CashPack& pack) {
    const Id uid = userData().uid;
    // Pack 3, player 1001 and time 500 give the id "31001500". The extra info keeps the parts
    // separable, as "1001,3,31001500".
    const std::string orderId = fmt::format("{}{}{}", pack.id, uid, use<ServerTime>().now());
    return {orderId, Util::getLan("PAY_PRODUCT_DIAMONDS", pack.cash), fmt::format("{},{},{}", uid, pack.id, orderId)};
}

std::string regionNumber() { return std::to_string(use<Session>().LoginRegion); }

// The session may have no region yet, in which case the name is left empty.
std::string regionName() {
    const ServerRegion* region = use<Session>().region();
    return region ? region->name : "";
}

std::int64_t price(const CashPack& pack) { return static_cast<std::int64_t>(pack.price); }

/// The helper calls back once its payment service has returned, whatever the player chose.
BridgeCallback pollOrder(const std::string& orderId) {
    // The id is copied into the callback, which runs after the caller has returned. The helper's
    // own result is not read; checkOrder is asked about the order instead.
    return {use<ShopMainData>(), [orderId](const std::string&) { use<ShopMainData>().checkOrder(orderId); }};
}

void shopBuyDiamondNusk(const CashPack& pack) {
    // Copied out of the pack before the request, because the answer comes later and the reference
    // may no longer hold.
    const SdkOrder order{
        .id = pack.id, .cash = pack.cash, .extra_cash = pack.extra_cash, .price = price(pack), .state = pack.state};
    use<ShopMainData>().requestBalance({use<ShopMainData>(), [order](bool goOn) {
                                            // A refusal ends here with a note, so the platform's
                                            // payment is never opened for it.
                                            if (!goOn) return CommonNote(Util::getLan("Error_2006"), NoteType::rise);
                                            use<DevicePlatform>().buy(order);
                                        }});
}

// Applies to the month card alone. The comparison is strict: a card with exactly
// kMonthCardRenewalDays left can be renewed, one with more cannot.
bool monthCardHeldBack(const CashPack& pack) {
    return pack.id == CashPack::kMonthCard && userData().vip_card_time > CashPack::kMonthCardRenewalDays;
}

}  // namespace

void onBuyBtnClicked(const CashPack& pack) {
    // Checked before the edition is looked at, so that the rule is the same for each payment
    // service.
    if (monthCardHeldBack(pack)) return CommonNote(Util::getLan("SML_STR_1"), NoteType::unique);
    switch (currentEdition()) {
        case Edition::none: return CommonNote(Util::getLan("Windows无法模拟充值，请上真机测试"), NoteType::unique);
        case Edition::tavroMen: return shopBuyDiamondTavro_SDK(pack);
        case Edition::geld: return shopBuyDiamondGeld_CB(pack);
        case Edition::nusk: return shopBuyDiamondNusk(pack);
        case Edition::lorvik: return shopBuyDiamondLorvik(pack);
        // An edition without a case here does nothing when the button is pressed.
        default: return;
    }
}

void shopBuyDiamondTavro_SDK(const CashPack& pack) {
    const OrderNames names = nameOrder(pack);
    const PlayerRecord& player = userData();
    // The same order id goes to the helper and into pollOrder; if they differed, the check would
    // ask about an order that was never placed. Designated initialisers must keep the order in
    // which TavroPay declares its fields.
    EditionBridge::callStaticMethod(EditionBridge::TavroPay{.price = price(pack),
                                                            .count = 1,
                                                            .packId = std::to_string(pack.id),
                                                            .productName = names.productName,
                                                            .rate = std::string(kRate),
                                                            .orderId = names.orderId,
                                                            .regionNumber = regionNumber(),
                                                            .regionName = regionName(),
                                                            .playerId = std::to_string(player.uid),
                                                            .level = player.level,
                                                            .playerName = player.name,
                                                            .vip = player.vip,
                                                            .extraInfo = names.extraInfo,
                                                            .onResult = pollOrder(names.orderId)});
}

void shopBuyDiamondGeld_CB(const CashPack& pack) {
    const OrderNames names = nameOrder(pack);
    const PlayerRecord& player = userData();
    const SDKLoginInfo& sdk = use<Session>().sdkInfo;
    // Takes much the same facts as TavroPay but in other types: here the level is text and the
    // pack id a number. The SDK's openid and user name come from the login and are sent along.
    EditionBridge::callStaticMethod(EditionBridge::GeldPay{.orderId = names.orderId,
                                                           .regionNumber = regionNumber(),
                                                           .regionName = regionName(),
                                                           .playerId = std::to_string(player.uid),
                                                           .playerName = player.name,
                                                           .level = std::to_string(player.level),
                                                           .productName = names.productName,
                                                           .packId = pack.id,
                                                           .price = price(pack),
                                                           .count = 1,
                                                           .openid = sdk.openid,
                                                           .userName = sdk.username,
                                                           .onResult = pollOrder(names.orderId),
                                                           .extraInfo = names.extraInfo});
}

void shopBuyDiamondLorvik(const CashPack& pack) {
    // Without a Facebook user id the order still goes out, with openid left empty.
    const std::string openid = EditionBridge::callStaticMethod(EditionBridge::FacebookGetUserId{}).value_or("");
    // The fields carry numbers where their names suggest words: itemName holds the pack's
    // diamonds, and serverName the region number.
    const StoreOrderRecord order{.price = price(pack),
                                 .itemName = pack.cash,
                                 .itemId = pack.id,
                                 .serverName = regionNumber(),
                                 .roleId = std::to_string(userData().uid),
                                 .openid = openid};
    // No order id is made for this edition, so there is nothing to poll. The store's purchase
    // record is passed on whole to reportStorePurchase.
    const BridgeCallback onPurchase{use<ShopMainData>(),
                                    [](const std::string& record) { use<ShopMainData>().reportStorePurchase(record); }};
    EditionBridge::callStaticMethod(EditionBridge::LorvikPay{.order = encode(order).dump(), .onPurchase = onPurchase});
}

}  // namespace velmora
