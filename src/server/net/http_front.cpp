#include "server/net/http_front.h"

#include <fmt/core.h>
#include <httplib.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "base/error.h"
#include "base/text.h"

namespace velmora::server {
namespace {

using asio::ip::tcp;

constexpr std::size_t kMaxBodyBytes = 256 * 1024;
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kWorkerCount = 8;
/// Connections from one address, whose request is on its way or whose answer is: beyond it the address's own oldest
/// arriving one makes way, so that a flood from one address never closes another's. An address whose answers alone
/// take its share, as those of a client that keeps failing do while they are held back, is turned away at once.
constexpr std::size_t kMaxPerAddress = 64;
/// While no descriptor is free, the port waits this long before it takes a connection again.
constexpr auto kNoDescriptorPause = std::chrono::milliseconds(100);
constexpr auto kWriteDeadline = std::chrono::seconds(5);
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

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string_view> headerOf(std::string_view head, std::string_view name) {
    for (std::size_t start = 0, end = 0; start < head.size(); start = end + 2) {
        end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameLetters(trim(line.substr(0, colon)), name)) {
            return trim(line.substr(colon + 1));
        }
    }
    return std::nullopt;
}

/// Whether enough has come to answer: the whole request, or enough to know that it will be turned away.
bool isWhole(std::string_view bytes) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return bytes.size() > kMaxHeadBytes;
    const std::string_view head = bytes.substr(0, headEnd + 2);
    const std::string_view body = bytes.substr(headEnd + 4);
    if (const auto length = headerOf(head, "Content-Length")) {
        const auto size = parseInteger(*length);
        return !size || *size < 0 || static_cast<std::size_t>(*size) > kMaxBodyBytes ||
               body.size() >= static_cast<std::size_t>(*size);
    }
    if (headerOf(head, "Transfer-Encoding")) return body.ends_with("0\r\n\r\n") || body.size() > kMaxBodyBytes;
    return true;
}

/// A request that has come whole, and the answer that the library writes, kept for the gate to send.
class ArrivedStream final : public httplib::Stream {
public:
    ArrivedStream(int socket, std::string bytes, std::string address, int port)
        : _socket(socket), _bytes(std::move(bytes)), _address(std::move(address)), _port(port) {}

    bool is_readable() const override { return _read < _bytes.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, _bytes.size() - _read);
        std::memcpy(into, _bytes.data() + _read, count);
        _read += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        _answer.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = _address;
        port = _port;
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }

    socket_t socket() const override { return _socket; }

    std::string takeAnswer() { return std::move(_answer); }

private:
    int _socket;
    std::string _bytes;
    std::size_t _read = 0;
    std::string _address;
    int _port;
    std::string _answer;
};

/// The library's reading and routing, fed by the gate instead of its own loop.
class Responder final : public httplib::Server {
public:
    void respond(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
};

/// An answer on its way out. A client that does not take it in time is given up on, as one that does not send.
struct Delivery {
    Delivery(tcp::socket socket, std::string bytes, std::function<void()> closed)
        : socket(std::move(socket)),
          timer(this->socket.get_executor()),
          bytes(std::move(bytes)),
          closed(std::move(closed)) {}

    void close() {
        asio::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
        if (closed) std::exchange(closed, nullptr)();
    }

    tcp::socket socket;
    asio::steady_timer timer;
    std::string bytes;
    /// Called once.
    std::function<void()> closed;
};

/// A connection whose request is still on its way.
struct Arrival {
    Arrival(tcp::socket accepted, std::string address)
        : socket(std::move(accepted)), deadline(socket.get_executor()), address(std::move(address)) {}

    tcp::socket socket;
    asio::steady_timer deadline;
    std::string address;
    std::string bytes;
    std::array<char, kMaxHeadBytes> buffer{};
    /// Once it has come whole, or been given up on.
    bool settled = false;
    std::list<std::shared_ptr<Arrival>>::iterator place;
};

using ArrivalPtr = std::shared_ptr<Arrival>;

/// The connections still arriving, oldest first, and how many each address has among them.
class Arrivals {
public:
    explicit Arrivals(std::size_t most) : _most(most) {}

    /// Closes what must make way for a newcomer from the address: that address's oldest when it has its share, or
    /// else, when all are taken, the oldest of all. Not the oldest of the address that has most: a flood from many
    /// addresses, one or two each, would then close the players who share one address. A request that is sent whole
    /// arrives at once, so the oldest is one that is held open.
    void makeRoomFor(const std::string& address, std::size_t share) {
        const auto held = _countOf.find(address);
        if (held != _countOf.end() && held->second >= share) return giveUpOldestOf(address);
        if (_queue.size() < _most) return;
        const ArrivalPtr oldest = _queue.front();
        giveUp(*oldest);
    }

