/*
 * Presses the back key on screens, popups and shielded states, and checks that it does what the
 * visible way back does, without offering to quit anywhere but at home. The two table tests start
 * a new Driver for each row, so no row depends on what another left open; the popup table shares
 * one game and must return to popup level 0 after each row. Nearly every check ends in atHome,
 * which needs both a reachable home screen and no popup, or in asksToQuit.
 */
#include <gmock/gmock.h>

#include "base/settings.h"
#include "components/alert.h"
#include "components/tile_list_base.h"
#include "core/dialogs.h"
#include "core/layers.h"
#include "core/popup_stack.h"
#include "core/routes/guide.h"
#include "core/routes/open.h"
#include "core/routes/recruit.h"
#include "core/util.h"
#include "drive/driver.h"
#include "host/director.h"
#include "journeys/at_home.h"
#include "link/busy_layer.h"
#include "rules/api/mail.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

// Looks for the question by its English wording. If that wording changed, the checks that expect
// false would pass for nothing; the test of the key at home, which expects true, is the one that
// would notice.
bool asksToQuit(const Driver& game) { return game.shows("Do you really want to leave the game?"); }

// Every screen here is opened from home by one tap, so one press must lead straight back there.
TEST(BackKey, OnEachScreenItDoesWhatItsWayBackDoes) {
    struct Case {
        const char* opener;
        /// Shows while the screen is open, and is gone once it has been left.
        const char* onShow;
    };
    // Only the first row names Case, which settles the element type for the bare braces that
    // follow. The second name need not be a back button; anything that exists only while the
    // screen is open will do, such as mBtnIntensify.
    for (const Case& c : {Case{"mMainHeroButton", "mBtnBack"},
                          {"mMainFabricate", "mBackBtn"},
                          {"mMainWarehouse", "mWareHouseBackBtn"},
                          {"mTaskButton", "mCloseTaskButton"},
                          {"main_helicopterButton", "mWorldMapBackBtn"},
                          {"main_aliveButton", "mDailyPassBackBtn"},
                          {"main_prisonButton", "mPlunderBackBtn"},
                          {"main_radarButton", "mRaffleExitBtn"},
                          {"headClickLayer", "mConfigExit"},
                          {"mChargeButton", "mSMLDoneBtn"},
                          {"mMainIntensify", "mBtnIntensify"}}) {
        SCOPED_TRACE(c.opener);
        Driver game;
        game.tap(c.opener);
        game.untilShown(c.onShow);
        game.back();
        // Gives the closing time to finish; the node could still be found right after the press.
        game.wait(1);
        EXPECT_FALSE(game.find(c.onShow));
        EXPECT_FALSE(asksToQuit(game));
        EXPECT_TRUE(atHome(game));
    }
}

