// One cheap client against everyone else, on this machine only: half-open requests, hoarded broadcast links, a
// stream of new accounts and guesses at one account, wide forms, answers held back and a server at the usual limit
// of open files, each from addresses of its own beside honest players.
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <thread>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/message_pack.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "rules/api/session.h"
#include "rules/broadcast_frame.h"
#include "server/guards.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clocked = std::chrono::steady_clock;

constexpr int kHalfOpen = 1'100;
/// As long as the server gives a request to arrive: a half-open connection is opened again then.
constexpr auto kRenewal = 4s;
constexpr auto kReopenGap = 100ms;
constexpr int kHonestClients = 20;
/// Past one renewal of the half-open connections.
constexpr auto kPlayBesideFlood = 5s;
constexpr auto kPlayBesideRegisters = 3s;
constexpr auto kHonestGap = 20ms;
constexpr auto kRetryGap = 20ms;
constexpr auto kPatience = 10s;
constexpr double kPatienceMs = std::chrono::duration<double, std::milli>(kPatience).count();
constexpr int kHoardedLinks = 520;
constexpr int kRegisterers = 64;
constexpr int kGuessingAddresses = 20;
constexpr int kGuessesEach = 2;
constexpr int kWideForms = 8;
/// As many fields as fit in the largest body that the port takes.
constexpr int kWideFields = 52'000;
constexpr auto kPlayBesideWideForms = 3s;
constexpr int kOneLinkPlayers = 512;
/// Answers that are held back, arriving one a millisecond from each sender, each kept open a while after it.
constexpr int kHeldSenders = 2;
constexpr auto kHeldRequestGap = 1ms;
constexpr auto kHeldRequestKept = 2s;
constexpr auto kPlayBesideHeldAnswers = 3s;
constexpr int kOwnerSignIns = 21;
/// The usual limit of open files, and the addresses that the half-open sockets come from at it.
constexpr int kUsualFileLimit = 1'024;
constexpr int kFloodAddresses = 672;
/// Every socket twice, as both ends are in this process, and some to spare.
constexpr rlim_t kFilesNeeded = 2 * (kHalfOpen + kHoardedLinks + 3 * kOneLinkPlayers) + 2'000;

constexpr const char* kAbuser = "127.0.0.2";
constexpr const char* kHonest = "127.0.0.3";
constexpr const char* kHeldBack = "127.0.0.4";
constexpr const char* kReturning = "127.0.0.5";
constexpr const char* kOwnerPassword = "the owner's secret";

void raiseFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) throw Error("cannot read the limit on open files");
    if (limit.rlim_cur >= kFilesNeeded) return;
    limit.rlim_cur = std::min(limit.rlim_max, kFilesNeeded);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < kFilesNeeded) {
        throw Error(
            fmt::format("{} files must be open at once, and this system allows {}", kFilesNeeded, limit.rlim_max));
    }
}

/// A bare connection to a port of this machine, from an address of its own.
class Link {
public:
    Link(const char* from, int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        ::inet_pton(AF_INET, from, &source.sin_addr);
        const sockaddr_in target{.sin_family = AF_INET,
                                 .sin_port = htons(static_cast<std::uint16_t>(port)),
                                 .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(_socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
            if (_socket >= 0) ::close(_socket);
            throw Error(fmt::format("cannot connect to port {} from {}", port, from));
        }
    }
    ~Link() { ::close(_socket); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    int socket() const { return _socket; }

    bool send(std::string_view bytes) const {
        return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    /// The first frame within the patience; nothing when the link closed first.
    std::optional<BroadcastFrame> receiveFrame(std::chrono::milliseconds patience) {
        const auto end = Clocked::now() + patience;
        for (auto left = patience; left > 0ms;
             left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clocked::now())) {
            if (const auto message = _stream.next()) return unpackFrame(*message);
            pollfd watched{.fd = _socket, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, static_cast<int>(left.count())) != 1) return std::nullopt;
            std::array<char, 4096> buffer{};
            const ssize_t size = ::recv(_socket, buffer.data(), buffer.size(), 0);
            if (size <= 0) return std::nullopt;
            _stream.feed({buffer.data(), static_cast<std::size_t>(size)});
        }
        return std::nullopt;
    }

private:
    int _socket;
    MessageStream _stream;
};

/// Holds connections that each send the first line of a request and never the rest, and opens again at once those
/// that the server closes, and every one when the server would have cut it off.
class HalfOpenFlood {
public:
    /// The address of each.
    using From = std::function<std::string(int)>;

