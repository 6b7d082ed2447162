// The figures of the home screen's left column, top bar and bubbles, read off the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/layers.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "modules/home/home_screen.h"
#include "support/figures.h"

namespace velmora {
namespace {

// Checks places, sizes, scales, anchors and text sizes of nodes in the running scene against
// written-out numbers. Each test starts its own `Driver`, brings the game to a state by taps,
// routes or changes to the shared data, and then finds nodes by outlet name, by tag or by the text
// they show. Fixed figures go through `expectFigures`, whose rows give x, y, width, height, text
// size, anchor and scale. Relations between nodes of different parents are compared through
// `worldBox()`, and motion is read by stepping or waiting between readings.
constexpr Point kBottomMiddle{0.5F, 0};

/// The label that a node holds as its own child.
Label& titleOf(Node& node) {
    // Looks at direct children alone and takes the first label among them, so a label nested
    // deeper is not found. The throw fails the test with the node's name instead of handing back a
    // reference to nothing.
    for (const Ref<Node>& child : node.children()) {
        if (auto* label = dynamic_cast<Label*>(child.get())) return *label;
    }
    throw std::runtime_error("no title on " + std::string(node.name()));
}

TEST(HomeFigures, TheLeftColumnAndTheRowOfActivitiesStandAsLaidOut) {
    Driver game;
    // In the left layer's own places: its buttons are its children's children.
    expectFigures(game, {
                            {"mGiftIcon", 135, 380, 97, 97, 0, kMiddle, 0.7F},
                            {"mFirstChargeIcon", 215, 380, 97, 97, 0, kMiddle, 0.7F},
                            {"mSlotMachineIcon", 300, 380, 97, 97, 0, kMiddle, 0.7F},
                            {"mChestIcon", 375, 380, 97, 97, 0, kMiddle, 0.7F},
                            {"mTurntableIcon", 455, 380, 97, 97, 0, kMiddle, 0.7F},
                            {"mActivityButton", 50, 290, 97, 97, 0, kMiddle, 0.9F},
                            {"mTaskButton", 50, 190, 97, 97, 0, kMiddle, 0.9F},
                            {"achieveSprite", 50, 90, 97, 96, 0, kMiddle, 0.9F},
                        });
    // Each title stands on the bottom edge of its icon.
    for (const char* icon : {"mGiftIcon", "mFirstChargeIcon", "mSlotMachineIcon", "mChestIcon", "mTurntableIcon"}) {
        SCOPED_TRACE(icon);
        const Label& title = titleOf(game.node(icon));
        // Half the icon's width of 97: the title is placed in the icon's own unscaled places, so
        // the icon's scale of 0.7 does not enter here.
        EXPECT_NEAR(title.position().x, 48.5, 1);
        EXPECT_NEAR(title.position().y, 0, 1);
        EXPECT_EQ(title.anchor(), kBottomMiddle);
        EXPECT_EQ(title.style().size, 18);
    }
    // The column's titles stand 35 points below their buttons, which lie 148 points up the window with their layer.
    const float raised = homeView()->named("mMainLeftButtonLayer").position().y;
    // The titles are found by the text they show, so the expected names come from the same
    // language table as the screen's. They are kept as named strings because the rows below hold
    // pointers into them.
    const std::string events = Util::getLan("Activity_Title");
    const std::string daily = Util::getLan("Desc_TitleTask");
    const std::string mainline = Util::getLan("Desc_TitleMainline");
    // For the events title, 290 - 35 gives 255, and with the layer at 148 it is expected at 403.
    expectFigures(game, {
                            {events.c_str(), 50, raised + 255, 0, 0, 18, kMiddle, 1},
                            {daily.c_str(), 50, raised + 155, 0, 0, 18, kMiddle, 1},
                            {mainline.c_str(), 50, raised + 55, 0, 0, 18, kMiddle, 1},
                        });

    // The red dots, shown for the reading.
    for (const auto& [dot, x, y] : {std::tuple{"Main_Notice_Activity", 81, 81},
                                    {"Main_Notice_Task", 81, 81},
                                    {"Main_Notice_Mainline", 76, 85},
                                    {"Main_Notice_Gift", 81, 81}}) {
        // Whether a dot shows depends on the game's state; forcing it on lets its place be read
        // without arranging a notice for it.
        findHomeOutlet(dot)->setVisible(true);
        expectFigures(game, {{dot, static_cast<float>(x), static_cast<float>(y), 0, 0, 0, kMiddle, 1}});
    }
}

TEST(HomeFigures, TheGiftPanelLinesUpTheActivitiesThatAreListed) {
    // Declared before the driver, so it is destroyed after it and outlives the game that it is
    // registered with.
    Activity quiet;
    Driver game(Start::newcomer);
    auto& activities = use<ActivityCenterData>();
    activities.registerModel(ActivityType::TYPE_MONTHLY_LOGIN_GIFT, quiet);
    activities.registerModel(ActivityType::TYPE_EVERYDAY_CHARGE, quiet);
    activities.requestInitCallback({{1}, {14}});
    game.tap("mGiftIcon");
    // Neighbours stand 77 apart: an icon of 124 at a scale of 0.6 is 74.4 wide, which leaves 2.6
    // between two of them.
    expectFigures(game, {
                            {"mMonthLoginIcon", 162, 429, 124, 124, 0, kMiddle, 0.6F},
                            {"mEverydayChargeIcon", 162 + 77, 429, 124, 124, 0, kMiddle, 0.6F},
                        });
    EXPECT_EQ(titleOf(game.node("mMonthLoginIcon")).style().size, 18);
    // A tap beside the panel closes it, so that the next tap on the gift icon opens it afresh from
    // the changed list.
    game.tapAt({20, 20});

    activities.removeActivity(ActivityType::TYPE_MONTHLY_LOGIN_GIFT);
    game.tap("mGiftIcon");
    // With the first entry gone, the second moves from 239 to 162 and leaves no hole.
    expectFigures(game, {{"mEverydayChargeIcon", 162, 429, 124, 124, 0, kMiddle, 0.6F}});
}

TEST(HomeFigures, TheCaptainsPortraitIsShownAtSevenTenths) {
    Driver game;
    expectFigures(game, {{"headSprite", 50, 51, 123, 123, 0, kMiddle, 0.7F}});
    // Compared in the window, where the scales of all parents count: the two nodes hang on
    // different carriers, and their own sizes would not tell whether they match.
    EXPECT_NEAR(game.node("headSprite").worldBox().width, game.node("mHeadEffectLayer").worldBox().width, 1)
        << "as large as the ring's carrier";

    // The frame appears from VIP level 5 on; at 4 there is none to find.
    use<PlayerData>().setVIP(5);
    use<PlayerData>().setHeadIcon(1002);
    const Node& frame = game.node("mVipHeadFrame");
    // The carrier's offset has to be made up for by the frame's own place, which the two checks of
    // the centres below confirm.
    EXPECT_EQ(frame.parent()->position(), (Point{-24, -24})) << "moved on its carrier";
    EXPECT_NEAR(frame.worldBox().centre().x, game.node("headSprite").worldBox().centre().x, 1);
    EXPECT_NEAR(frame.worldBox().centre().y, game.node("headSprite").worldBox().centre().y, 1);
}

TEST(HomeFigures, TheCampaignsBubbleHoldsTwoLinesInBoxesAndBobsFivePointsAboutItsPlace) {
    Driver game(Start::newcomer);
    // The bubble shows from level 2 to level 4. The level alone does not bring it up here: the
    // layer is set up again afterwards, and the bubble is looked up after that.
    use<PlayerData>().setLevel(2);
    use<HomeRoutes>().MainLayerUIInit();
    Node& bubble = game.node("mMissionAlert");
    expectFigures(game, {{"mMissionAlert", 330, 50, 144, 106, 0, kMiddle, 1}});
    // It stands off the building's right, clear of the name plate and its dot, of the bookcase below it and within
    // the window.
    const Rect box = bubble.worldBox();
    Node& building = *bubble.parent();
    // The label's parent is the name plate, whose box is larger than the text and is what the
    // bubble must keep clear of.
    for (const Node* other :
         {building.named("helicopterLabel").parent(), &building.named("limitPveNotice"), &game.node("bookcase")}) {
        EXPECT_FALSE(box.overlaps(other->worldBox())) << other->name();
    }
    EXPECT_LE(box.right(), 960);
    const std::string first = Util::getLan("pve_guide1");
    const std::string second = Util::getLan("pve_guide2");
    for (const auto& [text, y] : {std::pair{first, 71.F}, {second, 35.F}}) {
        SCOPED_TRACE(text);
        Label* line = shownLabelReading(text);
        // Ends the test here when the line is not on show, before the pointer is used.
        ASSERT_TRUE(line);
        EXPECT_EQ(line->parent(), &bubble);
        // Half the bubble's width of 144, so both lines are centred in it.
        EXPECT_NEAR(line->position().x, 72, 1);
        EXPECT_NEAR(line->position().y, y, 1);
        EXPECT_EQ(line->size(), (Size{100, 40}));
        EXPECT_EQ(line->style().size, 18);
        // The same text and style without a box to fit into: equal heights show that the boxed
        // line was neither wrapped nor shrunk.
        const Label unboxed(text, line->style());
        EXPECT_NEAR(line->textBox().height, unboxed.textBox().height, 0.5) << "the line fits its box at its size";
    }

    // Has to be read before the first step, while the bubble is at its place: both bounds are
    // measured from it, and a start in mid-bob would shift them together.
    const float rest = bubble.position().y;
    float lowest = rest;
    float highest = rest;
    // At 60 frames a second this watches 1.5 seconds, long enough to meet both the top and the
    // bottom of the movement.
    for (int frame = 0; frame < 90; ++frame) {
        game.step();
        lowest = std::min(lowest, bubble.position().y);
        highest = std::max(highest, bubble.position().y);
    }
    EXPECT_NEAR(highest, rest + 5, 0.2);
    EXPECT_NEAR(lowest, rest - 5, 0.2);
}

TEST(HomeFigures, TheQuestPanelLaysItsRowsOutInItsListsRoom) {
    Driver game;
    game.tap("achieveSprite");
    expectFigures(game, {{"mTaskScrollArea", 0, 20, 810, 430, 0, {0, 0}, 1}});
    // The scroll view's container holds one node first, and the rows are that node's children.
    const auto& rows = game.node("mTaskScrollArea").as<ScrollView>().container().children().front()->children();
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0]->size(), (Size{810, 146}));
    // Heights are counted upwards, so the first row has the greater y. Rows of 146 at steps of
    // 146.6 leave 0.6 between them.
    EXPECT_NEAR(rows[0]->worldBox().y - rows[1]->worldBox().y, 146.6, 0.05);

