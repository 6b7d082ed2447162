// Every claim and purchase of the growth fund, the first and the daily recharge, the chests and the seven-day login
// is credited once, whatever befalls its reply.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "base/error.h"
#include "centre_rows.h"
#include "chests.h"
#include "core/game_tables.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/everyday_charge_model.h"
#include "data/activity_center_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "mishaps.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

// Runs each act against each mishap, one pair per test, and compares what the server saved with
// what the client holds and shows. The act selects the starting save, the screens to open, the
// item to count, the change and the text expected, so those switches have to agree with one
// another. A run prepares the account, walks to the last tap, notes the count, lets the mishap
// wrap that tap, then measures the change in the save. After that it restarts the game and looks
// again, so that nothing rests on what the client remembered.
enum class Act { fundBuy, fundClaim, firstCharge, everydayCharge, chestBuy, chestOpen, weeklyGift, weeklyPurchase };

struct CreditCase {
    Act act;
    Mishap mishap;
};

void PrintTo(const CreditCase& credit, std::ostream* out) {
    // The array is indexed by the enumerator's value, so its names must keep the order of Act:
    // chestOpen is 5 and prints the sixth name. An act added to the enum needs its name at the
    // same place here.
    constexpr const char* acts[] = {"fundBuy",  "fundClaim", "firstCharge", "everydayCharge",
                                    "chestBuy", "chestOpen", "weeklyGift",  "weeklyPurchase"};
    *out << acts[static_cast<int>(credit.act)] << ", mishap " << credit.mishap;
}

constexpr Id kGold = 200000;
constexpr Id kDiamond = 200001;
// Names both the reward row of the fund and the node mFundLevel10 that shows it, so the count
// expected and the button tapped move together.
constexpr int kFundLevel = 10;
constexpr Point kBeside{4, 4};

// Gold and diamonds are fields of the record, while any other item is summed over its entries,
// since one prop id may stand in several of them. An item not owned gives 0.
Amount ownedBy(const PlayerRecord& player, const std::vector<PropPtr>& props, Id propId) {
    if (propId == kGold) return player.gold;
    if (propId == kDiamond) return player.cash;
    Amount count = 0;
    for (const PropPtr& item : props) count += item->prop_id == propId ? item->amount : 0;
    return count;
}

/// The first item of a reward list.
Id firstOf(int type, int value, int gift = 0) {
    const GiftConfig& row = *gameData().findGift(type, value);
    // Weekly rows hold a reward list per gift, so only they use the gift index. The row must exist
    // and its list must not be empty, as neither is checked here.
    return type == Type::TYPE_WEEKLY_LOGIN ? row.gifts.at(gift).front().prop_id : row.prop.front().prop_id;
}

class ClaimCreditedOnce : public testing::TestWithParam<CreditCase> {
protected:
    /// A case past midnight starts ten minutes before it, which its set-up takes a few seconds of.
    static EpochSeconds startOf(const CreditCase& credit) {
        const EpochSeconds moment = DriverOptions().time;
        // Rounds down to the day's start, adds a day and takes off 600 seconds: with days of 86400
        // seconds, 100000 becomes 86400 + 86400 - 600 = 172200, ten minutes short of 172800.
        return credit.mishap == Mishap::pastMidnight ? moment - moment % kSecondsPerDay + kSecondsPerDay - 600 : moment;
    }
    Act act() const { return GetParam().act; }

