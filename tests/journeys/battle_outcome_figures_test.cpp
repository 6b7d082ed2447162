#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "battle_support.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "drive/sample_battle.h"
#include "host/scene/button.h"
#include "host/scene/color_layer.h"
#include "host/scene/sprite.h"
#include "modules/battle/finish_overlay.h"
#include "modules/battle/stage_screen.h"
#include "rules/battle_contract.h"
#include "rules/constants.h"
#include "support/figures.h"

namespace velmora {
namespace {

/// The children of the stage's display that show that frame, as a flight adds them.
std::vector<Node*> flyingIcons(std::string_view frame) {
    std::vector<Node*> icons;
    for (const Ref<Node>& child : findScreen<BattleLayer>()->getCbiOwner().root()->children()) {
        const auto* sprite = dynamic_cast<const Sprite*>(&*child);
        if (sprite && sprite->frameName() == frame) icons.push_back(&*child);
    }
    return icons;
}

/// A clock's last seconds swell to their size in 0.15 s and shrink to 0.8 of it in 0.15 s more.
void expectClockPulse(Driver& game, const Node& clock) {
    game.wait(0.15);
    EXPECT_NEAR(clock.scale(), 1, 0.05);
    game.wait(0.15);
    EXPECT_NEAR(clock.scale(), 0.8F, 0.05);
}

TEST(BattleOutcomeFigures, TheNewEnemysBannerSlidesInByItsParentsWidthAndTheBossSignZoomsAfterItsBand) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationSetBattleState, BattleState::hold);
    // Past the first wave's banner.
    game.wait(3);
    Node& banner = findScreen<BattleLayer>()->getChild("mBattleFinalWave");
    const float width = banner.parent()->size().width;
    post(NotifycationBattleLayerNewDrevokShow, gameData().monster.front().name);
    game.step();
    // From one and a half widths, left by one width in 0.25 s, a second's rest, and on by the same width.
    const struct {
        double at;
        float x;
        bool shown;
    } moments[] = {{0.3, 0.5F * width, true}, {1.2, 0.5F * width, true}, {1.6, -0.5F * width, false}};
    double now = 0;
    for (const auto& [at, x, shown] : moments) {
        SCOPED_TRACE(at);
        game.wait(at - now);
        now = at;
        EXPECT_EQ(banner.isVisible(), shown);
        if (shown) {
            EXPECT_NEAR(banner.position().x, x, 1);
        }
    }
    EXPECT_TRUE(game.node("mBattleLayerNewBtnLayer").isVisible());
    // Its caption pulses to 1.4 and back to 1, a fifth of a second each way with as long a rest between.
    const Node& caption = game.node("mNewDrevokBtnFont");
    std::vector<float> pulse;
    for (int frame = 0; frame < 36; ++frame) {
        game.step();
        pulse.push_back(caption.scale());
    }
    EXPECT_NEAR(*std::ranges::max_element(pulse), 1.4F, 0.02);
    EXPECT_NEAR(*std::ranges::min_element(pulse), 1, 0.02);
    EXPECT_GE(std::ranges::count_if(pulse, [](float scale) { return scale > 1.39F; }), 11) << "it rests at 1.4";

    post(NotifycationBossComing, gameData().monster.back().name);
    Node& sign = findScreen<BattleLayer>()->getChild("mBattleLayerBossComing");
    game.wait(0.1);
    EXPECT_FALSE(sign.isVisible()) << "the sign waits for its band";
    // Shown at twice its size once its band is in, it shrinks past its size in 0.05 s and settles on it.
    std::vector<float> scales;
    for (int frame = 0; frame < 12; ++frame) {
        game.step();
        if (sign.isVisible()) scales.push_back(sign.scale());
    }
    ASSERT_GE(scales.size(), 4U);
    EXPECT_GT(scales.front(), 1.6F);
    EXPECT_NEAR(*std::ranges::min_element(scales), 0.7F, 0.05);
    EXPECT_FLOAT_EQ(scales.back(), 1);
}