    // The first row holds an experience badge and item icons, each followed by its number.
    Node& rewards = rows[0]->named("mTaskRewards");
    std::vector<Node*> icons;
    for (const Ref<Node>& reward : rewards.children()) {
        // Children without an icon are passed over, so the list holds the icons in the order in
        // which they stand.
        if (Node* icon = reward->findNamed("mRewardIcon")) icons.push_back(icon);
    }
    ASSERT_GE(icons.size(), 2U);
    EXPECT_EQ(icons[0]->size(), (Size{89, 41}));
    EXPECT_FLOAT_EQ(icons[0]->scale(), 1);
    EXPECT_EQ(icons[1]->size(), (Size{113, 113}));
    // An item icon of 113 is drawn about 45 wide, near the height of the badge, which is 41 at
    // full scale.
    EXPECT_FLOAT_EQ(icons[1]->scale(), 0.4F);
    // The number is a sibling of its icon, so it is looked up from the icon's parent; from the
    // row, the name would fit several rewards.
    Node& amount = icons[0]->parent()->named("mRewardAmount");
    EXPECT_NEAR(amount.worldBox().x - icons[0]->worldBox().right(), 10, 0.5) << "a gap of 10 after an icon";
    EXPECT_NEAR(icons[1]->worldBox().x - amount.worldBox().right(), 20, 0.5) << "and of 20 after a number";
    for (const char* label : {"mTaskName", "mTaskDesc", "mRewardAmount"}) {
        EXPECT_EQ(rows[0]->named<Label>(label).style().size, 20) << label;
    }
}

