#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "link/requests.h"

namespace velmora {

struct HttpResponse;

/// The state behind requests.h: the line, the request numbers and the resend cycle.
class RequestLayer {
public:
    bool sendOnMainPath(detail::Request request, SendOptions options);
    bool sendOnSidePath(detail::Request request, std::function<void()> onFailure);
    void sendAndForget(const detail::Request& request);

    bool isFree() const { return !_recorded; }
    void whenFree(Owner owner, std::function<void()> send);
    /// For a logout: numbering starts again, and whatever was under way or waiting is forgotten.
    void reset();
    /// Ends at the next `reset`.
    Owner owner() const { return _login.owner(); }

private:
    struct Sent {
        detail::Request request;
        int number = 0;
        bool keepLine = false;
    };
    using SentPtr = std::shared_ptr<const Sent>;
    struct Deferred {
        detail::Request request;
        SendOptions options;
    };

    void post(const detail::Request& request, int number, std::function<void(const HttpResponse&)> handler);
    bool deferBehindPoll(detail::Request request, SendOptions options);
    void sendRequest(const SentPtr& sent);
    void onMainResponse(const SentPtr& sent, const HttpResponse& response);
    void onUnanswered(const Sent& sent, bool replyCame);
    void onDamagedReply(const SentPtr& sent, std::string_view damage);
    void freeLine();
    void sendWaiting();

    void dealSendRequestFail();
    void resendRequestTime();
    void trySendAgain() { sendRequest(_recorded); }
    void stopResendRequestTime() { _resend.reset(); }

    /// The request that holds the line.
    SentPtr _recorded;
    /// The last whose reply was damaged, until one of its replies is taken in.
    SentPtr _damaged;
    int _requestNum = 0;
    int _tryTime = 0;
    std::optional<Lifetime> _resend;
    std::optional<Deferred> _deferred;
    std::deque<std::pair<Owner, std::function<void()>>> _waiting;
    Lifetime _login;
};

}  // namespace velmora
