/*
 * Drives battles and compares where their parts stand, how large they are and how they move with
 * fixed figures. A run starts a Driver, brings up a stage, an arena fight or a bare layout, posts
 * the notifications that trigger a banner or an ending, and lets time pass before measuring. Fake
 * replies have to be registered before the step that asks for them. Positions are in window units
 * with y growing upwards.
 */
#include <array>

#include "battle_support.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/routes/battle.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "data/squad_data.h"
#include "drive/sample_battle.h"
#include "drive/sight.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "modules/battle/stage_screen.h"
#include "rules/battle_contract.h"
#include "rules/constants.h"
#include "rules/lists.h"
#include "support/figures.h"

namespace velmora {
namespace {

constexpr Point kLeftMiddle{0, 0.5F};

Point centreOf(const Node& node) { return node.worldBox().centre(); }

TEST(BattleFigures, TheDoorsTipAndTheHudsLocksAndClockStandWhereTheyShould) {
    Driver game(Start::newcomer);
    use<BattleRoutes>().EntryPveBattle(100102, STATE_TYPE_WORLD_MAP,
                                       {.pveType = BattleSceneType::battlePve, .UILayerExit = CurrentExitFunc()});
    game.untilShown("mLoadingClue");
    // Kept in a named string because the figure below holds its c_str(); the tip is found by its
    // own text.
    const std::string tip = game.textOf("mLoadingClue");
    expectFigures(game, {{tip.c_str(), 480, 128, 0, 0, 20, kMiddle, 1}});

    awaitFight(game);
    int locked = 0;
    for (const SquadGrid& grid : kSquadGrids) {
        if (SquadData::gridUnlocked(grid)) continue;
        // Counted so that a run in which every position is open fails below instead of passing
        // with nothing measured.
        ++locked;
        // A slot is 96 by 122: the mark stands 2 right of its middle and 14 above.
        expectFigures(game, {{("mSlotLock" + std::to_string(grid.id)).c_str(), 50, 75, 0, 0, 0, kMiddle, 0.75F}});
    }
    EXPECT_GT(locked, 0) << "a newcomer has positions still to open";

    expectFigures(game, {{"mBattleLayerDrevokNumSprite", -10, 19, 0, 0, 0, kLeftMiddle, 1}});
    post(NotifycationTimeLimitStage, 65);
    post(NotifycationTimeLimitStage, 64);
    expectFigures(game, {{"mBattleLayerDrevokNumSprite", -20, 19, 0, 0, 0, kLeftMiddle, 1}});
}

TEST(BattleFigures, TheStageDoorsTipGrowsWithAWiderWindow) {
    Driver game({.size = {1136, 640}});
    use<BattleRoutes>().EntryPveBattle(100102, STATE_TYPE_WORLD_MAP,
                                       {.pveType = BattleSceneType::battlePve, .UILayerExit = CurrentExitFunc()});
    game.untilShown("mLoadingClue");
    // Half of 1136 is 568 and the scale is about 1.18, while the height stays at 128. The F
    // matters: 1136 / 960 in whole numbers would be 1.
    expectFigures(game, {{"mLoadingTip", 568, 128, 0, 0, 0, kMiddle, 1136.F / 960}});
}

TEST(BattleFigures, AGroupKillsPictureAndNumberFadeWhileItsBannerStillDrifts) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationSetBattleState, BattleState::hold);
    // Copied before the post, since the banner drifts and its expected place is an offset from
    // where it rested.
    const Point home = findScreen<BattleLayer>()->getChild("mBattleLayerKillLayer").position();
    post(NotifycationMassiveKill, 6);
    // Opacity bounds are exclusive: 254 and 256 admit only 255, -1 and 128 admit 0 to 127, -1 and
    // 1 admit only 0. The last row is hidden, so its bounds go unread.
    const struct {
        double at;
        bool shown;
        int opacityAbove, opacityBelow;
    } moments[] = {{0.45, true, 254, 256}, {0.58, true, -1, 128}, {0.64, true, -1, 1}, {0.8, false, -1, 256}};
    double now = 0;
    for (const auto& [at, shown, above, below] : moments) {
        SCOPED_TRACE(at);
        // Moments are counted from the post, so each wait is the difference: 0.45, then 0.13, 0.06
        // and 0.16 s.
        game.wait(at - now);
        now = at;
        BattleLayer& screen = *findScreen<BattleLayer>();
        const Node& banner = screen.getChild("mBattleLayerKillLayer");
        EXPECT_EQ(banner.isVisible(), shown);
        if (!shown) continue;
        EXPECT_EQ(banner.opacity(), 255) << "the banner itself does not fade";
        if (at < 0.56) {
            expectFigures(game, {{"mBattleLayerKillLayer", home.x - 200, home.y - 20, 200, 60, 0, kMiddle, 1.5F}});
        }
        for (const char* part : {"mBattleLayerKill", "mBattleLayerKillText"}) {
            const int opacity = screen.getChild(part).opacity();
            EXPECT_GT(opacity, above) << part;
            EXPECT_LT(opacity, below) << part;
        }
    }
}

