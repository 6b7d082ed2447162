#pragma once

#include <cstddef>

namespace velmora::server {

/// How many sockets of each kind the ports may hold, so that together they never take the last descriptor.
struct SocketShares {
    /// HTTP connections whose request is still on its way.
    std::size_t arriving = 0;
    /// HTTP answers on their way out, those held back before a refusal among them.
    std::size_t answers = 0;
    /// Signed-in links of the broadcast port; a few more wait for their handshake beside them.
    std::size_t links = 0;
};

/// Raises this process's limit on open files as far as the system lets it, and shares out what it allows, after a
/// reserve for the save, the log and what the game itself has open.
SocketShares claimOpenFiles();

/// The shares of so many descriptors.
SocketShares sharesOf(std::size_t openFiles);

}  // namespace velmora::server
