// One cheap client against everyone else, on this machine only: half-open requests, hoarded broadcast links, a
// stream of new accounts and guesses at one account, wide forms, answers held back and a server at the usual limit
// of open files, each from addresses of its own beside honest players. The attacks on connections are in
// abuse_links.cpp, those with large or held requests in abuse_forms.cpp and those on accounts in abuse_accounts.cpp.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/content.h"
#include "base/files.h"
#include "base/log.h"
#include "base/message_pack.h"
#include "base/settings.h"
#include "rules/api/session.h"
#include "rules/broadcast_frame.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora::abuse {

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

void raiseFileLimit();

/// A bare connection to a port of this machine, from an address of its own.
class Link {
public:
    Link(const char* from, int port);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    int socket() const { return _socket; }

    bool send(std::string_view bytes) const;

    /// The first frame within the patience; nothing when the link closed first.
    std::optional<BroadcastFrame> receiveFrame(std::chrono::milliseconds patience);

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
    void hold(const std::stop_token& stop, int port, int count);

    From _from;
    std::atomic<int> _opened = 0;
    std::jthread _thread;
};

/// The server program, alone in a process with a limit on open files of its own, killed when this goes.
class ServerProgram {
public:
    ServerProgram(const std::filesystem::path& folder, int fileLimit);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    int port() const { return _port; }

private:
    pid_t _pid = 0;
    int _port = 0;
};

/// The server of the game in this process with honest players signed in, and each attack beside them: the figure of
/// each is the honest players' slowest answers, or the attack's own time.
class AbuseBench {
public:
    AbuseBench();

    /// Any figure that could not be had is said on the error stream; the run fails at the end.
    void measure(std::string_view name, const std::function<double()>& figure);

    bool failed() const { return _failed; }

    double beside1100HalfOpen();
    double otherPlayersHandshakeBeside520Links();
    double beside512OneLinkPlayers();
    double beside1100HalfOpenAtTheUsualFileLimit();
    double beside8WideForms();
    double besideHeldAnswers();
    double beside64Registers();
    double ownerSignInBeside40Guesses();
    double ownerBeside64AddressesRegistering();

private:
    WireClient newClient() const { return {_server.port(), _settings.text("signature_key")}; }
    std::vector<WireClient> honestClientsOf(int port) const;
    /// From an address that has not made players, with a device that the server has seen.
    void signIn(WireClient& client, const std::string& from, const std::string& device);
    /// Nothing when it was refused or not answered.
    static std::optional<int> statusOf(WireClient& client, const RegisterRequest& request);
    static std::string handshake(const std::string& sessionKey);
    /// Each honest client asks for its player's info at a player's pace for as long as it plays, and sends a request
    /// again until it is answered, as the game does: the milliseconds until each answer. One left unanswered counts as
    /// the patience, and ends that client's play.
    std::vector<double> honestPlay(std::chrono::milliseconds length) { return honestPlay(length, _honest); }
    static std::vector<double> honestPlay(std::chrono::milliseconds length, std::vector<WireClient>& honest);
    static double untilAnswered(WireClient& client);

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

}  // namespace velmora::abuse