TEST(BattleFigures, TheBossBannerSlidesInFromTheLeftAndANewEnemysPanelReadsAtFifteen) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationSetBattleState, BattleState::hold);
    const std::string boss = gameData().monster.front().name;
    post(NotifycationBossComing, boss);
    Node& banner = findScreen<BattleLayer>()->getChild("mBattleLayerBossLayer");
    // Read before any frame is stepped, so this is the starting place: minus its own width puts
    // its right edge at 0.
    EXPECT_FLOAT_EQ(banner.position().x, -banner.size().width) << "it starts just off the left edge";
    game.wait(0.35);
    EXPECT_NEAR(banner.position().x, 0, 1);
    EXPECT_FLOAT_EQ(game.node("mBattleLayerBossComing").scale(), 1);
    game.wait(1.5);
    EXPECT_FALSE(banner.isVisible());

    post(NotifycationBattleLayerNewDrevokShow, boss);
    game.tap("mBattleLayerNewDrevokBtn");
    ASSERT_TRUE(game.find("mBattleNewDrevokCloseBtn"));
    for (const char* text : {"mBattleLayerNewTip", "mBattleNewFeature"}) {
        EXPECT_EQ(game.node(text).as<Label>().style().size, 15) << text;
    }
}

TEST(BattleFigures, TheSettlementsNoteOfALevelUpIsSetAtItsOwnSize) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationBattleWin, 3);
    game.untilShown("mDescLabel1");
    EXPECT_EQ(game.node("mDescLabel1").as<Label>().style().size, 14);
}

TEST(BattleFigures, TheSettlementsDropsLineUpFromTheListsLeftEdge) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    fakeReply("pve/finish", {HttpResponse::kOk, R"({"ret":0,"data":{"prop_info":[{"prop_id":200001,"num":5},
                                                                               {"prop_id":200006,"num":2}]}})"});
    post(NotifycationBattleWin, 3);
    game.untilShown("mCombatSettleLayer");
    game.wait(3);
    const Rect list = game.node("mCombatPropsLayer").worldBox();
    // The list is seven cells wide. With a width of 700, side is 100 and the two centres are due
    // 50 and 150 from its left edge.
    const float side = list.width / 7;
    int number = 0;
    for (const Id drop : {CASH_PROP_ID, RED_PROP_ID}) {
        SCOPED_TRACE(drop);
        const Node* cell = nullptr;
        for (Node* node : sight::shownNodes()) {
            // A drop's cell is a button tagged with its prop id; the check for being inside the
            // list keeps out buttons elsewhere that bear the same tag.
            if (dynamic_cast<Button*>(node) && node->tag() == drop && node->isInside(game.node("mCombatPropsLayer")))
                cell = node;
        }
        ASSERT_TRUE(cell);
        EXPECT_NEAR(cell->worldBox().centre().x, list.x + side * (static_cast<float>(number++) + 0.5F), 1);
    }
}

TEST(BattleFigures, TheScoreBattleCaptionTakesTheCountersPlace) {
    Driver game;
    fakeReply("pve/init", {HttpResponse::kOk, sampleInitReply(gameData().requirePass(kScoreStageId))});
    startStage(game, kScoreStageId, STATE_TYPE_DAILY_TASK);
    expectFigures(game, {{"mBattleScoreCaption", -10, 19, 0, 0, 20, kLeftMiddle, 1}});
    EXPECT_FALSE(game.find("mBattleLayerDrevokNumSprite"));
}

TEST(BattleFigures, AnArenaLossShowsItsConsolationAndCloseButtonAsPlaced) {
    Driver game;
    startArenaFight(game);
    retreat(game);
    game.untilShown("mConsolationIcon");
    game.settle();
    // The close button is anchored at its top right corner: at 912, 576 with 113 by 65 it covers
    // 799 to 912 across and 511 to 576 up.
    expectFigures(game, {
                            {"mConsolationIcon", 400, 100, 0, 0, 0, kMiddle, 1},
                            {"mConsolationCount", 500, 100, 0, 0, 23, kMiddle, 1},
                            {"mPvpFailedClose", 912, 576, 113, 65, 0, {1, 1}, 1},
                        });
    // Relies on the panel being the first child of the button's parent; a node put in front of it
    // would be measured instead.
    const Node& panel = *game.node("mPvpFailedClose").parent()->children().front();
    EXPECT_EQ(centreOf(panel), (Point{480, 320})) << "the panel stands in the middle";
}

