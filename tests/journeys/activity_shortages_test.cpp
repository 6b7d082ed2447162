// A purchase of the activities that the player cannot pay offers the store before anything else, and sends nothing.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <optional>

#include "centre_rows.h"
#include "chests.h"
#include "core/game_tables.h"
#include "core/util.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "rules/api/activities.h"
#include "rules/api/mall.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"
#include "strengthen_pages.h"

namespace velmora {
namespace {

using Type = ActivityType;

// PrintTo uses these values as indexes, so its names must stand in the same order, and a new
// purchase needs a name there.
enum class Purchase { fund, silverKey, weeklyGift, strengthenPack };

void PrintTo(Purchase purchase, std::ostream* out) {
    constexpr const char* names[] = {"fund", "silverKey", "weeklyGift", "strengthenPack"};
    *out << names[static_cast<int>(purchase)];
}

/// The seven-day login's third gift of the first day is bought.
Amount weeklyPrice() { return gameData().findGift(Type::TYPE_WEEKLY_LOGIN, 1)->price; }

// Runs one scenario for each kind of purchase. What differs lies in the switches below: the
// server's calendar, the player's means, the way to the button, the question that must not appear,
// the page left behind and the request that must not be sent. A new kind needs a case in these,
// and the test itself stays as it is.
class ShortageOffersTheStore : public testing::TestWithParam<Purchase> {
protected:
    ShortageOffersTheStore() : game(optionsFor(GetParam())) {}

    /// The seven-day login and the packs are listed from the account's first day.
    static DriverOptions optionsFor(Purchase purchase) {
        // Static and given the purchase, because it runs while the driver is still to be built.
        // The fund and the silver key need no calendar of their own.
        switch (purchase) {
            case Purchase::weeklyGift:
                return {.prepareServer = [](server::LocalServer& server) {
                    server.setCalendar({{.type = Type::TYPE_WEEKLY_LOGIN, .name = "ACTIVITY_NAME_15", .days = 7}});
                }};
            case Purchase::strengthenPack: return {.prepareServer = listStrengthenActivities};
            default: return {};
        }
    }
    Purchase purchase() const { return GetParam(); }