    /// What the act changes, and by how much.
    Id counted() const {
        // A chest purchase is counted by the key it brings, and an opening by the chest it uses
        // up.
        switch (act()) {
            case Act::fundBuy:
            case Act::fundClaim:
            case Act::weeklyPurchase: return kDiamond;
            case Act::firstCharge: return firstOf(Type::TYPE_FIRST_CHARGE, 0);
            case Act::everydayCharge: return firstOf(Type::TYPE_EVERYDAY_CHARGE, 1);
            case Act::chestBuy: return kSilverKey;
            case Act::chestOpen: return kCopperChest;
            case Act::weeklyGift: return firstOf(Type::TYPE_WEEKLY_LOGIN, 1);
        }
        return 0;
    }
    Amount expectedChange() const {
        // Reads the same row and first item as firstOf, so that the amount belongs to the id that
        // counted() names.
        const auto num = [](int type, int value, int gift = 0) {
            const GiftConfig& row = *gameData().findGift(type, value);
            return type == Type::TYPE_WEEKLY_LOGIN ? row.gifts.at(gift).front().num : row.prop.front().num;
        };
        switch (act()) {
            // Spending is negative, because the test subtracts the earlier count from the later
            // one: 1500 diamonds falling to 500 give -1000.
            case Act::fundBuy: return -1000;
            case Act::fundClaim: return num(Type::TYPE_GROWTH_PLAN, kFundLevel);
            case Act::firstCharge: return num(Type::TYPE_FIRST_CHARGE, 0);
            case Act::everydayCharge: return num(Type::TYPE_EVERYDAY_CHARGE, 1);
            case Act::chestBuy: return 1;
            case Act::chestOpen: return -1;
            case Act::weeklyGift: return num(Type::TYPE_WEEKLY_LOGIN, 1);
            case Act::weeklyPurchase: return -gameData().findGift(Type::TYPE_WEEKLY_LOGIN, 1)->price;
        }
        return 0;
    }
    Amount counter() const {
        const Id id = counted();
        // The empty item list is enough here, since ownedBy returns for both currencies before it
        // looks at items.
        if (id == kGold || id == kDiamond) return ownedBy(userData(), {}, id);
        return use<WareHouseData>().getUserPropCount(id);
    }
    // Fetches the saved player anew at each call, so a call before the tap and one after it can be
    // subtracted.
    Amount savedCounter() {
        const server::Player saved = game.savedPlayer();
        return ownedBy(saved, saved.prop, counted());
    }

