#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/crypto.h"
#include "base/types.h"

namespace velmora {
class Clock;
class Content;
class Log;
class Settings;
}  // namespace velmora

namespace velmora::server {

struct ArenaLog;
struct CalendarRow;
struct Payment;
struct Player;

struct ServerOptions {
    std::filesystem::path dataFolder;
    /// Decides the made-up players of a new save and the luck of new accounts.
    std::uint64_t seed = 0;
    std::string bindAddress = "127.0.0.1";
    /// 0 takes a free port.
    int port = 0;
    int chatPort = 0;
    /// Whether a reply waits for the disk. Without it a save survives a crash, but not a power cut.
    bool flushToDisk = true;
    /// Every new account starts as a veteran, however it signs in.
    bool veterans = false;
    /// Where new saves with their made-up players are kept, to begin the next new save of the same making; empty
    /// keeps none. For tests, which start many servers alike.
    std::filesystem::path keptWorlds;
    /// In real time, whatever the clock says: they are about sockets, not about the game.
    std::chrono::milliseconds chatSilenceLimit = std::chrono::seconds(30);
    /// From connecting to the broadcast port to the handshake.
    std::chrono::milliseconds chatHandshakeLimit = std::chrono::seconds(5);
    /// For the whole of one HTTP request to arrive.
    std::chrono::milliseconds requestDeadline = std::chrono::seconds(4);
    /// How long the answer to a wrong password is held back, so that a guesser makes a guess a second at most.
    std::chrono::milliseconds failureHoldBack = std::chrono::seconds(1);
    /// What a password's hash costs. Only tests that are not about the hash ask for less: an account's password
    /// matches only at the cost that it was kept at.
    std::uint64_t passwordCost = kPasswordCost;
    /// Whether the constructor leaves the design tables to be read, and a new save's made-up players to be made, until
    /// `openInBackground` or the first request or call, so that a game can show its first frame meanwhile.
    bool openLater = false;
};

/// The game server. It answers on its own threads from construction to destruction; any thread may call it.
class LocalServer {
public:
    /// Reads the settings "signature_key", "edition_token", "pve_secret" and "skip_guide". The content, the clock and
    /// the log must outlive it. Throws an Error when a port is taken, or the save is damaged, too new or in use by
    /// another server; unless told to open later, also when the design tables or the server's files cannot be read.
    LocalServer(const ServerOptions& options, const Settings& settings, const Content& content, const Clock& clock,
                const Log& log);
    /// Logs why it could not open, if it could not and nobody has been told.
    ~LocalServer();

    /// Of a server told to open later: opens it on a thread of its own. Until it is open, a request and every call
    /// below wait for it, and once it could not open they throw the reason.
    void openInBackground();
    /// Throws the reason why it could not open, once that is known; else does nothing, without waiting.
    void checkOpening() const;

    /// "http://127.0.0.1:PORT/": the game, login and asset address alike.
    std::string address() const;
    /// "127.0.0.1:PORT".
    std::string chatAddress() const;
    int port() const;
    int chatPort() const;

    /// Sends a system notice to everyone on the broadcast link.
    void announce(std::string_view message);
    /// Returns once the frames that have arrived are answered and every broadcast so far is written to its socket.
    void flushBroadcasts();

    /// The id of the player that this device signs in as; the account is made when there is none.
    Id playerOfDevice(std::string_view deviceId);
    /// The saved state (server/player.h), brought up to the present time.
    Player readPlayer(Id uid);
    void editPlayer(Id uid, const std::function<void(Player&)>& edit);
    /// Credits a payment for the pack as a confirmed report does, activities and all; for tests and the driver.
    void creditPayment(Id uid, Id pack);
    std::vector<ArenaLog> arenaLogsOf(Id uid);
    /// What the payment services reported for the player, oldest first.
    std::vector<Payment> paymentsOf(Id uid);
    /// The calendar of the timed activities (server/call.h). Tests and the driver may hand in one of their own, which
    /// holds from the next request on; it throws an Error for a row that is not sound.
    std::vector<CalendarRow> calendar();
    void setCalendar(std::vector<CalendarRow> calendar);
    /// Puts the device's player past the guide, at level 40, with heroes, items, money and several cities won.
    Id makeVeteran(std::string_view deviceId);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace velmora::server
