/*
 * Sends requests through the driven game's line and checks when they wait, are dropped, are sent
 * again or fail. A player's own request holds the line and shows the touch-blocking layer until
 * its reply has been handled; a side path runs beside it. The fixture collects return codes and
 * reads request numbers from the recorded exchanges, and the tests move time, network delay and
 * faked replies to bring about each case. Two tests at the end cover the busy layer and the helper
 * that blocks repeated sends.
 */
#include "link/requests.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.h"
#include "core/constants.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/popup_stack.h"
#include "core/screen_switch.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/native_ui.h"
#include "link/busy_layer.h"
#include "link/request_helper.h"
#include "link/request_layer.h"
#include "link/session.h"

namespace velmora {
namespace {

class Requests : public testing::Test {
protected:
    // Returns whether the request was taken; the code of its reply is added to _codes later, once
    // the game has been run on.
    bool send() {
        return sendRequestToServerPost(UserPowerRequest{}, [this](const auto& reply) { _codes.push_back(reply.ret); });
    }

    // Numbers are given relative to the start of the test, and "-" marks a request without one. If
    // three numbered requests came before, number 4 reads as "1"; a resend repeats its number,
    // which is how the tests tell it from a new request.
    std::vector<std::string> numbersSent() const {
        std::vector<std::string> numbers;
        for (const HttpExchange& exchange : use<Network>().exchanges) {
            const Form& form = exchange.request.form.value();
            numbers.push_back(form.contains("request_num")
                                  ? std::to_string(std::stoi(form.at("request_num")) - _numberedBefore)
                                  : "-");
        }
        return numbers;
    }

    /// Numbers count from the first request of the test.
    void SetUp() override {
        // The driver is a member and has already made its opening requests when SetUp runs, so
        // they are counted here and taken off the record.
        for (const HttpExchange& exchange : std::exchange(use<Network>().exchanges, {})) {
            if (exchange.request.form && exchange.request.form->contains("request_num")) ++_numberedBefore;
        }
    }

    Driver _game{Start::newcomer};
    std::vector<int> _codes;
    int _numberedBefore = 0;
};

TEST_F(Requests, OneAtATimeAndThoseThatWaitGoInTurn) {
    _game.setNetworkDelay(1);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    EXPECT_FALSE(sysTouchSwallowLayer().isVisible());
    EXPECT_TRUE(send()) << "it waits for the unseen poll, and goes out first";
    EXPECT_TRUE(sysTouchSwallowLayer().isVisible());
    EXPECT_FALSE(send()) << "one that meets the player's own is dropped";

    Lifetime screen;
    // Its lifetime ends before the line is free, so this callback must never run, while those
    // bound to the whole run do.
    whenLineIsFree(screen, [] { ADD_FAILURE() << "its screen has gone"; });
    for (int i = 0; i < 2; ++i) whenLineIsFree(wholeRun(), [this] { EXPECT_TRUE(send()); });
    screen.end();
    _game.wait(1.5);
    EXPECT_TRUE(sysTouchSwallowLayer().isVisible());
    // With about a second for each of the four exchanges, 4.5 seconds in all see the last one
    // answered.
    _game.wait(3);

    EXPECT_EQ(_codes, (std::vector{0, 0, 0}));
    EXPECT_EQ(numbersSent(), (std::vector<std::string>{"-", "1", "2", "3"}));
    EXPECT_FALSE(sysTouchSwallowLayer().isVisible());
}

TEST_F(Requests, ALineKeptForAFollowUpIsLetGoWhenTheCallbackEndsWithoutIt) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        const auto callback = [fails](const ReplyTo<UserPowerRequest>&) {
            if (fails) throw Error("the reply cannot be shown");
        };
        ASSERT_TRUE(sendRequestToServerPost(UserPowerRequest{}, callback, {.keepLine = true}));
        _game.errorsOf([&] { _game.wait(1); });
        EXPECT_TRUE(isFinishRequestBack());
        EXPECT_FALSE(sysTouchSwallowLayer().isVisible());
    }
}

TEST_F(Requests, AGuideReportNeitherHoldsNorFreesTheLine) {
    _game.setNetworkDelay(1);
    ASSERT_TRUE(sendRequestToServerPost(UserDotRequest{1}));
    // The report is answered after one second and the request after three: at two seconds the line
    // must still be held, at four it must be free.
    _game.setNetworkDelay(3);
    ASSERT_TRUE(send());
    _game.wait(2);
    EXPECT_FALSE(isFinishRequestBack());
    _game.wait(2);
    EXPECT_TRUE(isFinishRequestBack());
}

