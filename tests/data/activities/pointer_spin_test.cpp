#include <gtest/gtest.h>

#include "modules/activities/pointer_spin.h"

namespace velmora {
namespace {

/// Steps the spin until it rests; the longest and the last move are noted.
PointerSpin spinTo(double from, int slot, double* lastMove = nullptr) {
    PointerSpin spin(from, PointerSpin::slotAngle(slot));
    double before = from;
    while (spin.step()) before = spin.angle();
    if (lastMove) *lastMove = PointerSpin::wrap(spin.angle() - before);
    return spin;
}

TEST(PointerSpin, RestsOnTheMiddleOfEachSlotAfterAboutThirtyTurns) {
    const PointerSpin first = spinTo(0, 1);
    EXPECT_NEAR(first.angle(), 22.5, 1e-9);
    EXPECT_EQ(first.steps(), 339);
    const PointerSpin sixth = spinTo(0, 6);
    EXPECT_NEAR(sixth.angle(), 247.5, 1e-6);
    EXPECT_EQ(sixth.steps(), 334);
    // It starts from where the layout puts it, and then from where the last spin left it.
    for (int last = 0; last <= 8; ++last) {
        const double from = last == 0 ? 0 : PointerSpin::slotAngle(last);
        for (int slot = 1; slot <= 8; ++slot) {
            double lastMove = 0;
            const PointerSpin spin = spinTo(from, slot, &lastMove);
            EXPECT_NEAR(spin.angle(), 22.5 + 45 * (slot - 1), 1e-6) << from << " to slot " << slot;
            // From the middle of a slot the way can be a slot shorter than any from the layout's angle.
            EXPECT_GE(spin.steps(), last == 0 ? 334 : 333);
            EXPECT_LE(spin.steps(), 346);
            EXPECT_LT(lastMove, 5) << "it creeps onto the slot";
        }
    }
}

TEST(PointerSpin, SpeedsUpCruisesAndThenBrakesEvenly) {
    PointerSpin spin(0, PointerSpin::slotAngle(3));
    spin.step();
    EXPECT_EQ(spin.speed(), 0.5);
    EXPECT_EQ(spin.angle(), 0.5);
    while (spin.steps() < 99) spin.step();
    EXPECT_EQ(spin.speed(), 49.5);
    // 2475 degrees of speeding up are six turns and 315 degrees.
    EXPECT_NEAR(spin.angle(), 315, 1e-9);
    while (spin.steps() < 200) spin.step();
    EXPECT_EQ(spin.speed(), 49.5);
    spin.step();
    const double first = 49.5 - spin.speed();
    spin.step();
    EXPECT_NEAR(49.5 - spin.speed(), 2 * first, 1e-9);
    EXPECT_GT(first, 0);
    EXPECT_FALSE(spin.rests());
}

}  // namespace
}  // namespace velmora
