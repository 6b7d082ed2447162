/*
 * Plays the settings panel through a Driver that taps nodes by name, as a player would. A test
 * builds its own Driver, opens the panel from the home screen and then looks at what is on show,
 * at the requests recorded and at the player the server saved. Relaunching and signing in again
 * tells what was kept from what was merely shown. The order of taps matters, since changed
 * reminder switches are reported when the panel is closed with its exit button.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "core/popup_stack.h"
#include "core/routes/session.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/scene/text_field.h"
#include "link/requests.h"
#include "link/session.h"
#include "server/player.h"

namespace velmora {
namespace {

// Empties the field before typing, so the new text replaces what an earlier attempt left there
// instead of being added to it.
void enter(Driver& game, std::string_view field, std::string_view text) {
    game.tap(field);
    game.node(field).as<TextField>().setText("");
    game.type(text);
}

TEST(Settings, SwitchesTakeEffectOutliveTheRunAndAreReportedOnlyWhenChanged) {
    Driver game(Start::newcomer);
    game.tap("headClickLayer");
    EXPECT_FALSE(game.canTap("mConfigPlunder"));
    // Lunch is tapped twice and so ends where it began, and music is not among the reported
    // reminders. That leaves nothing to send on exit.
    for (const char* button : {"mConfigMusic", "mConfigLunch", "mConfigLunch", "mConfigExit"}) game.tap(button);
    EXPECT_EQ(use<Audio>().musicVolume(), 0);
    EXPECT_TRUE(game.requests("user/push").empty());

    game.tap("headClickLayer");
    game.tap("mConfigDinner");
    // The delay keeps the notification request under way while the panel closes, so the changed
    // switch has to wait its turn and must not be lost.
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    game.tap("mConfigExit");
    game.settle();
    ASSERT_EQ(game.requests("user/push").size(), 1U) << "it waits for the poll, and goes out";
    // Opening and closing without touching a switch must add no second report, so the count stays
    // at 1.
    game.tap("headClickLayer");
    game.tap("mConfigExit");
    ASSERT_EQ(game.requests("user/push").size(), 1U);
    // The reminders go out as one string in a fixed order. Dinner is the fifth of six, hence the
    // single 0 in fifth place.
    EXPECT_EQ(game.requests("user/push")[0].request.form->at("push"), "1,1,1,1,0,1");

    game.relaunch();
    // The volumes are compared before signing in, so they must have been kept apart from the
    // signed-in player. The reminders are compared after it.
    EXPECT_EQ(std::pair(use<Audio>().musicVolume(), use<Audio>().effectsVolume()), std::pair(0.0F, 1.0F));
    game.signIn();
    game.tap("headClickLayer");
    EXPECT_EQ(game.textOf("mConfigDinner"), "Dinner: Off");
    EXPECT_EQ(userData().push, (std::vector{1, 1, 1, 1, 0, 1}));
}

TEST(Settings, EachPageOfTheWebPanelGoesByItsOwnName) {
    Driver game;
    game.tap("headClickLayer");
    game.tap("mConfigBind");
    game.untilText("Account Centre");
    EXPECT_EQ(game.textOf("mWebTitle"), "Account Centre");
    // The first page has to be closed before the button for the second can be reached.
    game.tap("mWebDone");
    game.tap("mConfigNotice");
    game.untilText("Camp Notices");
    EXPECT_EQ(game.textOf("mWebTitle"), "Camp Notices");
}

TEST(Settings, AGiftCodeIsCheckedThenPaidOnce) {
    Driver game(Start::newcomer);
    const Amount diamonds = userData().cash;
    game.tap("headClickLayer");
    game.tap("mConfigExchange");
    // The first code is empty, the second has 15 letters, and the third has 16 characters of which
    // one is a hyphen. They are turned down before any request is made.
    for (const auto& [code, note] :
         {std::pair{"", "Please enter"}, {"WELCOMETOVELMOR", "16 letters"}, {"WELCOME-TOVELMOR", "16 letters"}}) {
        enter(game, "mGiftCodeField", code);
        game.tap("doneButton");
        game.expect(note);
    }
    EXPECT_TRUE(game.requests("cdkey/usecdkey").empty());

    // Sixteen characters with digits among them, but no code that pays: the diamonds stay as they
    // were and the field stays open for the next entry.
    enter(game, "mGiftCodeField", "NoSuchCode123456");
    game.tap("doneButton");
    EXPECT_EQ(userData().cash, diamonds);
    enter(game, "mGiftCodeField", "WELCOMETOVELMORA");
    game.tap("doneButton");
    EXPECT_FALSE(game.find("mGiftCodeField"));
    EXPECT_EQ(userData().cash, diamonds + 300);

    // A fresh sign-in gives the same sum, so the 300 were saved with the player and not paid a
    // second time.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(userData().cash, diamonds + 300);
}

TEST(Settings, ARenameCostsAHundredDiamondsAndLeavesNoPopupBehind) {
    // Exactly the price of one rename. A charge for the cancelled, empty or braced attempt would
    // leave too little for the last one.
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.cash = 100; }});
    game.tap("headClickLayer");
    game.tap("mChangeNameBtn");
    game.tap("mRenameCancel");
    game.tap("mChangeNameBtn");
    game.tap("mRenameDone");
    game.expect("Please enter a name");
    enter(game, "mRenameField", "A name that is far too long");
    // The field cuts the text at 14 characters while it is typed, before the done button is
    // tapped.
    EXPECT_EQ(game.textOf("mRenameField"), "A name that is") << "the field takes no more than a name may have";
    // The braced name brings up a dialog that has to be dismissed. The rename popup is still open
    // behind it and takes the next name.
    enter(game, "mRenameField", "{Ada}");
    game.tap("mRenameDone");
    game.tap("doneButton");
    enter(game, "mRenameField", "Ada");
    game.tap("mRenameDone");

    EXPECT_EQ(game.textOf("mUserName"), "Ada");
    EXPECT_EQ(Current_popup_layer(), 0);
    EXPECT_EQ(std::pair(userData().cash, game.savedPlayer().cash), std::pair(Amount{0}, Amount{0}));
}

TEST(Settings, ARenameThatCannotBePaidLeadsToTheStoreAndKeepsTheUnsentSwitches) {
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        // One diamond short of the price, so the rename leads to the offer of the store.
        player.cash = 99;
        player.pay_cash_count = 60;
    }});
    // Taken before the panel opens. Going back from the rename popup must leave this same function
    // in place, with the panel still open.
    const ExitFunc home = CurrentExitFunc();
    for (const char* button : {"headClickLayer", "mConfigDinner", "mChangeNameBtn", "backButton"}) game.tap(button);
    EXPECT_EQ(CurrentExitFunc(), home);
    EXPECT_TRUE(game.canTap("mConfigExit"));

    // An empty named node stands in for the store, enough to show that the route was taken.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    game.tap("mChangeNameBtn");
    game.tap("doneButton");
    EXPECT_TRUE(game.find("store"));
    EXPECT_FALSE(game.find("mConfigExit") || game.find("headClickLayer"));
    // Leaving for the store closes the panel without its exit button, so the dinner switch is
    // still unreported. It goes out at the next ordinary exit below.
    EXPECT_TRUE(game.requests("user/push").empty());

    switchToScreen({});
    game.tap("headClickLayer");
    game.tap("mConfigExit");
    EXPECT_EQ(game.savedPlayer().push, (std::vector{1, 1, 1, 1, 0, 1}));
}

TEST(Settings, TheAccountPanelBindsOnlyWhatTheServerAccepts) {
    Driver game({.start = Start::newcomer, .settings = {{"edition", "SDK_FENTA_ANDROID"}}});
    game.tap("headClickLayer");
    game.tap("mConfigBack");
    EXPECT_FALSE(game.canTap("mConfigExit"));
    // Nineteen characters typed, of which the field keeps eighteen.
    enter(game, "mAccountField", "a234567890123456789");
    EXPECT_EQ(game.textOf("mAccountField"), "a23456789012345678");
    game.tap("mAccountBind");
    game.expect("Please enter an account name");

    enter(game, "mPasswordField", "secret");
    EXPECT_FALSE(game.shows("secret"));
    // The prepared reply answers the first tap with a refusal. The second tap gets the server's
    // own answer, which binds the account and closes the panel.
    fakeReply("drevok/register", {200, R"({"ret":0,"data":{"status":2}})"});
    game.tap("mAccountBind");
    EXPECT_FALSE(use<Session>().USER_ID_ACCOUNT);
    game.tap("mAccountBind");
    EXPECT_FALSE(game.find("mConfigExit"));

    game.tap("headClickLayer");
    EXPECT_NE(Session::savedAccount(), "");
    EXPECT_EQ(game.textOf("mAccountName"), Session::savedAccount());
    EXPECT_EQ(game.textOf("mConfigBack"), "Sign Out");
}

TEST(Settings, ARefusedSocialBindingLeavesThePlayerUnbound) {
    Driver game({.start = Start::newcomer, .settings = {{"edition", "SDK_LORVIK_ANDROID"}}});
    fakeReply("drevok/binding", {200, R"({"ret":0,"data":{"status":2}})"});
    game.tap("headClickLayer");
    game.tap("mConfigBack");
    game.expect("Binding Fail~~~");
    // The panel is gone after the refusal, so it is opened again to read the button, which would
    // say "Sign Out" for a bound player.
    game.tap("headClickLayer");
    EXPECT_EQ(game.textOf("mConfigBack"), "facebook");
}

}  // namespace
}  // namespace velmora
