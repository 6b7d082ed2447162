// The back key on the screens and panels of the store, the mall and the arena.

#include <gtest/gtest.h>

#include <functional>

#include "core/popup_stack.h"
#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/screen.h"
#include "core/util.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "journeys/at_home.h"
#include "modules/arena/exchange_shop.h"
#include "rules/arena.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr Id kUnlimitedGoods = 1;
constexpr Id kVipCrate = 10;

// One row of the table. The loop starts a Driver with settings, calls open, presses back once,
// then checks onShow and beneath, so open must stop with the thing to be closed on top.
struct Case {
    const char* name;
    std::function<void(Driver&)> open;
    /// Shows while what the key closes is open, and is gone once it has closed.
    const char* onShow;
    /// Shows beneath it, and still shows afterwards; null for the home screen.
    const char* beneath = nullptr;
    std::map<std::string, std::string> settings = {};
};

// The signature is that of Case::open, so the table can name it directly. The wait for mBackBtn
// lets callers look up rows straight afterwards.
void openMall(Driver& game) {
    game.tap("mMainShop");
    game.untilShown("mBackBtn");
}

// Looks for the outlet inside one row, so that a name such as mBuyBtn, which other rows may carry
// too, picks the row meant.
Node& mallRowPart(Driver& game, Id goodsId, std::string_view outlet) {
    return game.node("goods" + std::to_string(goodsId)).named(outlet);
}

void openArenaWithFightsUsed(Driver& game) {
    // Set before the arena opens, so that the day's fights are already spent and the attempt ends
    // at the purchase prompt instead of a fight.
    game.editPlayer([](server::Player& player) { player.arena.fightsUsedToday = kArenaFightsPerDay; });
    openArena(game);
    game.wait(kArenaFightGapSeconds);
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
}

void openLogWithAFight(Driver& game) {
    // In place before the arena opens, so the log holds one fight whenever it is asked for.
    fakeReply("arena/log", {HttpResponse::kOk, R"({"ret":0,"data":[{"type":10201,"ct":1,"params":{"log":"",)"
                                               R"("level":3,"name":"Ghost","score":5}}]})"});
    openArena(game);
    game.tap("mRobWarButtonRecord");
}

void openLeaderboardRow(Driver& game) {
    game.tap("main_rankButton");
    game.wait(2);
    // Index 1 is the second row shown; at() throws if there are fewer than two, so a missing row
    // fails here.
    game.tap(*game.findAll("rowName").at(1));
}

TEST(BackKey, OnTheStoreTheMallAndTheArenaItDoesWhatTheirWaysBackDo) {
    const std::vector<Case> cases = {
        {"store's VIP tab",
         [](Driver& game) {
             game.tap("mChargeButton");
             // A tab is no level of its own: beneath is null, so one back press must close the
             // store, not return to the tab before.
             game.tap("mSMLVipBtn");
         },
         "mSMLDoneBtn"},
        {"pay screen",
         [](Driver& game) {
             game.tap("mChargeButton");
             game.untilText(Util::getLan("shop_exchange"));
             game.tapText(Util::getLan("shop_exchange"));
         },
         "mPayCancel",
         "mSMLDoneBtn",
         {{"edition", "SDK_TAVROMEN_ANDROID"}}},
        {"mall", openMall, "mBackBtn"},
        {"mall's picker",
         [](Driver& game) {
             openMall(game);
             game.tap(mallRowPart(game, kUnlimitedGoods, "mBuyBtn"));
         },
         "mSureButton", "mBackBtn"},
        {"goods detail",
         [](Driver& game) {
             openMall(game);
             game.tap("mVipBtn");
             game.tap(mallRowPart(game, kVipCrate, "mRowButton"));
         },
         "mGoodsCloseBtn", "mBackBtn"},
        {"VIP gifts", [](Driver&) { switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam()); }, "mVGLDoneBtn"},
        {"VIP gift's price",
         [](Driver& game) {
             switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam());
             game.settle();
             game.tap(game.node("vipGift1").named("mBuyBtn"));
         },
         "doneButton", "mVGLDoneBtn"},
        {"supply exchange", [](Driver&) { use<ShopRoutes>().openSupplyExchange(); }, "mSplyMLDoneBtn"},
        {"weekly sign-in", [](Driver&) { use<HomeRoutes>().onDailyMaketClicked(); }, "mSILBtnClose"},
        {"arena", openArena, "mRobWarBackBtn"},
        {"fight purchase", openArenaWithFightsUsed, "doneButton", "mRobWarBackBtn"},
        {"battle log", openLogWithAFight, "mResult", "mRobWarBackBtn"},
        {"rules",
         [](Driver& game) {
             openArena(game);
             game.tap("mRobWarButtonRules");
         },
         "closeButton", "mRobWarBackBtn"},
        {"arena shop",
         [](Driver& game) {
             openArena(game);
             game.tap("mRobWarButtonShop");
         },
         "mRefreshBtn", "mRobWarBackBtn"},
        {"shop's refresh",
         [](Driver& game) {
             openArena(game);
             game.tap("mRobWarButtonShop");
             // mRefreshBtn serves as the way in and as beneath: back must close the prompt, leave
             // the shop tappable and send no shop/refresh.
             game.tap("mRefreshBtn");
         },
         "doneButton", "mRefreshBtn"},
        {"plunder shop",
         [](Driver& game) {
             game.tap("main_prisonButton");
             game.tap("mPlunderShopBtn");
         },
         "mRefreshBtn", "mPlunderBackBtn"},
        {"older shop", [](Driver&) { onAliveShopClicked(); }, "mRefreshBtn"},
        {"leaderboards from the arena",
         [](Driver& game) {
             // Opened from the arena, the leaderboards must return there; the next row opens them
             // from home and must return home.
             openArena(game);
             game.tap("mRobWarButtonList");
         },
         "MyRankLabel", "mRobWarBackBtn"},
        {"leaderboards", [](Driver& game) { game.tap("main_rankButton"); }, "MyRankLabel"},
        {"a leaderboard row's squad", openLeaderboardRow, "playerName", "button_power"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver game({.settings = c.settings});
        c.open(game);
        game.settle();
        // Without this, a panel that failed to open would pass the later check that it is gone.
        ASSERT_TRUE(game.find(c.onShow));
        // Counted after settling, so requests made while opening stay out. With 7 sent so far, the
        // loop below starts at index 7, the first request after the key.
        const std::size_t sent = game.requests().size();
        game.back();
        game.wait(1);
        EXPECT_FALSE(game.find(c.onShow));
        EXPECT_FALSE(game.shows("Do you really want to leave the game?"));
        if (c.beneath) {
            // Stronger than being shown: a leftover cover would leave the part visible yet
            // untappable.
            EXPECT_TRUE(game.canTap(c.beneath));
        } else {
            EXPECT_TRUE(atHome(game));
            EXPECT_TRUE(game.find("MainLayerScroll")) << "the home base shows again";
        }
        const std::vector<HttpExchange> exchanges = game.requests();
        for (std::size_t i = sent; i < exchanges.size(); ++i) {
            const std::string& url = exchanges[i].request.url;
            // Matched as substrings of the URL. shop/newbuy needs its own entry because it does
            // not contain shop/buy.
            for (const char* costly : {"arena/reset", "shop/refresh", "shop/buy", "shop/newbuy", "gift/vip"})
                EXPECT_EQ(url.find(costly), std::string::npos) << url << " went out";
        }
    }
}

}  // namespace
}  // namespace velmora
