#pragma once

namespace velmora {

/// How the turntable's pointer turns, one step a frame: it speeds up for 99 steps, cruises until step 200, and then
/// brakes evenly so as to rest exactly on its target after ten more whole turns. Angles are clockwise degrees, in
/// doubles, so that it lands where the arithmetic says.
class PointerSpin {
public:
    static constexpr int kSpeedUpSteps = 99;
    static constexpr int kBrakingStep = 200;
    static constexpr double kSpeedUp = 0.5;
    static constexpr double kTopSpeed = kSpeedUp * kSpeedUpSteps;
    static constexpr double kExtraTurns = 10;

    PointerSpin(double angle, double target) : _angle(angle), _target(target) {}

    /// The middle of a slot of the ring, from 1: slot 1 spans 0 to 45 degrees.
    static double slotAngle(int slot) { return 22.5 + 45.0 * (slot - 1); }
    /// An angle brought into one turn, at least 0 and below 360.
    static double wrap(double angle);

    /// The next step; false once the pointer rests on the target.
    bool step();

    double angle() const { return _angle; }
    double speed() const { return _speed; }
    int steps() const { return _steps; }
    bool rests() const { return _rests; }

private:
    void turnBy(double degrees) { _angle = wrap(_angle + degrees); }

    double _angle;
    double _target;
    double _speed = 0;
    double _way = 0;
    double _covered = 0;
    double _braking = 0;
    int _steps = 0;
    bool _rests = false;
};

}  // namespace velmora