    HalfOpenFlood(
        int port, int count, From from = [](int) { return std::string(kAbuser); })
        : _from(std::move(from)),
          _thread([this, port, count](const std::stop_token& stop) { hold(stop, port, count); }) {}

    /// Waits until the first of them are all open.
    void awaitOpening() const {
        while (_opened < kHalfOpen) std::this_thread::sleep_for(10ms);
    }

    int opened() const { return _opened; }

private:
    void hold(const std::stop_token& stop, int port, int count) {
        std::vector<std::unique_ptr<Link>> links(static_cast<std::size_t>(count));
        std::vector<Clocked::time_point> since(links.size());
        std::vector<pollfd> watched(links.size());
        while (!stop.stop_requested()) {
            const auto now = Clocked::now();
            for (std::size_t i = 0; i < links.size(); ++i) {
                if (links[i] && watched[i].revents == 0 && now - since[i] < kRenewal) continue;
                links[i].reset();
                try {
                    links[i] = std::make_unique<Link>(_from(static_cast<int>(i)).c_str(), port);
                    links[i]->send("POST /user/info HTTP/1.1\r\n");
                    since[i] = now;
                    ++_opened;
                } catch (const Error&) {
                    // The server's queue of connections is full: the next round tries again.
                }
                watched[i] = {.fd = links[i] ? links[i]->socket() : -1, .events = POLLIN, .revents = 0};
            }
            std::this_thread::sleep_for(kReopenGap);
            ::poll(watched.data(), watched.size(), 0);
        }
    }

