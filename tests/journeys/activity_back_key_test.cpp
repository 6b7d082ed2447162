// The back key on the activity centre and its pages, and on the activity popups of the home screen.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <concepts>
#include <functional>

#include "base/clock.h"
#include "base/error.h"
#include "centre_rows.h"
#include "chests.h"
#include "core/global_events.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "core/util.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "modules/activities/activity_call_hero_rank_list.h"
#include "modules/activities/chest_layer.h"
#include "modules/activities/month_login_layer.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/activities/slot_reel.h"
#include "modules/activities/strengthen_rank_list_layer.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

// The sentence is matched word for word. If its wording changed, the checks that expect no
// question would pass without testing anything; the back-key test notices because it also expects
// the question once.
bool asksToQuit(const Driver& game) { return game.shows("Do you really want to leave the game?"); }

// Three signs together mean home: its helicopter button takes a touch, no popup is counted on the
// stack, and the scrolling view is in the tree. A popup that closed but left its count behind
// would fail the second.
bool atHomeWithItsView(const Driver& game) {
    return game.canTap("main_helicopterButton") && Current_popup_layer() == 0 && game.find("MainLayerScroll");
}

/// The veteran, in an edition that takes payments.
DriverOptions paying() { return {.settings = {{"edition", "SDK_TAVROMEN_ANDROID"}}}; }

// The account a Case runs on unless it names other options. usedStonesToday also reads the start
// time from here, so the day it fills in is the day the game starts on.
DriverOptions newcomer() { return {.start = Start::newcomer}; }

// The wait lets the centre come up before a caller picks a row in it.
void openCentre(Driver& game) {
    game.tap("mActivityButton");
    game.wait(1);
}

// Returns the steps instead of taking them, because the case tables are built before any Driver
// exists. The type is captured by value, so the returned function stays valid after this call has
// ended.
std::function<void(Driver&)> page(int type) {
    return [type](Driver& game) {
        openCentre(game);
        selectCentreRow(game, type);
    };
}

/// Opens what `open` opens, then taps each of `buttons` on it in turn.
std::function<void(Driver&)> then(std::function<void(Driver&)> open, std::same_as<const char*> auto... buttons) {
    // The pointers are copied, not the text, so string literals are the right arguments. At least
    // one button is needed, since a loop over an empty brace list does not compile. With
    // "mShowRank" and "button_reward" it opens the page, taps the first, waits 1.5, taps the
    // second and waits 1.5 again; the second button may therefore belong to what the first one
    // opened.
    return [open = std::move(open), ... buttons = buttons](Driver& game) {
        open(game);
        for (const char* button : {buttons...}) {
            game.tap(button);
            game.wait(1.5);
        }
    };
}

/// These options, with the save changed before the first sign-in.
DriverOptions edited(DriverOptions options, std::function<void(server::Player&)> edit) {
    // Replaces an edit that the options already carry, so two changes to one save have to be
    // written as a single function.
    options.editBeforeSignIn = std::move(edit);
    return options;
}

/// Stones that the server has counted on the day that the game starts.
DriverOptions usedStonesToday(Amount stones) {
    // The key is the number of whole days in the start time: a start three days and five hours
    // after zero gives day 3. It is worked out while the options are built, and the server's
    // player is filled in later, when the edit runs.
    return edited(newcomer(), [stones, day = newcomer().time / kSecondsPerDay](server::Player& player) {
        player.stonesByDay[day] = stones;
    });
}

/// A leaderboard's first row opens that player's squad.
void openFirstRowsSquad(Driver& game) {
    // at(0) throws on a leaderboard without rows, so a case stops here instead of tapping nothing.
    game.tap(*game.findAll("rowName").at(0));
    game.wait(1.5);
}

/// The tag of a strengthening pack's buy button in its panel.
constexpr int kPackBuyTag = 9;

void openGiftPanel(Driver& game) { game.tap("mGiftIcon"); }

