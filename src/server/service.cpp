#include "server/service.h"

#include <fmt/core.h>

#include <atomic>

#include "base/crypto.h"
#include "base/error.h"
#include "rules/api/session.h"
#include "rules/signature.h"
#include "server/game/activities.h"
#include "server/game/new_players.h"
#include "server/game/players.h"
#include "server/handlers/account.h"
#include "server/handlers/payments.h"

namespace velmora::server {
namespace {

/// How far past the last request's number the next may be. The client numbers only what it sends, so its numbers
/// come one after another; a greater leap would make every later number stale.
constexpr std::int64_t kMaxRequestStep = 64;
/// A request runs once more when it needs a password hashed, and once more again when an account was made meanwhile.
constexpr int kMaxRuns = 3;

/// What a signed-in client sends with every request.
struct SessionFields {
    std::string session_key;
    int _sid = 0;
    std::optional<std::int64_t> request_num;
    std::string sig;
    VELMORA_FIELDS(session_key, _sid, request_num, sig)
};

std::string envelope(int ret, std::string_view data) {
    std::string out;
    out.reserve(data.size() + 24);
    out += R"({"ret":)";
    Json::dumpInteger(ret, out);
    out += R"(,"data":)";
    out += data;
    out += '}';
    return out;
}

std::string envelope(const Answer& answer) {
    if (answer.bare) return answer.data;
    if (!answer.msg) return envelope(0, answer.data);
    return fmt::format(R"({{"ret":0,"msg":{},"data":{}}})", Json::ofText(*answer.msg).dump(), answer.data);
}

template <class Request>
std::size_t fieldCountOf() {
    std::size_t count = 0;
    Request{}.visitFields([&count](std::string_view, const auto&) { ++count; });
    return count;
}

/// No request has more, with the fields that come around every one.
std::size_t mostFields(const Routes& routes) {
    const std::size_t aside = std::max(fieldCountOf<LoginRequest>(), fieldCountOf<SdkPaymentReport>());
    return fieldCountOf<SessionFields>() + std::max(routes.mostFields(), aside);
}

/// Before anything is decoded: a form of many thousand fields would otherwise cost a worker before its signature
/// could be found wrong.
Form readForm(const PostedForm& posted, std::size_t mostFields) {
    require(posted.body.has_value() && formFieldCount(*posted.body) <= mostFields, ErrorCode::requestTooLarge);
    return parseForm(*posted.body);
}

std::string refusal(ErrorCode code) { return envelope(static_cast<int>(code), "{}"); }

/// One of the few hashes that may run at once, taken already, and given back when it is done.
struct HashSlot {
    explicit HashSlot(std::atomic<int>& count) : running(count) {}
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;
    ~HashSlot() { --running; }

