/*
 * Plays the mall's purchases and the orders for paid diamonds against scripted replies, and checks
 * the player's record, the popups and the number of requests sent. Answers for an endpoint are
 * used in the order given, the last one serves any further requests, and an endpoint with no
 * answer behaves as if its reply were lost. Time passes only through the game's wait and settle
 * calls, so the waits decide which retries have happened by the time of a check. Credits are told
 * apart by their sums: the player starts with 500 diamonds, and a paid order of 330 makes 830.
 */
#include "data/mall_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/shop_main_data.h"
#include "host/native/device_platform.h"
#include "host/native/pretend_sdk.h"
#include "host/notifications.h"

namespace velmora {
namespace {

constexpr Id kDaily = 1, kOnce = 2, kEndless = 3;

// Three goods that differ in what limits them: kDaily has a day's limit, which counts even though
// its total_num is lower, kOnce has only a total, and kEndless has neither. kDaily has no price
// but needs VIP 3, while kOnce costs exactly the 500 the player starts with.
DesignTables withGoods() {
    DesignTables tables = sample::designTables();
    tables.shopnew = {
        {.id = kDaily, .market_type = MallData::TAB_VIP, .viplevel_limit = 3, .daybuy_num = 3, .total_num = 1},
        {.id = kOnce, .market_type = MallData::TAB_GIFT, .price = 500, .total_num = 1},
        {.id = kEndless, .market_type = MallData::TAB_SHOP}};
    return tables;
}

class Mall : public ModelFixture {
protected:
    // The base is built before the members, so the tables are in place when the initializer below
    // fetches the model.
    Mall() : ModelFixture(withGoods()) {}

    MallData& mall = use<MallData>();
};

TEST_F(Mall, LimitsFollowTheDaysCounters) {
    // Of 3 a day, 2 bought leave 1; 5 bought, more than the limit, must give 0 and not -2.
    for (const auto& [bought, left] : {std::pair{0, 3}, {2, 1}, {5, 0}}) {
        mall.updateBuytimes(BuyTimesRecord{kDaily, bought});
        EXPECT_EQ(mall.getRestCount(kDaily), left);
    }
    userData().limit = {};  // As the sync does at the day's end.
    EXPECT_EQ(mall.getRestCount(kDaily), 3);
    EXPECT_EQ(mall.getRestCount(kEndless), MallData::kNoLimit);
    // An id that is not in the table has nothing left, rather than no limit.
    EXPECT_EQ(mall.getRestCount(404), 0);
}

TEST_F(Mall, TheDotNeedsRankMoneyAndStock) {
    EXPECT_TRUE(mall.giftTabNotice() && !mall.vipTabNotice());
    // One diamond short of kOnce's price puts the dot out. Rank 3 then lights it through kDaily,
    // until its 3 are bought.
    use<PlayerData>().setCash(499);
    EXPECT_FALSE(mall.hasRedNotice());
    use<PlayerData>().setVIP(3);
    EXPECT_TRUE(mall.hasRedNotice());
    mall.updateBuytimes(BuyTimesRecord{kDaily, 3});
    EXPECT_FALSE(mall.hasRedNotice());
}

TEST_F(Mall, APurchaseIsBookedBeforeItIsAnnounced) {
    // The first round is refused and the second succeeds, so the single callback and the single
    // set of events below also show that a refusal books and announces nothing.
    refuse("shop/newbuy");
    answer("shop/newbuy", R"({"prop": [{"prop_id": 200000, "num": 9}], "use": {"cash": 50},
                              "buytimes_info": {"idx": 2, "buytimes": 1}})");
    answer("shop/buy", R"({"use": {"garnet": 5}})");
    listen(use<PlayerData>(), PlayerData::cash_changed, PlayerData::garnet_changed);
    listen(mall, MallData::buytimes_changed, MallData::buy_completed);
    int callbacks = 0;
    for (int i = 0; i < 2; ++i) {
        mall.mallBuyGoods(kOnce, 1, ShopTypeConstants::MALL, {MallData::TAB_GIFT, {mall, [&] { ++callbacks; }}});
        game.settle();
    }
    // The order matters: whoever hears buy_completed must already find the new cash and count. The
    // cash falls by the 50 in the reply's use, to 450, and not by the table's price of 500.
    EXPECT_EQ(heard(), (Texts{"cash_changed", "buytimes_changed", "buy_completed"}));
    EXPECT_EQ(std::tuple(callbacks, userData().cash, mall.getRestCount(kOnce)), std::tuple(1, 450, 0));
    EXPECT_FALSE(game.shows("Purchased"));

