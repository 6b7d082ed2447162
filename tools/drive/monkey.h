#pragma once

#include "base/random.h"
#include "host/gfx/geometry.h"

namespace velmora {

class Driver;

/// Plays at random: taps, drags, back keys, typing, waits and network faults.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _random(seed) {}

    /// One step. Throws an Error on a script error, and when nothing can be tapped for a minute.
    void act();
    /// Mends the network and taps on until a client that is signed in agrees with the server; throws if it never does.
    void checkAgainstServer();

private:
    Point anywhere();
    void tapSomething();
    void disturbNetwork();
    void mendNetwork();

    Driver& _driver;
    Random _random;
};

/// That many steps by the driver's seed. Client and server are compared on the way and at the end.
void playMonkey(Driver& driver, int steps);

}  // namespace velmora