// Unlike the screens above, many of these lie on top of another one. One press must remove the top
// layer alone, which is why a row also names what has to be reachable beneath it.
TEST(BackKey, OnTheFriendAndMailScreensAndTheirPopupsItDoesWhatTheirWayBackDoes) {
    struct Case {
        const char* what;
        std::function<void(Driver&)> open;
        /// Shows while the screen or popup is open, and is gone once the back key has left it.
        const char* onShow;
        /// What shows afterwards; null for the home screen.
        const char* beneath;
    };
    const auto openFriends = [](Driver& game) {
        game.tap("mMainFriend");
        game.untilShown("mFriendList");
        game.settle();
    };
    // The openers build on each other and capture the earlier ones by value, so each function
    // stored in the table carries all it needs.
    const auto openFirstFriend = [openFriends](Driver& game) {
        openFriends(game);
        game.tap(*game.findAll("mRow").front());
        game.untilShown("mFriendInfoCloseBtn");
    };
    const auto openMailbox = [](Driver& game) {
        game.tap("main_mailButton");
        game.untilShown("mEMLCloseBtn");
        game.settle();
    };
    // A second player on another device writes to this one. The mail has to be sent before the
    // mailbox opens, so that it is there when the list is loaded.
    const auto openPlayersMail = [openMailbox](Driver& game) {
        WireClient b(game.server().port(), use<Settings>().text("signature_key"));
        b.signIn("device-b");
        b.send(EmailSendRequest{game.uid(), "Hello there"});
        openMailbox(game);
        game.tapText(Util::getLan("Mail_Title4"));
        game.untilShown("mEDLReplyBtn");
    };
    const Case cases[] = {
        {"friend screen", openFriends, "mFriendList", nullptr},
        {"search popup",
         [openFriends](Driver& game) {
             openFriends(game);
             game.tap("mFMLSearchBox");
             // Searches for the player's own id, which is sure to exist on the server.
             game.type(std::to_string(game.uid()));
             game.tap("mFMLIMESearchBtn");
             game.untilShown("mFMLSearchPopupApplyBtn");
         },
         "mFMLSearchPopupApplyBtn", "mFriendLayerDoneBtn"},
        {"friend card", openFirstFriend, "mFriendInfoCloseBtn", "mFriendLayerDoneBtn"},
        {"compose popup over the card",
         [openFirstFriend](Driver& game) {
             openFirstFriend(game);
             game.tap("mFMLPopup1Btn4");
             game.untilShown("mESLSendBtn");
         },
         "mESLSendBtn", "mFMLPopup1Btn4"},
        {"requests",
         [openFriends](Driver& game) {
             openFriends(game);
             game.tap("mFriendLayerAuditBtn");
             game.untilShown("mAuditList");
         },
         "mAuditList", "mFriendLayerDoneBtn"},
        {"applicant popup",
         [openFriends](Driver& game) {
             openFriends(game);
             game.tap("mFriendLayerAuditBtn");
             game.untilShown("mAuditList");
             game.tap(*game.findAll("mRow").front());
             game.untilShown("mFALPopupCloseBtn");
         },
         "mFALPopupCloseBtn", "mFriendAuditLayerBackBtn"},
        {"recommendations",
         [openFriends](Driver& game) {
             openFriends(game);
             game.tap("mFriendLayerSearchBtn");
             game.untilShown("mRecommendList");
         },
         "mRecommendList", "mFriendLayerDoneBtn"},
        {"mailbox", openMailbox, "mEMLCloseBtn", nullptr},
        {"mail detail",
         [openMailbox](Driver& game) {
             openMailbox(game);
             game.tapText(Util::getLan("Mail_Title"));
             game.untilShown("mEDLFetchBtn");
         },
         "mEDLFetchBtn", "mEMLCloseBtn"},
        {"compose popup over a mail",
         [openPlayersMail](Driver& game) {
             openPlayersMail(game);
             game.tap("mEDLReplyBtn");
             game.untilShown("mESLSendBtn");
         },
         "mESLSendBtn", "mEDLReplyBtn"},
        {"older editor",
         [](Driver& game) {
             // Opened by name from home, without the friend screen before it. The back key still
             // leads to the friend screen, as the row's last entry says, and not to where the
             // editor was opened.
             use<OpenRoutes>().open("older-mail-editor");
             game.untilShown("mEELBox");
         },
         "mEELBox", "mFriendLayerDoneBtn"},
        {"older mailbox",
         [](Driver& game) {
             use<OpenRoutes>().open("older-mailbox");
             game.untilShown("mEMLMainLayerDoneBtn");
         },
         "mEMLMainLayerDoneBtn", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver game;
        c.open(game);
        game.settle();
        game.back();
        game.wait(1);
        // Asks whether the node can be tapped, not whether it exists, so that the answer is about
        // what the player can reach.
        EXPECT_FALSE(game.canTap(c.onShow));
        EXPECT_FALSE(asksToQuit(game));
        if (c.beneath) {
            EXPECT_TRUE(game.canTap(c.beneath)) << c.beneath;
        } else {
            EXPECT_TRUE(atHome(game));
        }
    }
}

// Callbacks write their names into ran, so the test sees which one the back key set off. For the
// question it must be "closed" and not "done": going back is no consent.
TEST(BackKey, OnEachKindOfPopupItDoesWhatItsCloseButtonDoes) {
    Driver game;
    std::vector<std::string> ran;
    // Keeps its own copy of the name but a reference to ran, so all the callbacks fill the same
    // list.
    const auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    const std::vector<std::pair<const char*, std::function<void()>>> popups = {
        {"question", [&] { createPopup("Sell", "Sell it?", note("done"), note("closed")); }},
        {"notice", [&] { createPopup("Sold", "It is sold.", nullptr, note("closed")); }},
        {"one button",
         [&] {
             // Its button runs the callback in place of closing, and the callback closes it.
             createPopupExt7("Rules", CreateMultiLabelLayer({"Read me"}), [closed = note("closed")] {
                 CommonPopupBack();
                 closed();
             });
         }},
        {"tap beside", [&] { createPopupExt7(std::nullopt, CreateMultiLabelLayer({"Ranks"})); }},
        {"alert", [&] { Alert::show("Alert", "Look", {.buttons = {"BUTTON_OK"}, .callbacks = {note("closed")}}); }},
        {"layout", [&] { game.tap("mGoldAddButton"); }},
    };
    for (const auto& [kind, open] : popups) {
        SCOPED_TRACE(kind);
        ran.clear();
        open();
        game.settle();
        // An open popup of any of these kinds puts the level at 2. Without this check a popup that
        // failed to open would let the key reach the home screen, and the failure would look like
        // one of the key.
        ASSERT_EQ(Current_popup_layer(), 2);
        game.back();
        game.wait(1);
        EXPECT_EQ(Current_popup_layer(), 0);
        EXPECT_FALSE(asksToQuit(game));
        // These two kinds were given no callback that could record anything. The rest must leave
        // exactly one entry, so closing twice fails as well. The string_view makes == compare the
        // text and not the pointers.
        if (std::string_view(kind) != "tap beside" && std::string_view(kind) != "layout") {
            EXPECT_THAT(ran, testing::ElementsAre("closed"));
        }
    }
}

// The second press must count as a refusal: the question goes, the game runs on and home is free
// again.
TEST(BackKey, AtHomeItAsksToQuitAndASecondBackKeyClosesTheQuestion) {
    Driver game;
    game.back();
    ASSERT_TRUE(asksToQuit(game));
    game.back();
    game.wait(1);
    EXPECT_FALSE(asksToQuit(game));
    EXPECT_FALSE(game.hasEnded());
    EXPECT_TRUE(atHome(game));
}

// While either shield is up, a press must be swallowed and the hero screen must stay. The same key
// has to work again once both are lifted.
TEST(BackKey, DoesNothingUnderTheGuidesMaskOrTheBusyLayer) {
    Driver game;
    game.tap("mMainHeroButton");
    game.untilShown("mBtnBack");
    for (const auto& [shield, lift] :
         {std::pair{+[] { use<GuideRoutes>().GuideMaskLayer(); }, +[] { use<GuideRoutes>().GuideMaskLayerClean(); }},
          {+[] { sysTouchSwallowLayerVisible(true); }, +[] { sysTouchSwallowLayerVisible(false); }}}) {
        shield();
        game.back();
        game.wait(1);
        EXPECT_TRUE(game.find("mBtnBack"));
        lift();
    }
    // One press must now lead exactly home. Had the shielded presses been kept for later, this one
    // would be a press too many and raise the question.
    game.back();
    game.wait(1);
    EXPECT_TRUE(atHome(game));
}

// The key must peel off one layer at a time: after a popup closes, mBtnBack has to be there still,
// and only the last press leaves the library.
TEST(BackKey, InTheLibraryItClosesWhatShowsOnTopAndThenLeaves) {
    Driver game;
    game.tap("main_bookButton");
    game.untilShown("mBtnBack");
    for (const char* popup : {"mGoalBtn", "mMaterial1"}) {
        SCOPED_TRACE(popup);
        game.tap(popup);
        game.settle();
        if (!game.find("mCloseBtn")) continue;  // The material slots open nothing without a goal.
        game.back();
        game.wait(1);
        EXPECT_FALSE(game.find("mCloseBtn"));
        EXPECT_TRUE(game.find("mBtnBack"));
    }
    game.tap("mBtnBookStorage");
    game.settle();
    game.tap(*game.node("mBookShelf").as<TileListBase>().getItem(1));
    game.untilShown("mBtnSure");
    // Here too the first press closes just the book's popup, and the second one leaves the
    // library.
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.find("mBtnSure"));
    EXPECT_TRUE(game.find("mBtnBack"));
    game.back();
    game.wait(1);
    EXPECT_FALSE(asksToQuit(game));
    EXPECT_TRUE(atHome(game));
}

// Enters by the route itself and not by a button. The first press must take away the rewards and
// keep the game, whose shoot button is still there; the second leaves for home.
TEST(BackKey, InTheExploreGameItClosesTheRewardsAndThenLeaves) {
    Driver game;
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(0.2);
    game.tap("mELRayBtn");
    game.untilShown("mExploreLayerPropLayer", 10);
    game.wait(8);
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.find("mExploreLayerPropLayer"));
    EXPECT_TRUE(game.find("mELShootBtn"));
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.find("mELShootBtn"));
    EXPECT_FALSE(asksToQuit(game));
    EXPECT_TRUE(atHome(game));
    // Playing yields rewards, so the client's figures are compared with the server's after the
    // early way out.
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