TEST(BattleOutcomeFigures, DropsFlyFromTheFallenAtTheirScalesAndLandOnTheirCounters) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationSetBattleState, BattleState::hold);
    const Node& battlefield = sceneLayer(BATTLE_LAYER_TAG);
    const Point fallen = battlefield.toWorld({300, 200});
    post(NotifycationTreasureDrop, TreasureDrop{300, 200, 400001, 3});
    post(NotifycationSurvivorGoldDrop, SurvivorGoldDrop{300, 200, 40});
    const std::vector<Node*> treasure = flyingIcons("400001_prop_icon.png");
    const std::vector<Node*> coins = flyingIcons("200000_prop_icon.png");
    ASSERT_EQ(treasure.size(), 1U);
    ASSERT_EQ(coins.size(), 4U);
    EXPECT_FLOAT_EQ(treasure[0]->scale(), 0.75F * battlefield.scaleX());
    EXPECT_EQ(treasure[0]->zOrder(), -1) << "behind the display's other parts";
    const Node& display = *treasure[0]->parent();
    const Point start = display.toLocal(fallen);
    EXPECT_NEAR(treasure[0]->position().x, start.x, 1);
    EXPECT_NEAR(treasure[0]->position().y, start.y, 1);
    for (Node* coin : coins) EXPECT_FLOAT_EQ(coin->scale(), 0.5F * battlefield.scaleX());

    // After both jumps, each stands half as far again as its first jump took it.
    game.wait(0.5);
    const std::vector<Point> landed{{75, 0}, {60, 0}, {105, 30}, {-60, -30}, {-22.5F, -45}};
    std::vector<Node*> flying{treasure[0]};
    flying.insert(flying.end(), coins.begin(), coins.end());
    for (std::size_t i = 0; i < flying.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(flying[i]->position().x - start.x, landed[i].x, 1);
        EXPECT_NEAR(flying[i]->position().y - start.y, landed[i].y, 1);
    }
    game.wait(1.05);
    EXPECT_TRUE(flyingIcons("400001_prop_icon.png").empty());
    EXPECT_EQ(game.textOf("mBattleLayerTreasure"), "3");
}

TEST(BattleOutcomeFigures, AClocksLastSecondsPulseAndTheDefeatsTextsAndCardsStandAtTheirSizes) {
    Driver game(Start::newcomer);
    startStage(game, 100102);
    post(NotifycationSetBattleState, BattleState::hold);
    post(NotifycationTimeLimitStage, 9);
    expectClockPulse(game, game.node("mBattleLayerDrevokNum"));

    post(NotifycationBattleLost);
    game.untilShown("mAdviceCard3");
    game.settle();
    const auto& overlay = dynamic_cast<const ColorLayer&>(*game.node("mFinishInner").parent());
    EXPECT_EQ(overlay.color().a, 200);
    EXPECT_EQ(overlay.size(), (Size{960, 640}));
    EXPECT_EQ(overlay.servedPriority(), -500);
    const auto& note = game.node("mFailedNote").as<Label>();
    const auto& hint = game.node("mConstStringCTC").as<Label>();
    EXPECT_EQ(note.style().size, 23);
    EXPECT_EQ(hint.style().size, 18);
    EXPECT_EQ(hint.color(), (Color{0, 255, 255}));
    EXPECT_GT(note.color().r, 200);
    EXPECT_GT(note.color().g, 200);
    EXPECT_LT(note.color().b, 128) << "yellow";
    // On a card's left, and its "Tap to go" above its title on its right.
    expectFigures(game, {{"mAdviceIcon1", 10, 69, 0, 0, 0, {0, 0.5F}, 0.85F},
                         {"mAdviceGo1", 98, 103, 0, 0, 0, {0, 0.5F}, 1},
                         {"mAdviceTitle1", 98, 55, 110, 60, 20, {0, 0.5F}, 1}});
    for (const char* card : {"mAdviceCard1", "mAdviceCard2", "mAdviceCard3"}) {
        SCOPED_TRACE(card);
        EXPECT_EQ(game.node(card).size(), (Size{216, 138}));
        EXPECT_EQ(game.node(card).servedPriority(), -502);
        // Its backing, of its size and place, is served after it but before the overlay.
        const Node& backing = game.node(std::string("mAdviceBacking") + card[std::strlen(card) - 1]);
        EXPECT_EQ(backing.worldBox(), game.node(card).worldBox());
        EXPECT_EQ(backing.servedPriority(), -501);
        EXPECT_TRUE(backing.isTouchEnabled() && !backing.answersTouches()) << "it only swallows";
    }
}

