// A purchase, a refresh or a claim that the server refuses leaves the screen and the figures as they were.

#include <gtest/gtest.h>

#include <functional>

#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

/// What a refusal must not change.
std::string figures() {
    // One string holds everything compared, and being a copy it stays as it was while the user
    // data moves on. The spaces keep neighbouring amounts apart, so 1 and 23 can't read like 12
    // and 3.
    const PlayerRecord& player = userData();
    return encode(player.limit).dump() + encode(player.week).dump() + encode(player.vip_gift).dump() + " " +
           std::to_string(player.cash) + " " + std::to_string(player.garnet) + " " + std::to_string(player.survival);
}

// Leaves settling to the caller; the test does it before it reads anything.
void openArenaShop(Driver& game) {
    openArena(game);
    game.tap("mRobWarButtonShop");
}

// The path is both the request to refuse and the one counted at the end. The test runs ask twice,
// so it has to work again from the screen that the refusal leaves.
struct Case {
    const char* path;
    std::function<void(Driver&)> open;
    std::function<void(Driver&)> ask;
    /// Shows before and after.
    const char* stays;
};

TEST(Refusals, LeaveTheScreenAndTheFiguresAsTheyWere) {
    const std::vector<Case> cases = {
        {"shop/arena", openArena, [](Driver& game) { game.tap("mRobWarButtonShop"); }, "mRobWarBackBtn"},
        {"shop/buy", openArenaShop,
         [](Driver& game) {
             game.tap(*game.findAll("mIconBtn").at(0));
             game.tap("mSureButton");
         },
         "mIconBtn"},
        {"shop/refresh", openArenaShop,
         [](Driver& game) {
             game.tap("mRefreshBtn");
             game.tap("doneButton");
         },
         "mRefreshBtn"},
        {"gift/vip", [](Driver&) { switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam()); },
         [](Driver& game) {
             game.tap(game.node("vipGift1").named("mBuyBtn"));
             game.tap("doneButton");
         },
         "vipGift1"},
        {"week/award", [](Driver&) { use<HomeRoutes>().onDailyMaketClicked(); },
         [](Driver& game) {
             // The day is read at each ask, not when the case is built, so on day 3 it taps
             // signIn3.
             const int today = userData().week->day;
             game.tap(game.node("signIn" + std::to_string(today)).named("mItemBtn"));
         },
         "mSILBtnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Driver game;
        c.open(game);
        game.settle();
        // Taken once the opening has settled, so that only the effects of ask can make a
        // difference.
        const std::string before = figures();
        const std::size_t slotsSoldOut = game.findAll("mSoldOut").size();
        fakeRefusal(c.path, static_cast<int>(ErrorCode::serverFault));
        c.ask(game);
        game.settle();
        // An assertion, since the tap below needs this button; a failure here ends the test and
        // the remaining cases don't run.
        ASSERT_TRUE(game.find("doneButton")) << "the refusal's popup";
        game.tap("doneButton");
        EXPECT_EQ(figures(), before);
        EXPECT_EQ(game.findAll("mSoldOut").size(), slotsSoldOut);
        EXPECT_TRUE(game.find(c.stays));
        // Compared as a string_view because path is a plain pointer, and == on it would compare
        // addresses.
        if (std::string_view(c.path) == "shop/arena") {
            EXPECT_FALSE(game.find("mRefreshBtn")) << "no shop was built";
        }
        game.expectSameAsServer();
        // Still offered, and this time taken.
        c.ask(game);
        game.settle();
        // The refused request and the repeated one; a count of 1 would mean that the second ask
        // never got as far as the server.
        EXPECT_EQ(game.requests(c.path).size(), 2U);
    }
}

}  // namespace
}  // namespace velmora
