#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/types.h"
#include "rules/broadcast_frame.h"

namespace velmora::server {

/// The broadcast port. It serves on its own thread from construction to destruction; any thread may call it.
class BroadcastHub {
public:
    /// The player whose session it is, if it is one.
    using SessionCheck = std::function<std::optional<Id>(std::string_view sessionKey)>;

    /// In real time: they are about sockets, not about the game.
    struct Limits {
        /// A link that has said nothing for this long is closed.
        std::chrono::milliseconds silence;
        /// From connecting to the handshake.
        std::chrono::milliseconds handshake;
        /// Signed-in links; beside them a few more may wait for their handshake.
        std::size_t mostLinks = kMostLinks;
    };

    static constexpr std::size_t kMostLinks = 512;
    /// Links that have not shaken hands yet, beyond the signed-in ones: the oldest of them makes way for a newcomer.
    static constexpr std::size_t kMostWaiting = 64;

    /// Throws an Error when the port cannot be had.
    BroadcastHub(const std::string& address, int port, Limits limits, SessionCheck playerOf);
    ~BroadcastHub();

    int port() const;
    /// To every link whose handshake was accepted.
    void publish(const BroadcastFrame& frame);
    /// Waits until what has arrived is answered and what was published is written.
    void flush();

private:
    class Loop;
    std::unique_ptr<Loop> _loop;
};

}  // namespace velmora::server
