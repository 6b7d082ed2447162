/*
 * Drives the broadcast link against the local server and also hands it frames directly. The tests
 * check that notices reach the marquee, that a lost or refused link comes back, and that messages
 * are packed with the expected bytes. The fixture starts each of its tests with the link up, so a
 * test that takes it down calls awaitLink again.
 */
#include "link/broadcast_link.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "base/message_pack.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/marquee.h"
#include "core/util.h"
#include "drive/driver.h"
#include "link/session.h"
#include "server/local_server.h"

namespace velmora {
namespace {

using namespace std::string_view_literals;

class Broadcasts : public testing::Test {
protected:
    void SetUp() override { awaitLink(); }

    void awaitLink() {
        _game.until([this] { return _link.isUp(); }, "the link", 6);
    }

    Driver _game;
    BroadcastLink& _link = use<BroadcastLink>();
};

TEST_F(Broadcasts, ANoticeCrossesTheMarqueeAlsoAfterTheLinkHasRestoredItself) {
    _game.server().announce("The gates open at dusk");
    _game.untilText("The gates open at dusk");

    _game.setNetworkDown(true);
    _game.wait(12);
    EXPECT_FALSE(_link.isUp());
    _game.setNetworkDown(false);
    awaitLink();
    _game.server().announce("We are back");
    _game.untilText("We are back");
}

TEST_F(Broadcasts, ARefusedHandshakeWaitsFiveSecondsAndThenUsesTheCurrentOne) {
    auto& handshake = use<Session>().TCP_INFO_TBL.value();
    // The right key is kept aside while the connection is opened with a wrong one, and put back
    // after one step, so that only a later handshake can succeed with it.
    const auto key = std::exchange(handshake.session_key, "wrong");
    _link.tcp_discnct();
    _link.tcp_cnct();
    _game.step();
    handshake.session_key = key;
    // 4.5 seconds fall short of the five-second pause, and awaitLink's six cover the rest.
    _game.wait(4.5);
    EXPECT_FALSE(_link.isUp());
    awaitLink();
}

TEST_F(Broadcasts, EachKindFillsItsLineAndAFaultyFrameIsDropped) {
    const HeroConfig& hero = gameData().hero.front();
    const PropConfig& item = gameData().prop.back();
    const std::string heroName = Util::getLan(hero.name), itemName = Util::getLan(item.name);
    const std::pair<BroadcastFrame, std::vector<std::string>> cases[] = {
        {{.p = "pvp_rankup", .name = "Ada", .rank = 17}, {"Ada", "17"}},
        {{.p = "pvp_first", .name1 = "Ada", .name2 = "Bo"}, {"Ada", "Bo"}},
        {{.p = "starup", .name = "Ada", .hero_id = hero.id, .star = 4}, {"Ada", heroName, "4"}},
        {{.p = "upgrade", .name = "Ada", .hero_id = hero.id, .quality = 5}, {heroName, Util::getLan("broadcast_10")}},
        {{.p = "upgrade", .name = "Ada", .hero_id = hero.id, .quality = 6}, {heroName, Util::getLan("broadcast_11")}},
        {{.p = "strengthen", .name = "Ada", .prop_id = item.id, .level = 19}, {"Ada", itemName, "19"}},
        {{.p = "box", .name = "Ada", .prop_id = item.id}, {"Ada", itemName}},
        {{.p = "hero", .name = "Ada", .hero_id = 1}, {}},
        {{.p = "vip", .name = "Ada"}, {}},
        {{.p = "sys"}, {}},
        {{.p = "unheard_of", .name = "Ada"}, {}},
    };
    Node& marquee = sceneLayer(GOLD_HAND_LAYER_TAG);
    for (const auto& [frame, words] : cases) {
        SCOPED_TRACE(frame.p);
        // The previous line must have left first, because a word such as "Ada" comes in several
        // frames and could be found too early.
        _game.until([&] { return marquee.children().empty(); }, "a quiet marquee", 60);
        _game.wait(1);
        _link.tcp_recv_data(packFrame(frame));
        for (const std::string& word : words) _game.untilText(word, 10);
        // Frames listed without words must put nothing on the marquee.
        EXPECT_EQ(marquee.children().empty(), words.empty());
        // A brace on the screen would be a placeholder that was not filled.
        EXPECT_FALSE(_game.shows("{"));
    }
    EXPECT_TRUE(_link.isUp());
}

// The link's server reads texts only in the older forms: a short one is a fixstr, and none is ever a str8.
TEST(BroadcastFrames, TheHeartbeatIsSixFixedBytesAndNoTextIsPackedAsStr8) {
    EXPECT_EQ(packFrame({.p = TCP_EVENT_SYS_HEARTBEAT}), "\x81\xA1\x70\xA2\x68\x62"sv);
    // The lengths stand at the borders of the forms: 31 still fits the one-byte header, 32 to
    // 65535 take two length bytes (00 20 for 32), and 65536 needs four. The sv suffix keeps
    // headers that contain zero bytes whole.
    const std::pair<std::size_t, std::string_view> cases[] = {
        {31, "\xBF"sv},
        {32, "\xDA\x00\x20"sv},
        {255, "\xDA\x00\xFF"sv},
        {65535, "\xDA\xFF\xFF"sv},
        {65536, "\xDB\x00\x01\x00\x00"sv},
    };
    for (const auto& [length, header] : cases) {
        const std::string packed = packMessage(Json::ofText(std::string(length, 'a')));
        EXPECT_EQ(packed.substr(0, header.size()), header) << length;
        EXPECT_EQ(packed.size(), header.size() + length) << length;
    }
}

}  // namespace
}  // namespace velmora
