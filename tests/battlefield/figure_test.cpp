#include <gtest/gtest.h>

#include <memory>

#include "battlefield/view/figure.h"
#include "core/layers.h"
#include "drive/driver.h"

namespace velmora::battlefield {
namespace {

constexpr float kLunge = 42;

/// The part of a figure that its gestures move.
const Node& poseOf(const Figure& figure) { return *figure.children().at(1); }

// The gestures are made once for a field and played by all of its figures at once: each must lean its own way, play
// its own run to the end, and come back upright.
TEST(Figures, EachStrikesTheWayItFacesAndComesBackUpright) {
    Driver game{DriverOptions{.start = Start::bare, .settings = {{"log_level", "off"}}}};
    const auto gestures = std::make_shared<const Gestures>();
    Fighter fighter{.name = "sheriff", .speed = 100};
    Fighter facingLeft = fighter;
    facingLeft.facing = -1;
    facingLeft.spot = facingLeft.lastSpot = {200, 0};

    Node& field = sceneLayer(BATTLE_LAYER_TAG);
    auto& right = field.add<Figure>(fighter, true, gestures);
    auto& left = field.add<Figure>(facingLeft, false, gestures);
    right.strike(true);
    game.step();
    left.strike(true);

    float rightmost = 0;
    float leftmost = 0;
    for (int frame = 0; frame < 30; ++frame) {
        game.step();
        rightmost = std::max(rightmost, poseOf(right).position().x);
        leftmost = std::min(leftmost, poseOf(left).position().x);
    }
    EXPECT_FLOAT_EQ(rightmost, kLunge) << "a figure that faces right lunges right";
    EXPECT_FLOAT_EQ(leftmost, -kLunge) << "and one that faces left, left";
    for (const Figure* figure : {&right, &left}) {
        EXPECT_EQ(poseOf(*figure).position(), Point{}) << "back in place";
        EXPECT_EQ(poseOf(*figure).rotation(), 0) << "and upright";
    }
}

}  // namespace
}  // namespace velmora::battlefield