TEST(HomeFigures, APressedQuestRowShrinksToNineteenTwentiethsInAMoment) {
    Driver game;
    game.tap("mTaskButton");
    Node& row = *game.findAll("mTaskRowButton").front();
    // Releasing completes a tap, which may take the row away. The handle tells whether the row
    // still exists, and the plain reference may be used after the release only if it does.
    const Handle<> held = row;
    game.press(row.worldBox().centre());
    game.wait(0.05);
    EXPECT_FLOAT_EQ(row.scale(), 0.95F);
    game.release();
    game.wait(0.05);
    if (held) {
        EXPECT_FLOAT_EQ(row.scale(), 1);
    }
}

TEST(HomeFigures, TheFirstPurchaseGiftSetsItsTextsAndGiftsOutFromTheLeft) {
    Driver game;
    use<HomeRoutes>().onFirstPayClicked();
    game.settle();
    Node& panel = *game.node("mFirstPayButton").parent();
    // The panel's left edge in the window, from which the places below are measured, so that they
    // do not depend on where the panel stands.
    const float left = panel.worldBox().x;
    Label* promise = shownLabelReading(Util::getLan("Desc_Gift1"));
    ASSERT_TRUE(promise);
    EXPECT_NEAR(promise->parent()->worldBox().x - left, 75, 1);
    EXPECT_FLOAT_EQ(promise->parent()->scale(), 0.9F);
    std::vector<float> gifts;
    for (const Ref<Node>& gift : game.node("mGifts").children()) gifts.push_back(gift->worldBox().centre().x - left);
    ASSERT_GE(gifts.size(), 2U);
    // The centres are expected at 150, 290, 430 and so on, one step of 140 for each gift.
    for (std::size_t i = 0; i < gifts.size(); ++i) EXPECT_NEAR(gifts[i], 150 + 140 * static_cast<float>(i), 1) << i;
    for (const Ref<Node>& child : panel.children()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            sprite && sprite->frameName() == "dracula_head_l.png") {
            EXPECT_FLOAT_EQ(sprite->scale(), 0.8F);
        }
    }
}

