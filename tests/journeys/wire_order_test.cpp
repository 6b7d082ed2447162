/*
 * Checks the order of the fields in posted bodies. postedNames reads the names back from the text
 * of each recorded form and also requires that the server accepted the exchange. The test compares
 * them for the login, for four requests of the start and for a rename made by taps.
 */
#include <gmock/gmock.h>

#include "base/form.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/text_field.h"
#include "server/player.h"

namespace velmora {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

/// The names of the fields of each exchange in the order of the posted body, each exchange accepted.
std::vector<std::vector<std::string>> postedNames(const Driver& game, std::string_view path) {
    std::vector<std::vector<std::string>> posted;
    for (const HttpExchange& exchange : game.requests(path)) {
        EXPECT_TRUE(exchange.response && exchange.response->ok()) << path;
        EXPECT_THAT(exchange.response ? exchange.response->body : "", HasSubstr(R"("ret":0)")) << path;
        std::vector<std::string>& names = posted.emplace_back();
        for (const auto& [name, value] : parseForm(formText(*exchange.request.form))) names.push_back(name);
    }
    // Without this an unsent path would pass, since Each holds for an empty list.
    EXPECT_FALSE(posted.empty()) << path;
    return posted;
}

TEST(WireOrder, TheSessionComesFirstThenTheParametersTheNumberAndTheSignatureLast) {
    Driver game;
    EXPECT_THAT(postedNames(game, "drevok/login"),
                Each(ElementsAre("token", "device_id", "platform", "stat", "request_num", "sig")));
    for (const std::string_view path : {"index/main", "user/info", "user/infomore", "user/power"}) {
        SCOPED_TRACE(path);
        for (const std::vector<std::string>& names : postedNames(game, path)) {
            // Both slices below need this length: with four names the first two and the last two
            // just meet.
            ASSERT_GE(names.size(), 4U);
            EXPECT_THAT(std::vector(names.begin(), names.begin() + 2), ElementsAre("session_key", "_sid"));
            EXPECT_THAT(std::vector(names.end() - 2, names.end()), ElementsAre("request_num", "sig"));
        }
    }

    game.editPlayer([](server::Player& player) { player.cash = 100; });
    game.tap("headClickLayer");
    game.tap("mChangeNameBtn");
    game.tap("mRenameField");
    game.type("Ada");
    game.tap("mRenameDone");
    EXPECT_EQ(game.textOf("mUserName"), "Ada");
    // The outer ElementsAre has one element, so the rename must have gone out exactly once.
    EXPECT_THAT(postedNames(game, "user/setname"),
                ElementsAre(ElementsAreArray({"session_key", "_sid", "name", "type", "request_num", "sig"})));
}

}  // namespace
}  // namespace velmora
