#pragma once

#include "base/random.h"
#include "host/gfx/geometry.h"

namespace velmora {

class Driver;

/// The faults of the line that the monkey brings about now and then.
struct MonkeyFaults {
    /// The line goes down, or slows.
    bool unsteady = true;
    /// Replies are lost after the server has answered.
    bool lostReplies = false;
    /// Replies come back damaged.
    bool damagedReplies = false;

    static MonkeyFaults all() { return {.lostReplies = true, .damagedReplies = true}; }
};

/// Plays at random: taps, drags, back keys, typing, waits and network faults.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed, MonkeyFaults faults = {})
        : _driver(driver), _random(seed), _faults(faults) {}

    /// One step. Throws an Error on a script error, and when nothing can be tapped for a minute.
    void act();
    /// Mends the network and taps on until a client that is signed in agrees with the server; throws if it never does.
    /// After a damaged reply the client may believe what it said, so it then signs in anew first.
    void checkAgainstServer();

private:
    Point anywhere();
    void tapSomething();
    void disturbNetwork();
    void mendNetwork();
    bool breaksReplies() const { return _faults.lostReplies || _faults.damagedReplies; }

    Driver& _driver;
    Random _random;
    MonkeyFaults _faults;
    int _damagedAtLastCheck = 0;
};

/// That many steps by the driver's seed. Client and server are compared on the way and at the end.
void playMonkey(Driver& driver, int steps, MonkeyFaults faults = {});

}  // namespace velmora