TEST(HomeFigures, TheFirstPurchaseGiftsShowTheirIconsSmallerWithinTheirBackings) {
    Driver game;
    use<HomeRoutes>().onFirstPayClicked();
    game.settle();
    const Node& gifts = game.node("mGifts");
    int icons = 0;
    for (const Node* node : sight::shownNodes()) {
        const auto* slot = dynamic_cast<const Sprite*>(node);
        // Walks everything on show, so sprites with the same backing elsewhere are kept out by
        // asking whether they lie inside the gifts.
        if (!slot || slot->frameName() != "gift_days_back.png" || !slot->isInside(gifts)) continue;
        ASSERT_FALSE(slot->children().empty());
        // Brings an icon of 113 down to 97, a scale of about 0.858.
        EXPECT_FLOAT_EQ(slot->children().front()->scale(), 97.F / 113);
        ++icons;
    }
    EXPECT_EQ(icons, static_cast<int>(gifts.children().size()));
    // Without a lower bound, the comparison above would also hold for a panel with no gifts at
    // all.
    EXPECT_GE(icons, 2);
}

TEST(HomeFigures, TheDotsAreStampedOnAtTheirSizePlusThreeTenthsAndTheLaterOnesComeATenthOfASecondAfterTheEntry) {
    Driver game(Start::veteran);
    // Leaves the home screen and comes back, so that its entry can be followed from the first
    // frame.
    game.tap("mMainHeroButton");
    switchToScreen({});
    // The squads dot is set with the layout, the heroes dot by the refresh that follows a tenth of a second later.
    struct Seen {
        // Frames are counted from 1, so 0 stands for "not yet" in both fields, as it does in
        // `entry`.
        int shown = 0, rested = 0;
        float stamped = 0;
    };
    std::map<std::string, Seen> seen;
    int entry = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        game.step();
        // The switch may take some frames, during which there is no home screen to look for dots
        // on.
        if (!homeView()) continue;
        if (!entry) entry = frame;
        for (const char* outlet : {"squadsNotice", "HeroNotice"}) {
            const Node& dot = *findHomeOutlet(outlet);
            Seen& dotSeen = seen[outlet];
            if (dot.isVisible() && !dotSeen.shown) {
                dotSeen.shown = frame;
                // Taken on the first frame on which the dot is visible, before the shrinking has
                // brought it down.
                dotSeen.stamped = dot.scale();
            }
            if (dotSeen.shown && !dotSeen.rested && dot.scale() == 1) dotSeen.rested = frame;
        }
    }
    // Had the home screen never come, `seen` would be empty and the loop below would check
    // nothing.
    ASSERT_GT(entry, 0);
    for (const auto& [outlet, dot] : seen) {
        SCOPED_TRACE(outlet);
        EXPECT_FLOAT_EQ(dot.stamped, 1.3F);
        // 0.3 s are 18 frames, so 17 to 19 are accepted.
        EXPECT_NEAR(dot.rested - dot.shown, 0.3 * 60, 1.5) << "back to its size in 0.3 s";
    }
    EXPECT_EQ(seen["squadsNotice"].shown, entry);
    // A tenth of a second is 6 frames, so 5 to 7 are accepted after the entry.
    EXPECT_NEAR(seen["HeroNotice"].shown - entry, 0.1 * 60, 1.5);
}

