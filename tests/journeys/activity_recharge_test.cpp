/*
 * Plays the daily recharge, the first charge and the other recharge activities through the real
 * screens, and checks what they show against the client's models and the server's saved player. In
 * the daily recharge, rowsOf reads the list on show and expected builds the list it should equal;
 * both write a row as day, state and title, so they compare as plain strings. The tests read
 * balances just before a claim and look at the differences after it. Where a test relaunches and
 * signs in again, the same figures must come back from the server's record rather than the
 * client's memory.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/routes/session.h"
#include "core/screen.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/everyday_charge_model.h"
#include "data/activities/quor_ombrel_model.h"
#include "data/activities/tier_models.h"
#include "data/activity_center_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "journeys/recharge_support.h"
#include "modules/activities/first_charge_layer.h"
#include "rules/api/activities.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr int kEverydayCharge = ActivityType::TYPE_EVERYDAY_CHARGE;
constexpr const char* kPack = "680 Diamonds";

/// The daily recharge's dot in the gift icon's panel, which the thirty-day login shares.
bool hasDot(Driver& game) {
    // Must be called on the home screen, where the gift icon lies; the tap in the corner closes
    // the panel, so the caller is back there afterwards.
    game.tap("mGiftIcon");
    const bool lit = game.node("mEverydayChargeIcon").childByTag(1)->isVisible();
    game.tapAt({4, 4});
    game.settle();
    return lit;
}

/// Each row as its day, and its button's state and title: those on show, then the rest as the model holds them.
std::vector<std::string> rowsOf(Driver& game) {
    std::vector<std::string> rows;
    // The number in the name is the row's position, not its day: once day 1 is claimed, mDay1
    // shows day 2. The loop stops at the first missing name, so a gap in the numbering would hand
    // the remaining rows over to the model below.
    for (int row = 1; Node* cell = game.find(fmt::format("mDay{}", row)); ++row) {
        auto& button = cell->named<Button>("mGiftButton");
        rows.push_back(fmt::format("{} {} {}", game.textOf(cell->named("mDayTitle")), button.isEnabled() ? "on" : "off",
                                   button.title()));
    }
    const auto& model = use<EverydayChargeModel>();
    const DayGiftRows& held = model.getList();
    // Goes on where the cells ended. With 4 cells found, position starts at 4, the fifth entry,
    // and buttonOf gets 5, because its rows count from 1 while the list counts from 0.
    for (std::size_t position = rows.size(); position < held.size(); ++position) {
        const DayGiftButton button = model.buttonOf(static_cast<int>(position) + 1, held[position]);
        rows.push_back(fmt::format("{} {} {}", Util::getLan("EVERYDAY_CHARGE_INDEX", held[position].day),
                                   button.enabled ? "on" : "off", Util::getLan(button.title)));
    }
    return rows;
}

// Has to keep the format of rowsOf to the letter, since the tests compare the two as strings.
std::string row(int day, bool enabled, std::string_view title) {
    return fmt::format("{} {} {}", Util::getLan("EVERYDAY_CHARGE_INDEX", day), enabled ? "on" : "off",
                       Util::getLan(title));
}

class EverydayChargeJourney : public testing::Test {
protected:
    void open() {
        game.tap("mGiftIcon");
        game.tap("mEverydayChargeIcon");
        game.wait(2);
    }
    void close() {
        game.tapAt({4, 4});
        game.settle();
    }
    /// The days of the series, in the server's order.
    std::size_t days() {
        // The activity must be in the held list at this moment, as the entry is dereferenced
        // without a check. The list drops it at the day's end, so take the count before any move
        // past midnight.
        const ActivityPtr held = use<ActivityCenterData>().getActivityDataByType(kEverydayCharge);
        return decode<DailyRechargeState>(held->data).info.size();
    }

    Driver game{paying()};
};

/// The rows of a series whose first `claimed` days are claimed and whose next `claimable` are claimable.
std::vector<std::string> expected(int count, int claimed, int claimable) {
    // Claimable days come first, then locked ones, then claimed ones. For expected(3, 1, 1) the
    // loops add day 2 as on, day 3 as off and day 1 as rewarded. A claimable and a locked row
    // share the title and differ only in the button's state.
    std::vector<std::string> rows;
    for (int day = claimed + 1; day <= claimed + claimable; ++day) rows.push_back(row(day, true, "Desc_Gift15"));
    for (int day = claimed + claimable + 1; day <= count; ++day) rows.push_back(row(day, false, "Desc_Gift15"));
    for (int day = 1; day <= claimed; ++day) rows.push_back(row(day, false, "Desc_StateRewarded"));
    return rows;
}

TEST_F(EverydayChargeJourney, ARechargeUnlocksOneDayAndItsClaimMovesItLast) {
    ASSERT_TRUE(use<ActivityCenterData>().getActivityDataByType(kEverydayCharge));
    const auto count = static_cast<int>(days());
    // With a single day, the second payment below would have no further day that it could unlock,
    // and the check on it would prove nothing.
    ASSERT_GE(count, 2);
    EXPECT_FALSE(hasDot(game));
    open();
    EXPECT_FALSE(game.find("MainLayerScroll")) << "the home scene hides beneath";
    EXPECT_EQ(rowsOf(game), expected(count, 0, 0)) << "every day locked before a payment";
    close();

    recharge(game);
    recharge(game);
    EXPECT_TRUE(hasDot(game));
    open();
    EXPECT_EQ(rowsOf(game), expected(count, 0, 1)) << "a second payment that day unlocks no second day";

    // Day 1 gives 30 diamonds and 3 of item 229002.
    const Amount cash = userData().cash;
    // The balances are read after the two payments, so the differences below belong to the claim
    // alone.
    const Amount items = use<WareHouseData>().getUserPropCount(229002);
    game.tap(game.node("mDay1").named<Button>("mGiftButton"));
    game.expect(Util::getLan("Desc_RewardSuccess"));
    game.wait(2);
    // One day claimed and none claimable: day 2 now leads the list, still locked, and day 1 stands
    // at its end.
    EXPECT_EQ(rowsOf(game), expected(count, 1, 0));
    EXPECT_EQ(userData().cash, cash + 30);
    EXPECT_EQ(game.savedPlayer().cash, cash + 30);
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(229002), items + 3);
    close();
    EXPECT_TRUE(game.find("MainLayerScroll"));
    EXPECT_FALSE(hasDot(game));
    game.expectSameAsServer();

    // After a fresh sign-in, a claim that only the client remembered would show day 1 as claimable
    // again.
    game.relaunch();
    game.signIn();
    open();
    EXPECT_EQ(rowsOf(game), expected(count, 1, 0)) << "claimed once, as the server keeps it";
    close();
}

TEST_F(EverydayChargeJourney, WithEveryDayClaimedThePopupStillOpensWithNothingToClaim) {
    const auto count = static_cast<int>(days());
    // The progress is tied to the start of the series now running, which is taken from the
    // client's own entry.
    const EpochSeconds start = use<ActivityCenterData>().getActivityDataByType(kEverydayCharge)->start.value_or(0);
    game.editPlayer([&](server::Player& player) {
        server::ActivityProgress all{.type = kEverydayCharge, .start = start, .unlocked = count};
        // Lists each day from 1 to count as claimed, with unlocked equal to count, so no day is
        // left either claimable or locked.
        for (int day = 1; day <= count; ++day) all.claimed.push_back(day);
        player.activities.push_back(all);
    });
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(hasDot(game));
    open();
    EXPECT_EQ(rowsOf(game), expected(count, count, 0));
    close();
}

TEST(EverydayCharge, AClaimAnsweredAfterTheDaysClearingStillCountsAndShows) {
    DriverOptions options = paying();
    // Drops the time of day to reach midnight, then goes to two minutes before the next one: 04:00
    // becomes 23:58 of the same day. That leaves room to pay and open the popup before the day
    // ends.
    options.time = options.time - options.time % kSecondsPerDay + kSecondsPerDay - 120;
    Driver game{options};
    recharge(game);
    game.tap("mGiftIcon");
    game.tap("mEverydayChargeIcon");
    game.wait(2);
    const Amount cash = userData().cash;
    const int count = static_cast<int>(use<EverydayChargeModel>().getList().size());
    // The button's place is worked out in advance, so at the last second there is only a point to
    // tap.
    const Point place = game.node("mDay1").named("mGiftButton").worldBox().centre();

    // The server takes the claim in the day's last second; its answer comes after 00:00 UTC.
    const EpochSeconds now = use<ServerTime>().now();
    // The two uses of now cancel out, which leaves the seconds up to the day's last one. At
    // 23:58:30 that is 86400 - 1 - 86310 = 89, which leads to 23:59:59.
    game.advanceClock(static_cast<double>(now - now % kSecondsPerDay + kSecondsPerDay - 1 - now));
    // Set only now, so the payment and the popup above ran without it. A delay of 2 seconds from
    // 23:59:59 carries the answer past midnight, and the wait of 2.5 seconds covers it.
    game.setNetworkDelay(2);
    game.quickTap(place);
    game.wait(2.5);
    game.expect(Util::getLan("Desc_RewardSuccess"));
    game.setNetworkDelay(0);
    game.settle();
    EXPECT_FALSE(use<ActivityCenterData>().getActivityDataByType(kEverydayCharge)) << "the day's list is gone";
    // The popup must still show the claim although the activity's entry has gone, so the count
    // comes from the figure read before midnight.
    EXPECT_EQ(rowsOf(game), expected(count, 1, 0));
    EXPECT_EQ(userData().cash, cash + 30);
    EXPECT_EQ(game.savedPlayer().cash, cash + 30);
}

/// What the client counts of the player's payments in the recharge activities.
struct RechargeCounts {
    double feedback = 0;
    double total = 0;
    Amount coins = 0;
    Amount pay = 0;
    bool firstChargeDot = false;
    // Compares the doubles exactly, with no tolerance; this holds because the test adds a whole
    // price to them.
    bool operator==(const RechargeCounts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A failed comparison then prints the fields by name.
void PrintTo(const RechargeCounts& counts, std::ostream* out) {
    *out << fmt::format("feedback {}, total {}, coins {}, pay {}, first charge's dot {}", counts.feedback, counts.total,
                        counts.coins, counts.pay, counts.firstChargeDot);
}

/// The total of a recharge activity, as its entry holds it with what the client has counted since the list came.
template <class Model>
double totalOf(int type) {
    const ActivityPtr entry = use<ActivityCenterData>().getActivityDataByType(type);
    // An activity that is not listed gives -1, which keeps it apart from a listed one with nothing
    // paid yet, whose total is 0.
    return entry ? use<Model>().tiersOf(*entry).total : -1;
}

RechargeCounts rechargeCounts(Driver& game) {
    // The values follow the order of the struct's fields. The home screen must be on show, because
    // the last one reads the dot on its icon.
    return {totalOf<ChargeFeedbackModel>(ActivityType::TYPE_CHARGE_FEEDBACK),
            totalOf<TotalChargeModel>(ActivityType::TYPE_TOTAL_CHARGE), use<QuorOmbrelModel>().getCoinCount(),
            use<QuorOmbrelModel>().getPayCount(), game.node("mFirstChargeIcon").childByTag(1)->isVisible()};
}

/// An edition whose game asks the server about each order, and the one whose SDK reports through the game.
using RechargeCase = std::tuple<const char*, CheckMishap>;

class RechargeCheckedOnce : public testing::TestWithParam<RechargeCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // read in this initializer.
    Driver game{{.settings = {{"edition", std::get<0>(GetParam())}}}};
};

TEST_P(RechargeCheckedOnce, EveryRechargeActivityCountsThePaymentOnce) {
    constexpr double kPrice = 68;
    const RechargeCounts before = rechargeCounts(game);
    // The smaller of the two is enough: if either activity were unlisted, its -1 would fail here.
    ASSERT_GE(std::min(before.feedback, before.total), 0) << "both are listed";
    ASSERT_FALSE(before.firstChargeDot);
    recharge(game, kPack, std::get<1>(GetParam()));
    // One pack adds its price of 68 to both totals and to the coins, and its 680 diamonds to the
    // pay count. A payment counted twice would show as 136 and 1360.
    const RechargeCounts after{before.feedback + kPrice, before.total + kPrice, before.coins + 68, before.pay + 680,
                               true};
    EXPECT_EQ(rechargeCounts(game), after);
    EXPECT_TRUE(hasDot(game)) << "the daily recharge's first day is claimable";
    game.expectSameAsServer();

    // The fresh list brings the server's total. Had the client kept its own count on top of it,
    // the sums would be too high here.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(rechargeCounts(game), after) << "as the server counted it";
}

std::string nameOf(const testing::TestParamInfo<RechargeCase>& info) {
    // Cuts off the leading four characters, "SDK_", and joins the rest to the mishap with an
    // underscore. GoogleTest accepts only letters, digits and underscores in such a name, and no
    // two cases may share one. Calling str() on the chain relies on the shift into a temporary
    // stream returning the stream's own type, as it does since C++20.
    return (std::ostringstream() << std::string_view(std::get<0>(info.param)).substr(4) << '_'
                                 << std::get<1>(info.param))
        .str();
}

// Combine pairs each edition with each mishap, so a mishap added to kCheckMishaps runs in both
// editions.
INSTANTIATE_TEST_SUITE_P(WhateverBefallsTheCheck, RechargeCheckedOnce,
                         testing::Combine(testing::Values("SDK_TAVROMEN_ANDROID", "SDK_NUSK_ANDROID"),
                                          testing::ValuesIn(kCheckMishaps)),
                         nameOf);

class FirstChargeJourney : public testing::Test {
protected:
    void open() {
        game.tap("mFirstChargeIcon");
        game.wait(1.5);
    }
    void close() {
        game.tapAt({4, 4});
        game.settle();
    }
    // Needs the popup open, since the button is looked up in it.
    bool claimEnabled() { return game.node("mFetchButton").as<Button>().isEnabled(); }

    Driver game{paying()};
};

TEST_F(FirstChargeJourney, ClaimedOnceAfterARechargeAndTheIconGoes) {
    ASSERT_TRUE(game.find("mFirstChargeIcon"));
    EXPECT_FALSE(game.node("mFirstChargeIcon").childByTag(1)->isVisible());
    open();
    EXPECT_FALSE(game.find("MainLayerScroll")) << "the home scene hides beneath";
    EXPECT_FALSE(claimEnabled()) << "nothing paid yet";
    EXPECT_EQ(game.node("mFetchButton").as<Button>().title(), Util::getLan("FIRST_CHARGE_FETCH"));
    close();

    recharge(game);
    EXPECT_TRUE(game.node("mFirstChargeIcon").childByTag(1)->isVisible());
    open();
    ASSERT_TRUE(claimEnabled());
    const Amount cash = userData().cash;
    const Amount packages = use<WareHouseData>().getUserPropCount(280001);
    game.tap("mFetchButton");
    game.expect(Util::getLan("Desc_RewardSuccess"));
    EXPECT_FALSE(claimEnabled());
    EXPECT_EQ(userData().cash, cash + 50);
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(280001), packages + 1);
    EXPECT_EQ(game.savedPlayer().cash, cash + 50);
    close();
    // The icon may be removed or merely hidden; find comes first because node is only asked for an
    // icon that exists.
    EXPECT_FALSE(game.find("mFirstChargeIcon") && game.node("mFirstChargeIcon").isVisible());
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    EXPECT_FALSE(game.find("mFirstChargeIcon") && game.node("mFirstChargeIcon").isVisible());
    EXPECT_EQ(userData().cash, cash + 50) << "credited once";
}

TEST_F(FirstChargeJourney, TheStoreOpensAMomentAfterThePopupHasClosed) {
    open();
    game.tap("mRechargeButton");
    // Looks inside the pause between the popup's closing and the store's opening. The further 0.7
    // seconds make a full second, after which the pack may take up to 3 more to appear.
    game.wait(0.3);
    EXPECT_FALSE(findScreen<ActivityFirstChargeLayer>());
    EXPECT_FALSE(game.canTap("mActivityButton")) << "the home screen waits for the store";
    game.wait(0.7);
    game.untilText(kPack, 3);
    game.tap("mSMLDoneBtn");
    game.settle();

    open();
    game.tap("mRechargeButton");
    game.wait(0.3);
    // The logout falls within the same pause, with the store still due to open. The wait of 2
    // seconds outlasts the pause, so a store that still came would be seen.
    use<SessionRoutes>().logoutFromUserCenter("0");
    game.wait(2);
    EXPECT_FALSE(game.shows(kPack)) << "no store over the login screen";
}

}  // namespace
}  // namespace velmora