/// Where a node's centre stands on the window, and how large it is shown there.
struct SignOnWindow {
    Point centre;
    float scale;
};

SignOnWindow signOnWindow(const Node& node) {
    float scale = 1;
    for (const Node* at = &node; at; at = at->parent()) scale *= at->scale();
    return {node.worldBox().centre(), scale};
}

TEST(BattleOutcomeFigures, AnArenaLossesSignStandsAsAPlunderLossesDoesAboveItsMessageAndHeading) {
    Driver game;
    startPlunderFight(game, 0.5);
    retreat(game);
    game.untilShown("mAdviceCard3");
    game.settle();
    // A plunder's "Tap to go" stands a little higher than a stage's.
    expectFigures(game, {{"mAdviceGo1", 98, 111, 0, 0, 0, {0, 0.5F}, 1}});
    const SignOnWindow plunder = signOnWindow(game.node("mFailed"));
    const SignOnWindow plunderSplash = signOnWindow(game.node("mBloodSplash"));
    switchToScreen({});
    game.settle();

    startArenaFight(game);
    retreat(game);
    game.untilShown("mConsolationIcon");
    game.settle();
    for (const auto& [part, expected] : {std::pair{"mFailed", plunder}, {"mBloodSplash", plunderSplash}}) {
        SCOPED_TRACE(part);
        const SignOnWindow arena = signOnWindow(game.node(part));
        EXPECT_NEAR(arena.centre.x, expected.centre.x, 1);
        EXPECT_NEAR(arena.centre.y, expected.centre.y, 1);
        EXPECT_FLOAT_EQ(arena.scale, expected.scale);
    }
    const std::string message = Util::getLan("Battle_Failed_Message");
    const std::string heading = Util::getLan("You_Gain");
    expectFigures(game, {{message.c_str(), 480, 320, 0, 0, 23, kMiddle, 1}});
    EXPECT_EQ(shownLabelReading(message)->color(), (Color{0, 255, 255}));
    const Label& gain = *shownLabelReading(heading);
    EXPECT_EQ(gain.style().size, 23);
    EXPECT_EQ(gain.color(), (Color{255, 255, 255}));
    EXPECT_LT(gain.worldBox().top(), shownLabelReading(message)->worldBox().y) << "below the message";
    EXPECT_LT(game.node("mBloodSplash").worldBox().top(), game.node("mPvpFailedClose").parent()->worldBox().top() + 1)
        << "the splash stays on the panel";
}

Node& pvpPart(std::string_view name) { return layoutPart(uiLayer(), name); }

/// The layer that stands over a battle's display while a cut-in plays.
const Node& cutInCover() {
    for (const Ref<Node>& screen : uiLayer().children()) {
        if (const Node* cover = screen->childByTag(kCutInCoverTag)) return *cover;
    }
    throw std::runtime_error("no cut-in cover");
}

