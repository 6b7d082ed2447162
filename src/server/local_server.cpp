#include "server/local_server.h"

#include <fmt/core.h>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/content.h"
#include "base/crypto.h"
#include "base/files.h"
#include "base/settings.h"
#include "server/game/activities.h"
#include "server/game/new_players.h"
#include "server/game/payments.h"
#include "server/game/players.h"
#include "server/game/turntable.h"
#include "server/handlers/account.h"
#include "server/net/broadcast_hub.h"
#include "server/net/open_files.h"
#include "server/save/kept_world.h"
#include "server/service.h"

namespace velmora::server {
namespace {

/// The digest of the design tables' text, worked out once for each text that the servers of the process share
/// (`Content::readShared`).
std::string digestOfTables(const std::shared_ptr<const std::string>& tables) {
    static std::mutex lock;
    static std::weak_ptr<const std::string> last;
    static std::string lastDigest;
    {
        const std::scoped_lock hold(lock);
        if (last.lock() == tables) return lastDigest;
    }
    std::string digest = sha256Hex(*tables);
    const std::scoped_lock hold(lock);
    last = tables;
    lastDigest = digest;
    return digest;
}

/// Whatever goes into the made-up players of a new save; `tables` is the design tables' text, read once for all.
std::string worldKey(const ServerOptions& options, const Settings& settings, const Content& content,
                     const std::shared_ptr<const std::string>& tables, const Clock& clock) {
    if (options.keptWorlds.empty()) return {};
    // Digested as it goes, part by part.
    Sha256 made;
    made.add("2");
    // The program that makes them, so that a change to how they are made makes them anew.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto changed = std::filesystem::last_write_time(program, error).time_since_epoch().count();
    const auto size = std::filesystem::file_size(program, error);
    made.add(fmt::format("\n{}\n{}\n{}", program.string(), changed, size));
    made.add(fmt::format("\n{}\n{}\n{}\n{}\n{}", options.seed, options.veterans, settings.flag("skip_guide"),
                         clock.nowMillis(), clock.utcOffsetSeconds()));
    const auto add = [&made](std::string_view file, std::string_view text) {
        made.add(fmt::format("\n{}\n{}\n", file, text.size())).add(text);
    };
    // The largest by far, by its digest, which the servers of a test program share with its text.
    made.add(fmt::format("\njsonconf.txt\n{}\n{}", tables->size(), digestOfTables(tables)));
    for (const char* file :
         {"server/gift_codes.json", "server/welcome.json", "server/explore.json", "server/packs.json",
          "server/week.json", "server/recipes.json", "server/activities.json", "server/turntable.json"}) {
        add(file, content.read(file));
    }
    return made.hex();
}

/// What the settings give of the policy; the rest comes from the content's files as the server opens.
Policy policyOf(const ServerOptions& options, const Settings& settings) {
    Policy policy{.signatureKey = settings.text("signature_key"),
                  .editionToken = settings.text("edition_token"),
                  .pveSecret = settings.text("pve_secret"),
                  .seed = options.seed,
                  .failureHoldBack = options.failureHoldBack,
                  .passwordCost = options.passwordCost,
                  .sdkPayKey = settings.text("sdk_pay_key")};
    if (settings.flag("skip_guide")) policy.start = Start::pastGuide;
    if (options.veterans) policy.start = Start::veteran;
    return policy;
}

void readPolicyFiles(const Content& content, Policy& policy) {
    readInto(readJsonFile(content.locate("server/gift_codes.json")), policy.giftCodes);
    readInto(readJsonFile(content.locate("server/welcome.json")), policy.welcome);
    readInto(readJsonFile(content.locate("server/explore.json")), policy.explore);
    readInto(readJsonFile(content.locate("server/packs.json")), policy.packs);
    readInto(readJsonFile(content.locate("server/week.json")), policy.signIn);
    readInto(readJsonFile(content.locate("server/recipes.json")), policy.recipes);
    readInto(readJsonFile(content.locate("server/activities.json")), policy.calendar);
    checkCalendar(policy.calendar);
    readInto(readJsonFile(content.locate("server/turntable.json")), policy.turntable);
    checkTurntable(policy.turntable);
}

std::string hostAndPort(const std::string& host, int port) {
    return host.find(':') == std::string::npos ? fmt::format("{}:{}", host, port) : fmt::format("[{}]:{}", host, port);
}

}  // namespace

/// The ports come first, so that a game can be told where they are at once, and close first, before what they call
/// into goes. What answers on them, the service, is made as the server opens: reading the design tables and the
/// policy's files, and making a new save's made-up players.
struct LocalServer::Parts {
    Parts(const ServerOptions& options, const Settings& settings, const Content& content, const Clock& clock,
          const Log& log)
        : content(content),
          clock(clock),
          log(log),
          policy(policyOf(options, settings)),
          tables(content.readShared("jsonconf.txt")),
          shares(claimOpenFiles()),
          host(options.bindAddress),
          kept(options.keptWorlds, worldKey(options, settings, content, tables, clock)),
          store(options.dataFolder, options.flushToDisk, &kept),
          hub(host, options.chatPort, {options.chatSilenceLimit, options.chatHandshakeLimit, shares.links},
              [this](std::string_view key) { return opened().playerOfSession(key); }),
          front(
              host, options.port,
              Site{tables, content.read("server/announcement.html"), content.read("server/centre.html")},
              [this](const PostedForm& form) { return opened().answer(form); }, options.requestDeadline, shares) {}

