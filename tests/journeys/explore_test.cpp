#include <gmock/gmock.h>

#include "base/error.h"
#include "core/game_tables.h"
#include "core/routes/recruit.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/red_notice_manager.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/ui.h"
#include "link/requests.h"
#include "modules/recruit/explore_layer.h"
#include "modules/recruit/explore_screen.h"
#include "rules/error_codes.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using server::Player;

// ---- The rules of the field, on their own ----

TEST(ExploreRules, TheReticleHoldsWhatLiesStrictlyInsideTheAimBox) {
    const Point reticle{1000, 1000};
    const struct {
        Id kind;
        Point at;
        bool held;
    } cases[] = {
        {DREVOK_TYPE_2, {1028, 1000}, false}, {DREVOK_TYPE_3, {1028, 1000}, true},
        {DREVOK_TYPE_1, {1039, 1000}, true},  {DREVOK_TYPE_1, {1040, 1000}, false},
        {DREVOK_TYPE_3, {1000, 1039}, false}, {DREVOK_TYPE_3, {1000, 961.5f}, true},
    };
    for (const auto& [kind, at, held] : cases)
        EXPECT_EQ(inAimBox(*drevokKind(kind), reticle, at), held) << at.x << "," << at.y;
    EXPECT_EQ(drevokKind(200099), nullptr);
}

TEST(ExploreRules, ADragStopsOnEachAxisBeforeABound) {
    const ReticleBounds bounds{480, 3616, 320, 3776};
    const struct {
        Point reticle;
        Point finger;
        Point shift;
    } cases[] = {
        {{1000, 1000}, {10, -5}, {-10, 5}},  // Against the finger.
        {{490, 1000}, {-10, 5}, {0, -5}},    // Onto the left bound: only up and down.
        {{490, 330}, {-10, -10}, {0, 0}},    // Blocked both ways.
        {{3600, 1000}, {20, 0}, {0, 0}},     // Past the right one.
        {{1000, 3772}, {3, 5}, {-3, 0}},
    };
    for (const auto& [reticle, finger, shift] : cases) {
        const Point got = fieldShiftForDrag(reticle, finger, bounds);
        EXPECT_EQ(got.x, shift.x) << reticle.x << "," << reticle.y;
        EXPECT_EQ(got.y, shift.y) << reticle.x << "," << reticle.y;
    }
}

TEST(ExploreRules, WalksTurnBackAtTheEdgeByTheLooserTest) {
    const ReticleBounds bounds{480, 3616, 320, 3776};
    const DrevokKind& boss = *drevokKind(DREVOK_TYPE_1);
    EXPECT_EQ(walkStep(boss, DICT_UP_L).x, -100);
    EXPECT_EQ(walkStep(*drevokKind(DREVOK_TYPE_2), DICT_DW_R).y, -40);
    EXPECT_EQ(walkStep(*drevokKind(DREVOK_TYPE_3), DICT_UP_R).x, 55);
    EXPECT_EQ(turnAtEdge(boss, DICT_UP_R, {3550, 1000}, bounds), DICT_DW_L);
    EXPECT_EQ(turnAtEdge(boss, DICT_UP_R, {3500, 1000}, bounds), DICT_UP_R) << "70.7 points of room is enough";
    EXPECT_EQ(turnAtEdge(boss, DICT_DW_L, {1000, 350}, bounds), DICT_UP_R);
    EXPECT_EQ(turnAtEdge(boss, DICT_UP_L, {500, 1000}, bounds), DICT_DW_R);
    EXPECT_EQ(turnAtEdge(boss, DICT_DW_R, {1000, 1000}, bounds), DICT_DW_R);
}

