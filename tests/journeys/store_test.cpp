/*
 * Buys packs in the store under several payment editions and checks that the screens, the client's
 * data and the server agree on the outcome. The edition is chosen in the driver's options; a test
 * then opens the store, taps the button beside a pack, and pays or cancels on the pay screen. Lost
 * or doubled replies, an early exit and a relaunch are put between the payment and its credit,
 * which must still arrive exactly once. The sums build on the veteran: a first pack of 680 brings
 * 1360 diamonds, so 10,000 becomes 11,360, while the total bought grows by 680, from 600 to 1280.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sstream>

#include "base/error.h"
#include "base/json.h"
#include "base/random.h"
#include "host/net/network.h"

#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/shop_main_data.h"
#include "drive/driver.h"
#include "drive/faulty_line.h"
#include "host/native/pretend_sdk.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"
#include "host/scene/sprite.h"
#include "journeys/recharge_support.h"
#include "modules/shop/store_rows.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"

namespace velmora {
namespace {

using testing::HasSubstr;

// The label by which the tests find the row of this pack. It costs 68 and, on the first purchase,
// pays its 680 diamonds twice.
constexpr const char* kPack = "680 Diamonds";

/// The veteran: VIP 3, 600 diamonds bought in all, 10,000 owned.
DriverOptions veteranIn(std::string edition) { return {.settings = {{"edition", std::move(edition)}}}; }

// Starts from the home screen, where the charge button is. Waiting for a pack's name makes sure
// that the list has arrived and not just the empty store.
void openStore(Driver& game) {
    game.tap("mChargeButton");
    game.untilText(kPack, 3);
}

/// The buy button beside the row of that name.
Button& buyButtonOf(Driver& game, std::string_view name) {
    // Climbs from the label towards the root and looks at the direct children of each ancestor.
    // The nearest enabled button wins, which is the one of the same row; starting from the whole
    // list could give another row's button. A null start, or a climb without a find, ends in the
    // error below.
    Node* row = labelWith(game.node("mSMLSMScrollLayer"), name);
    for (; row; row = row->parent()) {
        for (const Ref<Node>& child : row->children()) {
            if (auto* button = dynamic_cast<Button*>(child.get()); button && button->isEnabled()) return *button;
        }
    }
    throw Error(fmt::format("no buy button beside {}", name));
}

/// The VIP bar of the store's top, in percent.
float vipBar(const Driver& game) {
    // The bar has no name to look it up by, so it is recognised by its type among the children of
    // its background.
    for (const Ref<Node>& child : game.node("mSMLTopLayerProgressBg").children()) {
        if (const auto* bar = dynamic_cast<const ProgressBar*>(child.get())) return bar->percentage();
    }
    throw Error("the store has no VIP bar");
}

// Settles before the tap so that the alert has come to rest, and after it so that the next step
// does not run into an alert that is still closing.
void closeAlert(Driver& game) {
    game.settle();
    game.tap("alertButton1");
    game.settle();
}

/// Pays on the pay screen, and closes the game's alert that says what came of it.
void payAndRead(Driver& game, std::string_view alert) {
    game.tap("mPayButton");
    game.untilText(alert, 4);
    closeAlert(game);
}

// Does not wait for the pay screen, because some editions and some refused packs open none. A
// caller that expects one waits for it itself.
void buy(Driver& game, std::string_view name) {
    game.tap(buyButtonOf(game, name));
    game.settle();
}

// Reads the server's own records, not the client's view of them. The list is a copy of the moment,
// so it has to be fetched again after each step.
std::vector<server::Payment> payments(Driver& game) { return game.server().paymentsOf(game.uid()); }

// What differs between the editions that can take a payment; the tests themselves are the same for
// all of them.
struct PayingEdition {
    const char* edition;
    const char* product;   // As its pay screen shows it.
    const char* handOver;  // What its service was called with, in part.
    // True where the client asks the server about the order after paying. The test then expects
    // exactly one such check and one fetch of the pay state.
    bool pollsOrder = false;
};

// The driver is a member, so it is built with the edition of the parameter before the test's body
// runs, and each case gets a game of its own.
class Paying : public testing::TestWithParam<PayingEdition> {
protected:
    Driver game{veteranIn(GetParam().edition)};
};

TEST_P(Paying, APackIsChargedOnceAndEveryScreenFollows) {
    openStore(game);
    EXPECT_EQ(game.textOf("mSMLVIPLevel"), "3");
    EXPECT_EQ(game.textOf("mSMLDiamondCount"), "10000");
    EXPECT_EQ(game.textOf("mSMLNextLevelDC"), "600/1000");
    // 600 of the 1000 diamonds needed for VIP 4 fill the bar to 60 percent and leave 400 to go.
    EXPECT_FLOAT_EQ(vipBar(game), 60);
    EXPECT_EQ(game.textOf("mSMLVIPNextLevelNoticeStr"), "Recharge 400 more diamonds to reach");
    EXPECT_EQ(game.textOf("mSMLNextVIPLevelStr"), "4");

    buy(game, kPack);
    game.untilShown("mPayButton", 3);
    EXPECT_EQ(game.textOf("mPayProduct"), GetParam().product);
    EXPECT_EQ(game.textOf("mPayPrice"), "¥68");
    EXPECT_FALSE(game.canTap("mSMLDoneBtn")) << "the pay screen lies over the game";
    if (std::string_view(GetParam().edition) == "SDK_TAVROMEN_ANDROID") {
        // The back key cancels, as Cancel does; the game asks once about an order that was never paid.
        game.back();
        game.wait(4);
        EXPECT_FALSE(game.find("mPayButton"));
        EXPECT_EQ(game.requests("user/checkorder").size(), 1);
        buy(game, kPack);
        game.untilShown("mPayButton", 3);
    }
    // The last call to the service is the one that opened this pay screen; it is read before
    // paying can add others.
    EXPECT_THAT(use<PretendSdk>().calls().back(), HasSubstr(GetParam().handOver));
    // Counted only now, since the order cancelled with the back key has already caused a check in
    // one edition.
    const auto checksBefore = game.requests("user/checkorder").size();
    const auto statesBefore = game.requests("user/paystate").size();
    payAndRead(game, "You received 1360 diamonds.");

    EXPECT_EQ(game.textOf("mSMLDiamondCount"), "11360");
    EXPECT_EQ(game.textOf("mSMLVIPLevel"), "4");
    // The total grows by the pack's 680 without the doubled part: 600 + 680 = 1280. That passes
    // 1000 and reaches VIP 4, and of the next 2000 it is 64 percent.
    EXPECT_EQ(game.textOf("mSMLNextLevelDC"), "1280/2000");
    EXPECT_FLOAT_EQ(vipBar(game), 64);
    EXPECT_TRUE(game.shows("Bonus: 50 Diamonds")) << "the first purchase's bonus is spent";
    EXPECT_EQ(std::tuple(userData().cash, userData().vip, userData().pay_cash_count), std::tuple(11'360, 4, 1280));
    game.expectSameAsServer();
    // The order cancelled with the back key stays in the list, so the credited payments are
    // counted and the state is read from the last one. A payment credited twice would hold 2 and
    // fail the count of ones.
    const auto credited = std::ranges::count(payments(game), 1, &server::Payment::credited);
    EXPECT_EQ(std::tuple(credited, payments(game).back().state), std::tuple(1, "paid"));
    if (GetParam().pollsOrder) {
        EXPECT_EQ(game.requests("user/checkorder").size() - checksBefore, 1) << "one check, answered with the item";
        EXPECT_EQ(game.requests("user/paystate").size() - statesBefore, 1);
    }

    game.tap("mSMLDoneBtn");
    game.untilShown("mChargeButton");
    // The home screen keeps a label of its own for the diamonds, which has to follow as well.
    EXPECT_EQ(game.textOf("mLabelTTFDiamond"), "11360");
}

TEST_P(Paying, ACancelChangesNothing) {
    openStore(game);
    buy(game, kPack);
    game.untilShown("mPayCancel", 3);
    game.tap("mPayCancel");
    // Leaves time for a late check or alert to turn up before the checks that there is none.
    game.wait(8);
    EXPECT_FALSE(game.shows("You received"));
    EXPECT_FALSE(game.find("alertButton1"));
    // Some editions ask once about the unpaid order and others not at all, so both are allowed,
    // but no repeated asking.
    EXPECT_LE(game.requests("user/checkorder").size(), 1);
    EXPECT_EQ(std::tuple(userData().cash, userData().vip, userData().pay_cash_count), std::tuple(10'000, 3, 600));
    // The order itself remains on the server, marked as cancelled and not removed.
    ASSERT_EQ(payments(game).size(), 1);
    EXPECT_EQ(payments(game)[0].state, "cancelled");
    game.expectSameAsServer();
    EXPECT_TRUE(game.canTap("mSMLDoneBtn"));
}

// Each case is named after its edition, which consists of letters and underscores as GoogleTest
// requires of test names.
INSTANTIATE_TEST_SUITE_P(
    Store, Paying,
    testing::Values(PayingEdition{"SDK_TAVROMEN_ANDROID", "680钻石", "TavroHelper.pay(68,1,103,680钻石,10,103", true},
                    PayingEdition{"SDK_GELD_ANDROID", "680钻石", ",1,Last Light,", true},
                    PayingEdition{"SDK_NUSK_ANDROID", "680", "buy("},
                    PayingEdition{"SDK_LORVIK_ANDROID", "680", R"(LorvikHelper.pay({"price":68,"itemName":680)"}),
    [](const auto& info) { return info.param.edition; });

struct CheckCase {
    const char* edition;
    CheckMishap mishap;
};

// GoogleTest finds this by argument-dependent lookup and prints the case readably in its messages,
// instead of as raw bytes.
void PrintTo(const CheckCase& check, std::ostream* out) { *out << check.edition << ", " << check.mishap; }

// As with Paying, the member driver starts in the edition of the case before the body runs.
class CheckedOnce : public testing::TestWithParam<CheckCase> {
protected:
    Driver game{veteranIn(GetParam().edition)};
};

TEST_P(CheckedOnce, WhateverBefallsTheCheckTheClientEndsWhereTheServerIs) {
    openStore(game);
    buy(game, kPack);
    game.untilShown("mPayButton", 3);
    // Pays while the given mishap befalls the check. Whatever happens in between, the checks below
    // are the same for every case.
    payThrough(game, GetParam().mishap);
    EXPECT_TRUE(game.shows("You received 1360 diamonds."));
    closeAlert(game);
    // A resent or doubled answer would bring its second alert within this time.
    game.wait(8);
    EXPECT_FALSE(game.find("alertButton1")) << "told once";

    EXPECT_EQ(game.textOf("mSMLDiamondCount"), "11360");
    EXPECT_EQ(game.textOf("mSMLNextLevelDC"), "1280/2000");
    EXPECT_EQ(std::tuple(userData().cash, userData().vip, userData().pay_cash_count), std::tuple(11'360, 4, 1280));
    // Compared with fixed numbers on both sides, client and server, so that two equally wrong
    // balances cannot pass as agreement.
    const server::Player saved = game.savedPlayer();
    EXPECT_EQ(std::tuple(saved.cash, saved.vip, saved.pay_cash_count), std::tuple(11'360, 4, 1280));
    ASSERT_EQ(payments(game).size(), 1);
    const server::Payment payment = payments(game)[0];
    // One credit, of 1360 diamonds, with one confirmation: none of the three may be repeated by a
    // resent request.
    EXPECT_EQ(std::tuple(payment.credited, payment.cash, payment.confirmed), std::tuple(1, 1360, 1));
    game.expectSameAsServer();
}

// Builds the list by rule: three editions meet each mishap of kCheckMishaps, less the one that
// means no mishap and less one pair that cannot occur. The remaining edition is tried with a lost
// reply alone.
std::vector<CheckCase> checkCases() {
    std::vector<CheckCase> cases{{"SDK_GELD_ANDROID", CheckMishap::replyLost}};
    for (const char* edition : {"SDK_TAVROMEN_ANDROID", "SDK_NUSK_ANDROID", "SDK_LORVIK_ANDROID"}) {
        for (const CheckMishap mishap : kCheckMishaps) {
            // The store calls back once, and its confirmation goes on the numbered path, resent until answered.
            const bool once = std::string_view(edition) == "SDK_LORVIK_ANDROID" && mishap == CheckMishap::replyDoubled;
            if (mishap != CheckMishap::none && !once) cases.push_back({edition, mishap});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Store, CheckedOnce, testing::ValuesIn(checkCases()), [](const auto& info) {
    // Drops the four characters of the common prefix, so SDK_GELD_ANDROID begins its test name
    // with GELD_ANDROID, followed by the mishap. Inserting into the temporary stream keeps its
    // type, which is why str() can be called on the result.
    return (std::ostringstream() << std::string_view(info.param.edition).substr(4) << '_' << info.param.mishap).str();
});

TEST(Store, AConfirmationAfterTheStoreHasGoneStillBringsTheDiamonds) {
    Driver game(veteranIn("SDK_GELD_ANDROID"));
    openStore(game);
    buy(game, kPack);
    game.tap("mPayButton");
    // Waits just for the pay screen to close and not for the alert, so that the store is left
    // before the confirmation comes.
    game.until([&] { return !game.find("mPayButton"); }, "the pay screen to close");
    game.tap("mSMLDoneBtn");
    game.untilText("You received 1360 diamonds.", 5);
    closeAlert(game);
    // The diamonds must reach the home screen although the store that started the purchase is
    // gone.
    EXPECT_EQ(game.textOf("mLabelTTFDiamond"), "11360");
    game.expectSameAsServer();
}

TEST(Store, ThePacksComeAlsoWhenTheQuietSyncHeldTheLine) {
    Driver game;
    const auto polls = game.requests("user/notification").size();
    game.setNetworkDelay(1.5);
    // Moves the clock just past a minute, which sets off the quiet sync. The delay set above keeps
    // its answer away for 1.5 seconds.
    game.advanceClock(61);
    game.until([&] { return game.requests("user/notification").size() > polls; }, "the quiet sync");
    // If the answer were already in, the store would open on a free line and the test would show
    // nothing, so it stops here.
    ASSERT_FALSE(game.requests("user/notification").back().response) << "the sync still holds the line";
    game.tap("mChargeButton");
    game.untilText(kPack, 5);
    // The list had to wait for the line but must not have been asked for a second time meanwhile.
    EXPECT_EQ(game.requests("shop/cashlist").size(), 1);
    const std::vector<std::string> order{"Month Card", "60 Diamonds", "300 Diamonds", kPack};
    std::vector<float> heights;
    for (const std::string& name : order)
        heights.push_back(labelWith(game.node("mSMLSMScrollLayer"), name)->worldBox().y);
    // Heights grow upwards on the screen, so rows that run from the top down have falling values.
    EXPECT_TRUE(std::ranges::is_sorted(heights, std::greater<>())) << "in the server's order, from the top";
}

TEST(Store, TheHelperClassesGetTheirArgumentsInTheirOwnForms) {
    for (const char* edition : {"SDK_TAVROMEN_ANDROID", "SDK_GELD_ANDROID"}) {
        Driver game(veteranIn(edition));
        openStore(game);
        buy(game, kPack);
        const std::string uid = std::to_string(game.uid());
        const std::string name = userData().name;
        const std::string call = use<PretendSdk>().calls().back();
        // The order number starts with 103 and the player's id and has ten more characters. The
        // search needs the id too, since 103 also stands alone between commas earlier in the call;
        // the added one skips the comma.
        const std::string order = call.substr(call.find(",103" + uid) + 1, 3 + uid.size() + 10);
        const std::string extra = fmt::format("{},103,{}", uid, order);
        if (std::string_view(edition) == "SDK_TAVROMEN_ANDROID") {
            EXPECT_EQ(call, fmt::format("TavroHelper.pay(68,1,103,680钻石,10,{},1,Last Light,{},40,{},3,{})", order,
                                        uid, name, extra));
        } else {
            EXPECT_THAT(call, HasSubstr(fmt::format("GeldHelper.pay({},1,Last Light,{},{},40,680钻石,103,68,1,", order,
                                                    uid, name)));
            EXPECT_THAT(call, testing::EndsWith(extra + ")"));
        }
        // Guards the cut above: had the search found nothing, npos + 1 would wrap to 0 and the
        // order would be the beginning of the call.
        EXPECT_TRUE(order.starts_with("103" + uid)) << order;
    }
}

TEST(Store, WithoutAPaymentServiceNothingIsSent) {
    for (const char* edition : {"SDK_NONE", "SDK_WOBEK_ANDROID", "SDK_PIRL_ANDROID", "SDK_FENTA_ANDROID"}) {
        Driver game(veteranIn(edition));
        openStore(game);
        // The store's own requests are already counted, so that any later one must come from the
        // attempt to buy.
        const auto sent = game.requests().size();
        buy(game, kPack);
        // Just the edition without any SDK explains itself with this text; the other three stay
        // silent.
        EXPECT_EQ(game.shows(Util::getLan("Windows无法模拟充值，请上真机测试")),
                  std::string_view(edition) == "SDK_NONE")
            << edition;
        game.wait(4);
        EXPECT_FALSE(game.find("mPayButton")) << edition;
        EXPECT_EQ(game.requests().size(), sent) << edition;
        EXPECT_TRUE(game.canTap("mSMLVipBtn")) << edition;
    }
}

TEST(Store, EachRowSaysWhatItsPackHolds) {
    Driver game;
    const auto text = [](const char* key) { return Util::getLan(key); };
    // A pack and the texts its row must show; an empty string means a label that is blank or
    // hidden.
    struct Row {
        CashPack pack;
        std::string icon, count, name, description, extra;
    };
    const std::string card = text("SML_MONTHLY_CARD");
    const std::string diamonds = text("Diamond");
    // Covers the month card without and with days left, a pack with its plain bonus, the same pack
    // in state 1, and one without a bonus. State 1 replaces the extra 6 by the doubled amount, 60
    // + 60 = 120.
    const Row rows[] = {
        {{.id = 100, .cash = 300, .price = 30}, "month_prop_icon.png", card, card, text("SML_STR_2"), ""},
        {{.id = 100, .cash = 300, .price = 30, .vip_card_time = 12},
         "month_prop_icon.png",
         card,
         card,
         text("SML_STR_2"),
         text("SML_STR_5") + "12" + text("SML_STR_6")},
        {{.id = 105, .cash = 60, .extra_cash = 6, .price = 6},
         "diamond05_prop_icon.png",
         "60",
         "60" + diamonds,
         text("SML_STR_3") + "6" + diamonds,
         ""},
        {{.id = 105, .cash = 60, .extra_cash = 6, .price = 6, .state = 1},
         "diamond05_prop_icon.png",
         "60",
         "60" + diamonds,
         text("SML_STR_3") + "120" + text("SML_STR_4"),
         ""},
        {{.id = 101, .cash = 60, .price = 6}, "diamond01_prop_icon.png", "60", "60" + diamonds, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " " + row.description);
        const Ref<Node> cell = makePackRow(row.pack);
        // The parts of a row hang below the first child in a layer with tag 1 and are told apart
        // by tags 2 to 7. The cell must stay alive as long as this reference into it is used.
        const Node& layer = *cell->children().front()->childByTag(1);
        const auto label = [&layer](int tag) -> const Label& { return layer.childByTag(tag)->as<Label>(); };
        EXPECT_EQ(layer.childByTag(2)->as<Sprite>().frameName(), row.icon);
        EXPECT_EQ(label(3).text(), row.count);
        EXPECT_EQ(label(4).text(), row.name);
        EXPECT_EQ(label(5).text(), row.description);
        // The price is shown as a whole number; the cast drops any fraction.
        EXPECT_EQ(label(6).text(), text("SML_STR_7") + std::to_string(static_cast<int>(row.pack.price)));
        // A hidden label counts as empty, whatever text it still carries.
        EXPECT_EQ(label(7).isVisible() ? label(7).text() : "", row.extra);
    }
}

TEST(Store, TheMonthCardIsRenewedOnlyNearItsEnd) {
    Driver game(veteranIn("SDK_TAVROMEN_ANDROID"));
    // Four days are one too many: a renewal is refused with more than three days left and accepted
    // at exactly three, as the second half shows.
    game.editPlayer([](server::Player& player) { player.vip_card_time = 4; });
    openStore(game);
    EXPECT_TRUE(game.shows("Active: 4 days left"));
    buy(game, "Month Card");
    game.untilText("more than 3 days left", 1);
    EXPECT_FALSE(game.find("mPayButton"));

    game.editPlayer([](server::Player& player) { player.vip_card_time = 3; });
    openStore(game);
    buy(game, "Month Card");
    payAndRead(game, "You received 300 diamonds.");
    // The new card is added to the rest of the old one, 3 + 30 = 33 days.
    game.untilText("Active: 33 days left", 2);
    game.tap("mSMLDoneBtn");
    game.tap("mTaskButton");
    game.expect("Monthly Stipend");
    game.tap("mCloseTaskButton");

    game.advanceClock(kSecondsPerDay);
    // This edit changes nothing; as after the edits above, the store is then opened anew from the
    // home screen and must show one day less, 33 - 1 = 32.
    game.editPlayer([](server::Player&) {});
    openStore(game);
    EXPECT_TRUE(game.shows("Active: 32 days left"));
}

TEST(Store, ThePrivilegesOpenAtThePlayersOwnLevel) {
    Driver game;
    // A player at VIP 3 first sees the page of that level, which builds on VIP 2; one at VIP 0
    // sees what there is to unlock. Each round also checks that the other round's text is absent.
    for (const auto& [vip, shown, hidden] : {std::tuple(3, "privilege of VIP 2, plus", "to unlock"),
                                             std::tuple(0, "to unlock", "privilege of VIP 5, plus")}) {
        game.editPlayer([vip](server::Player& player) { player.vip = vip; });
        game.tap("mChargeButton");
        game.tap("mSMLVipBtn");
        EXPECT_FALSE(game.canTap("mSMLVipBtn")) << "the chosen tab is the disabled one";
        EXPECT_TRUE(game.shows(shown)) << vip;
        EXPECT_FALSE(game.shows(hidden)) << vip;
        game.tap("mSMLShopMallBtn");
        // Switching back to the packs must really hide the privileges and not just cover them.
        EXPECT_FALSE(game.shows(shown)) << "the hidden tab";
    }
}

TEST(Store, AtTheTopLevelTheBarIsFullAndThereIsNoNextLevel) {
    Driver game(veteranIn("SDK_TAVROMEN_ANDROID"));
    // The pack of 300 brings the total to 39,900 + 300 = 40,200, exactly what the top level asks
    // for. The bar then shows 40200/40200, so it is full, and the labels of a next level are gone.
    game.editPlayer([](server::Player& player) { player.pay_cash_count = 39'900; });
    openStore(game);
    buy(game, "300 Diamonds");
    payAndRead(game, "You received");
    EXPECT_EQ(game.textOf("mSMLVIPLevel"), "12");
    EXPECT_EQ(game.textOf("mSMLVIPNextLevelNoticeStr"), "You have reached the highest VIP level!");
    EXPECT_EQ(game.textOf("mSMLNextLevelDC"), "40200/40200");
    EXPECT_FLOAT_EQ(vipBar(game), 100);
    EXPECT_FALSE(game.find("mSMLNextVIPLevelStr"));
    EXPECT_FALSE(game.find("mSMLNextVIPStr"));
}

TEST(Store, BackLeadsHomeWhateverOpenedTheStore) {
    // Without any diamonds the gold hand cannot be paid for, and confirming its shortage opens the
    // store.
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.cash = 0; }});
    game.tap("mMainWarehouse");
    use<HomeRoutes>().onGoldHandClicked();
    game.tap("mGoldHandSure");
    game.tap("doneButton");
    game.untilShown("mSMLDoneBtn");
    EXPECT_FALSE(game.find("mWareHouseLayer")) << "the shortage leaves what was on show";
    game.settle();
    EXPECT_EQ(game.requests("shop/cashlist").size(), 1);
    // The store is on show already, so entering it again must not ask for the packs a second time.
    use<ShopRoutes>().ShopMainLayer.enter({});
    game.settle();
    EXPECT_EQ(game.requests("shop/cashlist").size(), 1) << "entering again builds nothing";
    game.tap("mSMLDoneBtn");
    game.untilShown("mChargeButton");
    for (const char* entry : {"mDiamondAddButton", "mChargeButton", "mMainVipClickLayer", "mFirstPayButton"}) {
        // This button sits on a popup which has to be opened first; the other three are reached
        // from the home screen directly.
        if (std::string_view(entry) == "mFirstPayButton") {
            use<HomeRoutes>().onFirstPayClicked();
            game.settle();
        }
        game.tap(entry);
        game.untilShown("mSMLDoneBtn");
        EXPECT_FALSE(game.shows("That isn't open yet."));
        game.tap("mSMLDoneBtn");
        game.untilShown("mChargeButton");
    }
    game.tap("mChargeButton");
    game.untilShown("mSMLDoneBtn");
    // The same way home, taken with the back key instead of the button.
    game.back();
    game.untilShown("mChargeButton");
    EXPECT_FALSE(game.find("mSMLDoneBtn")) << "the back key does what Back does";
}

/// Purchases of any pack, paid or cancelled, one upon another, leave the client where the server is.
TEST(Store, RandomPurchasesInEveryPayingEditionAgreeWithTheServer) {
    std::vector<std::string> rows{"Month Card", "60 Diamonds", "300 Diamonds", kPack};
    for (const char* edition : {"SDK_TAVROMEN_ANDROID", "SDK_GELD_ANDROID", "SDK_NUSK_ANDROID", "SDK_LORVIK_ANDROID"}) {
        Driver game(veteranIn(edition));
        // The fixed seed gives every edition the same purchases and makes a failure repeatable.
        Random random(7);
        openStore(game);
        for (int i = 0; i < 12; ++i) {
            // Decides the outcome before the purchase starts: 0 pays and 1 cancels, with about
            // seven payments in ten.
            use<PretendSdk>().script.payResult = random.chance(0.7) ? 0 : 1;
            buy(game, random.pick(rows));
            // Between 0 and 4 seconds, so that some purchases begin while the one before is still
            // being checked.
            game.wait(random.between(0, 40) / 10.0);
            while (game.find("alertButton1")) closeAlert(game);
        }
        // Lets the last checks and resends finish before the two sides are compared.
        game.wait(20);
        while (game.find("alertButton1")) closeAlert(game);
        const server::Player saved = game.savedPlayer();
        EXPECT_EQ(std::tuple(userData().cash, userData().vip, userData().pay_cash_count, userData().vip_card_time),
                  std::tuple(saved.cash, saved.vip, saved.pay_cash_count, saved.vip_card_time))
            << edition;
        // Shows that at least one purchase was paid; with none, the agreement above would mean
        // little.
        EXPECT_GT(saved.pay_cash_count, 600) << edition;
        game.expectSameAsServer();
    }
}

/// The run ends right after Pay: the server heard of the payment, the game never did.
void payAndEndTheRun(Driver& game) {
    openStore(game);
    buy(game, kPack);
    game.quickTap(game.node("mPayButton").worldBox().centre());
    // Waits for the server's record and not for anything on the screen, so the run can end before
    // the game hears of the payment.
    game.until([&] { return !payments(game).empty(); }, "the payment service's report");
    game.relaunch();
}

TEST(Store, APaymentMadeJustBeforeTheGameWasKilledArrivesOnce) {
    for (const char* edition : {"SDK_TAVROMEN_ANDROID", "SDK_NUSK_ANDROID", "SDK_LORVIK_ANDROID"}) {
        Driver game(veteranIn(edition));
        payAndEndTheRun(game);
        game.signIn();
        game.wait(8);
        EXPECT_EQ(userData().cash, 11'360) << edition;
        // A balance check that credits is followed by the pay state, with the total paid.
        EXPECT_EQ(userData().pay_cash_count, 1280) << edition;
        game.expectSameAsServer();
        EXPECT_EQ(game.textOf("mLabelTTFDiamond"), "11360") << edition;

        // A third run: what the second one collected must not be credited again.
        game.relaunch();
        game.signIn();
        game.wait(8);
        EXPECT_EQ(game.savedPlayer().cash, 11'360) << edition;
        if (std::string_view(edition) == "SDK_NUSK_ANDROID") {
            ASSERT_EQ(game.requests("shop/checkbalance").size(), 1);
            const auto reply = Json::parse(game.requests("shop/checkbalance")[0].response->body);
            // The balance was emptied by the earlier check, so this one finds nothing left to hand
            // out.
            EXPECT_EQ(reply["msg"].asText(), "0 balance is 0");
        }
    }
}

/// The home screen's balance check collects the payment that the ended run never reported; its reply is lost.
TEST(Store, ABalanceCollectedWhileItsReplyWasLostArrivesOnce) {
    Driver game(veteranIn("SDK_NUSK_ANDROID"));
    payAndEndTheRun(game);
    // The line loses the reply of the first balance check alone, which the server takes in.
    auto& network = use<Network>();
    // The new handler wraps the one already installed, which is captured before it is replaced,
    // and passes on everything but the first balance check. The lambda is mutable because it keeps
    // its own note that the loss has happened.
    network.intercept = [&game, earlier = network.intercept, lost = false](const HttpRequest& request) mutable {
        if (lost || !request.url.ends_with("shop/checkbalance")) return earlier(request);
        lost = true;
        // The fault is switched on for this one request and off again right after it, so no other
        // reply can be lost in its place.
        game.setLineFaults({.lostReplies = 1});
        const std::optional<HttpResponse> response = earlier(request);
        game.setLineFaults({});
        return response;
    };
    game.signIn();
    game.wait(8);
    ASSERT_EQ(game.repliesLost(), 1);
    // The server has credited the payment although the client heard nothing, so the repeated check
    // must bring the result and not a second credit.
    EXPECT_EQ(std::tuple(payments(game)[0].credited, payments(game)[0].cash), std::tuple(1, 1360));
    EXPECT_EQ(std::tuple(userData().cash, userData().vip, userData().pay_cash_count), std::tuple(11'360, 4, 1280));
    game.expectSameAsServer();
    EXPECT_EQ(game.textOf("mLabelTTFDiamond"), "11360");
    EXPECT_GE(game.requests("shop/checkbalance").size(), 2) << "asked again";
}

/// The store's balance check collects a payment that the ended run never reported, and its reply is lost. The pay state
/// that comes meanwhile holds those diamonds already when the resent check brings them.
TEST(Store, ABalanceResentAfterThePayStateThatHoldsItIsCountedOnce) {
    Driver game(veteranIn("SDK_NUSK_ANDROID"));
    payAndEndTheRun(game);
    auto& network = use<Network>();
    // Counts the store's checks alone; the quiet ones leave the handler before they get this far.
    int storeChecks = 0;
    network.intercept = [&game, &storeChecks, earlier = network.intercept](const HttpRequest& request) {
        if (!request.url.ends_with("shop/checkbalance")) return earlier(request);
        // The quiet check of the start never gets through, so that the store's check is the one that collects.
        if (!request.form->contains("request_num")) return std::optional(HttpResponse{});
        // The first check of the store goes on to lose its reply; the resent one passes untouched.
        if (++storeChecks > 1) return earlier(request);
        game.setLineFaults({.lostReplies = 1});
        const std::optional<HttpResponse> response = earlier(request);
        game.setLineFaults({});
        return response;
    };
    game.signIn();
    openStore(game);
    // Tapped directly instead of through buy, which would settle first. The steps below have to
    // happen while the check is still unanswered.
    game.tap(buyButtonOf(game, kPack));
    game.until([&] { return game.repliesLost() == 1; }, "the lost reply");
    // As the confirmation of an earlier payment does.
    use<ShopMainData>().syncWithServer();
    game.wait(1);
    // The pay state alone has brought the diamonds here, before the resent check is answered. The
    // rest of the test depends on that order, so it stops if this fails.
    ASSERT_EQ(userData().cash, 11'360) << "the pay state, as the server holds it";

    // The pay screen of the new purchase opens once the resent check has been answered.
    game.untilShown("mPayButton", 10);
    EXPECT_EQ(storeChecks, 2);
    EXPECT_EQ(std::tuple(payments(game)[0].credited, payments(game)[0].cash), std::tuple(1, 1360));
    game.wait(8);
    // Adding the resent credit on top of the pay state would give 11,360 + 1360 = 12,720.
    EXPECT_EQ(userData().cash, 11'360);
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
