// The server under a crowd, on this machine only: 100,000 accounts on the boards, and clients that send slowly, say
// nothing or guess passwords, while one player plays on.
#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/message_pack.h"
#include "base/random.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "rules/api/campaign.h"
#include "rules/api/rank.h"
#include "rules/api/session.h"
#include "rules/broadcast_frame.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr int kAccounts = 100'000;
constexpr int kRankSamples = 500;
constexpr int kPlaySamples = 300;
constexpr auto kPlayGap = 20ms;
constexpr int kSlowClients = 16;
constexpr auto kSlowByteGap = 2s;
constexpr int kSilentLinks = 600;
constexpr int kGuessers = 8;
constexpr auto kPatience = 10s;
/// The evening's score battle is on from 21:00, and with it the made-up players' scores.
constexpr int kEvening = 21 * kSecondsPerHour + 5 * kSecondsPerMinute;

/// The device clock, moved on to the evening of this machine's time zone.
class EveningClock final : public Clock {
public:
    EveningClock() {
        const int ofDay = _system.secondsOfLocalDay(_system.now());
        _shiftMillis = std::int64_t{(kEvening - ofDay + kSecondsPerDay) % kSecondsPerDay} * 1000;
    }

    std::int64_t nowMillis() const override { return _system.nowMillis() + _shiftMillis; }
    int utcOffsetSeconds() const override { return _system.utcOffsetSeconds(); }

private:
    SystemClock _system;
    std::int64_t _shiftMillis = 0;
};

/// A bare connection to a port of this machine.
class Socket {
public:
    explicit Socket(int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (_socket < 0 || ::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw Error(fmt::format("cannot connect to port {}", port));
        }
    }
    ~Socket() { ::close(_socket); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// False once the other side has closed.
    bool send(std::string_view bytes) const {
        return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    /// What came within the patience; nothing when the other side closed or nothing came.
    std::optional<std::string> receive(std::chrono::milliseconds patience) const {
        pollfd watched{.fd = _socket, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, static_cast<int>(patience.count())) != 1) return std::nullopt;
        std::array<char, 4096> buffer{};
        const ssize_t size = ::recv(_socket, buffer.data(), buffer.size(), 0);
        return size > 0 ? std::optional<std::string>(std::in_place, buffer.data(), size) : std::nullopt;
    }

private:
    int _socket;
};

class LoadBench {
public:
    LoadBench() {
        start();
        const server::Player sample = _server->readPlayer(_server->playerOfDevice("sample"));
        _server->playerOfDevice("player");
        for (int i = 0; i < kGuessers; ++i) _server->playerOfDevice(guesserDevice(i));
        _server.reset();
        fill(sample);
        start();
        _player.signIn("player");
        if (_player.send(RegisterRequest{"victim", "a long secret"}).status != RegisterRequest::Reply::kOk) {
            throw Error("the account to guess at could not be made");
        }
    }

    void measureRanks() {
        const auto level = samplesOf(LevelRankRequest{}, kRankSamples);
        const auto power = samplesOf(PowerRankRequest{}, kRankSamples);
        const auto raid = samplesOf(RaidRankRequest{}, kRankSamples);
        // The slowest of the three boards.
        reportFigure("rank_level_100000_accounts_p99_ms",
                     std::max({percentile(level, 99), percentile(power, 99), percentile(raid, 99)}));
        reportFigure("rank_level_100000_accounts_median_ms", percentile(level, 50));
        reportFigure("rank_power_100000_accounts_median_ms", percentile(power, 50));
        reportFigure("rank_raid_100000_accounts_median_ms", percentile(raid, 50));
    }

    void measureQuiet() {
        reportFigure("load_quiet_user_info_p99_ms", percentile(samplesOf(UserInfoRequest{}, kPlaySamples), 99));
    }

    /// Each sends a byte of an endless head every two seconds, and comes back when it is cut off.
    void measureSlowClients() {
        std::atomic<int> cutOff = 0;
        std::vector<std::jthread> clients;
        for (int i = 0; i < kSlowClients; ++i) {
            clients.emplace_back([this, &cutOff](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    const Socket socket(_server->port());
                    bool open = socket.send("POST /user/info HTTP/1.1\r\nX-Padding: ");
                    for (; open && !stop.stop_requested(); open = socket.send("x")) pause(stop, kSlowByteGap);
                    ++cutOff;
                }
            });
        }
        std::this_thread::sleep_for(100ms);
        const auto samples = playAlongside(UserInfoRequest{});
        for (std::jthread& client : clients) client.request_stop();
        reportFigure("load_beside_16_slow_clients_user_info_p99_ms", percentile(samples, 99));
        reportFigure("load_beside_16_slow_clients_user_info_max_ms", percentile(samples, 100));
        reportFigure("load_slow_clients_cut_off", cutOff);
    }