    /// What the act needs in the save, given to the player before the game first signs him in; a payment of today
    /// needs the activity's start that the signed-in game holds, and is made afterwards (`prepare`).
    static std::function<void(server::Player&)> editOf(Act act) {
        // Static, because the initializer of `game` calls it while the fixture is still being
        // built. The recharge acts get an empty function, as their edit has to wait for prepare().
        switch (act) {
            case Act::fundBuy:
            case Act::fundClaim:
                return [](server::Player& player) {
                    player.vip = 2;
                    player.cash = 1500;
                };
            case Act::firstCharge:
            case Act::everydayCharge: return nullptr;
            case Act::chestBuy: return owning({{kSilverChest, 1}});
            case Act::chestOpen: return owning({{kCopperChest, 1}, {kCopperKey, 1}});
            case Act::weeklyGift:
            case Act::weeklyPurchase:
                return [](server::Player& player) {
                    player.vip = 4;
                    player.cash = 5000;
                };
        }
        return nullptr;
    }
    static std::function<void(server::Player&)> owning(std::vector<PropCount> items) {
        return [items = std::move(items)](server::Player& player) {
            // Emptying the bag first fixes the starting counts: no silver key before the purchase
            // and one copper chest before the opening. The "1" and "0" of expectedShown() depend
            // on this.
            player.prop.clear();
            for (const PropCount& item : items) {
                // Raising lastOwnedId for each entry gives every item an id of its own.
                player.prop.push_back(
                    std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, item.prop_id, item.num}));
            }
        };
    }
    void prepare() {
        if (act() == Act::firstCharge) paidToday(Type::TYPE_FIRST_CHARGE);
        if (act() == Act::everydayCharge) paidToday(Type::TYPE_EVERYDAY_CHARGE);
    }
    /// As a payment of today would have left the activity.
    void paidToday(int type) {
        const ActivityPtr held = use<ActivityCenterData>().getActivityDataByType(type);
        ASSERT_TRUE(held);
        // The start is copied from the activity the client holds, and paidOn is a day number, not
        // a time. In a case past midnight the payment therefore belongs to the day before the
        // midnight.
        game.editPlayer([&](server::Player& player) {
            player.activities.push_back({.type = type,
                                         .start = held->start.value_or(0),
                                         .paidOn = game.clock().now() / kSecondsPerDay,
                                         .unlocked = 1});
        });
    }
    void openCentreOn(int type) {
        game.tap("mActivityButton");
        game.wait(1);
        selectCentreRow(game, type);
    }
    void open() {
        switch (act()) {
            case Act::fundBuy:
            case Act::fundClaim: openCentreOn(Type::TYPE_GROWTH_PLAN); break;
            case Act::firstCharge:
                game.tap("mFirstChargeIcon");
                game.wait(1.5);
                break;
            case Act::everydayCharge:
                game.tap("mGiftIcon");
                game.tap("mEverydayChargeIcon");
                game.wait(2);
                break;
            case Act::chestBuy:
            case Act::chestOpen:
                game.tap("mChestIcon");
                game.wait(1);
                break;
            case Act::weeklyGift:
            case Act::weeklyPurchase: openCentreOn(Type::TYPE_WEEKLY_LOGIN); break;
        }
    }
    /// Opens the screen and goes as far as the last tap, which it leaves to the mishap.
    Point lastTap() {
        // Every tap but the last is made here, so the order within a case is the order of the
        // dialogs.
        open();
        switch (act()) {
            case Act::fundBuy: game.tap("mBuyButton"); return place("alertButton1");
            // The fund has to be bought before a level can be claimed. The purchase ends before
            // the test takes its first count, so its price stays out of the claim's change.
            case Act::fundClaim:
                game.tap("mBuyButton");
                game.tap("alertButton1");
                game.wait(1);
                return fundClaim().worldBox().centre();
            case Act::firstCharge: return place("mFetchButton");
            case Act::everydayCharge: return game.node("mDay1").named("mGiftButton").worldBox().centre();
            case Act::chestBuy:
                game.tap("mChest" + std::to_string(kSilverChest));
                game.tap("alertButton2");
                return place("mSureButton");
            case Act::chestOpen: game.tap("mChest" + std::to_string(kCopperChest)); return place("mSureButton");
            case Act::weeklyGift: return weeklyButton(1).worldBox().centre();
            case Act::weeklyPurchase: game.tap(weeklyButton(3)); return place("alertButton2");
        }
        return {};
    }
    Point place(std::string_view outlet) const { return game.node(outlet).worldBox().centre(); }
    Button& fundClaim() const {
        return *game.node(fmt::format("mFundLevel{}", kFundLevel)).childByTag(5)->childByTag<Button>(4);
    }
    Button& weeklyButton(int gift) const { return *game.node(fmt::format("mToday{}", gift)).childByTag<Button>(3); }
    // Joins state and title, so that one comparison covers both, as in "off " followed by the
    // title.
    static std::string stateOf(const Button& button) { return (button.isEnabled() ? "on " : "off ") + button.title(); }

    /// What the open screen shows of the act once it is done.
    std::string shown() {
        switch (act()) {
            case Act::fundBuy: return stateOf(game.node("mBuyButton").as<Button>());
            case Act::fundClaim:
                return game.node(fmt::format("mFundLevel{}", kFundLevel)).childByTag(5)->childByTag<Label>(3)->text();
            case Act::firstCharge: return stateOf(game.node("mFetchButton").as<Button>());
            // Reads the status from the model's list instead of a node. A missing first day yields
            // a text of its own, which fails the comparison legibly.
            case Act::everydayCharge: {
                const DayGiftRows& rows = use<EverydayChargeModel>().getList();
                const auto first = std::ranges::find(rows, 1, &DayGiftRow::day);
                return first == rows.end() ? "no day 1" : "day 1 status " + std::to_string(first->status);
            }
            case Act::chestBuy: return game.textOf("mKeyCount" + std::to_string(kSilverChest));
            case Act::chestOpen: return game.textOf("mChestCount" + std::to_string(kCopperChest));
            case Act::weeklyGift: return stateOf(weeklyButton(1));
            case Act::weeklyPurchase: return stateOf(weeklyButton(3));
        }
        return {};
    }
    std::string expectedShown() const {
        const auto lan = [](std::string_view key) { return Util::getLan(key); };
        switch (act()) {
            case Act::fundBuy: return "off " + lan("GROWTH_PLAN_BOUGHT");
            case Act::fundClaim: return lan("SIL_GOT");
            case Act::firstCharge: return "off " + lan("FIRST_CHARGE_FETCH");
            case Act::everydayCharge: return "day 1 status 2";
            case Act::chestBuy: return "1";
            case Act::chestOpen: return "0";
            case Act::weeklyGift: return "off " + lan("SIL_GOT");
            case Act::weeklyPurchase: return "off " + lan("GROWTH_PLAN_BOUGHT");
        }
        return {};
    }
    /// Closes the chest show, which an opening leaves over the popup.
    void dismissTheShow() {
        // Only an opening brings up the show; waiting for it in another act would never be met.
        if (act() != Act::chestOpen) return;
        game.until([&] { return game.canTap("mChestClose"); }, "the chest show");
        game.tap("mChestClose");
    }

    // Built before the test body runs, so the clock and the save are already set when the game
    // first signs in.
    Driver game{DriverOptions{
        .start = Start::veteran, .time = startOf(GetParam()), .editBeforeSignIn = editOf(GetParam().act)}};
};