TEST(HomeFigures, TheGuidesHeroRevealStandsStillInTheMiddleOfItsLayerAndSwallowsTaps) {
    // The second window is wider than the design, which tells a reveal centred on its layer from
    // one set at a fixed place.
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game(DriverOptions{.size = window});
        Node& layer = CommonPopupLayer();
        bool done = false;
        use<GuideRoutes>().PlayGetNewHeroAnimation(1001, 1, layer, [&done] { done = true; });
        game.wait(1);
        Node* reveal = layer.childByTag<Node>(99999);
        ASSERT_TRUE(reveal);
        EXPECT_EQ(reveal->anchor(), kMiddle);
        EXPECT_NEAR(reveal->position().x, layer.size().width / 2, 1);
        EXPECT_NEAR(reveal->position().y, layer.size().height / 2, 1);
        EXPECT_EQ(reveal->touchPriority(), -14000);
        EXPECT_FLOAT_EQ(game.node("mENHHeadIcon").parent()->scale(), 1) << "the portrait's holder, at once and after";
        // Brackets the end of the reveal: 4.9 s after the start it is still running, and at 5.1 s
        // it has called back.
        game.wait(3.9);
        EXPECT_FALSE(done);
        game.wait(0.2);
        EXPECT_TRUE(done);
        // Looked up by its tag again, since `reveal` may point to a node that is gone by now.
        EXPECT_FALSE(layer.childByTag<Node>(99999));
    }
}

TEST(HomeFigures, TheDialogueIsLaidOutOnTheDesignsWidthAndScaledToTheWindows) {
    Driver game(DriverOptions{.size = {1136, 640}});
    use<GuideRoutes>().TalkLayerEnter(2002, {}, true);
    game.settle();
    // About 1.183. The places below are read before this scale, in the design's width of 960, so
    // 280 comes to about 331 once scaled.
    EXPECT_FLOAT_EQ(game.node("mTalkLayerSubLayer").scale(), 1136.F / 960);
    EXPECT_NEAR(game.node("mTalkName").position().x, 280, 1);
    EXPECT_NEAR(game.node("mTalkContent").position().x, 576, 1);
}

}  // namespace
}  // namespace velmora
