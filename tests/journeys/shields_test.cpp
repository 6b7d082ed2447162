#include <gmock/gmock.h>

#include "base/settings.h"
#include "core/guide_steps.h"
#include "data/hero_data.h"
#include "drive/driver.h"
#include "drive/guided_player.h"
#include "host/net/network.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

/// The server's own reply to a draw, with `display` or `hero` replaced, so many times.
void damageDraws(Driver& game, const std::string& field, const std::string& value, int times = 1'000) {
    const WireClient wire{game.server().port(), use<Settings>().text("signature_key")};
    use<Network>().intercept = [wire, field, value,
                                times](const HttpRequest& request) mutable -> std::optional<HttpResponse> {
        if (!request.url.ends_with("user/box") || times-- <= 0) return std::nullopt;
        Json reply = Json::parse(wire.post("user/box", formText(*request.form)).value_or("{}"));
        Json data = reply["data"];
        data.set(field, Json::parse(value));
        reply.set("data", data);
        return HttpResponse{HttpResponse::kOk, reply.dump()};
    };
}

TEST(Shields, ADamagedDrawEndsItsCallbackAndLeavesTheRecruitScreenUsable) {
    for (const auto& [field, value] : {std::pair{"display", "[null]"},
                                       {"display", "[1]"},
                                       {"display", R"([{"ptype":1,"id":null}])"},
                                       {"display", R"("x")"}}) {
        for (const char* button : {"mRaffleLeftBtn", "mRaffleRightBtn"}) {
            SCOPED_TRACE(std::string(field) + " " + value + " " + button);
            Driver game;
            damageDraws(game, field, value);
            game.tap("main_radarButton");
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

std::vector<Id> heroIds(const std::vector<HeroPtr>& heroes) {
    std::vector<Id> ids;
    for (const HeroPtr& hero : heroes) ids.push_back(hero->hero_id);
    return ids;
}

// A reply that loses the hero who was drawn cannot be shown; the player is fetched again, and has him.
TEST(Shields, ADrawThatLosesItsHeroHasThePlayerFetchedAgain) {
    Driver game;
    game.editPlayer([](server::Player& player) { player.cash = 10'000; });
    game.relaunch();
    game.signIn();
    damageDraws(game, "hero", "[-1]", 1);
    game.tap("main_radarButton");
    const auto errors = game.errorsOf([&] {
        game.tap("mRaffleRightBtn");
        game.untilShown("main_radarButton");
    });
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("whom the tables lack")));
    EXPECT_FALSE(use<HeroData>().getHeroById(0));
    EXPECT_THAT(heroIds(use<HeroData>().getHeros()),
                testing::UnorderedElementsAreArray(heroIds(game.savedPlayer().hero)));
    game.expectSameAsServer();
    game.tap("main_radarButton");
    EXPECT_TRUE(game.canTap("mRaffleRightBtn"));
}

TEST(Shields, ANewPlayerWhoseDrawsLoseTheirHeroesIsLedThroughTheGuide) {
    Driver game(Start::fresh);
    game.signIn();
    damageDraws(game, "hero", "[-1]");
    const auto errors = game.errorsOf([&] { followGuide(game, GUIDE_END_INDEX); });
    EXPECT_THAT(errors, testing::SizeIs(2)) << "both of the guide's draws";
    EXPECT_EQ(game.savedPlayer().guide, GUIDE_END_INDEX);
    EXPECT_THAT(heroIds(use<HeroData>().getHeros()), testing::UnorderedElementsAre(1001, 1002, 1003));
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