TEST(BattleFigures, TheEndsSignsZoomInFromTwiceTheirSizeAndAReplaysLossStandsAboveTheMiddle) {
    Driver game(Start::bare);
    for (const auto& [path, sign] : {std::pair{"ccb/BattleVictory.ccbi", "mVictory"},
                                     {"ccb/BattleFailed.ccbi", "mFailed"},
                                     {"ccb/BattleComplete.ccbi", "mComplete"}}) {
        SCOPED_TRACE(path);
        const Layout layout = loadLayout(path);
        uiLayer().addChild(layout.root());
        game.step();
        // One frame has already begun the shrinking, hence the wide tolerance around 2.
        EXPECT_NEAR(layoutPart(layout, sign).scale(), 2, 0.25);
        game.wait(0.5);
        EXPECT_FLOAT_EQ(layoutPart(layout, sign).scale(), 1);
        // The string_view makes this compare the text; two char pointers would compare addresses.
        if (sign == std::string_view("mFailed")) {
            // The window's middle is at 320, so the splash stands 40 above it and the sign 20.
            EXPECT_NEAR(centreOf(layoutPart(layout, "mBloodSplash")).y, 360, 1);
            EXPECT_NEAR(centreOf(layoutPart(layout, "mFailed")).y, 340, 1);
        }
        // All three layouts share one game, so each is cleared away before the next is added.
        ClearUILayer();
    }
}

TEST(BattleFigures, TheDefeatsAdviceIconsStandAtTheirScalesWithinTheirCardsLeftHalves) {
    struct Row {
        Start start;
        std::array<float, 3> scales;
    };
    for (const Row& row : {Row{Start::newcomer, {0.85F, 0.82F, 0.85F}}, Row{Start::veteran, {0.37F, 1, 1}}}) {
        SCOPED_TRACE(row.scales[0]);
        Driver game(row.start);
        startStage(game, userData().pve_id);
        post(NotifycationBattleLost);
        game.untilShown("mAdviceCard3");
        game.settle();
        for (std::size_t card = 0; card < row.scales.size(); ++card) {
            const std::string number = std::to_string(card + 1);
            SCOPED_TRACE(number);
            const Node& icon = game.node("mAdviceIcon" + number);
            EXPECT_FLOAT_EQ(icon.scale(), row.scales[card]);
            Rect leftHalf = game.node("mAdviceCard" + number).worldBox();
            // Narrowing the copied box keeps its left edge, leaving the left half.
            leftHalf.width /= 2;
            const Rect shown = icon.worldBox();
            EXPECT_TRUE(leftHalf.contains(shown.origin()) && leftHalf.contains({shown.right(), shown.top()}));
            EXPECT_GT(shown.height, leftHalf.height / 2) << "large enough to read";
        }
    }
}

TEST(BattleFigures, AFightsEndStandsOnALayerOfTheDesignSizeScaledToTheWindowsWidth) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        const Rect shown{0, 0, window.width, window.height};
        const auto inWindow = [&shown](const Node& node) {
            const Rect box = node.worldBox();
            return shown.contains(box.origin()) && shown.contains({box.right(), box.top()});
        };
        const float scale = window.width / 960;
        // At 1136 wide the scale is about 1.18, so the layer is about 757 high on a 640 window and
        // runs some 59 past it above and below. That is why the parts are then checked against the
        // window one by one.
        const Figure inner{"mFinishInner", window.width / 2, window.height / 2, 960, 640, 0, kMiddle, scale};
        {
            Driver game({.start = Start::newcomer, .size = window});
            startStage(game, 100102);
            post(NotifycationBattleLost);
            game.untilShown("mAdviceCard3");
            game.settle();
            expectFigures(game, {inner});
            for (const char* part :
                 {"mConstStringCTC", "mFailed", "mBloodSplash", "mFailedNote", "mAdviceCard1", "mAdviceCard3"}) {
                EXPECT_TRUE(inWindow(game.node(part))) << part;
            }
            // The cards' top must lie under the note's lower edge, and their bottom over the
            // hint's top.
            EXPECT_LT(game.node("mAdviceCard1").worldBox().top(), game.node("mFailedNote").worldBox().y);
            EXPECT_GT(game.node("mAdviceCard1").worldBox().y, game.node("mConstStringCTC").worldBox().top());
        }
        {
            Driver game({.start = Start::newcomer, .size = window});
            startStage(game, 100102);
            post(NotifycationBattleWin, 3);
            game.untilShown("mVictory");
            // Gives the sign's zoom time to end, so it is measured at its final size.
            game.wait(0.5);
            expectFigures(game, {inner});
            EXPECT_TRUE(inWindow(game.node("mVictory")));
        }
        {
            Driver game({.size = window});
            startArenaFight(game);
            retreat(game);
            game.untilShown("mConsolationIcon");
            game.settle();
            expectFigures(game, {inner});
            for (const char* part : {"mPvpFailedClose", "mConsolationIcon", "mFailed", "mBloodSplash"}) {
                EXPECT_TRUE(inWindow(game.node(part))) << part;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