TEST_F(Requests, WithTheServerDownThreeSendsThenTheRetryPopupThenRecovery) {
    _game.setNetworkDown(true);
    send();
    _game.wait(14.5);
    // The resends keep the number of the first send, so a list of three "1" means one request sent
    // three times.
    EXPECT_EQ(numbersSent(), std::vector<std::string>(3, "1"));
    EXPECT_FALSE(_game.find("mNetButton"));

    _game.tap("mNetButton");
    _game.untilShown("mNetButton");
    EXPECT_EQ(numbersSent(), std::vector<std::string>(5, "1")) << "a later cycle has two sends";
    EXPECT_TRUE(_codes.empty());

    _game.setNetworkDown(false);
    _game.tap("mNetButton");
    _game.until([this] { return !_codes.empty(); }, "the reply");
    EXPECT_EQ(_codes, std::vector{0});
    EXPECT_FALSE(sysTouchSwallowLayer().isVisible());
}

TEST_F(Requests, AnUnreadableReplyIsAskedForAgainAtATapAndNeverWedgesThePoll) {
    // Broken, cut off, wrongly typed and empty bodies are each given first to the poll, which must
    // leave the line free, and then to the player's request, which must wait for a tap.
    for (const char* body : {"<html>", R"({"ret":0,"da)", "[]", "null", "", R"({"ret":"no"})"}) {
        SCOPED_TRACE(body);
        _codes.clear();
        fakeReply("user/notification", {200, body});
        ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
        _game.settle();

        fakeReply("user/power", {200, body});
        ASSERT_TRUE(send());
        _game.wait(6);
        EXPECT_TRUE(_codes.empty());
        _game.tapAt({480, 320});
        _game.wait(5.5);
        EXPECT_EQ(_codes, std::vector{0});
    }
}

TEST_F(Requests, AReplyThatNamesARowNoTableHasIsDroppedAndAskedForAgainWithoutAScriptError) {
    std::vector<std::string> heroes;
    // The lookup throws for a missing row before anything is stored, so heroes stays empty for
    // such a reply.
    const auto takeIn = [&](const ReplyTo<UserPowerRequest>& reply) {
        heroes.push_back(gameData().requireHero(reply.document["data"]["hero"].asInteger().value_or(0)).name);
    };
    const Id hero = gameData().hero.front().id;
    fakeReply("user/power", okReply(Json::parse(fmt::format(R"({{"hero":{}}})", hero))), 2);
    // The fake set last is used first: row 0 meets the first send, and the valid hero meets the
    // resend.
    fakeReply("user/power", okReply(Json::parse(R"({"hero":0})")));
    const std::vector<std::string> errors = _game.errorsOf([&] {
        ASSERT_TRUE(sendRequestToServerPost(UserPowerRequest{}, takeIn));
        _game.settle();
        EXPECT_TRUE(heroes.empty());
        EXPECT_FALSE(isFinishRequestBack());
        _game.tapAt({480, 320});
        _game.wait(5.5);
        EXPECT_EQ(heroes, std::vector{gameData().requireHero(hero).name});
        EXPECT_TRUE(isFinishRequestBack());
        EXPECT_EQ(numbersSent(), (std::vector<std::string>{"1", "1"}));

        // On the side path, those that ask again when no answer comes ask again.
        int failures = 0;
        fakeReply("user/power", okReply(Json::parse(R"({"hero":0})")));
        sendRequestToServerPort2(UserPowerRequest{}, takeIn, [&] { ++failures; });
        _game.settle();
        EXPECT_EQ(failures, 1);
    });
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A kept reply that names it again is no damage of the line.
    fakeReply("user/power", okReply(Json::parse(R"({"hero":0})")), 2);
    // Both answers name row 0 this time: after the second the error is reported and the line is
    // let go rather than kept for another try.
    EXPECT_THAT(_game.errorsOf([&] {
        sendRequestToServerPost(UserPowerRequest{}, takeIn);
        _game.settle();
        _game.tapAt({480, 320});
        _game.wait(5.5);
        EXPECT_TRUE(isFinishRequestBack());
    }),
                testing::ElementsAre(testing::HasSubstr("the table hero has no row 0")));
}

