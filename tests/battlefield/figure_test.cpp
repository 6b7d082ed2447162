#include <gtest/gtest.h>

#include <memory>

#include "battlefield/view/effects.h"
#include "battlefield/view/figure.h"
#include "core/layers.h"
#include "drive/driver.h"
#include "host/gfx/fonts.h"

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

// A fight's numbers seldom come again: those that rise from blows are shaped but not kept so.
TEST(Figures, TheNumbersThatRiseFromBlowsAreNotKeptShaped) {
    Driver game{DriverOptions{.start = Start::bare, .settings = {{"log_level", "off"}}}};
    const Motions motions;
    Node& layer = sceneLayer(BATTLE_LAYER_TAG).add();
    const std::size_t kept = use<Fonts>().shapesKept();
    floatNumber(motions, layer, {0, 200}, 987654, Figures::damage);
    floatNumber(motions, layer, {300, 200}, 987653, Figures::critical);
    ASSERT_EQ(layer.children().size(), 2);
    EXPECT_EQ(use<Fonts>().shapesKept(), kept);
}

// The sights of every blow share their motions too: each plays them from where it stands, at its own size.
TEST(Figures, TheSightsOfBlowsPlayTheirSharedMotionsEachOnItsOwn) {
    Driver game{DriverOptions{.start = Start::bare, .settings = {{"log_level", "off"}}}};
    const Motions motions;
    Node& layer = sceneLayer(BATTLE_LAYER_TAG).add();
    spark(motions, layer, {0, 0}, false);
    spark(motions, layer, {300, 0}, true);
    floatNumber(motions, layer, {0, 200}, 12, Figures::damage);
    game.step();
    floatNumber(motions, layer, {300, 200}, 345, Figures::critical);
    ASSERT_EQ(layer.children().size(), 4);
    const std::vector<Point> started{layer.children()[2]->position(), layer.children()[3]->position()};

    for (int frame = 0; frame < 8; ++frame) game.step();
    // A sight moves from the frame after the one that made it: the sparks have grown for 8 frames of their 8.4.
    const float small = layer.children()[0]->scale();
    const float large = layer.children()[1]->scale();
    EXPECT_NEAR((small - 0.5f) / 0.4f, (large - 0.9f) / 0.6f, 1e-4f)
        << "a plain hit's from 0.5 to 0.9, a critical's to 1.5";
    EXPECT_GT(small, 0.89f);
    EXPECT_LT(small, 0.9f);
    // The texts, at one pace, so that those that start apart stay apart.
    for (const int text : {0, 1}) {
        const float risen = layer.children()[2 + text]->position().y - started[text].y;
        EXPECT_NEAR(risen, 46 * static_cast<float>(8 - text) / 60 / 0.65f, 1e-3f) << text;
    }
    for (int frame = 0; frame < 40; ++frame) game.step();
    EXPECT_TRUE(layer.children().empty()) << "every sight removes itself";
}

}  // namespace
}  // namespace velmora::battlefield