TEST_P(ClaimCreditedOnce, WhateverBefallsTheReply) {
    prepare();
    const Point place = lastTap();
    // Taken after lastTap(), whose earlier taps may spend diamonds themselves. The next line makes
    // sure client and server start from the same count.
    const Amount before = counter();
    ASSERT_EQ(savedCounter(), before);
    tapThrough(game, place, GetParam().mishap);
    game.wait(2);
    const Amount granted = savedCounter() - before;
    EXPECT_EQ(granted, expectedChange()) << "applied once on the server";
    // A logout leaves no act screen to read, so for that mishap the client's count is first
    // checked after the new sign-in.
    if (GetParam().mishap != Mishap::logout) {
        dismissTheShow();
        EXPECT_EQ(counter(), before + granted);
        EXPECT_EQ(shown(), expectedShown()) << "the screen shows it done, also past 00:00 UTC";
    }
    game.tapAt(kBeside);
    game.settle();
    game.expectSameAsServer();

    // A restart makes the client load its state again, so the checks below show what the server
    // kept.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(counter(), before + granted);
    // The seven-day login of the next day has new gifts; the first recharge's icon has gone with its claim.
    const bool nextDay = GetParam().mishap == Mishap::pastMidnight;
    if (act() == Act::firstCharge) {
        // The icon may be missing or merely hidden; find() comes first so that node() is asked
        // only for one that exists.
        EXPECT_FALSE(game.find("mFirstChargeIcon") && game.node("mFirstChargeIcon").isVisible());
    } else if (!nextDay || (act() != Act::weeklyGift && act() != Act::weeklyPurchase)) {
        // Uses open() and not lastTap(), so the state is looked at without buying or claiming
        // again.
        open();
        EXPECT_EQ(shown(), expectedShown()) << "as the server keeps it";
    }
}

std::vector<CreditCase> everyCase() {
    std::vector<CreditCase> cases;
    for (const Act act : {Act::fundBuy, Act::fundClaim, Act::firstCharge, Act::everydayCharge, Act::chestBuy,
                          Act::chestOpen, Act::weeklyGift, Act::weeklyPurchase}) {
        // Pairs every act listed above with each mishap; an act left out of that list is never
        // run.
        for (const Mishap mishap : kClaimMishaps) cases.push_back({act, mishap});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ClaimsAndPurchases, ClaimCreditedOnce, testing::ValuesIn(everyCase()));

}  // namespace
}  // namespace velmora