    void measureSilentLinks() {
        std::vector<std::unique_ptr<Socket>> silent;
        for (int i = 0; i < kSilentLinks; ++i) silent.push_back(std::make_unique<Socket>(_server->chatPort()));
        std::this_thread::sleep_for(200ms);
        const double milliseconds = millisecondsOf([this] {
            const Socket link(_server->chatPort());
            link.send(packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = _player.sessionKey(), .sig = ""}));
            MessageStream stream;
            stream.feed(link.receive(kPatience).value_or(""));
            const auto message = stream.next();
            const auto frame = message ? unpackFrame(*message) : std::nullopt;
            if (!frame || frame->ret != RETOK) throw Error("the handshake beside the silent links failed");
        });
        reportFigure("load_handshake_beside_600_silent_links_ms", milliseconds);
    }

    /// Each guesses the password of one account as fast as the server answers.
    void measureGuessers() {
        std::atomic<int> checked = 0;
        std::atomic<int> turnedAway = 0;
        std::vector<std::jthread> guessers;
        for (int i = 0; i < kGuessers; ++i) {
            guessers.emplace_back([this, i, &checked, &turnedAway](const std::stop_token& stop) {
                WireClient guesser(_server->port(), _settings.text("signature_key"));
                guesser.signIn(guesserDevice(i));
                for (int guess = 0; !stop.stop_requested(); ++guess) {
                    const int status = guesser.send(RegisterRequest{"victim", fmt::format("{}-{}", i, guess)}).status;
                    ++(status == RegisterRequest::Reply::kTryLater ? turnedAway : checked);
                }
            });
        }
        std::this_thread::sleep_for(100ms);
        const auto samples = playAlongside(UserInfoRequest{});
        for (std::jthread& guesser : guessers) guesser.request_stop();
        reportFigure("load_beside_8_guessers_user_info_p99_ms", percentile(samples, 99));
        reportFigure("load_guesses_checked", checked);
        reportFigure("load_guesses_turned_away", turnedAway);
    }

private:
    static std::string guesserDevice(int i) { return fmt::format("guesser-{}", i); }

    static void pause(const std::stop_token& stop, std::chrono::milliseconds length) {
        for (auto end = std::chrono::steady_clock::now() + length;
             !stop.stop_requested() && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(20ms);
        }
    }

    void start() {
        _server.reset();
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = false}, _settings, _content,
                        _clock, _log);
        _player.setPort(_server->port());
    }

    /// The crowd, written straight into the save: one transaction is far quicker than 100,000 sign-ins.
    void fill(const server::Player& sample) {
        server::Store store(_folder.path(), false);
        Random random(kAccounts);
        const std::int64_t day = (_clock.now() + _clock.utcOffsetSeconds()) / kSecondsPerDay;
        store.transact([&] {
            for (int i = 0; i < kAccounts; ++i) {
                server::Player player = sample;
                player.uid = store.nextUid();
                player.name = fmt::format("Crowd {:06}", i);
                player.level = random.between(1, 60);
                store.savePlayer(player, {.uid = player.uid,
                                          .name = player.name,
                                          .captain = player.captain,
                                          .level = player.level,
                                          .power = Amount{random.between(1'000, 500'000)},
                                          .arenaScore = Amount{random.between(0, 3'000)},
                                          .stars = random.between(0, 300)});
                // One in twenty has fought this evening.
                if (i % 20 == 0) store.recordRaidScore(day, player.uid, Amount{random.between(100, 9'000)});
            }
        });
    }

    template <class Request>
    double millisecondsOfRequest(const Request& request) {
        return millisecondsOf([&] {
            const auto reply = _player.post(Request::kPath, formText(_player.prepare(Request::kPath, toForm(request))));
            if (!reply || !reply->starts_with(R"({"ret":0,)"))
                throw Error(fmt::format("{} was refused", Request::kPath));
        });
    }

    template <class Request>
    std::vector<double> samplesOf(const Request& request, int count) {
        std::vector<double> samples;
        for (int i = 0; i < count; ++i) samples.push_back(millisecondsOfRequest(request));
        return samples;
    }

    /// The player's requests at a player's pace.
    template <class Request>
    std::vector<double> playAlongside(const Request& request) {
        std::vector<double> samples;
        for (int i = 0; i < kPlaySamples; ++i) {
            samples.push_back(millisecondsOfRequest(request));
            std::this_thread::sleep_for(kPlayGap);
        }
        return samples;
    }

    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const EveningClock _clock;
    const Log _log;
    std::optional<server::LocalServer> _server;
    WireClient _player{0, _settings.text("signature_key")};
};

const Benchmark kLoad("crowd", [] {
    LoadBench bench;
    bench.measureRanks();
    bench.measureQuiet();
    bench.measureSlowClients();
    bench.measureSilentLinks();
    bench.measureGuessers();
});

}  // namespace
}  // namespace velmora
