#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/lifetime.h"
#include "rules/broadcast_frame.h"

namespace velmora {

/// The TCP link on which the server announces players' successes to the marquee. It restores itself after errors.
class BroadcastLink {
public:
    /// Until this has been called, once the tables are loaded, no broadcast is shown.
    void BroadcastInit(std::function<int()> playerLevel) { _playerLevel = std::move(playerLevel); }

    /// Connects with the session's handshake. Nothing before the first sign-in, or while the link is up.
    void tcp_cnct();
    /// Stops the heartbeat, so that the next connect introduces whoever is signed in by then.
    void tcp_discnct() { _heartbeat.reset(); }
    bool isUp() const { return _heartbeat.has_value(); }

    void tcp_recv_data(std::string_view bytes);
    void tcp_deal_error();

private:
    void tcp_recnct();
    void tcp_register_heartbeat_handler();
    void tcp_unregister_heartbeat_handler();
    void startPump();
    void show(const BroadcastFrame& frame) const;

    std::function<int()> _playerLevel;
    // Each is set while its timer runs.
    std::optional<Lifetime> _heartbeat;
    std::optional<Lifetime> _tcpUpdateEntry;
    std::optional<Lifetime> _tcpReconnectEntry;
};

}  // namespace velmora
