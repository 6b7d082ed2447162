#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "host/net/network.h"
#include "wire/wire_client.h"

namespace velmora {

/// What befalls the replies of the driver's own server on their way back, beyond a line that is down or slow.
struct LineFaults {
    /// The share of requests that the server takes in and answers, and whose replies are lost.
    double lostReplies = 0;
    /// The share of replies that come back with a value changed somewhere, or with a few bytes changed.
    double damagedReplies = 0;

    bool any() const { return lostReplies > 0 || damagedReplies > 0; }
};

/// Stands between the game and the server, where the network would lose or damage a reply. The game sees a failed
/// exchange or a damaged body; the server has done its part in either case.
class FaultyLine {
public:
    FaultyLine(std::uint64_t seed, WireClient wire) : _random(seed), _wire(std::move(wire)) {}

    void setFaults(LineFaults faults) { _faults = faults; }
    const LineFaults& faults() const { return _faults; }

    /// Puts the line in front of the network's own fakes, which it asks for whatever it leaves alone.
    void install(Network& network);
    /// Whether a damaged reply has reached the game since the last call: what its callback does may end in an error.
    bool tookDamage(const Network& network);

    int damaged() const { return _damaged; }
    int lost() const { return _lost; }

private:
    std::optional<HttpResponse> pass(const HttpRequest& request);

    LineFaults _faults;
    Random _random;
    WireClient _wire;
    /// The damaged replies that are under way, by interface and body.
    std::vector<HttpExchange> _underWay;
    int _damaged = 0;
    int _lost = 0;
};

}  // namespace velmora
