#include "modules/activities/pointer_spin.h"

#include <cmath>

namespace velmora {

double PointerSpin::wrap(double angle) {
    const double turned = std::fmod(angle, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

bool PointerSpin::step() {
    if (_rests) return false;
    ++_steps;
    if (_steps <= kSpeedUpSteps) {
        _speed = kSpeedUp * _steps;
    } else if (_steps < kBrakingStep) {
        _speed = kTopSpeed;
    } else if (_steps == kBrakingStep) {
        // The way to the target from where the pointer stands, and ten whole turns more, braking evenly all along.
        _speed = kTopSpeed;
        _way = wrap(_target - _angle) + 360.0 * kExtraTurns;
        _braking = _speed * _speed / (2 * _way);
        _covered = _speed;
    } else {
        _speed = kTopSpeed - _braking * (_steps - kBrakingStep);
        if (_covered + _speed > _way) {
            turnBy(_way - _covered);
            _rests = true;
            return false;
        }
        _covered += _speed;
    }
    turnBy(_speed);
    return true;
}

}  // namespace velmora