TEST(ExploreRules, AGatheringCreatureTakesTheNearestSlotOfItsQuarter) {
    const Point c{1000, 1000};
    const struct {
        Point at;
        Point offset;
        int direction;
    } cases[] = {
        {{1500, 1100}, {120, 40}, DICT_DW_L},  // Far up and right: slot 3.
        {{1000, 1000}, {80, 80}, DICT_DW_L},   // Level and above counts as up and right.
        {{1000, 900}, {40, -120}, DICT_UP_L},  // Straight below counts as right.
        {{900, 900}, {-80, -80}, DICT_UP_R},
        {{900, 1060}, {-80, 80}, DICT_DW_R},  // Equally near to slots 10 and 11: the later.
        {{1060, 1060}, {80, 80}, DICT_DW_L},
    };
    for (const auto& [at, offset, direction] : cases) {
        const GatherPlace place = gatherPlace(at, c);
        EXPECT_EQ(place.offset.x, offset.x) << at.x << "," << at.y;
        EXPECT_EQ(place.offset.y, offset.y) << at.x << "," << at.y;
        EXPECT_EQ(place.direction, direction) << at.x << "," << at.y;
    }
}

// ---- The game, played ----

class Explore : public testing::Test {
protected:
    void open() {
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        game.wait(0.2);
    }

    ExploreLayer& screen() { return *findScreen<ExploreLayer>(); }
    ExploreGame& state() { return use<ExploreGame>(); }

    /// Clears the middle of the field but for that one, held still under the reticle.
    Drevok& standInReticle(Id kind) {
        Drevok* chosen = nullptr;
        const Point centre = screen().reticleCentre();
        for (Drevok& drevok : state().DrevokTbl) {
            drevok.DSprite->stopAllActions();
            drevok.DSprite->setPosition(centre.x + 1500, centre.y + 1500);
            if (!chosen && drevok.drevok == kind) chosen = &drevok;
        }
        chosen->DSprite->setPosition(centre);
        game.wait(0.1);
        return *chosen;
    }

    void setDamage(int damage) {
        game.server().editPlayer(game.uid(), [damage](Player& player) { player.explore.damage = damage; });
        state().EL_SHOOT_DAMAGE = damage;
    }

    void shoot() {
        game.tap("mELShootBtn");
        game.wait(2.1);
    }

    std::vector<Id> clientField() {
        std::vector<Id> ids;
        for (const Drevok& drevok : state().DrevokTbl) ids.push_back(drevok.id);
        std::ranges::sort(ids);
        return ids;
    }
    std::vector<Id> serverField() {
        std::vector<Id> ids;
        for (const DrevokEntry& entry : game.savedPlayer().explore.field) ids.push_back(entry.id);
        std::ranges::sort(ids);
        return ids;
    }

    std::string lastShotId() { return game.requests("search/shoot").back().request.form->at("id"); }

    bool controlsTakeTaps() {
        return std::ranges::all_of(std::array{"mELShootBtn", "mELRayBtn", "mELExitBtn", "mELHelpBtn"},
                                   [this](const char* button) { return game.canTap(button); });
    }

    /// Until the overlay is open and the controls are back.
    void throwBomb() {
        game.tap("mELRayBtn");
        game.untilShown("mExploreLayerPropLayer", 10);
        game.wait(3.5);
    }

    std::size_t rewardLabels() {
        std::size_t labels = 0;
        for (const auto& child : screen().getChild("mExploreLayerPropLayer").children())
            labels += dynamic_cast<Label*>(child.get()) && child->zOrder() == 4;
        return labels;
    }

    Driver game;
};

TEST_F(Explore, OpensByItsRouteAndLeavesForHomeWithNothingLeftBehind) {
    userData().notification.list.push_back({.action = NotificationAction::EXPLORE_RESET, .value = Json::ofInteger(1)});
    ASSERT_TRUE(IsNeedRed(NotificationAction::EXPLORE_RESET));
    open();
    EXPECT_FALSE(IsNeedRed(NotificationAction::EXPLORE_RESET)) << "the entry clears the explore dot";
    EXPECT_EQ(use<Audio>().currentMusic(), "sound/music/explore_bgm.mp3");
    EXPECT_EQ(CurrentExitFunc(), &ExploreLayerExit);
    EXPECT_EQ(game.textOf("mExploreLayerBulletCntLabel"), "30");
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    const Size window = winSize();
    for (const Drevok& drevok : state().DrevokTbl) {
        EXPECT_GE(drevok.pos.x, window.width / 2);
        EXPECT_LE(drevok.pos.x, window.width / 2 + 0.99f * (4096 - window.width));
        EXPECT_GE(drevok.pos.y, window.height / 2);
        EXPECT_LE(drevok.pos.y, window.height / 2 + 0.99f * (4096 - window.height));
    }
    for (int visit = 0; visit < 3; ++visit) {
        game.tap("mELExitBtn");
        game.wait(0.5);
        EXPECT_NE(use<Audio>().currentMusic(), "sound/music/explore_bgm.mp3");
        EXPECT_NE(CurrentExitFunc(), &ExploreLayerExit);
        EXPECT_FALSE(findScreen<ExploreLayer>());
        open();
    }
    throwBomb();
    EXPECT_EQ(rewardLabels(), 10u) << "one observer of the rewards, after three visits";
    game.tap("mExploreLayerPropLayerExitBtn");
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, TheOpenerWaitsForABusyLineAndEntersOnce) {
    game.setNetworkDelay(1);
    sendRequestToServerPost(ExploreInfoRequest{});
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(2);
    EXPECT_EQ(game.requests("search/info").size(), 2u);
    EXPECT_EQ(CurrentExitFunc(), &ExploreLayerExit);
}

