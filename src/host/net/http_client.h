#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"
#include "host/net/network.h"

namespace velmora {

/// Asynchronous GET and POST over HTTP or verified HTTPS. Responses are handed over inside `update`.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    explicit HttpClient(Network& network, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The handler runs once, for failures too, unless its owner has ended. The request goes out either way.
    void send(Owner owner, HttpRequest request, Handler handler);
    /// Whether no response is awaited.
    bool idle() const { return _transfers.empty(); }

    /// Once a frame, with the unscaled seconds since the last.
    void update(double seconds);

private:
    struct Transfer;
    struct Multi;
    struct EasyCleanup;

    void start(Transfer& transfer);
    void collectFinished();
    void runToEnd(Transfer& transfer);
    void deliver(Transfer& transfer);

    Network& _network;
    std::chrono::milliseconds _timeout;
    /// Null until a request goes out, which opens the library unless it is open (`curlCalls`).
    std::unique_ptr<Multi> _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace velmora
