#include "server/call.h"

namespace velmora::server {

Random& Call::random() {
    if (!_random) {
        _random.emplace(static_cast<std::uint64_t>(player.luck));
        player.luck = static_cast<std::int64_t>(_random->next() >> 1);
    }
    return *_random;
}

void Call::announce(BroadcastFrame frame) {
    frame.name = player.name;
    broadcasts.push_back(std::move(frame));
}

const ConsumeConfig& Call::nextPrices(int boughtToday) const {
    return found(tables.findConsume(boughtToday + 1), ErrorCode::dailyLimit);
}

}  // namespace velmora::server