TEST_F(Explore, ARefusedLookLeavesTheHomeScreenAsItWas) {
    fakeRefusal("search/info", static_cast<int>(ErrorCode::serverFault));
    const auto home = CurrentExitFunc();
    use<RecruitRoutes>().openExplore();
    game.wait(1);
    EXPECT_TRUE(game.shows(Util::getLan("Error_1000")));
    EXPECT_EQ(CurrentExitFunc(), home);
}

TEST_F(Explore, ThreeShotsKillAKidAndItsReplacementAndDropArriveAsTheServerSays) {
    open();
    setDamage(1);
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    ProgressBar& bar = *kid.hpBar;
    // Each reply may announce a critical shot: keep them plain for the count.
    shoot();
    EXPECT_EQ(lastShotId(), std::to_string(kidId));
    EXPECT_NEAR(bar.percentage(), 66.7, 0.1);
    setDamage(1);
    shoot();
    EXPECT_NEAR(bar.percentage(), 33.3, 0.1);
    setDamage(1);
    const Amount shells = use<PlayerData>().getBullet();
    game.tap("mELShootBtn");
    game.wait(0.05);
    EXPECT_FALSE(state().CUR_DREVOK_ID) << "nobody is held right after a kill";
    game.wait(2);
    EXPECT_EQ(state().find(kidId), nullptr);
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    EXPECT_EQ(clientField(), serverField());
    EXPECT_EQ(use<PlayerData>().getBullet(), game.savedPlayer().bullet);
    EXPECT_GE(use<PlayerData>().getBullet(), shells - 1);
    EXPECT_EQ(game.textOf("mExploreLayerBulletCntLabel"), std::to_string(game.savedPlayer().bullet));
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, ARefusedShotChangesNothingAndAReplyWithoutTheNextDamageMakesItOne) {
    open();
    setDamage(1);
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    const Amount shells = use<PlayerData>().getBullet();
    fakeRefusal("search/shoot", static_cast<int>(ErrorCode::serverFault));
    shoot();
    EXPECT_TRUE(game.shows(Util::getLan("Error_1000")));
    game.tap("doneButton");
    EXPECT_EQ(use<PlayerData>().getBullet(), shells);
    EXPECT_EQ(game.savedPlayer().bullet, shells);
    EXPECT_EQ(state().find(kidId)->hp, 3);
    EXPECT_EQ(state().EL_SHOOT_DAMAGE, 1) << "the next damage stays";

    setDamage(2);
    fakeReply("search/shoot", {HttpResponse::kOk, R"({"ret":0,"data":{}})"});
    shoot();
    EXPECT_EQ(state().find(kidId)->hp, 1) << "the damage that was announced";
    EXPECT_FALSE(state().EL_SHOOT_DAMAGE) << "none announced";
    fakeReply("search/shoot", {HttpResponse::kOk, R"({"ret":0,"data":{"shoot":2}})"});
    shoot();
    EXPECT_EQ(state().find(kidId)->hp, 0) << "counted as one";
}

