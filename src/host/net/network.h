#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/form.h"

namespace velmora {

struct HttpRequest {
    std::string url;
    std::optional<Form> form;  ///< The fields of a POST; none for a GET.
};

struct HttpResponse {
    static constexpr int kOk = 200;

    int status = 0;  ///< 0 when no complete reply came.
    std::string body;

    bool ok() const { return status == kOk; }
};

/// One request, and its response once that has been handed to the game.
struct HttpExchange {
    HttpRequest request;
    std::optional<HttpResponse> response;
};

/// The state of the device's connection, shared by the HTTP and TCP clients. Only the test driver changes it.
struct Network {
    /// Sockets stay real, but the pump waits for the peer, one exchange after another, so that a run repeats exactly.
    bool lockstep = false;
    /// While down, nothing leaves, replies under way are lost and open links drop.
    bool down = false;
    /// The least number of seconds, as the pump counts them, from a request to its response.
    double delay = 0;
    /// Asked before each request leaves; a response given here stands in for the server's.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> intercept;
    /// Kept in lockstep only, in the order sent.
    std::vector<HttpExchange> exchanges;
};

}  // namespace velmora