    From _from;
    std::atomic<int> _opened = 0;
    std::jthread _thread;
};

/// The server program, alone in a process with a limit on open files of its own, killed when this goes.
class ServerProgram {
public:
    ServerProgram(const std::filesystem::path& folder, int fileLimit) {
        std::string shell = "/bin/sh";
        std::string flag = "-c";
        // The shell sets the limit and then becomes the program.
        std::string script = fmt::format(R"(ulimit -S -n {0} && ulimit -H -n {0} && exec "$0" "$@")", fileLimit);
        std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
        std::string dataDir = "--data-dir=" + folder.string();
        std::string anyPort = "--port=0";
        std::string home = "HOME=" + folder.string();
        std::array<char*, 7> arguments{shell.data(),   flag.data(),    script.data(), program.data(),
                                       dataDir.data(), anyPort.data(), nullptr};
        std::array<char*, 2> environment{home.data(), nullptr};
        std::array<int, 2> output{};
        if (::pipe2(output.data(), O_CLOEXEC) != 0) throw Error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int spawned = posix_spawn(&_pid, shell.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        std::string line;
        for (char c = 0; spawned == 0 && ::read(output[0], &c, 1) == 1 && c != '\n';) line += c;
        ::close(output[0]);
        const std::size_t at = line.find("127.0.0.1:");
        if (spawned != 0 || at == std::string::npos) throw Error("the server program did not start: " + line);
        _port = std::stoi(line.substr(at + 10));
    }
    ~ServerProgram() {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    int port() const { return _port; }

private:
    pid_t _pid = 0;
    int _port = 0;
};

class AbuseBench {
public:
    AbuseBench() {
        raiseFileLimit();
        for (int i = 0; i < kHonestClients; ++i) {
            _honest.emplace_back(_server.port(), _settings.text("signature_key"));
            signIn(_honest.back(), kHonest, fmt::format("honest-{}", i));
        }
    }

    /// Any figure that could not be had is said on the error stream; the run fails at the end.
    void measure(std::string_view name, const std::function<double()>& figure) {
        try {
            reportFigure(name, figure());
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
            _failed = true;
        }
    }

    bool failed() const { return _failed; }

    double beside1100HalfOpen() {
        HalfOpenFlood flood(_server.port(), kHalfOpen);
        flood.awaitOpening();
        const auto samples = honestPlay(kPlayBesideFlood);
        reportFigure("load_half_open_connections_opened", flood.opened());
        return percentile(samples, 99);
    }

    /// Unsigned bodies of as many fields as fit, sent again as soon as each is answered.
    double beside8WideForms() {
        const std::string wide = wideForm();
        std::atomic<int> answered = 0;
        std::vector<std::jthread> senders;
        for (int i = 0; i < kWideForms; ++i) {
            senders.emplace_back([this, &wide, &answered](const std::stop_token& stop) {
                WireClient sender = newClient();
                sender.sendFrom(kAbuser);
                while (!stop.stop_requested()) answered += sender.post(UserInfoRequest::kPath, wide).has_value();
            });
        }
        const auto samples = honestPlay(kPlayBesideWideForms);
        senders.clear();
        reportFigure("load_wide_forms_answered", answered);
        return percentile(samples, 99);
    }

    /// One session that sends a register over its address's quota again and again, without waiting for
    /// the answers, each of which the server holds back: to the server program at the usual limit of open files.
    double besideHeldAnswers() {
        const TemporaryFolder folder;
        const ServerProgram program(folder.path(), kUsualFileLimit);
        std::vector<WireClient> honest = honestClientsOf(program.port());
        WireClient maker(program.port(), _settings.text("signature_key"));
        maker.sendFrom(kHeldBack);
        maker.signIn("account-maker");
        for (int i = 0; i < server::Guards::kNewAccountsPerAddressHour; ++i) {
            maker.send(RegisterRequest{fmt::format("made-{}", i), "a long secret"});
        }
        const std::string body =
            formText(maker.prepare(RegisterRequest::kPath, toForm(RegisterRequest{"one too many", "a long secret"})));
        const std::string request = fmt::format(
            "POST /{} HTTP/1.1\r\nHost: here\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: {}\r\n\r\n{}",
            RegisterRequest::kPath, body.size(), body);
        std::atomic<int> sent = 0;
        std::vector<std::jthread> senders;
        for (int i = 0; i < kHeldSenders; ++i)
            senders.emplace_back([port = program.port(), &request, &sent](const std::stop_token& stop) {
                std::deque<std::pair<Clocked::time_point, std::unique_ptr<Link>>> open;
                while (!stop.stop_requested()) {
                    const auto now = Clocked::now();
                    while (!open.empty() && now - open.front().first > kHeldRequestKept) open.pop_front();
                    try {
                        open.emplace_back(now, std::make_unique<Link>(kHeldBack, port));
                        sent += open.back().second->send(request);
                    } catch (const Error&) {
                        // The server's queue of connections is full: the next round tries again.
                    }
                    std::this_thread::sleep_for(kHeldRequestGap);
                }
            });
        std::this_thread::sleep_for(kHeldRequestKept);
        const auto samples = honestPlay(kPlayBesideHeldAnswers, honest);
        senders.clear();
        reportFigure("load_held_registers_sent", sent);
        return percentile(samples, 99);
    }

    /// The server program at the usual limit of open files, and half-open sockets beyond it from many addresses.
    double beside1100HalfOpenAtTheUsualFileLimit() {
        const TemporaryFolder folder;
        const ServerProgram program(folder.path(), kUsualFileLimit);
        std::vector<WireClient> honest = honestClientsOf(program.port());
        HalfOpenFlood flood(program.port(), kHalfOpen, [](int i) {
            const int address = i % kFloodAddresses;
            return fmt::format("127.3.{}.{}", 1 + address / 250, 1 + address % 250);
        });
        flood.awaitOpening();
        return percentile(honestPlay(kPlayBesideFlood, honest), 99);
    }

    /// Players who each hold one broadcast link from an address of their own, as many as the port holds.
    double beside512OneLinkPlayers() {
        std::vector<std::unique_ptr<Link>> links;
        for (int i = 0; i < kOneLinkPlayers; ++i) {
            const std::string from = fmt::format("127.4.{}.{}", 1 + i / 250, 1 + i % 250);
            WireClient player = newClient();
            signIn(player, from, fmt::format("one-link-{}", i));
            links.push_back(std::make_unique<Link>(from.c_str(), _server.chatPort()));
            links.back()->send(handshake(player.sessionKey()));
            const auto answer = links.back()->receiveFrame(1s);
            if (!answer || answer->ret != RETOK) throw Error(fmt::format("player {}'s own link was turned away", i));
        }
        const auto samples = honestPlay(kPlayBesideFlood);
        WireClient newcomer = newClient();
        signIn(newcomer, kHonest, "newcomer");
        measure("load_new_player_handshake_beside_512_players_ms", [&] {
            return millisecondsOf([&] {
                Link link(kHonest, _server.chatPort());
                link.send(handshake(newcomer.sessionKey()));
                const auto answer = link.receiveFrame(kPatience);
                if (!answer || answer->ret != RETOK) throw Error("the new player's handshake was turned away");
            });
        });
        return percentile(samples, 99);
    }

    double otherPlayersHandshakeBeside520Links() {
        WireClient hoarder = newClient();
        signIn(hoarder, kAbuser, "hoarder");
        // One after the other, each signed in before the next, as a player's game would open them.
        std::vector<std::unique_ptr<Link>> links;
        int admitted = 0;
        for (int i = 0; i < kHoardedLinks; ++i) {
            links.push_back(std::make_unique<Link>(kAbuser, _server.chatPort()));
            links.back()->send(handshake(hoarder.sessionKey()));
            const auto answer = links.back()->receiveFrame(1s);
            admitted += answer && answer->ret == RETOK;
        }
        // Each of them was let in, and so held a place until the next of the same player took it.
        if (admitted != kHoardedLinks) throw Error(fmt::format("only {} of the hoarded links were let in", admitted));
        WireClient other = newClient();
        signIn(other, kHonest, "other-player");
        return millisecondsOf([&] {
            Link link(kHonest, _server.chatPort());
            link.send(handshake(other.sessionKey()));
            const auto answer = link.receiveFrame(kPatience);
            if (!answer || answer->ret != RETOK) throw Error("the other player's handshake was turned away");
        });
    }

    double beside64Registers() {
        std::vector<WireClient> clients;
        for (int i = 0; i < kRegisterers; ++i) {
            clients.push_back(newClient());
            signIn(clients.back(), kAbuser, fmt::format("registerer-{}", i));
        }
        std::atomic<int> made = 0;
        std::vector<std::jthread> registerers;
        for (int i = 0; i < kRegisterers; ++i) {
            registerers.emplace_back([i, &client = clients[i], &made](const std::stop_token& stop) {
                for (int k = 0; !stop.stop_requested(); ++k) {
                    // A refusal is what the server may answer to so many; it is asked again a little later.
                    const auto status = statusOf(client, RegisterRequest{fmt::format("r{}n{}", i, k), "a long secret"});
                    if (status == RegisterRequest::Reply::kOk) ++made;
                    if (!status) std::this_thread::sleep_for(kRetryGap);
                }
            });
        }
        std::this_thread::sleep_for(200ms);
        const auto samples = honestPlay(kPlayBesideRegisters);
        registerers.clear();
        reportFigure("load_registers_accounts_made", made);
        return percentile(samples, 99);
    }

    double ownerSignInBeside40Guesses() {
        WireClient owner = newClient();
        signIn(owner, kHonest, "owner");
        if (owner.send(RegisterRequest{"owner", kOwnerPassword}).status != RegisterRequest::Reply::kOk) {
            throw Error("the owner's account could not be made");
        }
        std::vector<WireClient> clients;
        for (int i = 0; i < kGuessingAddresses; ++i) {
            clients.push_back(newClient());
            signIn(clients.back(), fmt::format("127.0.1.{}", i + 1), fmt::format("guesser-{}", i));
        }
        std::atomic<int> wrong = 0;
        std::vector<std::jthread> guessers;
        for (int i = 0; i < kGuessingAddresses; ++i) {
            guessers.emplace_back([i, &guesser = clients[i], &wrong] {
                // A guess that finds the server busy hashing is sent again, as a guesser would.
                for (int k = 0; k < kGuessesEach; ++k) {
                    std::optional<int> status;
                    const auto end = Clocked::now() + kPatience;
                    do {
                        status = statusOf(guesser, RegisterRequest{"owner", fmt::format("{}-{}", i, k)});
                    } while (status == RegisterRequest::Reply::kBusy && Clocked::now() < end);
                    if (status == RegisterRequest::Reply::kTaken) ++wrong;
                }
            });
        }
        guessers.clear();
        // Each address's first guess at least is weighed, or the owner would come in beside no guessing at all: at
        // once, most of them found the server busy hashing the others and were never weighed.
        if (wrong < kGuessingAddresses) throw Error(fmt::format("only {} guesses were taken as wrong", wrong.load()));
        reportFigure("load_guesses_taken_as_wrong", wrong);
        const auto rightPassword = [&] {
            const int status = owner.send(RegisterRequest{"owner", kOwnerPassword}).status;
            if (status != RegisterRequest::Reply::kOk) {
                throw Error(fmt::format("the owner's right password was answered with status {}", status));
            }
        };
        const double first = millisecondsOf(rightPassword);
        // Then a mistype of the owner's own, and the right password once more.
        measure("owner_sign_in_after_a_mistype_beside_40_guesses_ms", [&] {
            owner.send(RegisterRequest{"owner", "the owner's secrte"});
            return millisecondsOf(rightPassword);
        });
        return first;
    }

    /// A crowd of addresses that each make new accounts as fast as they are answered, beside the owner of another
    /// who comes back to it from time to time.
    double ownerBeside64AddressesRegistering() {
        // From an address that has not failed.
        WireClient owner = newClient();
        signIn(owner, kReturning, "crowd-owner");
        if (owner.send(RegisterRequest{"crowd-owner", kOwnerPassword}).status != RegisterRequest::Reply::kOk) {
            throw Error("the owner's account could not be made");
        }
        std::vector<WireClient> clients;
        for (int i = 0; i < kRegisterers; ++i) {
            clients.push_back(newClient());
            signIn(clients.back(), fmt::format("127.0.2.{}", i + 1), fmt::format("crowd-{}", i));
        }
        std::vector<std::jthread> registerers;
        for (int i = 0; i < kRegisterers; ++i) {
            registerers.emplace_back([i, &client = clients[i]](const std::stop_token& stop) {
                for (int k = 0; !stop.stop_requested(); ++k) {
                    if (!statusOf(client, RegisterRequest{fmt::format("c{}n{}", i, k), "a long secret"})) {
                        std::this_thread::sleep_for(kRetryGap);
                    }
                }
            });
        }
        std::this_thread::sleep_for(200ms);
        int refused = 0;
        std::jthread comingBack([&owner, &refused] {
            for (int i = 0; i < kOwnerSignIns; ++i) {
                refused +=
                    statusOf(owner, RegisterRequest{"crowd-owner", kOwnerPassword}) != RegisterRequest::Reply::kOk;
                std::this_thread::sleep_for(kPlayBesideRegisters / kOwnerSignIns);
            }
        });
        const auto samples = honestPlay(kPlayBesideRegisters);
        comingBack.join();
        registerers.clear();
        reportFigure("load_owner_sign_ins_refused_of_21_beside_64_addresses_registering", refused);
        return percentile(samples, 99);
    }

private:
    WireClient newClient() const { return {_server.port(), _settings.text("signature_key")}; }

    std::vector<WireClient> honestClientsOf(int port) const {
        std::vector<WireClient> honest;
        for (int i = 0; i < kHonestClients; ++i) {
            honest.emplace_back(port, _settings.text("signature_key"));
            honest.back().sendFrom(kHonest);
            honest.back().signIn(fmt::format("honest-elsewhere-{}", i));
        }
        return honest;
    }

    /// Fields of names that differ, with no values, as many as the largest body that the port takes holds.
    static std::string wideForm() {
        constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string wide;
        for (int i = 0; i < kWideFields; ++i) {
            if (i > 0) wide += '&';
            for (int rest = i, digit = 0; digit < 3; ++digit, rest /= static_cast<int>(kLetters.size())) {
                wide += kLetters[static_cast<std::size_t>(rest) % kLetters.size()];
            }
        }
        return wide;
    }

    /// From an address that has not made players, with a device that the server has seen.
    void signIn(WireClient& client, const std::string& from, const std::string& device) {
        _server.playerOfDevice(device);
        client.sendFrom(from);
        client.signIn(device);
    }

    /// Nothing when it was refused or not answered.
    static std::optional<int> statusOf(WireClient& client, const RegisterRequest& request) {
        try {
            return client.send(request).status;
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    static std::string handshake(const std::string& sessionKey) {
        return packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = sessionKey, .sig = ""});
    }

    /// Each honest client asks for its player's info at a player's pace for as long as it plays, and sends a request
    /// again until it is answered, as the game does: the milliseconds until each answer. One left unanswered counts as
    /// the patience, and ends that client's play.
    std::vector<double> honestPlay(std::chrono::milliseconds length) { return honestPlay(length, _honest); }

    static std::vector<double> honestPlay(std::chrono::milliseconds length, std::vector<WireClient>& honest) {
        std::vector<std::vector<double>> samples(honest.size());
        {
            const auto end = Clocked::now() + length;
            std::vector<std::jthread> players;
            for (std::size_t i = 0; i < honest.size(); ++i) {
                players.emplace_back([end, &client = honest[i], &mine = samples[i]] {
                    while (Clocked::now() < end) {
                        mine.push_back(untilAnswered(client));
                        if (mine.back() >= kPatienceMs) return;
                        std::this_thread::sleep_for(kHonestGap);
                    }
                });
            }
        }
        std::vector<double> all;
        for (const auto& mine : samples) all.insert(all.end(), mine.begin(), mine.end());
        return all;
    }

    static double untilAnswered(WireClient& client) {
        const std::string body = formText(client.prepare(UserInfoRequest::kPath, toForm(UserInfoRequest{})));
        const auto start = Clocked::now();
        while (Clocked::now() - start < kPatience) {
            const auto reply = client.post(UserInfoRequest::kPath, body);
            if (reply && reply->starts_with(R"({"ret":0,)")) {
                return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
            }
            std::this_thread::sleep_for(kRetryGap);
        }
        return kPatienceMs;
    }

    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const SystemClock _clock;
    const Log _log;
    server::LocalServer _server{server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = false}, _settings,
                                _content, _clock, _log};
    std::vector<WireClient> _honest;
    bool _failed = false;
};

const Benchmark kAbuse("load", [] {
    AbuseBench bench;
    bench.measure("load_beside_1100_half_open_user_info_p99_ms", [&] { return bench.beside1100HalfOpen(); });
    bench.measure("load_other_player_handshake_beside_520_links_ms",
                  [&] { return bench.otherPlayersHandshakeBeside520Links(); });
    bench.measure("load_beside_8_wide_forms_user_info_p99_ms", [&] { return bench.beside8WideForms(); });
    bench.measure("load_beside_held_registers_user_info_p99_ms", [&] { return bench.besideHeldAnswers(); });
    bench.measure("load_beside_1100_half_open_from_672_addresses_at_1024_files_user_info_p99_ms",
                  [&] { return bench.beside1100HalfOpenAtTheUsualFileLimit(); });
    bench.measure("load_beside_512_one_link_players_user_info_p99_ms", [&] { return bench.beside512OneLinkPlayers(); });
    bench.measure("load_beside_64_registers_user_info_p99_ms", [&] { return bench.beside64Registers(); });
    bench.measure("owner_sign_in_beside_40_guesses_ms", [&] { return bench.ownerSignInBeside40Guesses(); });
    bench.measure("load_beside_64_addresses_registering_user_info_p99_ms",
                  [&] { return bench.ownerBeside64AddressesRegistering(); });
    if (bench.failed()) throw Error("the server did not hold against one cheap client");
});

}  // namespace
}  // namespace velmora