TEST(BattleOutcomeFigures, AnArenaFightsBarsButtonsCutInsAndSlotsMoveAndStandAsPlaced) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.size = window});
        std::vector<int> heroes;
        std::string heroName;
        std::vector<Point> waiting;
        const Lifetime listening;
        const std::array<const char*, 3> slid{"mBattlePvpLayerTopBar", "mBattlePauseBtn", "mBattleSpeedUpBtn"};
        auto& centre = use<NotificationCenter>();
        centre.addObserver(listening, NotifycationIconTableInit, [&heroes, &heroName](const HeroIcon& hero) {
            heroes.push_back(hero.actorUniqueId);
            heroName = hero.actorName;
        });
        centre.addObserver(listening, NotifycationBattleAutoStartNow, [&waiting, &slid] {
            for (const char* name : slid) waiting.push_back(pvpPart(name).position());
        });
        startArenaFight(game);
        ASSERT_EQ(waiting.size(), slid.size());
        ASSERT_FALSE(heroes.empty());
        post(NotifycationSetBattleState, BattleState::hold);
        // They wait above the screen by the bar's height and 20 more, and are down 0.3 s after the start.
        const float raise = pvpPart("mBattlePvpLayerTopBar").size().height + 20;
        for (std::size_t i = 0; i < slid.size(); ++i) {
            SCOPED_TRACE(slid[i]);
            EXPECT_NEAR(waiting[i].y - pvpPart(slid[i]).position().y, raise, 0.01);
            EXPECT_NEAR(waiting[i].x, pvpPart(slid[i]).position().x, 0.01);
        }
        expectFigures(game, {{"mBattlePvpLayerTopBar", window.width / 2, 640, window.width, 76, 0, {0.5F, 1}, 1},
                             {"mBattlePauseBtn", 12, 634, 0, 0, 0, {0, 1}, 1}});
        EXPECT_EQ(pvpPart("mBattleStatusLayer").zOrder(), 1000);
        const auto& autoFight = game.node("mBattleAutoFightBtn").as<Button>();
        EXPECT_EQ(const_cast<Button&>(autoFight).titleLabel().style().size, 26);
        EXPECT_EQ(const_cast<Button&>(autoFight).titleLabel().color(), (Color{255, 248, 153}));

        // The fire burns at the fuse's end, 5 above its middle, and follows its share.
        const Node& fuse = game.node("mBattlePvpLayerBombLine");
        const Node& fire = game.node("mFuseFire");
        post(NotifycationPvpProgressUpdate, 40);
        EXPECT_NEAR(fire.position().x, fuse.size().width * 0.4F, 0.5);
        EXPECT_NEAR(fire.position().y, fuse.size().height / 2 + 5, 0.5);

        // At ten seconds the banner comes in by its parent's width; from nine the time pulses.
        post(NotifycationTimeLimitUpdate, 10);
        const Node& banner = pvpPart("mBattleFinalWave");
        game.wait(0.3);
        EXPECT_NEAR(banner.position().x, banner.parent()->size().width / 2, 1);
        post(NotifycationTimeLimitUpdate, 9);
        expectClockPulse(game, game.node("mBattlePvpLayerDrevokNum"));

        // A slot's quality frame over its face, its light over both.
        EXPECT_EQ(game.node("mBattlePvpLayerSkillMask0").zOrder(), 1);
        EXPECT_EQ(pvpPart("mBattleHeadFrame0").zOrder(), 3);

        // A ready skill's light pulses from 0.85 to 0.95 and back, a second each way round.
        post(NotifycationBattleHeroSkillDisable, heroes.front());
        post(NotifycationBattleHeroSkillEnable, heroes.front());
        const Node& light = pvpPart("mBattleHeadFrame0");
        EXPECT_FLOAT_EQ(light.scale(), 0.85F);
        game.wait(0.5);
        EXPECT_NEAR(light.scale(), 0.95F, 0.01);
        game.wait(0.5);
        EXPECT_NEAR(light.scale(), 0.85F, 0.01);

        // The player's cut-in comes in from the right edge by its width, the skill's name from twice that to 280.
        for (const bool enemy : {false, true}) {
            SCOPED_TRACE(enemy);
            post(BattleSwallowEffectBegin, SkillCutIn{enemy, heroName, "Auto_Fight"});
            const Node& cutIn = pvpPart(enemy ? "mBattlePvpLayerEnemyHeroLayer" : "mBattlePvpLayerHeroLayer");
            const Node& name = pvpPart(enemy ? "mBattleEnemySkillName" : "mBattleSkillName");
            const float width = cutIn.size().width;
            const float side = enemy ? -1 : 1;
            EXPECT_FLOAT_EQ(cutIn.position().x, enemy ? -width : window.width + width);
            EXPECT_FLOAT_EQ(name.position().x, 2 * side * width);
            const Node& cover = cutInCover();
            EXPECT_TRUE(cover.isVisible());
            EXPECT_EQ(cover.worldBox(), (Rect{0, 0, window.width, window.height}));
            game.wait(0.3);
            EXPECT_NEAR(cutIn.position().x, enemy ? 0 : window.width, 0.5);
            EXPECT_NEAR(name.position().x, 280, 0.5);
            game.wait(0.9);
            EXPECT_TRUE(cutIn.isVisible());
            game.wait(0.2);
            EXPECT_FALSE(cutIn.isVisible());
            post(BattleSwallowEffectEnd);
            EXPECT_FALSE(cover.isVisible());
        }

        // A fallen hero's slot turns edge on in 0.3 s and back in 0.3 s more, with the dead face.
        post(NotifycationBattleHeroDead, heroes.front());
        const Node& holder = *pvpPart("mBattleSkill0").parent();
        game.wait(0.3);
        EXPECT_NEAR(holder.scaleX(), 0, 0.07);
        game.wait(0.32);
        EXPECT_FLOAT_EQ(holder.scaleX(), 1);
        EXPECT_TRUE(pvpPart("mBattleHeader0").isVisible());
    }
}