    void add(const ArrivalPtr& arrival) {
        arrival->place = _queue.insert(_queue.end(), arrival);
        ++_countOf[arrival->address];
    }

    /// False when it was settled before.
    bool settle(Arrival& arrival) {
        if (arrival.settled) return false;
        arrival.settled = true;
        arrival.deadline.cancel();
        const auto count = _countOf.find(arrival.address);
        if (--count->second == 0) _countOf.erase(count);
        _queue.erase(arrival.place);
        return true;
    }

    void giveUp(Arrival& arrival) {
        if (!settle(arrival)) return;
        asio::error_code ignored;
        arrival.socket.close(ignored);
    }

private:
    void giveUpOldestOf(const std::string& address) {
        const auto found = std::ranges::find(_queue, address, &Arrival::address);
        if (found == _queue.end()) return;
        const ArrivalPtr oldest = *found;
        giveUp(*oldest);
    }

    std::size_t _most;
    std::list<ArrivalPtr> _queue;
    std::unordered_map<std::string, std::size_t> _countOf;
};

/// The requests that have come whole, from the worker's answering until their answer is out, by address.
class Answers {
public:
    std::size_t total() const { return _total; }

    std::size_t of(const std::string& address) const {
        const auto found = _countOf.find(address);
        return found == _countOf.end() ? 0 : found->second;
    }

    void add(const std::string& address) {
        ++_countOf[address];
        ++_total;
    }