// The icons of the day gifts sit in the gift panel, which is why the panel is opened first.
// Closing a day gift leads to the home screen and not back to the panel, so its back-key cases
// name nothing beneath.
std::function<void(Driver&)> dayGifts(const char* icon) {
    return [icon](Driver& game) {
        openGiftPanel(game);
        game.tap(icon);
        game.wait(1.5);
    };
}

void openSlotMachine(Driver& game) {
    game.tap("mSlotMachineIcon");
    game.wait(0.5);
}

// Each chest in the popup is a node called "mChest" followed by its item id, which is how the
// cases below pick one.
void openChest(Driver& game) {
    game.tap("mChestIcon");
    game.wait(1);
}

/// The veteran, with a copper chest and its key.
DriverOptions owningACopperChestAndKey() {
    // Adds to what the veteran already owns. Raising lastOwnedId before each record keeps the ids
    // unique: from 40, the chest becomes 41 and the key 42.
    return edited({}, [](server::Player& player) {
        for (const Id item : {kCopperChest, kCopperKey})
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, item, 1}));
    });
}

/// What a claim, a purchase or a pull sends: none of them may go out on a back key.
bool isClaimOrPurchase(std::string_view url) {
    // A piece of the path is enough to match. "gift/shelter" and "gift/shakecash" count as claims,
    // while "gift/info" is let through because it only fetches the activity list, which a screen
    // may do at any time.
    for (const char* path : {"gift/", "week/", "shop/", "pay/"}) {
        if (url.find(path) != std::string_view::npos && url.find("gift/info") == std::string_view::npos) return true;
    }
    return false;
}

// One screen or popup, how to reach it, and how to tell that it has closed. Entries are filled by
// position, so the order of the fields matters to both tables that use them.
struct Case {
    const char* name;
    // Runs on a game that has started and settled on the home screen.
    std::function<void(Driver&)> open;
    /// Shows while what the key closes is open, and is gone once it has closed.
    const char* onShow;
    /// Shows beneath it and takes touches again afterwards; null for the home screen.
    const char* beneath = nullptr;
    // Leaving this out means a newcomer, whereas an explicit {} means the defaults of
    // DriverOptions, which is the veteran. The chest popup's entry relies on that difference.
    DriverOptions options = newcomer();
};