TEST(ExploreBoss, ShowsItsHitPointsAndItsCountdownRunsToNoughtWhileItStays) {
    struct Case {
        std::optional<std::int64_t> countdown;
        /// What the panel shows at its first tick, and three seconds later; empty while it is hidden.
        std::string first;
        std::string later;
    };
    for (const Case& c : {Case{3600, "00:59:59", "00:59:56"}, Case{2, "00:00:01", "00:00:00"}, Case{{}, "", ""}}) {
        SCOPED_TRACE(c.first);
        Driver game;
        ExploreInfo info{.drevok = {{1, DREVOK_TYPE_1, 7, 0}, {2, DREVOK_TYPE_2, 3, 0}}, .countdown = c.countdown};
        fakeReply("search/info", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(info).dump() + "}"});
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        ExploreGame& field = use<ExploreGame>();
        ASSERT_EQ(field.DrevokTbl.size(), 2u);
        EXPECT_NEAR(field.find(1)->hpBar->percentage(), 70, 0.01);
        const auto panel = [&game] {
            return game.find("mELBossNoticeLayer") ? game.textOf("mELNoticeCountDownStr") : std::string();
        };
        if (c.countdown) {
            game.until([&] { return !panel().empty(); }, "the boss's countdown", 3);
        } else {
            game.wait(2);
        }
        EXPECT_EQ(panel(), c.first);
        game.wait(3);
        EXPECT_EQ(panel(), c.later);
        EXPECT_TRUE(field.find(1)) << "the boss stays";
    }
}

TEST_F(Explore, TheReplayCallbackShowsTheLastBombsItemsAgainAndNothingBeforeABomb) {
    open();
    onExploreLayerTestBtnClicked();
    game.wait(0.5);
    EXPECT_FALSE(game.find("mExploreLayerPropLayer"));
    throwBomb();
    game.tap("mExploreLayerPropLayerExitBtn");
    for (int replay = 0; replay < 2; ++replay) {
        onExploreLayerTestBtnClicked();
        game.wait(3.5);
        EXPECT_TRUE(game.find("mExploreLayerPropLayer"));
        EXPECT_EQ(rewardLabels(), 10u) << "the former items are removed first";
    }
    game.tap("mExploreLayerPropLayerExitBtn");
    EXPECT_EQ(rewardLabels(), 0u);
}

TEST_F(Explore, TheReticleHoldsTheEarlierOfTwoAndTheCompassHidesWithinThreeHundred) {
    open();
    const Point centre = screen().reticleCentre();
    auto& table = state().DrevokTbl;
    for (Drevok& drevok : table) {
        drevok.DSprite->stopAllActions();
        drevok.DSprite->setPosition(centre.x + 2000, centre.y + 2000);
    }
    table[3].DSprite->setPosition(centre.x + 5, centre.y);
    table[1].DSprite->setPosition(centre.x - 5, centre.y);
    game.wait(0.2);
    EXPECT_EQ(state().CUR_DREVOK_ID, table[1].id);

    for (Drevok& drevok : table) drevok.DSprite->setPosition(centre.x + 2000, centre.y + 2000);
    table[5].DSprite->setPosition(centre.x, centre.y - 301);
    game.wait(0.1);
    Node& compass = screen().getChild("mELPrompt");
    EXPECT_TRUE(compass.isVisible());
    EXPECT_NEAR(compass.rotation(), 90, 0.01) << "down";
    table[5].DSprite->setPosition(centre.x, centre.y - 300);
    game.wait(0.1);
    EXPECT_FALSE(compass.isVisible());
}

