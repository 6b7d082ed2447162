#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace velmora::server {

struct PostedForm {
    /// Without the leading slash.
    std::string_view path;
    /// Nothing when it was too large or could not be read.
    std::optional<std::string_view> body;
    bool fromLoopback = false;
};

/// The pages that anyone may fetch.
struct Site {
    std::string tables;
    std::string announcement;
    std::string userCentre;
};

/// Serves the HTTP port from construction to destruction.
class HttpFront {
public:
    /// Gives the JSON reply. Called on several threads at once.
    using Answer = std::function<std::string(const PostedForm&)>;

    /// Throws an Error when the port cannot be had.
    HttpFront(const std::string& address, int port, Site site, Answer answer);
    ~HttpFront();

    int port() const { return _port; }

private:
    void addRoutes();
    void bind(const std::string& address);

    Site _site;
    Answer _answer;
    int _port;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
};

}  // namespace velmora::server