    /// Opens the server on the first call, on the caller's thread, while any other caller waits.
    void open() {
        std::call_once(_opening, [this] {
            try {
                readPolicyFiles(content, policy);
                service.emplace(GameData::load(*tables), std::move(policy), store, clock, log,
                                [this](const BroadcastFrame& frame) { hub.publish(frame); });
                // Kept as soon as it is made, before any request can change it.
                if (store.isNew()) kept.keep(store);
            } catch (...) {
                _failure = std::current_exception();
            }
            _isOpen = true;
        });
    }

    /// Opens it as `open` does; then gives the service, or throws what stopped it from opening.
    Service& opened() {
        open();
        if (_failure) {
            _failureTold = true;
            std::rethrow_exception(_failure);
        }
        return *service;
    }

    bool isOpen() const { return _isOpen; }

    /// Of an opening that failed where nobody asked for the service since, as in a game that quits before its next
    /// frame looks: the reason, which would be lost with the server.
    void logUntoldFailure() const {
        if (!_isOpen || !_failure || _failureTold) return;
        try {
            std::rethrow_exception(_failure);
        } catch (const std::exception& error) {
            log.error(fmt::format("the server could not open: {}", error.what()));
        } catch (...) {
            log.error("the server could not open");
        }
    }

    const Content& content;
    const Clock& clock;
    const Log& log;
    Policy policy;
    const std::shared_ptr<const std::string> tables;
    SocketShares shares;
    std::string host;
    KeptWorld kept;
    Store store;
    std::optional<Service> service;

private:
    // Before the ports and the opener, whose threads wait on them and set them: made before any of those threads
    // starts, and gone only once they have all stopped.
    std::once_flag _opening;
    std::atomic<bool> _isOpen = false;
    std::exception_ptr _failure;
    std::atomic<bool> _failureTold = false;

public:
    BroadcastHub hub;
    HttpFront front;
    /// Opens the server in the background, when asked; joined before the ports close.
    std::jthread opener;
};

LocalServer::LocalServer(const ServerOptions& options, const Settings& settings, const Content& content,
                         const Clock& clock, const Log& log)
    : _parts(std::make_unique<Parts>(options, settings, content, clock, log)) {
    if (!options.openLater) _parts->opened();
}

LocalServer::~LocalServer() {
    if (_parts->opener.joinable()) _parts->opener.join();
    _parts->logUntoldFailure();
}

void LocalServer::openInBackground() {
    if (_parts->opener.joinable() || _parts->isOpen()) return;
    // A failure is given to whoever asks for the service next, or logged as the server goes if nobody does.
    _parts->opener = std::jthread([&parts = *_parts] { parts.open(); });
}

void LocalServer::checkOpening() const {
    if (_parts->isOpen()) _parts->opened();
}

std::string LocalServer::address() const { return fmt::format("http://{}/", hostAndPort(_parts->host, port())); }

std::string LocalServer::chatAddress() const { return hostAndPort(_parts->host, chatPort()); }

int LocalServer::port() const { return _parts->front.port(); }

int LocalServer::chatPort() const { return _parts->hub.port(); }

void LocalServer::announce(std::string_view message) {
    _parts->hub.publish({.p = TCP_EVENT_SYS_ACTIVITY, .msg = std::string(message)});
}

void LocalServer::flushBroadcasts() { _parts->hub.flush(); }

Id LocalServer::playerOfDevice(std::string_view deviceId) {
    Id uid = 0;
    _parts->opened().transact([&](World& world) { uid = server::playerOfDevice(world, deviceId); });
    return uid;
}

Player LocalServer::readPlayer(Id uid) {
    Player copy;
    editPlayer(uid, [&copy](const Player& player) { copy = player; });
    return copy;
}

void LocalServer::editPlayer(Id uid, const std::function<void(Player&)>& edit) {
    _parts->opened().transact([&](World& world) { withPlayer(world, uid, [&](Call& call) { edit(call.player); }); });
}

void LocalServer::creditPayment(Id uid, Id pack) {
    _parts->opened().transact([&](World& world) {
        const CashPack& paid = found(findPack(world.policy, pack), ErrorCode::notForSale);
        withPlayer(world, uid, [&](Call& call) { server::creditPayment(call, paid); });
    });
}

std::vector<ArenaLog> LocalServer::arenaLogsOf(Id uid) {
    std::vector<ArenaLog> fights;
    _parts->opened().transact([&](World& world) { fights = world.store.arenaLogsOf(uid); });
    return fights;
}

std::vector<Payment> LocalServer::paymentsOf(Id uid) {
    std::vector<Payment> payments;
    _parts->opened().transact([&](World& world) { payments = world.store.paymentsOf(uid); });
    return payments;
}

std::vector<CalendarRow> LocalServer::calendar() { return _parts->opened().calendar(); }

void LocalServer::setCalendar(std::vector<CalendarRow> calendar) { _parts->opened().setCalendar(std::move(calendar)); }

Id LocalServer::makeVeteran(std::string_view deviceId) {
    const Id uid = playerOfDevice(deviceId);
    _parts->opened().transact([uid](World& world) { withPlayer(world, uid, server::makeVeteran); });
    return uid;
}

}  // namespace velmora::server
