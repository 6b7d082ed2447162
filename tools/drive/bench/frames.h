#pragma once

#include <vector>

namespace velmora {

class Driver;

/// The milliseconds of each of the next frames, stepped and drawn.
std::vector<double> sampleFrames(Driver& game, int count);

/// Median milliseconds of a frame, and of replaying only its plain copies with SDL.
struct FloorComparison {
    double whole = 0;
    double bare = 0;
};
FloorComparison compareWithFloor(Driver& game);

}  // namespace velmora
