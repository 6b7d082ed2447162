/*
 * Keeps one TCP link whose event loop turns only while update polls it, so that every handler runs
 * on the caller's thread. A connection resolves its address, connects, then reads without end,
 * while outgoing bytes queue until they can be written. Incoming bytes are cut into messages that
 * poll hands to update, and update to the listener. Any failure sets a lasting flag, which update
 * turns into a close and one onError.
 */
#include "host/net/tcp_manager.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/message_pack.h"

namespace velmora {
namespace {

using asio::ip::tcp;

constexpr std::chrono::seconds kLockstepPatience{5};
constexpr std::size_t kReadSize = 4096;
/// Keeps a peer that floods the link from holding up a frame.
constexpr int kMostEventsPerFrame = 32;

}  // namespace

/// One socket with its own event loop, so that destroying it cancels all that it had under way.
class CTcpManager::Connection {
public:
    // Splits at the last colon, as IPv6 addresses hold colons themselves: "[::1]:9000" gives host
    // "::1" and port "9000". Without a colon the whole text is the host and the port is empty.
    explicit Connection(const std::string& address) {
        const auto colon = address.rfind(':');
        const std::string port = colon == std::string::npos ? "" : address.substr(colon + 1);
        std::string host = address.substr(0, colon);
        if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);  // IPv6.
        _resolver.async_resolve(host, port, [this](asio::error_code error, auto endpoints) {
            if (survives(error)) connectTo(endpoints);
        });
    }

    void send(std::string_view bytes) {
        _unsent += bytes;
        flush();
    }

    /// What has arrived since the last call.
    std::vector<std::string> poll(bool lockstep) {
        // Only the answer to the first message is sure to come, so it is the only one to wait for.
        while (lockstep && _awaitsAnswer && !_failed) {
            // The patience applies to each event, not to the whole wait: resolving, connecting and
            // the first read may each take up to five seconds.
            if (_io.run_one_for(kLockstepPatience) == 0) _failed = true;
        }
        for (int events = 0; events < kMostEventsPerFrame && _io.poll_one() > 0;) ++events;
        return std::exchange(_received, {});
    }

    bool failed() const { return _failed; }

private:
    // Failure is final: a handler that ends well after an earlier failure is told to stop too.
    bool survives(asio::error_code error) {
        if (error) _failed = true;
        return !_failed;
    }

    void connectTo(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(_socket, endpoints, [this](asio::error_code error, const tcp::endpoint&) {
            if (!survives(error)) return;
            // Small messages leave at once instead of being gathered. An error here is ignored, as
            // the link works without the option.
            _socket.set_option(tcp::no_delay(true), error);
            _open = true;
            read();
            flush();
        });
    }

    void read() {
        _socket.async_read_some(asio::buffer(_buffer), [this](asio::error_code error, std::size_t count) {
            if (!survives(error)) return;
            // Any bytes count as the answer, even part of a message.
            _awaitsAnswer = false;
            takeMessages({_buffer.data(), count});
            if (!_failed) read();
        });
    }

    // Messages completed ahead of the garbage stay in `_received` and are still delivered.
    void takeMessages(std::string_view bytes) {
        _stream.feed(bytes);
        try {
            while (auto message = _stream.next()) _received.push_back(*std::move(message));
        } catch (const Error&) {
            _failed = true;  // After garbage there is no telling where the next message begins.
        }
    }

    // Keeps to one write at a time, since overlapping ones could mix their bytes. `_sending` must
    // not change while asio reads from it, so bytes sent meanwhile gather in `_unsent` and go out
    // together in the next write.
    void flush() {
        if (!_open || !_sending.empty() || _unsent.empty()) return;
        _sending.swap(_unsent);
        asio::async_write(_socket, asio::buffer(_sending), [this](asio::error_code error, std::size_t) {
            _sending.clear();
            if (survives(error)) flush();
        });
    }

    std::array<char, kReadSize> _buffer{};
    std::string _unsent, _sending;
    MessageStream _stream;
    std::vector<std::string> _received;
    bool _open = false;
    bool _failed = false;
    bool _awaitsAnswer = true;
    // Comes after the buffers and before the resolver and socket: those two need it for as long as
    // they live, and the handlers it drops at its end point into buffers that still exist.
    asio::io_context _io;
    tcp::resolver _resolver{_io};
    tcp::socket _socket{_io};
};

CTcpManager::CTcpManager(const Network& network) : _network(network) {}

CTcpManager::~CTcpManager() = default;

void CTcpManager::connect() { _connection = std::make_unique<Connection>(_address); }

// Without a connection the bytes are dropped, not kept for the next one.
void CTcpManager::setRawData(std::string_view bytes) {
    if (_connection) _connection->send(bytes);
}

void CTcpManager::close() { _connection.reset(); }

void CTcpManager::update(const Listener& listener) {
    if (!_connection) return;
    const auto messages = _network.down ? std::vector<std::string>() : _connection->poll(_network.lockstep);
    const bool failed = _network.down || _connection->failed();
    // Closed before the listener is called, so that a connect made from onError is not closed
    // again here. Messages that came before the failure are still handed over first.
    if (failed) close();
    for (const std::string& message : messages) listener.onMessage(message);
    if (failed) listener.onError();
}

}  // namespace velmora
