#pragma once

#include <functional>
#include <string_view>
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

/// The slowest of the frames that follow a series of inputs, each stepped and drawn.
class SlowestFrame {
public:
    explicit SlowestFrame(Driver& game) : _game(game) {}

    /// Gives the input on the first of that many frames.
    void watch(const std::function<void()>& input, int frames = 45);
    /// As a finger does, on the middle of the node of that name.
    void tap(std::string_view outlet);
    double milliseconds() const { return _slowest; }

private:
    Driver& _game;
    double _slowest = 0;
};

}  // namespace velmora
