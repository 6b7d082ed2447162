// One client that holds many connections, beside everyone else, on real sockets of this machine.
#include <fmt/core.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "rules/api/session.h"
#include "server/net/http_front.h"

#include "server/server_fixture.h"
#include "server/server_process.h"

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

/// How many of them the server has closed or answered meanwhile, waiting for at least so many.
std::size_t closedOrAnswered(const std::vector<std::unique_ptr<ChatLink>>& links, std::size_t awaited,
                             std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::vector<pollfd> watched;
        for (const auto& link : links) watched.push_back({.fd = link->socket(), .events = POLLIN, .revents = 0});
        poll(watched.data(), watched.size(), 0);
        const auto count = static_cast<std::size_t>(
            std::ranges::count_if(watched, [](const pollfd& each) { return each.revents != 0; }));
        if (count >= awaited || std::chrono::steady_clock::now() >= end) return count;
        std::this_thread::sleep_for(20ms);
    }
}

TEST(HeldAnswers, TakeTheirAddressesShareAndPastItTheAddressIsTurnedAwayAtOnce) {
    allowOpenFiles(2'000);
    // Every answer to "held" is held back for longer than the test lasts.
    const HttpFront front(
        "127.0.0.1", 0, Site{},
        [](const PostedForm& form) {
            return Answered{"{}", form.path == "held" ? 60'000ms : 0ms};
        },
        30s, sharesOf(4'000));
    const auto request = [](std::string_view path) {
        return fmt::format("POST /{} HTTP/1.1\r\nContent-Length: 0\r\n\r\n", path);
    };
    std::vector<std::unique_ptr<ChatLink>> held;
    for (int i = 0; i < 100; ++i) {
        held.push_back(std::make_unique<ChatLink>(front.port(), kFlooder));
        held.back()->send(request("held"));
    }
    // One address holds 64 connections at most, answers held back among them; the rest were closed at once.
    EXPECT_EQ(closedOrAnswered(held, 36, 10s), 36U);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(closedOrAnswered(held, 36, 0ms), 36U) << "an answer held back went early";

    ChatLink more(front.port(), kFlooder);
    more.send(request("quick"));
    EXPECT_TRUE(more.closedWithin(5s)) << "the address is turned away while its answers are held";
    ChatLink other(front.port(), kBystander);
    other.send(request("held"));
    EXPECT_FALSE(other.closedWithin(300ms)) << "another address is held back as always";
    ChatLink quick(front.port(), kBystander);
    quick.send(request("quick"));
    std::array<char, 64> answer{};
    EXPECT_GT(recv(quick.socket(), answer.data(), answer.size(), 0), 0) << "and answered at once";
}

/// User and system seconds that the process has spent.
double cpuSecondsOf(pid_t pid) {
    std::ifstream stat(fmt::format("/proc/{}/stat", pid));
    std::string field;
    // The name in parentheses has no blank here.
    for (int i = 1; i < 14; ++i) stat >> field;
    double user = 0;
    double system = 0;
    stat >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string openFilesLimitOf(pid_t pid) {
    std::ifstream limits(fmt::format("/proc/{}/limits", pid));
    for (std::string line; std::getline(limits, line);) {
        if (line.starts_with("Max open files")) return line;
    }
    return "";
}

TEST(CrowdedPorts, AtTheUsualLimitOfOpenFilesTheServerServesBesideHalfOpenSocketsFromManyAddresses) {
    allowOpenFiles(3'000);
    const TemporaryFolder folder;
    ServerProcess process(folder.path(), FileLimit{.soft = 512, .hard = 1'024});
    EXPECT_THAT(openFilesLimitOf(process.pid()), testing::MatchesRegex("Max open files +1024 +1024 .*"))
        << "the server raises its own limit as far as it may";
    const Content content;
    const Settings settings{content};
    WireClient honest(process.port(), settings.text("signature_key"));
    honest.signIn("honest");

    // Beyond what the server may hold at that limit, one or two from each address.
    std::vector<std::unique_ptr<ChatLink>> flood;
    for (int i = 0; i < 1'100; ++i) {
        const std::string from = fmt::format("127.6.{}.{}", 1 + i % 672 / 250, 1 + i % 672 % 250);
        flood.push_back(std::make_unique<ChatLink>(process.port(), from.c_str()));
        flood.back()->send(kHeadOnly);
    }
    const double cpuBefore = cpuSecondsOf(process.pid());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::chrono::steady_clock::duration> waits;
    for (int i = 0; i < 5; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_NO_THROW(honest.send(UserInfoRequest{}));
        waits.push_back(std::chrono::steady_clock::now() - sent);
    }
    // Quietly, the player is answered in milliseconds; a port that waits for a half-open request to be cut off
    // takes seconds.
    EXPECT_LT(*std::ranges::max_element(waits), 2s);
    // And while every descriptor is taken, it does not spin.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(cpuSecondsOf(process.pid()) - cpuBefore, 0.3 + 0.3 * wall);
    EXPECT_TRUE(flood.front()->closedWithin(5s)) << "the oldest made way";
}

TEST_F(ServerTest, ASignedInPlayersLinkIsLetInBesidePlayersWhoEachHoldOne) {
    allowOpenFiles(3'000);
    // Each from an address of its own, so that neither a player nor an address holds more than another.
    std::vector<std::unique_ptr<ChatLink>> links;
    for (int i = 0; i < 512; ++i) {
        const std::string from = fmt::format("127.5.{}.{}", 1 + i / 250, 1 + i % 250);
        WireClient player = newClient();
        player.sendFrom(from);
        player.signIn(fmt::format("player-{}", i));
        links.push_back(std::make_unique<ChatLink>(server->chatPort(), from.c_str()));
        ASSERT_EQ(links.back()->shakeHands(player.sessionKey()), RETOK);
    }
    ChatLink mine(server->chatPort());
    std::string answer;
    EXPECT_NO_THROW(answer = mine.shakeHands(client.sessionKey())) << "the port had no room for another player";
    EXPECT_EQ(answer, RETOK);
    server->announce("heard");
    EXPECT_EQ(mine.receive().value().msg, "heard");
    EXPECT_EQ(closedOrAnswered(links, 512, 5s), 512U);
    int heard = 0;
    for (const auto& link : links) heard += link->receive().has_value();
    EXPECT_EQ(heard, 511) << "one link made way, the one quiet longest";
}

TEST_F(ServerTest, ALinkThatCameWhileNoDescriptorWasFreeIsTakenOnceOneIs) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit lowered = limit;
    lowered.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 4'096);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    for (int copy = 0; (copy = ::dup(STDERR_FILENO)) >= 0;) taken.push_back(copy);
    ::close(taken.back());
    taken.pop_back();
    ChatLink mine(server->chatPort());
    // Meanwhile the port tries to take it and finds no descriptor free; no other link comes after it.
    std::this_thread::sleep_for(300ms);
    for (const int copy : taken) ::close(copy);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::string answer;
    EXPECT_NO_THROW(answer = mine.shakeHands(client.sessionKey()))
        << "the port never took it once a descriptor was free";
    EXPECT_EQ(answer, RETOK);
}

}  // namespace
}  // namespace velmora::server