TEST(BattleOutcomeFigures, AVictorysLightTurnsAboutTheDesignsMiddleAndAScoreBattlesSignStandsBelowALosss) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.start = Start::newcomer, .size = window});
        startStage(game, 100102);
        post(BattleSwallowEffectBegin, SkillCutIn{true, gameData().hero.front().name, "Auto_Fight"});
        EXPECT_TRUE(cutInCover().isVisible());
        post(NotifycationBattleWin, 3);
        EXPECT_FALSE(cutInCover().isVisible()) << "a victory hides it";
        game.untilShown("mVictory");
        const Node& light = layoutPart(uiLayer(), "mVictoryLight");
        // The sign comes in at twice its size, shrinks to 0.8 in 0.1 s and settles on its size.
        std::vector<float> zoom{game.node("mVictory").scale()};
        for (int frame = 0; frame < 12; ++frame) {
            game.step();
            zoom.push_back(game.node("mVictory").scale());
        }
        EXPECT_GT(zoom.front(), 1.7F);
        EXPECT_NEAR(*std::ranges::min_element(zoom), 0.8F, 0.05);
        EXPECT_FLOAT_EQ(zoom.back(), 1);
        const Point middle{window.width / 2, window.height / 2};
        for (const Node* part : {&light, static_cast<const Node*>(&game.node("mVictory"))}) {
            EXPECT_NEAR(part->worldBox().centre().x, middle.x, 1);
            EXPECT_NEAR(part->worldBox().centre().y, middle.y, 1);
        }
        // 600 degrees in 3 s.
        const float from = light.rotation();
        game.wait(1.5);
        EXPECT_NEAR(light.rotation() - from, 300, 8);
    }

    {
        // The first battle's light turns by 200 degrees in 2 s.
        Driver game({.start = Start::fresh, .settings = {{"skip_guide", "false"}}});
        game.signIn();
        game.until(
            [&] {
                if (game.requests("pve/init").empty()) game.quickTap(winSize().centre());
                return !game.requests("pve/init").empty();
            },
            "the first battle", 120);
        awaitFight(game);
        post(NotifycationSetBattleState, BattleState::stop);
        post(NotifycationBattleWin, 3);
        game.untilShown("mVictory");
        const Node& light = layoutPart(uiLayer(), "mVictoryLight");
        const float from = light.rotation();
        game.wait(1);
        EXPECT_NEAR(light.rotation() - from, 100, 8);
    }

    Driver game(Start::veteran);
    startStage(game, userData().pve_id);
    post(NotifycationBattleLost);
    game.untilShown("mAdviceCard3");
    game.settle();
    // A later player's icons stand 6 higher.
    expectFigures(
        game, {{"mAdviceIcon1", 10, 75, 0, 0, 0, {0, 0.5F}, 0.37F}, {"mAdviceIcon3", 10, 75, 0, 0, 0, {0, 0.5F}, 1}});
    const float lossSign = game.node("mFailed").worldBox().centre().y;
    switchToScreen({});
    game.settle();
    fakeReply("pve/init", {HttpResponse::kOk, sampleInitReply(gameData().requirePass(kScoreStageId))});
    fakeReply("pve/defeat", {HttpResponse::kOk, "{}"});
    startStage(game, kScoreStageId, STATE_TYPE_DAILY_TASK);
    post(NotifycationSetBattleState, BattleState::stop);
    post(NotifycationBattleLost);
    game.untilShown("mComplete");
    game.settle();
    const float completeSign = game.node("mComplete").worldBox().centre().y;
    EXPECT_LT(completeSign, lossSign) << "a little lower";
    EXPECT_GT(completeSign, lossSign - 40);
}

}  // namespace
}  // namespace velmora