    /// One diamond short of the price, with all else that the purchase asks.
    Amount cash() const {
        // Falling short by just one diamond also catches a check that lets the player through a
        // little below the price.
        switch (purchase()) {
            case Purchase::fund: return FundBuyRequest::kPrice - 1;
            case Purchase::silverKey: return kSilverKeyPrice - 1;
            case Purchase::weeklyGift: return weeklyPrice() - 1;
            case Purchase::strengthenPack: return pack(1).value - 1;
        }
        // Reached only with a value outside the enum, since the cases above cover all four and
        // return. The other switches without a default end the same way.
        return 0;
    }
    void prepare() {
        game.editPlayer([this](server::Player& player) {
            player.cash = cash();
            // The comma puts both assignments under the one condition. Level and VIP are raised so
            // that diamonds are the only thing the fund can find lacking.
            if (purchase() == Purchase::fund) player.level = 22, player.vip = FundBuyRequest::kVip;
            // Above the VIP 4 that the third gift asks for; otherwise the refusal would be about
            // the level and not the diamonds.
            if (purchase() == Purchase::weeklyGift) player.vip = 5;
            if (purchase() == Purchase::silverKey) {
                // A silver chest and no key.
                player.prop.clear();
                // The next free id is claimed from the player's own counter, so the chest cannot
                // share one with an item granted later.
                player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, kSilverChest, 1}));
            }
        });
    }
    void openCentreOn(int type) {
        game.tap("mActivityButton");
        game.wait(1);
        selectCentreRow(game, type);
        game.wait(0.5);
    }
    /// Taps its way to the purchase.
    void buy() {
        switch (purchase()) {
            case Purchase::fund: openCentreOn(Type::TYPE_GROWTH_PLAN); return game.tap("mBuyButton");
            case Purchase::silverKey:
                // The chest is tapped without a key, which leads to the offer of one. The second
                // alert button accepts it and the sure button confirms the purchase, and only then
                // does the shortage show.
                game.tap("mChestIcon");
                game.wait(1);
                game.tap("mChest" + std::to_string(kSilverChest));
                game.tap("alertButton2");
                game.tap("mSureButton");
                return game.settle();
            case Purchase::weeklyGift: openCentreOn(Type::TYPE_WEEKLY_LOGIN); return game.tap(weeklyGift());
            case Purchase::strengthenPack:
                openCentreOn(Type::TYPE_STRENGTHEN_FAVORABLE);
                return game.tap(buyButton(game, 1));
        }
    }
    Button& weeklyGift() const { return *game.node("mToday3").childByTag<Button>(3); }

    /// What the purchase would have asked or said next, had it been paid; the key's confirmation has been passed.
    std::optional<std::string> nextStep() const {
        // For the silver key there is nothing further to look for, so the test skips that check
        // when this is empty.
        switch (purchase()) {
            case Purchase::fund: return Util::getLan("GROWTH_PLAN_BUY_TIP_CONTENT");
            case Purchase::silverKey: return std::nullopt;
            case Purchase::weeklyGift: return Util::getLan("WEEKLY_BUY_PROP_TIP", weeklyPrice());
            case Purchase::strengthenPack: return Util::getLan("STRENGTHEN_FAVORABLE_CANNOT_BUY");
        }
        return std::nullopt;
    }
    /// Whether the purchase is still offered beneath the shortage popup.
    bool stillOffered() const {
        switch (purchase()) {
            case Purchase::fund: return game.node("mBuyButton").as<Button>().isEnabled();
            case Purchase::silverKey: return game.find("mChest" + std::to_string(kSilverChest)) != nullptr;
            case Purchase::weeklyGift: return weeklyGift().isEnabled();
            case Purchase::strengthenPack: return buyButton(game, 1).isEnabled();
        }
        return false;
    }
    /// The screen that the purchase was made on.
    bool pageShows() const {
        // The chest's own node stands for its screen, while the other three purchases are made in
        // the activity centre.
        return game.find(purchase() == Purchase::silverKey ? "mChest" + std::to_string(kSilverChest)
                                                           : std::string("mActivityCenterLayer"));
    }
    std::string_view path() const {
        switch (purchase()) {
            case Purchase::fund: return FundBuyRequest::kPath;
            case Purchase::silverKey: return MallBuyRequest::kPath;
            case Purchase::weeklyGift: return WeeklyLoginClaim::kPath;
            case Purchase::strengthenPack: return StrengthenPackBuy::kPath;
        }
        return {};
    }

    mutable Driver game;
};

TEST_P(ShortageOffersTheStore, BeforeAnythingElseAndWithNothingLeftBeneath) {
    prepare();
    buy();
    EXPECT_TRUE(game.shows(Util::getLan("Desc_TitleDiamondNeed")));
    if (const auto next = nextStep()) {
        EXPECT_FALSE(game.shows(*next)) << "the shortage comes first";
    }
    // Must be looked at before the popup is confirmed, because that leads away from the page with
    // the button.
    EXPECT_TRUE(stillOffered());
    game.tap("doneButton");
    game.settle();
    EXPECT_TRUE(game.find("mShopMainLayer"));
    // Neither the page of the purchase nor the home screen may remain under the store.
    EXPECT_FALSE(pageShows() || game.find("mMainLayer"));
    // The balance alone could not tell a request that the server refused from one that was never
    // sent, so the requests are checked too.
    EXPECT_TRUE(game.requests(path()).empty());
    EXPECT_EQ(game.savedPlayer().cash, cash());
}

INSTANTIATE_TEST_SUITE_P(ActivityPurchases, ShortageOffersTheStore,
                         testing::Values(Purchase::fund, Purchase::silverKey, Purchase::weeklyGift,
                                         Purchase::strengthenPack));

}  // namespace
}  // namespace velmora
