/*
 * Computes the motion of a slot reel tick by tick and the pictures its window shows at a position.
 * tick picks an acceleration by phase, adds it to the speed and then the speed to the offset;
 * startBraking runs once and fixes a constant deceleration.
 */
#include "modules/activities/slot_reel.h"

#include <cmath>

#include <fmt/format.h>

namespace velmora {
namespace {

constexpr int kDigits = 9;

}  // namespace

ReelMotion::Step ReelMotion::tick(int goal) {
    ++_tick;
    Step step = Step::turning;
    if (_tick <= kSpeedUpTicks) {
        _accelerate = kSpeedUp;
    } else if (_tick < kFirstBrakingTick) {
        _accelerate = 0;
    } else if (!_startSlowDown && goal != 0) {
        startBraking(goal);
    }
    if (_tick > kLastWaitingTick && goal == 0) step = Step::gaveUp;
    _speed += _accelerate;
    if (_speed < 0) {
        _speed = 0;
        step = Step::stopped;
    }
    _offsetY += _speed;
    return step;
}

void ReelMotion::startBraking(int goal) {
    _startSlowDown = true;
    // The next full turn after the present one, and the goal's place in it.
    const double turn = std::floor((_offsetY - _h) / (kDigits * _h)) + 1;
    // With a window of 100, an offset of 5000 and goal 3, turn is 6 and the target 6600, which
    // reelFacesAt reads as cell 66 of the strip, so (65 % 9) + 1 gives 3 again.
    _target = (turn + 1) * kDigits * _h + goal * _h;
    _accelerate = -(_speed * _speed) / (2 * (_target - _offsetY));
}

ReelFaces reelFacesAt(double offsetY, double windowHeight) {
    const auto n = static_cast<long long>(std::floor(offsetY / windowHeight));
    ReelFaces faces{"Slot_machine_question.png", slotDigitFrame(1), std::fmod(offsetY, windowHeight)};
    if (n >= 1) {
        faces.lower = slotDigitFrame(static_cast<int>((n - 1) % kDigits) + 1);
        faces.upper = slotDigitFrame(static_cast<int>(n % kDigits) + 1);
    }
    return faces;
}

std::string slotDigitFrame(int digit) { return fmt::format("Slot_machine_{}.png", digit); }

}  // namespace velmora
