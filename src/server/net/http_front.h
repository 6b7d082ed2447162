#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/net/open_files.h"

namespace velmora::server {

struct PostedForm {
    /// Without the leading slash.
    std::string_view path;
    /// Nothing when it was too large or could not be read.
    std::optional<std::string_view> body;
    bool fromLoopback = false;
    /// Where it came from, for the limits that go by address.
    std::string_view address;
};

struct Answered {
    std::string json;
    /// How long it waits before it goes, without holding a worker: a client that keeps failing is slowed down.
    std::chrono::milliseconds holdBack{0};
};

/// The pages that anyone may fetch.
struct Site {
    /// Shared with the server that serves it, and with the others of the process that read the same.
    std::shared_ptr<const std::string> tables;
    std::string announcement;
    std::string userCentre;
};

/// Serves the HTTP port from construction to destruction. A request is read whole, however slowly it comes, without
/// holding a worker; only then does a worker answer it, and the answer is written as slowly as the client takes it,
/// again without a worker.
class HttpFront {
public:
    /// Gives the JSON reply. Called on several threads at once.
    using Answer = std::function<Answered(const PostedForm&)>;
    /// Throws an Error when the port cannot be had. A client that takes longer than `requestDeadline` to send the
    /// whole of a request is cut off.
    HttpFront(const std::string& address, int port, Site site, Answer answer, std::chrono::milliseconds requestDeadline,
              SocketShares shares);
    ~HttpFront();

    int port() const;

private:
    class Gate;
    std::unique_ptr<Gate> _gate;
};

}  // namespace velmora::server
