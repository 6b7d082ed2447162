/*
 * Exercises the server's live connections with raw bytes: who hears announcements, what gets a
 * link closed, and how silent or slow peers are dropped. ChatLink is the client end, and the last
 * test points it at the HTTP port as well. A receive() that yields nothing is taken as the sign
 * that the server gave up the link. Tests that need short limits set them in options and call
 * restart() before they open any link.
 */
#include <atomic>
#include <thread>

#include "rules/api/session.h"

#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using namespace std::string_literals;

TEST_F(ServerTest, OnlyALinkWithASessionHearsBroadcasts) {
    ChatLink stranger(server->chatPort());
    ChatLink player(server->chatPort());
    const std::string frames = packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = client.sessionKey()}) +
                               packFrame({.p = TCP_EVENT_SYS_HEARTBEAT});
    // Sends two frames one byte at a time with a flush in between, so the server has to keep a
    // partial frame until the rest arrives.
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
    // The s suffix on the literal with zero bytes matters: without it the string would end at the
    // first zero. The last sample is a properly packed frame, so its content alone is enough to
    // close the link.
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
    // Ten beats at least within the limit, which the silent link waits out.
    options.chatSilenceLimit = std::chrono::milliseconds(500);
    restart();
    const auto beating = listen();
    const auto silent = listen();
    // Declared after the links, so it is stopped and joined before the link it writes to is
    // destroyed.
    std::jthread heart([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            beating->send(packFrame({.p = TCP_EVENT_SYS_HEARTBEAT}));
        }
    });
    // Returns once the silent link is dropped. By then the limit has passed for both, and only the
    // heartbeats can have kept the other alive.
    EXPECT_FALSE(silent->receive());
    server->announce("awake");
    EXPECT_EQ(beating->receive().value().msg, "awake");
}

TEST_F(ServerTest, SilentLinksMakeWayForAPlayersHandshake) {
    options.chatHandshakeLimit = std::chrono::milliseconds(300);
    restart();
    std::vector<std::unique_ptr<ChatLink>> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<ChatLink>(server->chatPort()));
        server->flushBroadcasts();
    }
    const auto player = listen();
    EXPECT_FALSE(silent.front()->receive()) << "the oldest from that address made way at once";
    EXPECT_FALSE(silent.back()->receive()) << "the newest waited for its handshake no longer than allowed";
    server->announce("still heard");
    EXPECT_EQ(player->receive().value().msg, "still heard");
}

TEST_F(ServerTest, SlowHttpClientsAreCutOffWithoutHoldingUpOthers) {
    options.requestDeadline = std::chrono::milliseconds(500);
    restart();
    // More of them than there are workers, each sending a byte every 100 ms of a head that would take seconds.
    const std::string head = "POST /user/info HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(60, 'x');
    // The head is 114 bytes without its closing blank line, so at 100 ms a byte it would take over
    // 11 seconds, against a deadline of half a second.
    std::vector<std::unique_ptr<ChatLink>> slow;
    for (int i = 0; i < 12; ++i) slow.push_back(std::make_unique<ChatLink>(server->port()));
    // Written by the trickle thread and read by the test while that thread still runs, hence
    // atomic.
    std::atomic<std::size_t> sent = 0;
    std::jthread trickle([&](const std::stop_token& stop) {
        for (; sent < head.size() && !stop.stop_requested(); ++sent) {
            for (const auto& link : slow) link->send({&head[sent], 1});
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
    EXPECT_LT(sent, 10U) << "answered while they were still sending";
    for (const auto& link : slow) EXPECT_FALSE(link->receive());
    EXPECT_LT(sent, head.size()) << "cut off before they were done";
}

}  // namespace
}  // namespace velmora::server