// Every case opens its screen and presses the key once. If another screen lies beneath, that one
// must be usable again and the case ends there. If home lies beneath, a second press must raise
// the question about leaving, and a third must dismiss it without ending the game.
TEST(ActivityBackKey, OnEachActivityScreenAndPopupItDoesWhatItsWayBackDoes) {
    const std::vector<Case> cases = {
        {"level rush", page(Type::TYPE_LIMIT_GRADE), "mActivityCenterLayer"},
        {"stage rush", page(Type::TYPE_TIMED_TURNING), "mActivityCenterLayer"},
        {"spending", page(Type::TYPE_TOTAL_CONSUMPTION), "mActivityCenterLayer"},
        {"recharge feedback", page(Type::TYPE_CHARGE_FEEDBACK), "mActivityCenterLayer"},
        {"cumulative recharge", page(Type::TYPE_TOTAL_CHARGE), "mActivityCenterLayer"},
        {"sign-in", page(Type::TYPE_SIGN_IN), "mActivityCenterLayer"},
        {"festival notice", page(Type::TYPE_DUANWU), "mActivityCenterLayer"},
        {"welfare week", page(Type::TYPE_WELFARE_WEEK), "mActivityCenterLayer"},
        {"shelter", page(Type::TYPE_TEMP_SHELTER), "mActivityCenterLayer"},
        {"growth fund", page(Type::TYPE_GROWTH_PLAN), "mActivityCenterLayer"},
        {"seven-day login", page(Type::TYPE_WEEKLY_LOGIN), "mActivityCenterLayer"},
        {"growth fund's question",
         [](Driver& game) {
             // The question lies over the centre, so what has to take touches afterwards is the
             // centre's own close button.
             page(Type::TYPE_GROWTH_PLAN)(game);
             game.tap("mBuyButton");
         },
         "alertButton1", "mBtnClose"},
        {"equipment strengthening", page(Type::TYPE_EQUIP_STRENGTHEN), "mActivityCenterLayer"},
        {"strengthen ranking", then(page(Type::TYPE_EQUIP_STRENGTHEN), "mShowRank"), "MyRankLabel", "mShowRank"},
        {"strengthen ranking's rewards", then(page(Type::TYPE_EQUIP_STRENGTHEN), "mShowRank", "button_reward"),
         "describeLabel", "mShowRank"},
        {"a strengthen tier's rewards",
         [](Driver& game) {
             // The claim is sent while the case is still opening. The stones counted for today are
             // what give the first tier something to claim.
             page(Type::TYPE_EQUIP_STRENGTHEN)(game);
             game.tap(*game.findAll("mTierClaim").at(0));
             // Settling here lets the reward popup arrive before the key is pressed, and keeps the
             // claim's own request out of the requests that are checked afterwards.
             game.settle();
         },
         "mPropRewardLayer", "mShowRank", usedStonesToday(100000)},
        {"a strengthen ranking row's squad",
         [](Driver& game) {
             // The squad opens on top of the ranking, so the ranking's reward button must take
             // touches again once the squad has closed.
             then(page(Type::TYPE_EQUIP_STRENGTHEN), "mShowRank")(game);
             openFirstRowsSquad(game);
         },
         "playerName", "button_reward"},
        {"strengthening packs", page(Type::TYPE_STRENGTHEN_FAVORABLE), "mActivityCenterLayer"},
        {"a pack's question",
         [](Driver& game) {
             page(Type::TYPE_STRENGTHEN_FAVORABLE)(game);
             game.tap(*game.node("mPack1").childByTag(kPackBuyTag));
         },
         "alertButton1", "mRechargeButton", edited(newcomer(), [](server::Player& player) { player.cash = 10000; })},
        {"timed recruiting", page(Type::TYPE_LIMIT_RECRUIT_HERO), "mActivityCenterLayer"},
        {"summon ranking", page(Type::TYPE_CALL_HERO), "mActivityCenterLayer"},
        {"a summon box's contents", then(page(Type::TYPE_CALL_HERO), "box1"), "mGoodsCloseBtn", "rankBtn"},
        {"summon ranking's rules", then(page(Type::TYPE_CALL_HERO), "descBtn"), "alertButton1", "rankBtn"},
        {"summon leaderboard", then(page(Type::TYPE_CALL_HERO), "rankBtn"), "button_level", "rankBtn"},
        {"a summon leaderboard row's squad",
         [](Driver& game) {
             then(page(Type::TYPE_CALL_HERO), "rankBtn")(game);
             openFirstRowsSquad(game);
         },
         "playerName", "button_power"},
        {"summon leaderboard's rewards", then(page(Type::TYPE_CALL_HERO), "rankBtn", "button_power"), "button_level",
         "rankBtn"},
        {"recruit discount", page(Type::TYPE_RECRUIT_DISCOUNT), "mActivityCenterLayer"},
        {"gift panel", openGiftPanel, "mMonthLoginIcon"},
        {"thirty-day login", dayGifts("mMonthLoginIcon"), "mDay1"},
        {"daily recharge", dayGifts("mEverydayChargeIcon"), "mDay1", nullptr, paying()},
        {"first recharge",
         [](Driver& game) {
             game.tap("mFirstChargeIcon");
             game.wait(1.5);
         },
         "mFetchButton", nullptr, paying()},
        {"chest popup", openChest, "mChest260005", nullptr, {}},
        {"chest's use popup",
         [](Driver& game) {
             openChest(game);
             game.tap("mChest260005");
         },
         "mMaxButton", "mChest260005", owningACopperChestAndKey()},
        {"chest's show",
         [](Driver& game) {
             openChest(game);
             game.tap("mChest260005");
             game.tap("mSureButton");
             // The show's close button does not take touches from the start, so the case waits for
             // it. The request that opens the chest goes out before this, and so before the
             // requests are counted.
             game.until([&] { return game.canTap("mChestClose"); }, "the chest show");
         },
         "mChestClose", "mChest260005", owningACopperChestAndKey()},
        {"slot machine", openSlotMachine, "mLeverZone"},
        {"slot machine's rules",
         [](Driver& game) {
             openSlotMachine(game);
             game.tap("mShakeExplain");
         },
         "alertButton1", "mLeverZone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that no popup, purchase or claim carries over into the next
        // one.
        Driver game(c.options);
        game.settle();
        int closings = 0;
        // Counts the centre's closing events from before anything is opened, so that both a
        // missing event and one too many show up in the checks below.
        globalDispatcher().addObserver(game.node("mActivityButton"), activity_center_closed, [&] { ++closings; });
        c.open(game);
        game.settle();
        // A failed ASSERT leaves the whole test, so later cases would not run; the EXPECT checks
        // below let the loop go on. Without this line, a screen that never opened would pass as
        // one that closed.
        ASSERT_TRUE(game.find(c.onShow));
        // Opening may rightly send claims or purchases of its own. Remembering the count here
        // limits the check to what goes out from the key press onwards.
        const std::size_t sent = game.requests().size();
        game.back();
        game.wait(1);
        EXPECT_FALSE(game.find(c.onShow));
        EXPECT_FALSE(asksToQuit(game));
        const std::vector<HttpExchange> exchanges = game.requests();
        for (std::size_t i = sent; i < exchanges.size(); ++i)
            EXPECT_FALSE(isClaimOrPurchase(exchanges[i].request.url)) << exchanges[i].request.url << " went out";
        // Closing a popup must leave the centre open, hence no closing event. The rest is skipped
        // because another press would close the next screen instead of asking about leaving.
        if (c.beneath) {
            EXPECT_TRUE(game.canTap(c.beneath)) << c.beneath;
            EXPECT_EQ(closings, 0);
            continue;
        }
        EXPECT_TRUE(atHomeWithItsView(game));
        // One event if the key closed the centre itself, none if it closed a chest popup, a slot
        // machine or a day gift over the home screen.
        EXPECT_EQ(closings, std::string_view(c.onShow) == "mActivityCenterLayer" ? 1 : 0);
        game.back();
        EXPECT_TRUE(asksToQuit(game)) << "nothing is left that offers a way back";
        // The question has a way back too: this press answers it with staying, and the game must
        // still be running and at home.
        game.back();
        game.wait(1);
        EXPECT_FALSE(asksToQuit(game));
        EXPECT_FALSE(game.hasEnded());
        EXPECT_TRUE(atHomeWithItsView(game));
        game.expectSameAsServer();
    }
}

// Closes the screens by calling their exit functions directly, without a key or a touch, and
// checks that what lies beneath becomes usable.
TEST(ActivityExits, EachScreensExitClosesItAndGivesBackWhatLiesBeneath) {
    struct ExitCase {
        // Here `beneath` must not be null, as it is both looked up and printed. Screens over the
        // home screen therefore name one of its icons, such as "mGiftIcon".
        Case screen;
        // Exit functions that report whether they closed something are wrapped, so that their
        // answer is checked as well.
        std::function<void()> exit;
    };
    const std::vector<ExitCase> cases = {
        {{"strengthen ranking", then(page(Type::TYPE_EQUIP_STRENGTHEN), "mShowRank"), "MyRankLabel", "mShowRank"},
         StrengthenRankListLayerExit},
        {{"summon leaderboard", then(page(Type::TYPE_CALL_HERO), "rankBtn"), "button_level", "rankBtn"},
         ActivityCallHeroRankListExit},
        {{"thirty-day login", dayGifts("mMonthLoginIcon"), "mDay1", "mGiftIcon"},
         [] { EXPECT_TRUE(ActivityMonthLoginLayerExit()); }},
        {{"daily recharge", dayGifts("mEverydayChargeIcon"), "mDay1", "mGiftIcon", paying()},
         [] { EXPECT_TRUE(ActivityEverydayChargeLayerExit()); }},
        {{"chest popup", openChest, "mChest260005", "mChestIcon", {}},
         [] {
             EXPECT_TRUE(ChestLayerExit());
             EXPECT_FALSE(ChestLayerExit()) << "once closed, there is nothing to close";
         }},
        {{"slot machine", openSlotMachine, "mLeverZone", "mSlotMachineIcon"},
         [] { EXPECT_TRUE(ActivityShakeDiamondLayerExit()); }},
    };
    // `exit` is the case's function in this loop and hides the C library's function of that name.
    for (const auto& [c, exit] : cases) {
        SCOPED_TRACE(c.name);
        Driver game(c.options);
        game.settle();
        c.open(game);
        game.settle();
        ASSERT_TRUE(game.find(c.onShow));
        exit();
        game.wait(1);
        EXPECT_FALSE(game.find(c.onShow));
        EXPECT_TRUE(game.canTap(c.beneath)) << c.beneath;
    }
}

TEST(ActivityAlerts, ListTheirButtonsFromLeftToRightAndCancelIsTheWayBack) {
    // Changes the player of a game that is already running, unlike edited(), which acts before the
    // sign-in. The cases below hold `rich` by reference, so it has to outlive their table.
    const auto rich = [](int vip) {
        return [vip](Driver& game) {
            game.editPlayer([vip](server::Player& player) {
                player.level = 22;
                player.vip = vip;
                player.cash = 10000;
            });
        };
    };
    struct AlertCase {
        const char* name;
        std::function<void(Driver&)> open;
        std::vector<const char*> buttons;
    };
    // The titles are language keys in the order expected on screen. That order differs: the growth
    // fund and the turntable put cancel on the right, the other three on the left.
    const std::vector<AlertCase> cases = {
        {"growth fund's purchase",
         [&](Driver& game) {
             rich(2)(game);
             then(page(Type::TYPE_GROWTH_PLAN), "mBuyButton")(game);
         },
         {"POPUP_ChooseTool_SureToBuy", "BUTTON_CANCEL"}},
        {"seven-day pack",
         [&](Driver& game) {
             rich(4)(game);
             page(Type::TYPE_WEEKLY_LOGIN)(game);
             game.tap(*game.node("mToday3").childByTag(3));
         },
         {"BUTTON_CANCEL", "POPUP_ChooseTool_SureToBuy"}},
        {"strengthening pack",
         [&](Driver& game) {
             rich(0)(game);
             page(Type::TYPE_STRENGTHEN_FAVORABLE)(game);
             game.tap(*game.node("mPack1").childByTag(kPackBuyTag));
         },
         {"BUTTON_CANCEL", "POPUP_ChooseTool_SureToBuy"}},
        {"turntable's reset",
         [](Driver& game) {
             game.tap("mTurntableIcon");
             game.wait(1);
             game.tap("button_power");
             game.tap("mTurntableReset");
         },
         {"BUTTON_OK", "BUTTON_CANCEL"}},
        {"chest's key offer",
         [](Driver& game) {
             // With nothing owned, the tap on the chest leads to an offer to buy and not to the
             // popup for using it.
             game.editPlayer([](server::Player& player) { player.prop.clear(); });
             openChest(game);
             game.tap("mChest260006");
         },
         {"BUTTON_CANCEL", "BUTTON_OK"}},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        Driver game;
        c.open(game);
        game.wait(0.5);
        // Lies left of any real button, so the first one always passes. Centres at 200 and 440
        // pass, while 440 followed by 200 fails at the second button.
        float left = -1e9f;
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            // Button names count from 1 and the table from 0, so entry 0 is compared with
            // "alertButton1".
            const auto& button = game.node(fmt::format("alertButton{}", i + 1)).as<Button>();
            EXPECT_EQ(button.title(), Util::getLan(c.buttons[i])) << "button " << i + 1;
            // Checked in both directions: cancel must take the back key wherever it stands, and
            // the other button must not, or the key could confirm a purchase.
            EXPECT_EQ(button.takesBackKey(), std::string_view(c.buttons[i]) == "BUTTON_CANCEL") << "button " << i + 1;
            const float x = button.worldBox().centre().x;
            EXPECT_GT(x, left) << "button " << i + 1 << " stands right of the one before";
            left = x;
        }
        // With two titles listed, "alertButton3" must not exist.
        EXPECT_FALSE(game.find(fmt::format("alertButton{}", c.buttons.size() + 1)));
    }
}