TEST_F(Explore, AnEmptyShotCostsAShellAndACriticalOneIsAnnounced) {
    open();
    standInReticle(DREVOK_TYPE_3).DSprite->setPosition(100, 100);
    game.wait(0.1);
    shoot();
    EXPECT_EQ(lastShotId(), "0");
    EXPECT_FALSE(game.requests("search/shoot").back().request.form->contains("qid"));
    EXPECT_EQ(game.savedPlayer().bullet, 29);
    EXPECT_EQ(use<PlayerData>().getBullet(), 29);

    setDamage(kCriticalDamage);
    standInReticle(DREVOK_TYPE_3);
    game.tap("mELShootBtn");
    EXPECT_TRUE(game.shows(Util::getLan("EEL_D_CRI")));
    game.wait(2.1);
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, BombsAreFreeFirstThenPricedAndGiveBackEveryControl) {
    open();
    const Amount cash = use<PlayerData>().getCash();
    game.tap("mELRayBtn");
    EXPECT_FALSE(game.canTap("mELShootBtn"));
    game.wait(0.2);
    EXPECT_EQ(userData().search, 1);
    EXPECT_EQ(game.savedPlayer().search, 1);
    EXPECT_EQ(use<PlayerData>().getCash(), cash);
    game.wait(2.8);
    EXPECT_EQ(state().DrevokTbl.size(), 48u) << "the old ones burn while the new batch walks in";
    EXPECT_FALSE(state().CUR_DREVOK_ID);
    game.untilShown("mExploreLayerPropLayer", 3);
    game.wait(3.5);
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    EXPECT_EQ(clientField(), serverField());
    EXPECT_TRUE(game.canTap("mExploreLayerPropLayerExitBtn"));
    game.tap("mExploreLayerPropLayerExitBtn");
    EXPECT_EQ(rewardLabels(), 0u);
    EXPECT_TRUE(controlsTakeTaps());

    game.tap("mELRayBtn");
    EXPECT_TRUE(game.shows(Util::getLan("EL_ASK_USE_RAY_BOMB")));
    game.tapText(Util::getLan("BUTTON_OK"));
    game.untilShown("mExploreLayerPropLayer", 10);
    EXPECT_EQ(use<PlayerData>().getCash(), cash - EL_DIAMMOND_PER_BOMB);
    game.wait(8);
    game.tap("mExploreLayerPropLayerExitBtn");
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, ShortOfDiamondsTheBombLeadsToTheStoreOrBackToTheGame) {
    game.editPlayer([](Player& player) {
        player.search = 1;
        player.cash = EL_DIAMMOND_PER_BOMB - 1;
    });
    open();
    game.tap("mELRayBtn");
    EXPECT_FALSE(game.canTap("mELShootBtn"));
    game.tapText(Util::getLan("BUTTON_OK"));
    game.wait(0.5);
    game.tap("backButton");
    game.wait(0.5);
    EXPECT_TRUE(controlsTakeTaps());
    EXPECT_TRUE(game.requests("search/bomb").empty());

    // The way to the store leaves the game; the next visit has every control again.
    game.tap("mELRayBtn");
    game.tapText(Util::getLan("BUTTON_OK"));
    game.wait(0.5);
    game.tap("doneButton");
    game.wait(1);
    EXPECT_FALSE(findScreen<ExploreLayer>());
    switchToScreen({});
    game.wait(0.5);
    open();
    EXPECT_TRUE(controlsTakeTaps());
}

TEST_F(Explore, ARefusedOrDroppedBombGivesBackTheControls) {
    open();
    fakeRefusal("search/bomb", static_cast<int>(ErrorCode::serverFault));
    game.tap("mELRayBtn");
    game.wait(0.5);
    EXPECT_EQ(userData().search, 0) << "the free bomb stays free";
    game.tapText(Util::getLan("BUTTON_OK"));
    game.wait(7.2);
    EXPECT_TRUE(controlsTakeTaps());
    EXPECT_EQ(game.savedPlayer().search, 0);
}

TEST_F(Explore, WithoutShellsTheBoardSellsThemAndNoShotGoesOut) {
    game.editPlayer([](Player& player) { player.bullet = 0; });
    open();
    game.tap("mELShootBtn");
    game.untilShown("mSureButton");
    EXPECT_TRUE(game.requests("search/shoot").empty());
    for (int i = 1; i < BULLET_PER_DOZEN; ++i) game.tap("mAddButton");
    const Amount cash = use<PlayerData>().getCash();
    game.tap("mSureButton");
    game.wait(0.3);
    EXPECT_TRUE(game.shows(Util::getLan("EL_BUY_SUC")));
    EXPECT_EQ(game.textOf("mExploreLayerBulletCntLabel"), "5");
    EXPECT_EQ(use<PlayerData>().getCash(), cash - DIAMMOND_PER_DOZEN);
    game.wait(1);
    game.tap("mELExitBtn");
    EXPECT_EQ(game.savedPlayer().bullet, 5);
    game.expectSameAsServer();
}

