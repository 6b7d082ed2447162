#include "server/net/broadcast_hub.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <cerrno>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/message_pack.h"

namespace velmora::server {
namespace {

using asio::ip::tcp;

/// Links that have not signed in yet, from one address. Beyond that its oldest one makes way.
constexpr std::size_t kMaxUnsignedPerAddress = 16;
/// Links of one player: a new one closes that player's oldest, so that one session cannot take the port.
constexpr std::size_t kMaxLinksPerPlayer = 4;
constexpr const char* kRefused = "refused";
/// While no descriptor is free, the port waits this long before it takes a link again.
constexpr auto kNoDescriptorPause = std::chrono::milliseconds(100);

struct Link {
    explicit Link(tcp::socket accepted) : socket(std::move(accepted)), silence(socket.get_executor()) {
        asio::error_code error;
        address = socket.remote_endpoint(error).address().to_string();
    }

    bool isWaiting() const { return !player && socket.is_open(); }
    bool isSignedIn() const { return player && socket.is_open(); }

    void close() {
        asio::error_code ignored;
        socket.close(ignored);
        silence.cancel();
    }

    /// The socket's buffer is the only queue: a peer that lets it fill up is dropped.
    void send(const std::string& bytes) {
        asio::error_code error;
        if (socket.write_some(asio::buffer(bytes), error) != bytes.size()) close();
    }