TEST(ActivityBackKey, WhileAClaimIsOnItsWayItDoesNothingAndAfterwardsItClosesTheCentre) {
    Driver game(newcomer());
    page(Type::TYPE_TEMP_SHELTER)(game);
    // The delay is set only after the page is open, so it holds up the claim and not the opening.
    game.setNetworkDelay(3);
    game.quickTap(game.node("mFetchButton").worldBox().centre());
    game.wait(0.5);
    // The button is still there, so the claim has not landed yet and the key press below really
    // meets a busy layer.
    ASSERT_TRUE(game.find("mFetchButton"));
    game.back();
    game.wait(0.5);
    EXPECT_TRUE(game.find("mActivityCenterLayer")) << "the busy layer keeps the key";
    game.setNetworkDelay(0);
    // Longer than the delay of 3 that the claim was sent under, so the reply is in even if that
    // delay still applies to it.
    game.wait(5);
    EXPECT_FALSE(game.find("mFetchButton")) << "the claim landed on its page";
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.find("mActivityCenterLayer"));
    EXPECT_TRUE(atHomeWithItsView(game));
    // Neither key press may have sent the claim a second time.
    EXPECT_EQ(game.requests("gift/shelter").size(), 1U);
    game.expectSameAsServer();
}

TEST(ActivityBackKey, DuringThePullItWaitsForTheReplyAndThenClosesTheMachineAsATapBesideDoes) {
    Driver game(newcomer());
    openSlotMachine(game);
    game.setNetworkDelay(3);
    // The delay of 3 outlasts the two short waits that follow, so the first key press falls
    // between the pull and its reply.
    game.quickTap(game.node("mLeverZone").worldBox().centre());
    game.wait(0.5);
    game.back();
    game.wait(0.5);
    EXPECT_TRUE(findScreen<ActivityShakeDiamondLayer>()) << "not while the pull is on its way";
    game.setNetworkDelay(0);
    // Waits for the reply itself and not for a fixed time, because the next key press has to come
    // after the reply but before the reel stops.
    game.until(
        [&] {
            const std::vector<HttpExchange> pulls = game.requests("gift/shakecash");
            return !pulls.empty() && pulls.back().response;
        },
        "the pull's reply");
    game.wait(0.2);
    const auto* machine = findScreen<ActivityShakeDiamondLayer>();
    // If the reel had already stopped, the next press would only show that an idle machine closes.
    ASSERT_TRUE(machine && machine->reelMotion() && machine->reelMotion()->speed() > 0) << "the reel still turns";
    game.back();
    game.wait(1);
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>());
    EXPECT_TRUE(atHomeWithItsView(game));
    // Leaves time for anything the closed machine might still have had to do; the count then shows
    // that there was one pull and no more.
    game.wait(30);
    EXPECT_EQ(game.requests("gift/shakecash").size(), 1U);
    game.expectSameAsServer();
    // Opened again on the same day, the machine has no reel to show, because the pull counted
    // although its turning was cut short.
    openSlotMachine(game);
    EXPECT_FALSE(game.find("mReel")) << "today's digit shows";
}

}  // namespace
}  // namespace velmora
