#include "server/net/http_front.h"

#include <fmt/core.h>
#include <httplib.h>

#include "base/error.h"

namespace velmora::server {
namespace {

constexpr std::size_t kMaxBodyBytes = 256 * 1024;
constexpr std::size_t kWorkerCount = 8;
constexpr int kHttpOk = 200;
constexpr int kHttpBadRequest = 400;
constexpr const char* kJsonType = "application/json";

bool isLoopback(std::string_view address) {
    return address.starts_with("127.") || address.starts_with("::ffff:127.") || address == "::1";
}

/// Left to itself, the library reads the chunked body of any other method whole, and answers a list of ranges with
/// as many copies of the page.
httplib::Server::HandlerResponse turnAwayUnusual(const httplib::Request& request, httplib::Response& response) {
    using Verdict = httplib::Server::HandlerResponse;
    if ((request.method == "GET" || request.method == "POST") && request.ranges.empty()) return Verdict::Unhandled;
    response.status = kHttpBadRequest;
    return Verdict::Handled;
}

std::optional<std::string> readBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    if (request.is_multipart_form_data()) return std::nullopt;
    std::string body;
    const bool whole = reader([&body](const char* bytes, std::size_t size) {
        body.append(bytes, size);
        return body.size() <= kMaxBodyBytes;
    });
    return whole ? std::optional(std::move(body)) : std::nullopt;
}

}  // namespace

HttpFront::HttpFront(const std::string& address, int port, Site site, Answer answer)
    : _site(std::move(site)), _answer(std::move(answer)), _port(port), _server(std::make_unique<httplib::Server>()) {
    _server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkerCount).release(); };
    _server->set_tcp_nodelay(true);
    _server->set_payload_max_length(kMaxBodyBytes);
    // An idle connection would hold on to a worker, and keep the game from quitting for seconds.
    _server->set_keep_alive_max_count(1);
    addRoutes();
    bind(address);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost.
    while (!_server->is_running()) std::this_thread::yield();
}

HttpFront::~HttpFront() {
    _server->stop();
    _thread.join();
}

void HttpFront::addRoutes() {
    _server->set_pre_routing_handler(turnAwayUnusual);
    _server->Get("/jsonconf/info", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(_site.tables, kJsonType);
    });
    _server->Get(R"(/\w*/?(announcement|centre)\.html)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     response.set_content(request.matches[1] == "centre" ? _site.userCentre : _site.announcement,
                                          "text/html; charset=utf-8");
                 });
    _server->Post("/.*", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
        const auto body = readBody(request, reader);
        const PostedForm form{std::string_view(request.path).substr(1), body, isLoopback(request.remote_addr)};
        response.set_content(_answer(form), kJsonType);
        // Any other status would have the client send the same request again.
        response.status = kHttpOk;
    });
}

void HttpFront::bind(const std::string& address) {
    auto listener = std::make_shared<socket_t>();
    // The library's own options would let a second server share the port.
    _server->set_socket_options([listener](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listener = socket;
    });
    const int wanted = _port;
    if (wanted == 0) _port = _server->bind_to_any_port(address);
    if (wanted == 0 ? _port < 0 : !_server->bind_to_port(address, wanted)) {
        throw Error(fmt::format("cannot listen on {}:{}", address, wanted));
    }
    // Its backlog of five makes a burst of requests wait a second for the retry.
    listen(*listener, SOMAXCONN);
}

}  // namespace velmora::server