    tcp::socket socket;
    asio::steady_timer silence;
    MessageStream stream;
    std::string address;
    /// Once its handshake was accepted.
    std::optional<Id> player;
    /// When it last said something.
    std::chrono::steady_clock::time_point heard = std::chrono::steady_clock::now();
};

using LinkPtr = std::shared_ptr<Link>;

tcp::acceptor listenOn(asio::io_context& io, const std::string& address, int port) {
    try {
        tcp::acceptor acceptor(io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)});
        acceptor.non_blocking(true);
        return acceptor;
    } catch (const std::system_error& error) {
        throw Error(fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

}  // namespace

/// Sockets never block here, and the event loop only says when to look, so that a flush can look at once.
class BroadcastHub::Loop {
public:
    Loop(const std::string& address, int port, Limits limits, SessionCheck playerOf)
        : _acceptor(listenOn(_io, address, port)),
          _port(_acceptor.local_endpoint().port()),
          _limits(limits),
          _playerOf(std::move(playerOf)) {
        watchAcceptor();
        _thread = std::thread([this] { _io.run(); });
    }

    ~Loop() {
        _io.stop();
        _thread.join();
    }

    int port() const { return _port; }

    void publish(std::string bytes) {
        asio::post(_io, [this, bytes = std::move(bytes)] {
            for (const LinkPtr& link : _links) {
                if (link->player) link->send(bytes);
            }
        });
    }

    void flush() {
        auto done = std::make_shared<std::promise<void>>();
        asio::post(_io, [this, done] {
            acceptWaiting();
            for (const LinkPtr& link : _links) receive(link);
            done->set_value();
        });
        done->get_future().wait();
    }

private:
    void watchAcceptor() {
        _acceptor.async_wait(tcp::acceptor::wait_read, [this](asio::error_code) {
            if (!acceptWaiting()) return pauseAccepting();
            watchAcceptor();
        });
    }

    /// The link stays queued, and taking it again at once would only fail again.
    void pauseAccepting() {
        _acceptPause.expires_after(kNoDescriptorPause);
        _acceptPause.async_wait([this](asio::error_code cancelled) {
            if (!cancelled) watchAcceptor();
        });
    }

    /// False when no descriptor was free.
    bool acceptWaiting() {
        std::erase_if(_links, [](const LinkPtr& link) { return !link->socket.is_open(); });
        for (asio::error_code error;;) {
            tcp::socket socket = _acceptor.accept(error);
            if (error) return error.value() != EMFILE && error.value() != ENFILE;
            socket.non_blocking(true, error);
            socket.set_option(tcp::no_delay(true), error);
            auto link = std::make_shared<Link>(std::move(socket));
            makeRoomFor(*link);
            _links.push_back(link);
            restartSilence(link, std::min(_limits.handshake, _limits.silence));
            watch(link);
        }
    }

    /// Links that have not shaken hands give way to new ones, oldest first, so that a crowd of them cannot keep a
    /// player out; they have a room of their own beside the signed-in links, which only a handshake can take.
    void makeRoomFor(const Link& newcomer) {
        const auto waitingThere = [&newcomer](const LinkPtr& link) {
            return link->isWaiting() && link->address == newcomer.address;
        };
        if (std::ranges::count_if(_links, waitingThere) >= std::ptrdiff_t{kMaxUnsignedPerAddress}) {
            closeFirst(waitingThere);
        }
        if (std::ranges::count_if(_links, &Link::isWaiting) >= std::ptrdiff_t{kMostWaiting}) {
            closeFirst(&Link::isWaiting);
        }
    }

    /// A signed-in player's new link is always let in. A full port takes one from the player who holds most, if
    /// that is more than one, or else from the address that holds most, so that a few cannot keep everyone else out
    /// by each holding their share; and when every player holds one from an address of their own, the link that
    /// has been quiet longest goes.
    void makeRoomForSignedIn(const Link& newcomer) {
        const auto others = [&newcomer](const LinkPtr& link) { return link.get() != &newcomer && link->isSignedIn(); };
        if (std::ranges::count_if(_links, others) < static_cast<std::ptrdiff_t>(_limits.mostLinks)) return;
        std::map<Id, std::ptrdiff_t> byPlayer;
        std::map<std::string, std::ptrdiff_t> byAddress;
        for (const LinkPtr& link : _links) {
            if (!others(link)) continue;
            ++byPlayer[*link->player];
            ++byAddress[link->address];
        }
        const auto most = [](const auto& entry) { return entry.second; };
        if (const auto busiest = std::ranges::max_element(byPlayer, {}, most); busiest->second > 1) {
            const Id player = busiest->first;
            closeFirst([&](const LinkPtr& link) { return others(link) && link->player == player; });
        } else if (const auto crowded = std::ranges::max_element(byAddress, {}, most); crowded->second > 1) {
            const std::string address = crowded->first;
            closeFirst([&](const LinkPtr& link) { return others(link) && link->address == address; });
        } else {
            const auto quietest = std::ranges::min_element(_links, {}, [&](const LinkPtr& link) {
                return others(link) ? link->heard : std::chrono::steady_clock::time_point::max();
            });
            (*quietest)->close();
        }
    }

    /// A player who signs in once more gives up their oldest link beyond the few they may keep.
    void makeRoomForPlayer(Id player, const Link& newcomer) {
        const auto theirs = [player, &newcomer](const LinkPtr& link) {
            return link.get() != &newcomer && link->player == player && link->socket.is_open();
        };
        if (std::ranges::count_if(_links, theirs) >= std::ptrdiff_t{kMaxLinksPerPlayer}) closeFirst(theirs);
    }

    bool closeFirst(const auto& which) {
        const auto first = std::ranges::find_if(_links, which);
        if (first == _links.end()) return false;
        (*first)->close();
        return true;
    }

    void watch(const LinkPtr& link) {
        link->socket.async_wait(tcp::socket::wait_read, [this, link](asio::error_code error) {
            if (error) return;
            receive(link);
            watch(link);
        });
    }

    void restartSilence(const LinkPtr& link, std::chrono::milliseconds limit) {
        link->silence.expires_after(limit);
        link->silence.async_wait([link](asio::error_code cancelled) {
            if (!cancelled) link->close();
        });
    }

    /// One buffer at a time, so that a flood cannot starve the other links.
    void receive(const LinkPtr& link) {
        std::array<char, MessageStream::kMaxMessageBytes> buffer{};
        asio::error_code error;
        const std::size_t size = link->socket.read_some(asio::buffer(buffer), error);
        if (error == asio::error::would_block) return;
        if (error) return link->close();
        link->stream.feed({buffer.data(), size});
        try {
            while (const auto message = link->stream.next()) handle(link, *message);
        } catch (const std::exception&) {
            link->close();
        }
    }

    void handle(const LinkPtr& link, std::string_view message) {
        const BroadcastFrame frame = unpackFrame(message).value_or(BroadcastFrame{});
        if (frame.p == TCP_EVENT_SYS_HANDSHAKE) {
            const std::optional<Id> player = _playerOf(frame.session_key.value_or(""));
            if (player) {
                makeRoomForPlayer(*player, *link);
                makeRoomForSignedIn(*link);
            }
            link->player = player;
            link->send(packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .ret = player ? RETOK : kRefused}));
        } else if (frame.p != TCP_EVENT_SYS_HEARTBEAT) {
            throw Error("not a frame that a client sends");
        }
        if (!link->player) throw Error("no session");
        link->heard = std::chrono::steady_clock::now();
        restartSilence(link, _limits.silence);
    }

    asio::io_context _io;
    tcp::acceptor _acceptor;
    asio::steady_timer _acceptPause{_io};
    int _port;
    Limits _limits;
    SessionCheck _playerOf;
    std::vector<LinkPtr> _links;
    std::thread _thread;
};

BroadcastHub::BroadcastHub(const std::string& address, int port, Limits limits, SessionCheck playerOf)
    : _loop(std::make_unique<Loop>(address, port, limits, std::move(playerOf))) {}

BroadcastHub::~BroadcastHub() = default;

int BroadcastHub::port() const { return _loop->port(); }

void BroadcastHub::publish(const BroadcastFrame& frame) { _loop->publish(packFrame(frame)); }

void BroadcastHub::flush() { _loop->flush(); }

}  // namespace velmora::server
