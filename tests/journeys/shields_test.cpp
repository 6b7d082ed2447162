/*
 * Checks that the game gets over draw replies that arrive damaged. The draw itself is carried out
 * by the local server, and only the reply is altered on its way back, so the server's player holds
 * the truth that the client is compared with. How many replies are damaged decides how far
 * recovery has to go: asking again, fetching the player again, or starting the game anew.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/settings.h"
#include "core/guide_steps.h"
#include "data/hero_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "host/director.h"
#include "host/net/network.h"
#include "link/busy_layer.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

/// The server's own reply to a draw, with `display` or `hero` replaced, so many times.
void damageDraws(Driver& game, const std::string& field, const std::string& value, int times = 1'000) {
    // Copied into the handler below, which is still called after this function has returned.
    const WireClient wire{game.server().port(), use<Settings>().text("signature_key")};
    use<Network>().intercept = [wire, field, value,
                                times](const HttpRequest& request) mutable -> std::optional<HttpResponse> {
        // Returning nothing lets a request go its usual way. The address is tested first, so other
        // requests do not use up the count: with 1, the first draw is damaged and the second
        // passes.
        if (!request.url.ends_with("user/box") || times-- <= 0) return std::nullopt;
        // Passes the draw on to the server, so it is really made and kept there. A failed post
        // becomes an empty object, which can still be parsed.
        Json reply = Json::parse(wire.post("user/box", formText(*request.form)).value_or("{}"));
        Json data = reply["data"];
        // The value is JSON text, so a string needs its own quotes inside it, as in "x".
        data.set(field, Json::parse(value));
        reply.set("data", data);
        return HttpResponse{HttpResponse::kOk, reply.dump()};
    };
}

TEST(Shields, ADamagedDrawEndsItsCallbackAndLeavesTheRecruitScreenUsable) {
    for (const auto& [field, value] :
         {std::pair{"display", "[null]"}, {"display", "[1]"}, {"display", R"([{"ptype":1,"id":null}])"}}) {
        for (const char* button : {"mRaffleLeftBtn", "mRaffleRightBtn"}) {
            SCOPED_TRACE(std::string(field) + " " + value + " " + button);
            // A new game for each pairing, so one damaged draw cannot affect the next.
            Driver game;
            damageDraws(game, field, value);
            game.tap("main_radarButton");
            // Errors are expected from these replies and are gathered here; the test asks only
            // that the screen can still be used.
            game.errorsOf([&] {
                game.tap(button);
                game.untilShown("mRaffleSureBtn", 70);
                game.tap("mRaffleSureBtn");
            });
            EXPECT_TRUE(game.canTap("mRaffleExitBtn"));
            use<Network>().intercept = {};
            game.tap("mRaffleExitBtn");
            EXPECT_TRUE(game.canTap("main_helicopterButton"));
        }
    }
}

// Ids in the order the heroes are held. Client and server may hold them differently, so the
// callers compare them without regard to order.
std::vector<Id> heroIds(const std::vector<HeroPtr>& heroes) {
    std::vector<Id> ids;
    for (const HeroPtr& hero : heroes) ids.push_back(hero->hero_id);
    return ids;
}

// A reply that loses what was drawn was damaged on its way: it is dropped and asked for again at the next tap, and the
// server's kept reply shows the draw. When that one loses it too, the player is fetched again, and has it.
TEST(Shields, ADrawThatLosesWhatItBroughtIsAskedForAgainAndElseThePlayerFetchedAgain) {
    for (const auto& [field, value, error] :
         {std::tuple{"hero", "[-1]", "whom the tables lack"}, {"display", R"("x")", "showed nothing"}}) {
        // With 1, the repeated request gets the whole reply and the draw is shown. With 2, the
        // repeat is damaged as well, and the player is fetched again.
        for (const int damaged : {1, 2}) {
            SCOPED_TRACE(fmt::format("{} {}", value, damaged));
            Driver game({.editBeforeSignIn = [](server::Player& player) { player.cash = 10'000; }});
            game.relaunch();
            game.signIn();
            damageDraws(game, field, value, damaged);
            game.tap("main_radarButton");
            const auto errors = game.errorsOf([&] {
                game.tap("mRaffleRightBtn");
                game.settle();
                // After dropping the reply the game stays busy until it is tapped. The tap below,
                // anywhere on the screen, sends the request again.
                EXPECT_TRUE(awaitsTapWhileBusy());
                game.tapAt(winSize().centre());
                if (damaged == 1) game.untilShown("mRaffleSureBtn", 70);
                if (damaged == 2) game.untilShown("main_radarButton");
            });
            // A single loss is made good without a report. The second one is reported once, with
            // the reason that belongs to the damaged field.
            EXPECT_EQ(errors.size(), damaged == 1 ? 0U : 1U);
            for (const std::string& reported : errors) EXPECT_THAT(reported, testing::HasSubstr(error));
            // The hero that could not be read must leave no entry under id 0.
            EXPECT_FALSE(use<HeroData>().getHeroById(0));
            EXPECT_THAT(heroIds(use<HeroData>().getHeros()),
                        testing::UnorderedElementsAreArray(heroIds(game.savedPlayer().hero)));
            game.expectSameAsServer();
        }
    }
}

// With nothing on show behind it, a fetch that fails too starts the game again, and a sign-in finds the hero.
TEST(Shields, AFetchThatFailsTooStartsTheGameAgain) {
    Driver game;
    // Kept from before the draw, to tell a real restart from a mere change of screen: it is no
    // longer alive once the first run has ended.
    const Owner firstRun = wholeRun();
    // Two damaged draws use up both the first request and its repeat. The fetch that follows gets
    // the empty player prepared below, which leaves a restart as the way out.
    damageDraws(game, "hero", "[-1]", 2);
    fakeReply("user/info", {HttpResponse::kOk, R"({"ret":0,"data":{}})"});
    game.tap("main_radarButton");
    game.errorsOf([&] {
        game.tap("mRaffleLeftBtn");
        game.settle();
        game.tapAt(winSize().centre());
        game.wait(8);
    });
    EXPECT_FALSE(firstRun.alive());
    game.signIn();
    EXPECT_THAT(heroIds(use<HeroData>().getHeros()),
                testing::UnorderedElementsAreArray(heroIds(game.savedPlayer().hero)));
    game.expectSameAsServer();
}

TEST(Shields, ANewPlayerWhoseDrawsLoseTheirHeroesIsLedThroughTheGuide) {
    // The count stays at its default of 1,000, so repeats are damaged too, and each of the guide's
    // two draws ends in one error and a fetch.
    for (const auto& [field, value] : {std::pair{"hero", "[-1]"}, {"hero", "[]"}, {"display", "[]"}}) {
        SCOPED_TRACE(std::string(field) + " " + value);
        Driver game(Start::fresh);
        game.signIn();
        damageDraws(game, field, value);
        const auto errors = game.errorsOf([&] { followGuide(game, GUIDE_END_INDEX); });
        EXPECT_THAT(errors, testing::SizeIs(2)) << "both of the guide's draws";
        EXPECT_EQ(game.savedPlayer().guide, GUIDE_END_INDEX);
        // All three heroes are there at the end, although the draw replies were damaged throughout
        // the guide.
        EXPECT_THAT(heroIds(use<HeroData>().getHeros()), testing::UnorderedElementsAre(1001, 1002, 1003));
        game.expectSameAsServer();
    }
}

}  // namespace
}  // namespace velmora
