#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/form.h"

namespace velmora {

/// Talks to a server on this machine without the game in between, for tests and benchmarks. Every call blocks.
class WireClient {
public:
    WireClient(int port, std::string signatureKey) : _port(port), _signatureKey(std::move(signatureKey)) {}

    /// For a server that has been started again.
    void setPort(int port) { _port = port; }
    /// Sends from this address of the machine (any of 127.0.0.0/8 on loopback) in place of the system's choice.
    void sendFrom(std::string address) { _source = std::move(address); }
    const std::string& sessionKey() const { return _sessionKey; }
    void signIn(std::string_view deviceId);

    /// Adds the session's fields and the next request number, where the form has none of its own, and signs it.
    Form prepare(std::string_view path, Form fields);
    /// The reply's body; nothing when no reply with status 200 came.
    std::optional<std::string> post(std::string_view path, const std::string& body) const;
    std::optional<std::string> get(std::string_view path) const;
    /// Of a request without a body; 0 when no reply came.
    int statusOf(std::string_view method, std::string_view path, const Form& headers) const;

    /// The reply envelope of a prepared form. Throws an Error when there is none.
    Json exchange(std::string_view path, const Form& form) const;

    /// Throws an Error when the request is refused.
    template <class Request>
    typename Request::Reply send(const Request& request) {
        return decode<typename Request::Reply>(accepted(Request::kPath, toForm(request)));
    }

private:
    Json accepted(std::string_view path, Form fields);

    int _port;
    std::string _signatureKey;
    std::string _source;
    std::string _sessionKey;
    std::int64_t _requestNum = 0;
};

}  // namespace velmora
