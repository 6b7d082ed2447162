#pragma once

#include <string>

namespace velmora {

/// How a reel of the slot machine moves, one tick a frame: it speeds up for 200 ticks, turns at its top speed until
/// the digit is known (but at least until tick 250), and then brakes so as to come to rest on that digit after at least
/// one full turn. Positions are in points and speeds in points a tick, in doubles, so that it lands where the
/// arithmetic says.
class ReelMotion {
public:
    enum class Step {
        turning,
        /// It has come to rest.
        stopped,
        /// No digit came in time; it moves once more and stands.
        gaveUp,
    };

    static constexpr int kSpeedUpTicks = 200;
    static constexpr int kFirstBrakingTick = 251;
    static constexpr int kLastWaitingTick = 1200;
    static constexpr double kSpeedUp = 0.1;

    /// `windowHeight` is that of one symbol.
    explicit ReelMotion(double windowHeight) : _h(windowHeight) {}

    /// The next tick; `goal` is the digit, or 0 while it is unknown.
    Step tick(int goal);

    double offsetY() const { return _offsetY; }
    double speed() const { return _speed; }
    int ticks() const { return _tick; }
    bool isBraking() const { return _startSlowDown; }
    /// The position at which the goal's digit fills the window exactly; 0 before the braking.
    double target() const { return _target; }

private:
    void startBraking(int goal);

    double _h;
    double _offsetY = 0;
    double _speed = 0;
    double _accelerate = 0;
    double _target = 0;
    int _tick = 0;
    bool _startSlowDown = false;
};

/// What the window of a reel shows at a position: the pictures of its lower and upper cells, and how far the strip
/// has turned past the lower cell (0 to the window's height).
struct ReelFaces {
    std::string lower;
    std::string upper;
    double turned = 0;
};
ReelFaces reelFacesAt(double offsetY, double windowHeight);

/// The picture of a digit from 1 to 9.
std::string slotDigitFrame(int digit);

}  // namespace velmora
