#include "link/request_layer.h"

#include "base/error.h"
#include "base/settings.h"
#include "core/logger.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/timeout.h"
#include "host/errors.h"
#include "host/native/localization.h"
#include "host/net/http_client.h"
#include "link/busy_layer.h"
#include "link/error_popup.h"
#include "link/secrets.h"
#include "link/session.h"
#include "rules/signature.h"

namespace velmora {
namespace {

constexpr double kResendMillis = 5000;
constexpr int kWaitsBeforeRetryPopup = 3;
constexpr std::size_t kLongestLoggedBody = 10000;

bool isGuideReport(std::string_view path) { return path == UserGuideRequest::kPath || path == UserDotRequest::kPath; }

/// A quiet request gets no busy layer, no number, no error popup and no resend.
bool isQuiet(std::string_view path) { return path == NotificationRequest::kPath || isGuideReport(path); }

bool maySend(std::string_view path) { return path == LoginRequest::kPath || use<Session>().SESSION_KEY; }

bool logsDebug() { return use<Logger>().passes(LogLevels::DEBUG); }

/// The session first, then the interface's parameters in the order of its record, the number, and the signature last.
Form signedForm(const detail::Request& request, int number) {
    Form form;
    if (const Session& session = use<Session>(); request.path != LoginRequest::kPath) {
        form["session_key"] = session.SESSION_KEY.value_or("");
        form["_sid"] = std::to_string(session.LoginRegion);
    }
    for (const auto& [name, value] : request.fields) form[name] = value;
    if (number != 0) form["request_num"] = std::to_string(number);
    std::string signature = requestSignature(use<Settings>().text("signature_key"), request.path, form);
    form["sig"] = std::move(signature);
    return form;
}

/// Nothing for a failed exchange, and for a body that is no envelope. Such a body is never logged: it cannot be masked.
std::optional<RawReply> readReply(const std::string& path, const HttpResponse& response) {
    const Json document = response.ok() ? Json::tryParse(response.body).value_or(Json()) : Json();
    const auto ret = document["ret"].isNull() ? 0 : decode<std::optional<int>>(document["ret"]);
    if (!document.isObject() || !ret) {
        linfo("no readable reply to", path, "status", response.status);
        return std::nullopt;
    }
    if (logsDebug() && response.body.size() <= kLongestLoggedBody) ldebug("reply", path, maskSecrets(document));
    return RawReply{*ret, decode<std::string>(document["msg"]), document, response.body};
}

void showIfRefused(const detail::Request& request, const RawReply& reply) {
    if (!reply.ok() && !isQuiet(request.path)) guarded([&] { showErrorPopup(reply.ret); });
}

enum class Taken { whole, damaged, failed };

/// An accepted reply whose callback ended by an error may have been taken in by half, or not at all. One that names a
/// row that no table has, or says what cannot hold, was damaged on the way as one that cannot be read was: that is no
/// error of the game's.
Taken callBack(const detail::Request& request, const RawReply& reply, std::string& damage) {
    if (!request.onReply || !request.owner.alive()) return Taken::whole;
    const bool ran = guarded([&] {
        try {
            request.onReply(reply);
        } catch (const DamagedReply& damaged) {
            damage = damaged.what();
        }
    });
    if (!damage.empty()) {
        lwarn("the reply to", request.path, "was damaged:", damage);
        return Taken::damaged;
    }
    if (ran || !reply.ok()) return Taken::whole;
    lwarn("the reply to", request.path, "could not be taken in");
    use<SessionRoutes>().fetchPlayerAgain();
    return Taken::failed;
}

}  // namespace

void RequestLayer::post(const detail::Request& request, int number, HttpClient::Handler handler) {
    Form form = signedForm(request, number);
    if (logsDebug()) ldebug("request", request.path, maskSecrets(encode(form)));
    use<HttpClient>().send(_login, {use<Localization>().getGameAddress() + request.path, std::move(form)},
                           std::move(handler));
}

bool RequestLayer::sendOnMainPath(detail::Request request, SendOptions options) {
    if (!maySend(request.path)) return false;
    const bool quiet = isQuiet(request.path);
    if (!isFree() && !options.force) return !quiet && deferBehindPoll(std::move(request), options);
    const auto sent =
        std::make_shared<const Sent>(Sent{std::move(request), quiet ? 0 : ++_requestNum, options.keepLine});
    if (!isGuideReport(sent->request.path)) {
        stopResendRequestTime();
        _recorded = sent;
    }
    if (!quiet) sysTouchSwallowLayerVisible(true);
    sendRequest(sent);
    return true;
}

/// The quiet poll never costs the player a request: one that meets it waits, under the busy layer, and goes out as soon
/// as the poll is answered. Only one waits, so a second tap meanwhile is dropped as it would be on a busy line.
bool RequestLayer::deferBehindPoll(detail::Request request, SendOptions options) {
    if (_deferred || !isQuiet(_recorded->request.path)) return false;
    _deferred.emplace(Deferred{std::move(request), options});
    sysTouchSwallowLayerVisible(true);
    return true;
}

void RequestLayer::sendRequest(const SentPtr& sent) {
    if (!isQuiet(sent->request.path)) sysLoadingLayerEnter();
    post(sent->request, sent->number, [this, sent](const HttpResponse& response) {
        onMainResponse(sent, response);
        sendWaiting();
    });
}

void RequestLayer::onMainResponse(const SentPtr& sent, const HttpResponse& response) {
    // A guide report never holds the line, and a forced request takes it from the one before.
    const bool holdsLine = sent == _recorded;
    if (response.ok()) {
        _tryTime = 0;
        if (holdsLine) sysLoadingLayerExit();
    }
    const auto reply = readReply(sent->request.path, response);
    if (!reply) {
        if (holdsLine) onUnanswered(*sent, response.ok());
        return;
    }
    showIfRefused(sent->request, *reply);
    if (holdsLine && !(sent->keepLine && reply->ok())) freeLine();
    std::string damage;
    if (callBack(sent->request, *reply, damage) == Taken::damaged && holdsLine) return onDamagedReply(sent, damage);
    if (sent == _damaged) _damaged.reset();
    // A kept line is for the follow-up that the callback sends; one that ended without it, by an error or not, lets go.
    if (sent == _recorded) freeLine();
}

void RequestLayer::onUnanswered(const Sent& sent, bool replyCame) {
    if (isQuiet(sent.request.path)) {
        freeLine();
    } else if (replyCame) {
        onNextTapWhileBusy([this] { dealSendRequestFail(); });
    } else {
        dealSendRequestFail();
    }
}

/// As for a reply that cannot be read: the line is held again and the next tap asks again, under the same number, so
/// that the server's kept reply comes. The same damage in that one is the game's own error, and the player is fetched
/// again as after any reply that could not be taken in; so is a damaged reply whose callback has sent another request.
void RequestLayer::onDamagedReply(const SentPtr& sent, std::string_view damage) {
    if (std::exchange(_damaged, sent) == sent) {
        _damaged.reset();
        if (sent == _recorded) freeLine();
        reportScriptError(damage);
        return use<SessionRoutes>().fetchPlayerAgain();
    }
    if (!isFree() && _recorded != sent) return use<SessionRoutes>().fetchPlayerAgain();
    _recorded = sent;
    sysTouchSwallowLayerVisible(true);
    onUnanswered(*sent, true);
}

void RequestLayer::freeLine() {
    _recorded.reset();
    if (!_deferred) sysTouchSwallowLayerVisible(false);
}

bool RequestLayer::sendOnSidePath(detail::Request request, std::function<void()> onFailure) {
    if (!maySend(request.path)) return false;
    post(request, 0, [this, request, onFailure = std::move(onFailure)](const HttpResponse& response) {
        if (response.ok()) _tryTime = 0;
        std::string damage;
        if (const auto reply = readReply(request.path, response)) {
            showIfRefused(request, *reply);
            // Those that ask again when no answer comes ask again for a damaged one.
            if (callBack(request, *reply, damage) == Taken::damaged && onFailure && request.owner.alive()) onFailure();
        } else if (onFailure && request.owner.alive()) {
            onFailure();
        }
    });
    return true;
}

void RequestLayer::sendAndForget(const detail::Request& request) {
    if (!maySend(request.path)) return;
    post(request, 0, [path = request.path](const HttpResponse& response) { ldebug("sent", path, response.status); });
}

void RequestLayer::whenFree(Owner owner, std::function<void()> send) {
    _waiting.emplace_back(std::move(owner), std::move(send));
    sendWaiting();
}

void RequestLayer::sendWaiting() {
    if (isFree() && _deferred) {
        Deferred deferred = *std::exchange(_deferred, std::nullopt);
        guarded([&] { sendOnMainPath(std::move(deferred.request), deferred.options); });
    }
    while (isFree() && !_waiting.empty()) {
        const auto [owner, send] = std::move(_waiting.front());
        _waiting.pop_front();
        if (owner.alive()) guarded(send);
    }
}

void RequestLayer::reset() {
    _login.restart();
    _waiting.clear();
    _deferred.reset();
    _requestNum = 0;
    _tryTime = 0;
    _damaged.reset();
    stopResendRequestTime();
    if (!isFree()) sysLoadingLayerExit();
    freeLine();
}

void RequestLayer::dealSendRequestFail() {
    if (_resend) return;
    sysLoadingLayerEnter();
    Timeout::setTimeout(
        _resend.emplace(), [this] { resendRequestTime(); }, kResendMillis);
}

void RequestLayer::resendRequestTime() {
    stopResendRequestTime();
    if (++_tryTime < kWaitsBeforeRetryPopup) return trySendAgain();
    _tryTime = 0;
    TryAgainPopup([this] { dealSendRequestFail(); });
}

}  // namespace velmora