    mall.buyGoods(2, 1, ShopTypeConstants::ARENA);
    game.untilText("Purchased");
    // Reading heard() has emptied it, so only the second purchase is listed; its reply has no
    // buytimes_info and so no buytimes_changed.
    EXPECT_EQ(heard(), (Texts{"garnet_changed", "buy_completed"}));
    EXPECT_EQ(popups(), Texts{"reward row"});
}

constexpr const char* kPaid = R"({"item": {"price": 30, "cash": 300, "extra_cash": 30}})";
// A pay state holds totals, not additions: 830 is the starting 500 plus the 300 and 30 of kPaid.
constexpr const char* kRicher = R"({"cash": 830, "pay_cash_count": 300, "vip": 3, "vip_card_time": 30})";

class Orders : public ModelFixture {
protected:
    Orders() : ModelFixture(sample::designTables(), "SDK_NUSK_ANDROID") {}

    std::size_t checks() const { return sentTo("user/checkorder").size(); }

    ShopMainData& shop = use<ShopMainData>();
};

TEST_F(Orders, AConfirmedOrderBringsItsDiamondsEvenWhileTheLineIsTaken) {
    answer("user/checkorder", kPaid);
    answer("user/paystate", kRicher);
    answer("shop/cashlist", "[]");
    Amount nextLevelAt = 0;
    // The reply has no such field, so the 400 checked below is worked out by the model.
    shop.addObserver(shop, ShopMainData::get_pay_state,
                     [&](const auto& state) { nextLevelAt = state.next_pay_cash_count; });
    game.setNetworkDelay(1);
    shop.checkOrder("a");
    game.wait(3.5);
    // This request is under way while the order is being followed up. The pay state must still get
    // through, since VIP 3 comes from nowhere else.
    ASSERT_TRUE(shop.requestCashList());
    game.wait(10);

    EXPECT_EQ(popups(), Texts{"You received 330 diamonds."});
    const PlayerRecord& player = userData();
    EXPECT_EQ(std::tuple(player.cash, player.chargeNum, player.todayChargeState, player.vip_card_time),
              std::tuple(830, 30, 1, 30));
    EXPECT_EQ(std::tuple(userVipData().vip, nextLevelAt, checks()), std::tuple(3, 400, 1));
}

TEST_F(Orders, ADamagedAmountIsHeldAtTheEndOfTheRange) {
    // The cash is already the largest 64-bit signed number, so adding the 800 must stop there
    // instead of overflowing.
    answer("user/checkorder", R"({"item": {"price": 30, "cash": 9223372036854775807, "extra_cash": 800}})");
    shop.checkOrder("a");
    game.wait(4);
    EXPECT_EQ(popups(), Texts{"You received 9223372036854775807 diamonds."});
}

TEST_F(Orders, OrdersTakeTurnsAndAVoidOneIsDropped) {
    // An answer without an item ends the order: exactly two checks go out, one for each, and
    // neither is repeated.
    answer("user/checkorder", "[]");
    game.setNetworkDelay(4);
    shop.checkOrder("a");
    shop.checkOrder("b");
    game.wait(20);
    ASSERT_EQ(checks(), 2);
    EXPECT_EQ(sentTo("user/checkorder")[1].at("order"), "b");
    EXPECT_EQ(popups(), Texts{});
}

TEST_F(Orders, ASlowFifthCheckStillCounts) {
    // Four refusals use up all but one of the five answers an order may have. The fifth comes 4
    // seconds after it was asked for and must still be credited.
    for (int i = 0; i < 4; ++i) refuse("user/checkorder");
    answer("user/checkorder", kPaid);
    answer("user/paystate", kRicher);
    game.setNetworkDelay(4);
    shop.checkOrder("a");
    game.wait(45);
    EXPECT_EQ(std::tuple(checks(), userData().cash), std::tuple(5, 830));
}

TEST_F(Orders, ALostCheckIsAskedAgainAndOnlyAnswersCountAgainstTheFive) {
    shop.checkOrder("a");
    game.wait(31);
    const std::size_t lost = checks();
    EXPECT_GT(lost, 5) << "the server may have answered a check whose reply was lost";
    // From here each check is answered, and it takes five more to give up, however many were lost
    // before.
    refuse("user/checkorder");
    game.wait(30);
    EXPECT_EQ(checks(), lost + 5);
}

TEST_F(Orders, AnOrderIsCountedOnceHoweverOftenItIsAskedAbout) {
    answer("user/checkorder", kPaid);
    answer("user/paystate", kRicher);
    shop.checkOrder("a");
    // Asked for again while the first is still open, and below once it has been credited; neither
    // may send another check.
    shop.checkOrder("a");
    game.wait(10);
    shop.checkOrder("a");
    game.wait(10);
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(popups(), Texts{"You received 330 diamonds."});
    EXPECT_EQ(userData().chargeNum, 30);
}

TEST_F(Orders, TheSdksPaymentIsForwardedAnsweredAndFollowedUp) {
    answer("shop/checkbalance", R"({"cash": 5, "vip": 1})", "ok");
    answer("shop/qqpay", R"({"cash": 60, "vip": 2})", "later");
    answer("shop/qqpay", R"({"cash": 60, "vip": 2})", "ok");
    // The first follows the balance; the others the payment, whose total has not arrived until the fifth.
    constexpr const char* kUnchanged = R"({"cash": 505, "pay_cash_count": 50, "vip": 1})";
    for (int i = 0; i < 5; ++i) answer("user/paystate", kUnchanged);
    answer("user/paystate", kRicher);
    shop.init();
    // A second init() must not double anything: one pay state request follows, and the 5 is
    // credited once.
    shop.init();
    game.settle();
    EXPECT_EQ(std::tuple(userData().cash, userVipData().vip), std::tuple(505, 1));
    EXPECT_EQ(std::tuple(sentTo("user/paystate").size(), userData().pay_cash_count), std::tuple(1, 50))
        << "a balance that credits is followed by the pay state";

    // The first post meets the "later" answer and reports state=1, the second meets "ok" and
    // reports state=0; only the second credits and shows a popup.
    for (const char* state : {"state=1", "state=0"}) {
        use<NotificationCenter>().post(kSendOrder, {.saveNum = 65, .orderId = "x"});
        game.wait(0.1);
        EXPECT_THAT(use<PretendSdk>().calls().back(), testing::HasSubstr(state));
    }
    EXPECT_EQ(popups(), Texts{"You received 60 diamonds. You are now VIP 2!"});
    game.wait(13);
    // 505 and the payment's 60 make 565, which the pay states still saying 505 must not undo. The
    // charge is a tenth of saveNum: 65 gives 6.5.
    EXPECT_EQ(std::tuple(userData().cash, userData().chargeNum), std::tuple(565, 6.5));
    game.wait(2);
    EXPECT_EQ(userData().cash, 830);
}

TEST_F(Orders, AnSdkPaymentIsAskedAboutUntilAnsweredAndCountedOnce) {
    answer("shop/checkbalance", R"({"cash": 0, "vip": 0})", "0 balance is 0");
    shop.init();
    const SdkPayResult paid{.saveNum = 60, .orderId = "x"};
    use<NotificationCenter>().post(kSendOrder, paid);
    game.wait(7);
    const std::size_t lost = sentTo("shop/qqpay").size();
    EXPECT_GE(lost, 3) << "the server may have credited an ask whose reply was lost";
    EXPECT_THAT(use<PretendSdk>().calls(), testing::Not(testing::Contains(testing::HasSubstr("onReceiveSendResult"))));

    answer("shop/qqpay", R"({"cash": 60, "vip": 2})", "ok");
    answer("user/paystate", kRicher);
    game.wait(4);
    use<NotificationCenter>().post(kSendOrder, paid);  // The SDK tells it twice; the server answers alike.
    game.wait(4);
    // One ask gets the answer and one follows the repeated post. The SDK is told of success both
    // times, but the charge stays at 6, not 12.
    EXPECT_EQ(sentTo("shop/qqpay").size(), lost + 2);
    EXPECT_EQ(popups(), Texts{"You received 60 diamonds. You are now VIP 2!"});
    EXPECT_EQ(std::tuple(userData().cash, userData().chargeNum), std::tuple(830, 6));
    const auto told = std::ranges::count_if(use<PretendSdk>().calls(), [](const std::string& call) {
        return call.find("onReceiveSendResult") != std::string::npos && call.find("state=0") != std::string::npos;
    });
    EXPECT_EQ(told, 2);
}

TEST_F(Orders, ABalanceWhoseReplyWasLostIsAskedAgainAndThePayStateRead) {
    shop.init();
    game.wait(4);
    answer("shop/checkbalance", R"({"cash": 0, "vip": 0})", "0 balance is 0");
    answer("user/paystate", kRicher);
    game.wait(4);
    EXPECT_GE(sentTo("shop/checkbalance").size(), 2);
    // The balance that finally arrives is 0, so the 830 can only come from the pay state.
    EXPECT_EQ(std::tuple(userData().cash, userData().pay_cash_count, userVipData().vip), std::tuple(830, 300, 3));
    EXPECT_EQ(popups(), Texts{});
}

TEST_F(Orders, APurchaseGoesOnAfterABalanceThatIsKnown) {
    // The message decides, not the data: "ok" credits its 30, while "later" leaves the cash at 530
    // and stops the purchase. The cash column runs on from case to case.
    const std::tuple<const char*, const char*, bool, Amount> cases[] = {
        {"0 balance is 0", R"({"cash": 0, "vip": 0})", true, 500},
        {"ok", R"({"cash": 30, "vip": 1})", true, 530},
        {"later", R"({"cash": 30, "vip": 1})", false, 530},
    };
    for (const auto& [msg, data, goesOn, cash] : cases) answer("shop/checkbalance", data, msg);
    refuse("shop/checkbalance");
    for (const auto& [msg, data, goesOn, cash] : cases) {
        std::optional<bool> heard;
        ASSERT_TRUE(shop.requestBalance({shop, [&](bool goOn) { heard = goOn; }}));
        game.settle();
        EXPECT_EQ(heard, goesOn) << msg;
        EXPECT_EQ(userData().cash, cash) << msg;
    }
    std::optional<bool> heard;
    shop.requestBalance({shop, [&](bool goOn) { heard = goOn; }});
    game.settle();
    // A refused balance must still call the handler, with false; an empty value would mean that
    // the purchase was left waiting.
    EXPECT_EQ(heard, false);
}

TEST_F(Orders, AskingEndsAfterFiveResyncsOrWithTheAccount) {
    // An answer without totals settles nothing, so the pay state is asked for again, up to five
    // times.
    answer("user/paystate", "{}");
    shop.syncWithServer();
    game.wait(25);
    EXPECT_EQ(sentTo("user/paystate").size(), 5);

    shop.syncWithServer();
    shop.checkOrder("a");
    game.wait(1);
    // By now the new sync has sent its first request, the sixth in all, and the order's check has
    // not gone out; clear() must stop both.
    shop.clear();
    game.wait(10);
    EXPECT_EQ(std::tuple(sentTo("user/paystate").size(), checks()), std::tuple(6, 0));
}

}  // namespace
}  // namespace velmora