    std::atomic<int>& running;
};

/// A guess that must wait is answered without loading the player, so that a crowd of them holds up nobody.
bool isTurnedAway(const World& world, std::string_view path, const Form& form) {
    if (path != RegisterRequest::kPath) return false;
    const auto account = form.find("account");
    return account != form.end() && mustWaitToRegister(world.guards, world.address, account->second, world.now);
}

}  // namespace

Service::Service(std::shared_ptr<const GameData> tables, Policy policy, Store& store, const Clock& clock,
                 const Log& log, Publish publish)
    : _tables(std::move(tables)),
      _policy(std::move(policy)),
      _store(store),
      _clock(clock),
      _log(log),
      _publish(std::move(publish)),
      _mostFields(mostFields(_routes)) {
    transact([](World& world) {
        if (!world.store.hasPlayers()) addMadeUpPlayers(world);
    });
}

Answered Service::answer(const PostedForm& posted) {
    if (posted.path == SdkPaymentReport::kPath) return {answerPaymentService(posted)};
    std::optional<Numbered> numbered;
    try {
        const Form form = verifiedForm(posted);
        std::optional<PasswordHash> hashed;
        for (int run = 1;; ++run) {
            try {
                bool holdBack = false;
                std::string reply = answerOnce(posted, form, hashed, holdBack, numbered);
                return {std::move(reply), holdBack ? _policy.failureHoldBack : std::chrono::milliseconds()};
            } catch (const HashNeeded& needed) {
                if (run == kMaxRuns) throw Error("a password's salt kept changing");
                // Outside the lock, so that nobody else waits for it, and on a few workers at most, so that the
                // others go on answering. Only a register hashes.
                std::atomic<int>& lane = needed.signIn ? _signInHashing : _hashing;
                const int most = needed.signIn ? Guards::kMostSignInHashesAtOnce : Guards::kMostHashesAtOnce;
                if (lane.fetch_add(1) >= most) {
                    --lane;
                    std::string reply = envelope(0, jsonText(RegisterRequest::Reply{RegisterRequest::Reply::kBusy}));
                    if (numbered) countRefused(*numbered, reply);
                    return {std::move(reply), _policy.failureHoldBack};
                }
                const HashSlot slot{lane};
                hashed = PasswordHash{needed.password, needed.salt,
                                      scryptHex(needed.password, needed.salt, _policy.passwordCost)};
            }
        }
    } catch (const Refusal& refused) {
        _log.debug(fmt::format("server: refused {:.80} with {}", percentEncode(posted.path),
                               static_cast<int>(refused.code())));
        std::string reply = refusal(refused.code());
        if (numbered) countRefused(*numbered, reply);
        return {std::move(reply)};
    } catch (const std::exception& error) {
        _log.error(fmt::format("server: {} failed: {}", posted.path, error.what()));
        return {refusal(ErrorCode::serverFault)};
    }
}

std::string Service::answerOnce(const PostedForm& posted, const Form& form, const std::optional<PasswordHash>& hashed,
                                bool& holdBack, std::optional<Numbered>& numbered) {
    std::string reply;
    transact([&](World& world) {
        world.fromLoopback = posted.fromLoopback;
        world.address = posted.address;
        world.hashed = &hashed;
        world.holdBack = &holdBack;
        reply = posted.path == LoginRequest::kPath
                    ? envelope(0, jsonText(signIn(world, readRequest<LoginRequest>(form))))
                    : applyInSession(world, posted.path, form, numbered);
    });
    return reply;
}

void Service::countRefused(const Numbered& numbered, const std::string& reply) {
    try {
        transact([&](World& world) {
            const std::optional<Session> last = world.store.findSession(numbered.sessionKey);
            // Unless a later request of the session has been answered meanwhile.
            if (last && last->requestNum < numbered.session.requestNum) {
                world.store.recordReply(numbered.session, numbered.storesReply ? reply : "");
            }
        });
    } catch (const std::exception& error) {
        _log.error(fmt::format("server: the number of a refused request was not kept: {}", error.what()));
    }
}

std::string Service::answerPaymentService(const PostedForm& posted) {
    std::string reply;
    try {
        const Form form = readForm(posted, _mostFields);
        transact([&](World& world) {
            world.fromLoopback = posted.fromLoopback;
            reply = envelope(0, jsonText(reportPayment(world, form)));
        });
    } catch (const Refusal& refused) {
        reply = refusal(refused.code());
    } catch (const std::exception& error) {
        _log.error(fmt::format("server: a payment report failed: {}", error.what()));
        reply = refusal(ErrorCode::serverFault);
    }
    return reply;
}

std::optional<Id> Service::playerOfSession(std::string_view key) {
    const std::scoped_lock lock(_mutex);
    const std::optional<Session> session = _store.findSession(key);
    return session ? std::optional(session->uid) : std::nullopt;
}

void Service::transact(const std::function<void(World&)>& work) {
    const std::scoped_lock lock(_mutex);
    std::vector<BroadcastFrame> broadcasts;
    World world{.tables = *_tables,
                .policy = _policy,
                .store = _store,
                .log = _log,
                .now = _clock.now(),
                .utcOffset = _clock.utcOffsetSeconds(),
                .broadcasts = broadcasts,
                .guards = _guards};
    _store.transact([&] { work(world); });
    for (const BroadcastFrame& frame : broadcasts) _publish(frame);
}

std::vector<CalendarRow> Service::calendar() {
    const std::scoped_lock lock(_mutex);
    return _policy.calendar;
}

void Service::setCalendar(std::vector<CalendarRow> calendar) {
    checkCalendar(calendar);
    const std::scoped_lock lock(_mutex);
    _policy.calendar = std::move(calendar);
}

Form Service::verifiedForm(const PostedForm& posted) const {
    Form form = readForm(posted, _mostFields);
    const auto sig = form.find("sig");
    require(sig != form.end() &&
                equalInConstantTime(sig->second, requestSignature(_policy.signatureKey, posted.path, form)),
            ErrorCode::badSignature);
    for (const auto& [name, value] : form) require(isValidUtf8(name) && isValidUtf8(value), ErrorCode::badRequest);
    return form;
}

std::string Service::applyInSession(World& world, std::string_view path, const Form& form,
                                    std::optional<Numbered>& numbered) const {
    numbered.reset();
    const Routes::Route& route = found(_routes.find(path), ErrorCode::unknownPath);
    const auto sent = readRequest<SessionFields>(form);
    const std::optional<Session> last = world.store.findSession(sent.session_key);
    require(last.has_value(), ErrorCode::sessionEnded);
    // Or a copy of it could be applied as often as it is sent.
    require(sent.request_num || route.unnumbered, ErrorCode::badRequest);

    const Session session{last->uid, sent.request_num.value_or(0), sha256Hex(sent.sig)};
    // A session's numbers only go up, the start of the game's included: a game that starts again has signed in again,
    // and counts in its new session, so a copy of an earlier start is as stale as the requests that followed it.
    const bool storesReply = route.onResend == OnResend::storedReply;
    if (sent.request_num && session.requestDigest == last->requestDigest) {
        if (storesReply) return world.store.recordedReply(session.uid);
    } else if (sent.request_num) {
        require(session.requestNum > last->requestNum, ErrorCode::staleRequest);
        require(session.requestNum - last->requestNum <= kMaxRequestStep, ErrorCode::badRequest);
    }

    if (sent.request_num) numbered = Numbered{sent.session_key, session, storesReply};
    std::string reply;
    if (isTurnedAway(world, path, form)) {
        reply = envelope(0, jsonText(RegisterRequest::Reply{.status = RegisterRequest::Reply::kTryLater}));
        *world.holdBack = true;
    } else {
        withPlayer(world, session.uid, [&](Call& call) {
            call.player.friends.lastSeen = call.now;
            reply = envelope(route.handle(call, form));
        });
    }
    // A reply that holds a secret stays out of the save; its number counts all the same.
    if (sent.request_num) world.store.recordReply(session, storesReply ? reply : "");
    return reply;
}

}  // namespace velmora::server
