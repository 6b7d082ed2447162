#include <gmock/gmock.h>

#include "base/settings.h"
#include "data/hero_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

/// The server's own reply to a draw, with `display` or `hero` replaced.
void damageDraws(Driver& game, const std::string& field, const std::string& value) {
    const WireClient wire{game.server().port(), use<Settings>().text("signature_key")};
    use<Network>().intercept = [wire, field, value](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (!request.url.ends_with("user/box")) return std::nullopt;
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
                                       {"display", R"("x")"},
                                       {"hero", "[-1]"}}) {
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
            EXPECT_FALSE(use<HeroData>().getHeroById(0)) << "a hero that the tables lack is left out";
            use<Network>().intercept = {};
            game.tap("mRaffleExitBtn");
            EXPECT_TRUE(game.canTap("main_helicopterButton"));
        }
    }
}

}  // namespace
}  // namespace velmora
