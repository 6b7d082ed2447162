#include "server/net/open_files.h"

#include <sys/resource.h>

#include <algorithm>

#include "server/net/broadcast_hub.h"

namespace velmora::server {
namespace {

/// The save with its journal, the log, the listening sockets, the event loops' own descriptors and whatever the game
/// around the server has open.
constexpr std::size_t kReserved = 96;
constexpr std::size_t kMostArriving = 1024;
constexpr std::size_t kMostAnswers = 1024;
constexpr std::size_t kMostLinks = BroadcastHub::kMostLinks;

}  // namespace

SocketShares sharesOf(std::size_t openFiles) {
    const std::size_t free = openFiles > kReserved ? openFiles - kReserved : 0;
    SocketShares shares{.answers = std::min(kMostAnswers, free / 8), .links = std::min(kMostLinks, free / 4)};
    const std::size_t taken = shares.answers + shares.links + BroadcastHub::kMostWaiting;
    shares.arriving = std::min(kMostArriving, free > taken ? free - taken : 0);
    // So few descriptors serve nobody well, but each port still lets someone in.
    shares.arriving = std::max<std::size_t>(shares.arriving, 1);
    shares.answers = std::max<std::size_t>(shares.answers, 1);
    shares.links = std::max<std::size_t>(shares.links, 1);
    return shares;
}

SocketShares claimOpenFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return sharesOf(kMostArriving);
    const rlim_t most = kReserved + kMostArriving + kMostAnswers + kMostLinks + BroadcastHub::kMostWaiting;
    // A hard limit of none at all is more than the kernel takes: then as many as the ports could use.
    for (const rlim_t wanted : {limit.rlim_max, std::min(limit.rlim_max, most)}) {
        if (limit.rlim_cur >= wanted) break;
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return sharesOf(limit.rlim_cur == RLIM_INFINITY ? most : std::min(limit.rlim_cur, most));
}

}  // namespace velmora::server