    void remove(const std::string& address) {
        const auto found = _countOf.find(address);
        if (--found->second == 0) _countOf.erase(found);
        --_total;
    }

private:
    std::size_t _total = 0;
    std::unordered_map<std::string, std::size_t> _countOf;
};

tcp::acceptor listenOn(asio::io_context& io, const std::string& address, int port) {
    try {
        return {io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)}};
    } catch (const std::system_error& error) {
        throw Error(fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

}  // namespace

/// Reads every request on one thread, without blocking, so that slow clients cost a buffer and not a worker.
class HttpFront::Gate {
public:
    Gate(const std::string& address, int port, Site site, Answer answer, std::chrono::milliseconds requestDeadline,
         SocketShares shares)
        : _site(std::move(site)),
          _answer(std::move(answer)),
          _requestDeadline(requestDeadline),
          _shares(shares),
          _acceptor(listenOn(_io, address, port)),
          _port(_acceptor.local_endpoint().port()),
          _arrivals(shares.arriving) {
        _responder.set_payload_max_length(kMaxBodyBytes);
        addRoutes();
        acceptNext();
        _thread = std::thread([this] { _io.run(); });
    }

    ~Gate() {
        _io.stop();
        _thread.join();
        _stopping = true;
        _workers.join();
    }

    int port() const { return _port; }

private:
    void addRoutes() {
        _responder.set_pre_routing_handler(turnAwayUnusual);
        _responder.Get("/jsonconf/info", [this](const httplib::Request&, httplib::Response& response) {
            if (_site.tables) {
                response.set_content(*_site.tables, kJsonType);
            } else {
                response.set_content("", kJsonType);
            }
        });
        _responder.Get(R"(/\w*/?(announcement|centre)\.html)",
                       [this](const httplib::Request& request, httplib::Response& response) {
                           response.set_content(request.matches[1] == "centre" ? _site.userCentre : _site.announcement,
                                                "text/html; charset=utf-8");
                       });
        _responder.Post("/.*", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
            const auto body = readBody(request, reader);
            const PostedForm form{std::string_view(request.path).substr(1), body, isLoopback(request.remote_addr),
                                  request.remote_addr};
            const Answered answered = _answer(form);
            response.set_content(answered.json, kJsonType);
            // Any other status would have the client send the same request again.
            response.status = kHttpOk;
            if (answered.holdBack.count() > 0) holdBack(request.remote_addr, request.remote_port, answered.holdBack);
        });
    }

    /// The library gives a handler no way to the connection, which its address and port name while it is open.
    void holdBack(const std::string& address, int port, std::chrono::milliseconds length) {
        const std::scoped_lock lock(_heldMutex);
        _held[{address, port}] = length;
    }

    std::chrono::milliseconds takeHoldBack(const std::string& address, int port) {
        const std::scoped_lock lock(_heldMutex);
        const auto held = _held.find({address, port});
        if (held == _held.end()) return {};
        const auto length = held->second;
        _held.erase(held);
        return length;
    }

    void acceptNext() {
        _acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (!error) admit(std::move(socket));
            // The connection stays queued, and taking it again at once would only fail again.
            if (error.value() == EMFILE || error.value() == ENFILE) return pauseAccepting();
            acceptNext();
        });
    }

    void pauseAccepting() {
        _acceptPause.expires_after(kNoDescriptorPause);
        _acceptPause.async_wait([this](asio::error_code cancelled) {
            if (!cancelled) acceptNext();
        });
    }

    void admit(tcp::socket socket) {
        asio::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) return;
        socket.set_option(tcp::no_delay(true), error);
        std::string address = peer.address().to_string();
        const std::size_t answering = _answers.of(address);
        if (answering >= kMaxPerAddress) return;
        _arrivals.makeRoomFor(address, kMaxPerAddress - answering);
        const auto arrival = std::make_shared<Arrival>(std::move(socket), std::move(address));
        _arrivals.add(arrival);
        arrival->deadline.expires_after(_requestDeadline);
        arrival->deadline.async_wait([this, arrival](asio::error_code cancelled) {
            if (!cancelled) _arrivals.giveUp(*arrival);
        });
        readMore(arrival);
    }

    void readMore(const ArrivalPtr& arrival) {
        arrival->socket.async_read_some(asio::buffer(arrival->buffer),
                                        [this, arrival](asio::error_code error, std::size_t size) {
                                            if (arrival->settled) return;
                                            arrival->bytes.append(arrival->buffer.data(), size);
                                            // A client may close its side once it has sent all.
                                            const bool ended = error == asio::error::eof && !arrival->bytes.empty();
                                            if (!error && !isWhole(arrival->bytes)) return readMore(arrival);
                                            _arrivals.settle(*arrival);
                                            if (!error || ended) handOver(*arrival);
                                        });
    }

    void handOver(Arrival& arrival) {
        asio::error_code error;
        const tcp::endpoint peer = arrival.socket.remote_endpoint(error);
        if (error) return;
        const int socket = arrival.socket.release(error);
        if (error) return;
        // From here until its socket closes, it counts among its address's answers.
        _answers.add(arrival.address);
        asio::post(_workers,
                   [this, socket, peer, address = arrival.address, bytes = std::move(arrival.bytes)]() mutable {
                       if (_stopping) return static_cast<void>(::close(socket));
                       ArrivedStream stream(socket, std::move(bytes), address, peer.port());
                       _responder.respond(stream);
                       const auto holdBack = takeHoldBack(address, peer.port());
                       std::string answer = stream.takeAnswer();
                       if (holdBack.count() == 0 && !sendWhatFits(socket, answer)) {
                           ::close(socket);
                           asio::post(_io, [this, address] { _answers.remove(address); });
                           return;
                       }
                       asio::post(_io, [this, holdBack, address, owned = tcp::socket(_io, peer.protocol(), socket),
                                        answer = std::move(answer)]() mutable {
                           deliver(std::move(owned), address, std::move(answer), holdBack);
                       });
                   });
    }

    /// Most answers fit in the socket's buffer at once, and then need no further trip to the gate. Leaves what did
    /// not fit; false when nothing is left to do.
    static bool sendWhatFits(int socket, std::string& answer) {
        const ssize_t sent = ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        answer.erase(0, static_cast<std::size_t>(sent));
        return !answer.empty();
    }

    /// An answer to hold back, when the answers have all the descriptors that they may take, is dropped: it is a
    /// refusal, which the client's own patience tells as well.
    void deliver(tcp::socket socket, const std::string& address, std::string answer,
                 std::chrono::milliseconds holdBack) {
        if (holdBack.count() > 0 && _answers.total() > _shares.answers) return _answers.remove(address);
        const auto delivery = std::make_shared<Delivery>(std::move(socket), std::move(answer),
                                                         [this, address] { _answers.remove(address); });
        delivery->timer.expires_after(holdBack);
        delivery->timer.async_wait([delivery](asio::error_code cancelled) {
            if (cancelled) return;
            delivery->timer.expires_after(kWriteDeadline);
            delivery->timer.async_wait([delivery](asio::error_code cancelled) {
                if (!cancelled) delivery->close();
            });
            asio::async_write(delivery->socket, asio::buffer(delivery->bytes),
                              [delivery](asio::error_code, std::size_t) { delivery->close(); });
        });
    }

    Site _site;
    Answer _answer;
    std::chrono::milliseconds _requestDeadline;
    SocketShares _shares;
    Responder _responder;
    asio::io_context _io;
    tcp::acceptor _acceptor;
    asio::steady_timer _acceptPause{_io};
    int _port;
    Arrivals _arrivals;
    Answers _answers;
    std::mutex _heldMutex;
    std::map<std::pair<std::string, int>, std::chrono::milliseconds> _held;
    std::atomic<bool> _stopping = false;
    asio::thread_pool _workers{kWorkerCount};
    std::thread _thread;
};

HttpFront::HttpFront(const std::string& address, int port, Site site, Answer answer,
                     std::chrono::milliseconds requestDeadline, SocketShares shares)
    : _gate(std::make_unique<Gate>(address, port, std::move(site), std::move(answer), requestDeadline, shares)) {}

HttpFront::~HttpFront() = default;

int HttpFront::port() const { return _gate->port(); }

}  // namespace velmora::server
