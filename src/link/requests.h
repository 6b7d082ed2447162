#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/fields.h"
#include "base/form.h"
#include "base/scope.h"

namespace velmora {

/// A request struct of rules/api: its form fields, its path and the type of its reply's `data`.
template <class T>
concept ServerRequest = requires {
    T::kPath;
    typename T::Reply;
};

/// What every reply has, whatever its payload.
struct RawReply {
    int ret = 0;  ///< 0, also when absent, or the server's error code; its popup is already on show.
    std::string msg;
    Json document;    ///< The whole reply, for the few that carry fields outside `data`.
    std::string raw;  ///< The body as it came.

    bool ok() const { return ret == 0; }
};

template <class Data>
struct ReplyEnvelope : RawReply {
    Data data{};
};

template <ServerRequest Request>
using ReplyTo = ReplyEnvelope<typename Request::Reply>;

/// Runs after every decoded reply, refusals included. On the main path the line is already free again.
template <ServerRequest Request>
using ReplyHandler = std::function<void(const ReplyTo<Request>&)>;

struct SendOptions {
    bool force = false;     ///< Send even while another request holds the line.
    bool keepLine = false;  ///< After an accepted reply, keep the line and the busy layer for a forced follow-up.
};

namespace detail {

struct Request {
    std::string path;
    Form fields;
    Owner owner;
    std::function<void(const RawReply&)> onReply;
};

bool sendOnMainPath(Request request, SendOptions options);
bool sendOnSidePath(Request request, std::function<void()> onFailure);
void sendAndForget(const Request& request);

template <ServerRequest T>
Request erase(Owner owner, const T& request, ReplyHandler<T> onReply) {
    Request erased{std::string(T::kPath), toForm(request), std::move(owner), {}};
    if (!onReply) return erased;
    erased.onReply = [onReply = std::move(onReply)](const RawReply& reply) {
        onReply({reply, decode<typename T::Reply>(reply.document["data"])});
    };
    return erased;
}

}  // namespace detail

/// The main path: one request at a time, under the busy layer, resent until it is answered. One that meets the quiet
/// sync waits for its answer and then goes out. False when the request was dropped, because another request holds the
/// line or nobody is signed in; `onReply` then never runs.
template <ServerRequest Request>
bool sendRequestToServerPost(const Request& request, ReplyHandler<Request> onReply = {}, SendOptions options = {}) {
    return detail::sendOnMainPath(detail::erase(wholeRun(), request, std::move(onReply)), options);
}

/// As above, for a callback that must not outlive a screen.
template <ServerRequest Request>
bool sendRequestToServerPost(Owner owner, const Request& request, ReplyHandler<Request> onReply,
                             SendOptions options = {}) {
    return detail::sendOnMainPath(detail::erase(std::move(owner), request, std::move(onReply)), options);
}

/// The side path: beside the main one, unnumbered and never resent. `onFailure` runs when no readable reply comes.
/// False, and neither callback runs, when nobody is signed in.
template <ServerRequest Request>
bool sendRequestToServerPort2(Owner owner, const Request& request, ReplyHandler<Request> onReply,
                              std::function<void()> onFailure = {}) {
    return detail::sendOnSidePath(detail::erase(std::move(owner), request, std::move(onReply)), std::move(onFailure));
}

template <ServerRequest Request>
bool sendRequestToServerPort2(const Request& request, ReplyHandler<Request> onReply = {},
                              std::function<void()> onFailure = {}) {
    return sendRequestToServerPort2(wholeRun(), request, std::move(onReply), std::move(onFailure));
}

/// For progress reports: whatever becomes of the request is ignored.
template <ServerRequest Request>
void sendRequestWithoutCallback(const Request& request) {
    detail::sendAndForget(detail::erase({}, request, {}));
}

/// Whether the line is free: no request of the main path is waiting for its reply.
bool isFinishRequestBack();

/// Runs `send` at a moment when a request will not be dropped: now if the line is free, else in turn as it frees.
/// Forgotten when the owner ends or the player logs out.
void whenLineIsFree(Owner owner, std::function<void()> send);

/// Whether a refusal's popup is on show.
bool isErrorPopupOpen();

/// Runs `action` once no refusal's popup is on show any more; now when there is none.
/// Forgotten when the owner ends or the player logs out.
void whenErrorPopupCloses(Owner owner, std::function<void()> action);

}  // namespace velmora
