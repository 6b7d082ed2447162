/*
 * Checks the sizes, places, angles, opacities and tap priorities of the activity centre's rows and
 * of the slot machine, in a window 960 wide and in one 1136 wide. Each window gets a fresh driver,
 * which taps its way to a page before nodes are looked up by name or by child tag. The slot
 * machine's test is one timeline: its figures are read while the animations run, so moving a wait
 * or a check shifts the later expectations.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "centre_rows.h"
#include "core/constants.h"
#include "data/activities/shake_diamond_model.h"
#include "drive/driver.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/activities/slot_reel.h"
#include "rules/constants.h"
#include "support/figures.h"

namespace velmora {
namespace {

using Type = ActivityType;

// The rows of a page, from the top,'s list stand one row's height apart, and are as wide as the page gives them.
void expectRowsOf(std::vector<Node*> rows, Size row) {
    // A shorter list would leave the loop below nothing to compare. The assertion ends this helper
    // alone, so the calling test carries on after the failure.
    ASSERT_GE(rows.size(), 2U);
    // The list is a copy, so the caller's order stays as it was. World y grows upwards, hence the
    // greatest y comes first.
    std::ranges::sort(rows, [](Node* a, Node* b) { return a->worldBox().centre().y > b->worldBox().centre().y; });
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rows[i - 1]->worldBox().centre().y - rows[i]->worldBox().centre().y, row.height, 1);
        EXPECT_NEAR(rows[i]->size().width, row.width, 1);
        EXPECT_NEAR(rows[i]->size().height, row.height, 1);
    }
}

// The pattern is known at run time only, which is why it goes through fmt::runtime. A number
// without a node is skipped, so the result can be shorter than the range, even empty.
std::vector<Node*> named(const Driver& game, const char* pattern, int first, int last) {
    std::vector<Node*> rows;
    for (int n = first; n <= last; ++n) {
        if (Node* row = game.find(fmt::format(fmt::runtime(pattern), n))) rows.push_back(row);
    }
    return rows;
}

TEST(ActivityFigures, TheDailyAndTheFundsRowsAndTheRecruitersBarStandAsTheirPagesGive) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.size = window});
        game.tap("mActivityButton");
        game.wait(1);

        selectCentreRow(game, Type::TYPE_SIGN_IN);
        game.wait(1);
        const std::vector<Node*> days = named(game, "mSignInDay{}", 1, 4);
        expectRowsOf(days, {550, 165});
        for (Node* day : days) EXPECT_FLOAT_EQ(day->childByTag(3)->childByTag(1)->scale(), 0.7F);

        selectCentreRow(game, Type::TYPE_GROWTH_PLAN);
        game.wait(1);
        std::vector<Node*> levels;
        // Rows are named by the level they ask for, not by their place in the list, so the numbers
        // are probed upwards until three rows turn up.
        for (int level = 1; level <= 100 && levels.size() < 3; ++level) {
            if (Node* row = game.find(fmt::format("mFundLevel{}", level))) levels.push_back(row);
        }
        expectRowsOf(levels, {550, 165});

        selectCentreRow(game, Type::TYPE_CALL_HERO);
        EXPECT_FLOAT_EQ(game.node("mCallHeroProgress").scaleX(), 0.56F);
        const Rect caption = game.node("timeLabel2").worldBox();
        const Rect time = game.node("timeLabel3").worldBox();
        // This is the left edge of the time minus the right edge of the caption: a caption at 100
        // that is 80 wide ends at 180, so the time belongs at 185.
        EXPECT_NEAR(time.x - (caption.x + caption.width), 5, 1) << "the time stands 5 right of its caption";
        game.tap("descBtn");
        EXPECT_EQ(game.node("alertText").as<Label>().style().size, 16) << "the rules read at 16";
    }
}

/// The slot machine's frame of lights: which of the 32 are on.
std::vector<bool> litBulbs(const Node& body) {
    // Entry i stands for the light with tag i + 1, since the tags count from 1.
    std::vector<bool> lit;
    for (int light = 1; light <= 32; ++light) lit.push_back(body.childByTag(1)->childByTag(light)->isVisible());
    return lit;
}

TEST(ActivityFigures, TheSlotMachineStandsTurnsItsBeamsPullsItsLeverAndRestsItsReelAsGiven) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.start = Start::newcomer, .size = window});
        game.tap("mSlotMachineIcon");
        game.wait(0.5);
        const Node& body = game.node("mMainLayer");
        const Size reelWindow = body.childByTag(24)->size();
        expectFigures(game, {
                                {"mMainLayer", window.width / 2, 320, 780, 580, 0, kMiddle, COMMON_SCALE},
                                {"mSwallowLayer", window.width / 2, 320, window.width, 640, 0, kMiddle, 1},
                                {"mReel", 0, 0, reelWindow.width, reelWindow.height, 0, kLowerLeft, 1},
                            });
        EXPECT_EQ(game.node("mSwallowLayer").worldBox(), (Rect{0, 0, window.width, window.height}))
            << "a tap anywhere beside the body reaches it";
        for (const auto& [outlet, priority] : {std::pair{"mSwallowLayer2", MIDLAYER_PRIORITY - 1},
                                               {"mShakeFetch", MIDLAYER_PRIORITY - 1},
                                               {"mShakeExplain", MIDLAYER_PRIORITY - 1},
                                               {"mLeverZone", MIDLAYER_PRIORITY - 2}}) {
            EXPECT_EQ(game.node(outlet).servedPriority(), priority) << outlet;
        }
        Node& strip = game.node("mReel").as<ScrollView>().container();
        EXPECT_EQ(strip.size(), (Size{reelWindow.width, 2 * reelWindow.height})) << "twice the window's height";
        ASSERT_EQ(strip.children().size(), 2U);
        // The two pictures are centred half and one and a half window heights up: with a height of
        // 100, at 50 and at 150.
        EXPECT_EQ(strip.children()[0]->position(), (Point{reelWindow.width / 2, reelWindow.height / 2}));
        EXPECT_EQ(strip.children()[1]->position(), (Point{reelWindow.width / 2, 3 * reelWindow.height / 2}));

        // Each beam turns to one angle and then to the other, two seconds each; the glow fades out and in, a second
        // each. The time since the opening is read off the outer left beam, which turns from 0 to 45 first.
        struct Swing {
            int tag;
            float first, second;
        };
        constexpr std::array kSwings{Swing{3, 90, -90},  Swing{4, 90, -90}, Swing{20, -90, 90},
                                     Swing{21, -90, 90}, Swing{5, 45, 90},  Swing{6, -45, -90}};
        // The time in seconds is worked back from a beam that takes 2 seconds to reach 45 degrees:
        // a rotation of 13.5 gives 0.6.
        const float t = body.childByTag(5)->rotation() / 45 * 2;
        // The formulas below hold within this stretch: past one second the glow would already be
        // fading in again.
        ASSERT_GT(t, 0.2F);
        ASSERT_LT(t, 0.9F);
        EXPECT_NEAR(body.childByTag(2)->opacity(), 150 * (1 - t), 3) << "from its own opacity to none in a second";
        for (const Swing& swing : kSwings) {
            EXPECT_NEAR(body.childByTag(swing.tag)->rotation(), swing.first * t / 2, 1) << swing.tag;
        }
        // Two seconds complete the first turn, so t now counts into the second one. With t at 0.6,
        // the beam with tag 3 goes from 27 degrees to 90 - 180 * 0.3 = 36.
        game.wait(2);
        for (const Swing& swing : kSwings) {
            EXPECT_NEAR(body.childByTag(swing.tag)->rotation(), swing.first + (swing.second - swing.first) * t / 2, 1)
                << swing.tag;
        }
        EXPECT_NEAR(body.childByTag(2)->opacity(), 255 * (1 - t), 3) << "back in to full, and out again";

        // The lever shows each of its seven frames for 0.08 s; the lights alternate every 100 ms while the reel turns.
        const auto& lever = body.childByTag(19)->as<Sprite>();
        game.quickTap(game.node("mLeverZone").worldBox().centre());
        std::vector<int> leverChanges;
        int flips = 0;
        std::string shown(lever.frameName());
        std::vector<bool> lit = litBulbs(body);
        // Sixty steps make one second, enough for the lever's seven frames (0.56 s) and for ten
        // changes of the lights.
        for (int frame = 1; frame <= 60; ++frame) {
            game.step();
            if (lever.frameName() != shown) leverChanges.push_back(frame);
            shown = lever.frameName();
            if (litBulbs(body) != lit) ++flips;
            lit = litBulbs(body);
        }
        ASSERT_EQ(leverChanges.size(), 6U) << "1, 2, 3, 4, 3, 2 and 1 again";
        // Six changes enclose five lever frames of 4.8 steps each, 24 steps in all.
        EXPECT_NEAR(leverChanges.back() - leverChanges.front(), 5 * 0.08 * 60, 1);
        EXPECT_NEAR(flips, 10, 1);

        // It comes to rest with the digit's picture ten points above the window's foot, where the digit before shows.
        const auto* machine = findScreen<ActivityShakeDiamondLayer>();
        game.until([machine] { return machine->reelMotion()->speed() <= 0; }, "the reel to stand", 60);
        Node& upper = *strip.children()[1];
        EXPECT_NEAR(upper.worldBox().y - game.node("mReel").worldBox().y, 10, 1);
        EXPECT_EQ(upper.as<Sprite>().frameName(), slotDigitFrame(use<ShakeDiamondModel>().getShakeNumber()));

        game.tap("mShakeExplain");
        const auto& rules = game.node("alertText").as<Label>();
        EXPECT_EQ(rules.style().size, 18);
        EXPECT_NEAR(rules.textBox().x, 0, 1) << "from the left";
        EXPECT_LT(rules.textBox().width, rules.size().width - 2)
            << "a line shorter than the box leaves room on the right";
        game.tap("alertButton1");

        // A touch beside the body closes the machine as it begins.
        game.press({4, 4});
        // This is checked while the finger is still down, so a machine that waited for the release
        // to close would fail here.
        EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>());
        game.release();
    }
}

}  // namespace
}  // namespace velmora