TEST_F(Requests, TheTapThatAsksAgainIsHeardThroughTheGuidesMask) {
    sceneLayer(LOADING_LAYER_TAG).addChild(makeSwallowLayer(GUIDE_PRIORITY));
    fakeReply("user/power", {200, "<html>"});
    ASSERT_TRUE(send());
    _game.settle();
    // Two taps, one resend: the second tap must not add a request, as the two numbers below show.
    _game.tapAt({480, 320});
    _game.tapAt({480, 320});
    _game.wait(11);
    EXPECT_EQ(_codes, std::vector{0});
    EXPECT_EQ(numbersSent(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(Requests, ARefusalShowsItsTextAndItsPopupCanBeClosedThroughTheGuidesMask) {
    sceneLayer(LOADING_LAYER_TAG).addChild(makeSwallowLayer(GUIDE_PRIORITY + 4));
    // 3001 has a text of its own; 777 falls back to one that includes the code.
    for (const auto& [code, text] : {std::pair{3001, "not have enough gold"}, {777, "Error code: 777"}}) {
        bool closed = false;
        fakeRefusal("user/power", code);
        sendRequestToServerPost(UserPowerRequest{}, [&](const auto&) {
            EXPECT_TRUE(isFinishRequestBack());
            whenErrorPopupCloses(wholeRun(), [&] { closed = true; });
        });
        _game.settle();
        _game.expect(text);
        EXPECT_FALSE(closed);
        _game.tap("doneButton");
        EXPECT_TRUE(closed);
    }

    // The same refusal of the unseen poll must open no popup.
    fakeRefusal("user/notification", 3001);
    sendRequestToServerPost(NotificationRequest{});
    _game.settle();
    EXPECT_EQ(Current_popup_layer(), 0);

    fakeRefusal("user/power", 2009);
    send();
    _game.untilText("signed in elsewhere");
    _game.settle();
    _game.tap("doneButton");
    EXPECT_TRUE(_game.hasEnded());
}

TEST_F(Requests, TheSidePathRunsBesideTheLineAndReportsFailureWithoutResending) {
    int replies = 0, failures = 0;
    const auto sendBeside = [&] {
        return sendRequestToServerPort2(
            ScriptErrorRequest{"x"}, [&](const auto&) { ++replies; }, [&] { ++failures; });
    };
    // Only one of the two side requests gets the 503; twenty seconds without a further exchange
    // show that it is not sent again.
    fakeReply("user/luaerr", {503, ""});
    send();
    EXPECT_TRUE(sendBeside());
    EXPECT_TRUE(sendBeside());
    _game.wait(20);

    EXPECT_EQ(std::pair(replies, failures), std::pair(1, 1));
    EXPECT_EQ(numbersSent(), (std::vector<std::string>{"1", "-", "-"}));
}

TEST_F(Requests, NothingOfALoginSurvivesItsEnd) {
    // The delay keeps the request under way while the line is reset, so its reply comes when
    // nobody may receive it any more.
    _game.setNetworkDelay(1);
    send();
    whenLineIsFree(wholeRun(), [] { ADD_FAILURE() << "it belongs to the last player"; });
    use<RequestLayer>().reset();
    use<Session>().SESSION_KEY.reset();

    EXPECT_FALSE(send());
    EXPECT_TRUE(isFinishRequestBack());
    _game.wait(2);
    EXPECT_TRUE(_codes.empty());
    EXPECT_FALSE(sysTouchSwallowLayer().isVisible());
}

TEST(BusyLayer, TheRedVeilHoldsOffEveryTapUntilHiddenAndTheNativeIndicatorTurnsOn) {
    Driver game(Start::newcomer);
    game.settle();
    ASSERT_TRUE(game.canTap("main_helicopterButton"));
    for (int time = 0; time < 2; ++time) {
        sysTouchLayerVisible(true);
        EXPECT_FALSE(game.canTap("main_helicopterButton"));
        sysTouchLayerVisible(false);
        EXPECT_TRUE(game.canTap("main_helicopterButton"));
    }

    sysLoadingLayerExit();
    ASSERT_FALSE(use<BusyIndicator>().isOn());
    showRotatingMum();
    EXPECT_TRUE(use<BusyIndicator>().isOn());
    sysLoadingLayerExit();
}

TEST(RequestHelper, BlocksOnlyWhatWentOutAndOnlyUntilItsTimeout) {
    Scope scope;
    auto& clock = scope.provide<Clock, ManualClock>(1000);
    RequestHelper forGood, timed({.timeout = 4000, .timeoutEnabled = true});
    // A send that returns false leaves the name unblocked, so the second goes out; the third is
    // then held back.
    for (RequestHelper* helper : {&forGood, &timed}) {
        EXPECT_FALSE(helper->sendOnce("equip", [] { return false; }));
        EXPECT_TRUE(helper->sendOnce("equip", [] { return true; }));
        EXPECT_FALSE(helper->sendOnce("equip", [] { return true; }));
    }
    // The clock advances in seconds and the timeout is in milliseconds: 3.9 is below 4000, and 0.2
    // more gives 4.1, which is beyond it.
    clock.advance(3.9);
    EXPECT_FALSE(timed.isValid("equip"));
    clock.advance(0.2);
    EXPECT_TRUE(timed.isValid("equip"));
    EXPECT_FALSE(forGood.isValid("equip"));
    forGood.remove("equip");
    EXPECT_TRUE(forGood.isValid("equip"));
}

}  // namespace
}  // namespace velmora