TEST_F(Explore, TheBulletTipsNameTheShellAndItsSources) {
    open();
    game.press({421, 604});
    game.wait(0.3);
    const std::string source = "来源: " + Util::getLan(gameData().findProp(BULLET_PROP_ID)->source);
    EXPECT_TRUE(game.shows(source));
    EXPECT_TRUE(game.shows(Util::getLan(gameData().findProp(BULLET_PROP_ID)->name)));
    game.release();
    game.wait(0.3);
    EXPECT_FALSE(game.shows(source));
}

TEST_F(Explore, TheHelpOverlayTakesTheFirstTouchAndNothingElse) {
    open();
    game.tap("mELHelpBtn");
    game.wait(0.5);
    game.untilShown("mExploreLayerHelpLayer");
    const Point field = screen().field().position();
    const std::string line = "Use what you have";
    for (int tap = 0; tap < 5 && game.dump().find(line) != std::string::npos; ++tap) {
        game.tapAt({480, 320});
        game.wait(0.6);
    }
    ASSERT_TRUE(game.find("mExploreLayerHelpLayer"));
    game.tapAt({866, 94});
    EXPECT_FALSE(game.find("mExploreLayerHelpLayer"));
    EXPECT_TRUE(game.requests("search/shoot").empty());
    EXPECT_EQ(screen().field().position().x, field.x);
}

/// A bomb whose reply names a hero the player lacks.
BombHero fakeBombWithAHero(BombReply reply = {}) {
    for (const HeroConfig& hero : gameData().hero) {
        if (use<HeroData>().getHeroById(hero.id)) continue;
        BombHero found;
        found.hero_id = hero.id;
        found.medal = hero.rank;
        reply.hero.push_back(found);
        reply.display.push_back({CurrencyTypeConstants::GOLD, 100});
        fakeReply("search/bomb", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(reply).dump() + "}"});
        return found;
    }
    throw Error("every hero is owned");
}

TEST_F(Explore, ABombsHeroJoinsOnceWhetherOrNotHisRevealComes) {
    open();
    const BombHero left = fakeBombWithAHero();
    game.tap("mELRayBtn");
    game.wait(1);
    switchToScreen({});  // Before the reveal.
    game.wait(0.5);
    EXPECT_TRUE(use<HeroData>().getHeroById(left.hero_id));

    open();
    const BombHero shown = fakeBombWithAHero();
    game.tap("mELRayBtn");
    game.tapText(Util::getLan("BUTTON_OK"));  // The first bomb is gone.
    game.wait(8);
    EXPECT_TRUE(game.shows(Util::getLan(gameData().findHero(shown.hero_id)->name)));
    EXPECT_EQ(std::ranges::count(userData().hero, shown.hero_id, [](const HeroPtr& h) { return h->hero_id; }), 1);
    EXPECT_EQ(std::ranges::count(userData().hero, left.hero_id, [](const HeroPtr& h) { return h->hero_id; }), 1);
}

TEST_F(Explore, ThirteenRewardsShowTenAndAnUnknownItemShowsNothingButTheRest) {
    open();
    BombReply reply;
    reply.display.push_back({999999, 1});
    for (int i = 0; i < 12; ++i) reply.display.push_back({kStrengthenStoneId, i + 1});
    fakeReply("search/bomb", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(reply).dump() + "}"});
    game.tap("mELRayBtn");
    game.untilShown("mExploreLayerPropLayer", 10);
    game.wait(3.5);
    EXPECT_EQ(rewardLabels(), 9u) << "the first ten, less the one without a row";
    EXPECT_FALSE(game.shows(Util::getLan(gameData().findProp(kStrengthenStoneId)->name) + "×10"));
}

TEST_F(Explore, AnUnknownKindIsSkippedAndTheOthersShow) {
    ExploreInfo info{.drevok = {{1, 200099, 3, 0}, {2, DREVOK_TYPE_2, 3, 0}}, .shoot = 1};
    fakeReply("search/info", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(info).dump() + "}"});
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(1.2);
    ASSERT_EQ(state().DrevokTbl.size(), 1u);
    EXPECT_EQ(state().DrevokTbl.front().id, 2);
    EXPECT_FALSE(game.find("mELBossNoticeLayer")) << "no countdown";
}

}  // namespace
}  // namespace velmora
