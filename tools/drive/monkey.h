#pragma once

namespace velmora {

class Driver;

/// Random taps, drags, back keys, waits and network faults, by the driver's seed. Throws an Error on a script error,
/// and when nothing can be tapped for a minute.
void playMonkey(Driver& driver, int steps);

}  // namespace velmora
