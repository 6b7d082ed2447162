// One client that holds many connections, beside everyone else, on real sockets of this machine.
#include <fmt/core.h>
#include <sys/resource.h>

#include "rules/api/session.h"

#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFlooder = "127.0.0.2";
constexpr const char* kBystander = "127.0.0.3";
constexpr const char* kHeadOnly = "POST /user/info HTTP/1.1\r\n";

/// Both ends of every socket are in this process.
void allowOpenFiles(rlim_t count) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur >= count) return;
    limit.rlim_cur = std::min(count, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GE(limit.rlim_cur, count) << "this system allows too few open files";
}

TEST_F(ServerTest, AHalfOpenFloodFromOneAddressClosesOnlyItsOwnConnections) {
    // Long enough that only the shares can let anyone in during the test.
    options.requestDeadline = 60s;
    restart();
    allowOpenFiles(3'000);
    ChatLink before(server->port(), kBystander);
    before.send(kHeadOnly);
    // More than the server holds in all.
    std::vector<std::unique_ptr<ChatLink>> flood;
    for (int i = 0; i < 1'100; ++i) {
        flood.push_back(std::make_unique<ChatLink>(server->port(), kFlooder));
        flood.back()->send(kHeadOnly);
    }
    EXPECT_TRUE(flood.front()->closedWithin(5s)) << "the flood's oldest made way for its newest";
    EXPECT_FALSE(flood.back()->closedWithin(100ms));
    EXPECT_FALSE(before.closedWithin(100ms)) << "another address's connection is left to arrive";

    client.sendFrom(kBystander);
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
    client.sendFrom("127.0.0.1");
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
}

TEST_F(ServerTest, AFloodFromManyAddressesNeverClosesAnAddressThatSharesItsPlaceWithOthers) {
    options.requestDeadline = 60s;
    restart();
    allowOpenFiles(3'000);
    // One half-open connection from each of many addresses, all but two places of the server's.
    std::vector<std::unique_ptr<ChatLink>> flood;
    for (int i = 0; i < 1'022; ++i) {
        const std::string from = fmt::format("127.1.{}.{}", 1 + i / 250, 1 + i % 250);
        flood.push_back(std::make_unique<ChatLink>(server->port(), from.c_str()));
        flood.back()->send(kHeadOnly);
    }
    // Two players behind one address, each in the middle of a request, and one more from there.
    ChatLink first(server->port(), kBystander);
    first.send(kHeadOnly);
    ChatLink second(server->port(), kBystander);
    second.send(kHeadOnly);
    ChatLink third(server->port(), kBystander);
    third.send(kHeadOnly);
    EXPECT_TRUE(flood.front()->closedWithin(5s)) << "the oldest of all made way";
    EXPECT_FALSE(first.closedWithin(100ms)) << "an address that holds more than each flooder is not the one to go";

    client.sendFrom(kBystander);
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
}

TEST_F(ServerTest, OnePlayerKeepsAFewBroadcastLinksAndNeverTheWholePort) {
    allowOpenFiles(2'000);
    // More than the port holds in all, each signed in before the next opens.
    std::vector<std::unique_ptr<ChatLink>> hoard;
    for (int i = 0; i < 520; ++i) hoard.push_back(listen());

    WireClient other = newClient();
    other.signIn("other-device");
    ChatLink otherLink(server->chatPort());
    EXPECT_EQ(otherLink.shakeHands(other.sessionKey()), RETOK);
    // A new session of the same player is still that player.
    client.signIn(kDevice);
    hoard.push_back(listen());

    server->announce("heard");
    EXPECT_EQ(otherLink.receive().value().msg, "heard");
    std::vector<bool> heard;
    for (const auto& link : hoard) heard.push_back(link->receive().has_value());
    EXPECT_TRUE(heard.back()) << "the newest link is kept";
    EXPECT_LE(std::ranges::count(heard, true), 8);
}

TEST_F(ServerTest, PlayersWhoEachHoldTheirShareOfLinksStillLeaveRoomForAnother) {
    allowOpenFiles(2'000);
    // Enough players, each made within the quota of its address, to fill the port with a few links each.
    std::vector<WireClient> hoarders;
    std::vector<std::unique_ptr<ChatLink>> links;
    for (int i = 0; i < 128; ++i) {
        hoarders.push_back(newClient());
        hoarders.back().sendFrom(fmt::format("127.2.0.{}", 1 + i / 25));
        hoarders.back().signIn(fmt::format("hoarder-{}", i));
        for (int j = 0; j < 4; ++j) {
            links.push_back(std::make_unique<ChatLink>(server->chatPort()));
            EXPECT_EQ(links.back()->shakeHands(hoarders.back().sessionKey()), RETOK);
        }
    }
    ChatLink mine(server->chatPort());
    std::string answer;
    EXPECT_NO_THROW(answer = mine.shakeHands(client.sessionKey())) << "the port had no room for another player";
    EXPECT_EQ(answer, RETOK);
    server->announce("heard");
    EXPECT_EQ(mine.receive().value().msg, "heard");
}

}  // namespace
}  // namespace velmora::server
