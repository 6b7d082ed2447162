#include <thread>

#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using namespace std::string_literals;

TEST_F(ServerTest, OnlyALinkWithASessionHearsBroadcasts) {
    ChatLink stranger(server->chatPort());
    ChatLink player(server->chatPort());
    const std::string frames = packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = client.sessionKey()}) +
                               packFrame({.p = TCP_EVENT_SYS_HEARTBEAT});
    for (const char byte : frames) {
        player.send({&byte, 1});
        server->flushBroadcasts();
    }
    EXPECT_EQ(player.receive().value().ret, RETOK);

    server->announce("The gates close at dusk.");
    EXPECT_EQ(player.receive().value().msg, "The gates close at dusk.");
    EXPECT_EQ(stranger.shakeHands("guess"), "refused");
    EXPECT_FALSE(stranger.receive());
}

TEST_F(ServerTest, GarbageClosesThatLinkOnly) {
    const auto bystander = listen();
    const std::string garbage[] = {
        "GET / HTTP/1.1\r\n\r\n",
        "\xC1",
        "\xDD\xFF\xFF\xFF\xFF",
        std::string(100, '\x91'),
        "\xDB\x00\x10\x00\x00"s + std::string(20'000, 'x'),
        packFrame({.p = TCP_EVENT_SYS_ACTIVITY, .msg = "forged"}),
    };
    for (const std::string& bytes : garbage) {
        const auto link = listen();
        link->send(bytes);
        EXPECT_FALSE(link->receive()) << percentEncode(bytes.substr(0, 20));
    }
    server->announce("still here");
    EXPECT_EQ(bystander->receive().value().msg, "still here");
}

TEST_F(ServerTest, HeartbeatsKeepALinkThatSilenceWouldDrop) {
    options.chatSilenceLimit = std::chrono::seconds(2);
    restart();
    const auto beating = listen();
    const auto silent = listen();
    std::jthread heart([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            beating->send(packFrame({.p = TCP_EVENT_SYS_HEARTBEAT}));
        }
    });
    EXPECT_FALSE(silent->receive());
    server->announce("awake");
    EXPECT_EQ(beating->receive().value().msg, "awake");
}

}  // namespace
}  // namespace velmora::server
