/*
 * Checks the undead field in two ways: its rules as tables of cases without a game, and the whole
 * screen played by taps against the local server or faked replies. The fixture opens the screen by
 * its route, and its helpers reach into the live creature table and the player saved by the
 * server, which many tests compare at the end. A change made by hand therefore goes to both sides,
 * unless a faked reply keeps the server out of it. Kills and bombs change the table, so tests keep
 * ids and look creatures up again. Many waits are chosen to fall inside or just past a dial, a
 * death or a flight.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/error.h"
#include "base/json.h"
#include "core/game_tables.h"
#include "core/routes/recruit.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/explore_data.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/prop_info.h"
#include "data/red_notice_manager.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/scene/label.h"
#include "host/touch_dispatcher.h"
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
    // The reach depends on the kind: 28 points to the side is out for DREVOK_TYPE_2 and in for
    // DREVOK_TYPE_3. The bound itself is outside: DREVOK_TYPE_1 is held at 39 and lost at 40, and
    // DREVOK_TYPE_3 is held 38.5 below the centre and lost 39 above it.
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
    // An unknown kind gives null, so whoever asks has to check before using the row.
    EXPECT_EQ(drevokKind(200099), nullptr);
}

TEST(ExploreRules, ADragStopsOnEachAxisBeforeABound) {
    // In the order left, right, bottom, top. They keep half a window of 960 by 640 between the
    // reticle and the edges of a field of 4096: 480 and 4096 - 480 = 3616, 320 and 4096 - 320 =
    // 3776.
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
    // The reticle travels over the field with the finger, so the field shifts the opposite way.
    // Each axis is tested by itself and stops when the sum reaches its bound: 490 - 10 = 480
    // touches the left one and 3772 + 5 = 3777 passes the top one, while the other axis keeps its
    // shift.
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
    // At 3550 the right bound is 3616 - 3550 = 66 points away, less than the 70.7 asked for, so
    // the boss turns; at 3500 it is 116 away and he walks on. A turn reverses both axes even when
    // one edge is near: DICT_UP_R becomes DICT_DW_L.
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
    // The place relative to the centre picks the quarter first, and the nearest slot is sought
    // inside it. (900, 1060) lies at (-100, 60), 20 points from the chosen slot (-80, 80) on both
    // axes. The direction points back to the middle, so a creature in the upper right gets
    // DICT_DW_L.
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
    // Takes the route itself rather than a button of the base, so the player has to be signed in
    // already.
    void open() {
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        game.wait(0.2);
    }

    // The screen is looked up at each call and exists just between an entry and an exit; after
    // leaving, findScreen gives null and this must not be called.
    ExploreLayer& screen() { return *findScreen<ExploreLayer>(); }
    ExploreGame& state() { return use<ExploreGame>(); }

    /// Clears the middle of the field but for that one, held still under the reticle.
    Drevok& standInReticle(Id kind) {
        // The kind asked for must be on the field; the first of it in the table is taken. Stopping
        // the actions matters as much as the move, since a walking creature would leave its place,
        // or come back to the reticle, during the test.
        Drevok* chosen = nullptr;
        const Point centre = screen().reticleCentre();
        for (Drevok& drevok : state().DrevokTbl) {
            drevok.DSprite->stopAllActions();
            drevok.DSprite->setPosition(centre.x + 1500, centre.y + 1500);
            if (!chosen && drevok.drevok == kind) chosen = &drevok;
        }
        chosen->DSprite->setPosition(centre);
        // Gives the screen's own tick time to notice who is under the reticle, as the shot is
        // aimed at the creature it holds.
        game.wait(0.1);
        return *chosen;
    }

    // The server counts a shot with its saved damage and the screen with the announced one, so
    // both are set. A reply announces the damage of the next shot, which is why tests that count
    // hit points call this again before each one.
    void setDamage(int damage) {
        game.server().editPlayer(game.uid(), [damage](Player& player) { player.explore.damage = damage; });
        use<ExploreData>().announceShotDamage(damage);
    }

    void shoot() {
        game.tap("mELShootBtn");
        // The dial over the shoot button runs two seconds and holds all four controls back; the
        // extra tenth makes the next tap possible.
        game.wait(2.1);
    }

    // Sorted, like the server's list below, because the two sides need not keep their creatures in
    // the same order; equal lists then mean the same set of ids.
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

    // Taken from the form that was sent, so it tells whom the screen aimed at; "0" stands for a
    // shot at nobody.
    std::string lastShotId() { return game.requests("search/shoot").back().request.form->at("id"); }

    bool controlsTakeTaps() {
        return std::ranges::all_of(std::array{"mELShootBtn", "mELRayBtn", "mELExitBtn", "mELHelpBtn"},
                                   [this](const char* button) { return game.canTap(button); });
    }

    /// Until the overlay is open and the controls are back.
    void throwBomb() {
        // Answers no question about the price, so it fits the free bomb. The wait at the end
        // outlasts the flight of ten rewards, which settle a little over three seconds after the
        // overlay opens.
        game.tap("mELRayBtn");
        game.untilShown("mExploreLayerPropLayer", 10);
        game.wait(3.5);
    }

    Point placeOf(const char* outlet) { return game.node(outlet).worldBox().centre(); }

    /// The cool-down dials that run over the controls.
    std::vector<ProgressBar*> dials() {
        // A dial is told from the view's other children by its type and its z order of 100. It
        // leaves the view when its time is up, so an empty list means that none is running.
        std::vector<ProgressBar*> running;
        for (const auto& child : screen().getView().children()) {
            if (auto* bar = dynamic_cast<ProgressBar*>(child.get()); bar && child->zOrder() == 100)
                running.push_back(bar);
        }
        return running;
    }

    /// The card of a kill's drop, while it shows.
    Node* dropCard() {
        // Known by its size of 150 by 165 alone. It hangs on the touch layer and not on the field,
        // so it keeps its place on the screen when the field moves; null once it has faded.
        for (const auto& child : screen().touchLayer().children()) {
            if (child->size() == Size{150, 165}) return child.get();
        }
        return nullptr;
    }

    /// Sets the hit points of one undead on both sides.
    void setHitPoints(Id id, int hp) {
        // The creature must be on the field. With one side changed alone, the screen and the
        // server would disagree about whether the next shot kills.
        state().find(id)->hp = hp;
        game.server().editPlayer(game.uid(), [id, hp](Player& player) {
            for (DrevokEntry& entry : player.explore.field) {
                if (entry.id == id) entry.hp = hp;
            }
        });
    }

    // The names of the rewards are the labels at z order 4 of the overlay; each match adds one to
    // the sum. Icons and lights lie at other orders and are not counted.
    std::size_t rewardLabels() {
        std::size_t labels = 0;
        for (const auto& child : screen().getChild("mExploreLayerPropLayer").children())
            labels += dynamic_cast<Label*>(child.get()) && child->zOrder() == 4;
        return labels;
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Explore, OpensByItsRouteAndLeavesForHomeWithNothingLeftBehind) {
    game.signIn();
    // Puts the notice there by hand, so that there is a red dot for the entry to clear; without it
    // the check after opening would pass for nothing.
    userData().notification.list.push_back({.action = NotificationAction::EXPLORE_RESET, .value = Json::ofInteger(1)});
    ASSERT_TRUE(IsNeedRed(NotificationAction::EXPLORE_RESET));
    open();
    EXPECT_FALSE(IsNeedRed(NotificationAction::EXPLORE_RESET)) << "the entry clears the explore dot";
    EXPECT_EQ(use<Audio>().currentMusic(), "sound/music/explore_bgm.mp3");
    EXPECT_EQ(CurrentExitFunc(), &ExploreLayerExit);
    EXPECT_EQ(game.textOf("mExploreLayerBulletCntLabel"), "30");
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    const Size window = winSize();
    // Creatures start inside the range that the reticle can reach. In a window of 960 by 640, x
    // runs from 480 to 480 + 0.99 * 3136 = 3584.64, short of the bound at 3616, and y from 320 to
    // 3741.44, short of 3776.
    for (const Drevok& drevok : state().DrevokTbl) {
        EXPECT_GE(drevok.pos.x, window.width / 2);
        EXPECT_LE(drevok.pos.x, window.width / 2 + 0.99f * (4096 - window.width));
        EXPECT_GE(drevok.pos.y, window.height / 2);
        EXPECT_LE(drevok.pos.y, window.height / 2 + 0.99f * (4096 - window.height));
    }
    // Leaving and coming back several times shows what an exit forgets: an observer left by an
    // earlier visit would add its own labels, and the bomb below would then show more than ten.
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
    game.signIn();
    // A slow line keeps the request sent here under way while the route is opened, so the opener
    // has to wait for it. The two requests counted are this one and the opener's single one; the
    // later wait leaves time for a second entry to show itself.
    game.setNetworkDelay(1);
    sendRequestToServerPost(ExploreInfoRequest{});
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(2);
    EXPECT_EQ(game.requests("search/info").size(), 2u);
    EXPECT_EQ(CurrentExitFunc(), &ExploreLayerExit);
}

TEST_F(Explore, ARefusedLookLeavesTheHomeScreenAsItWas) {
    game.signIn();
    fakeRefusal("search/info", static_cast<int>(ErrorCode::serverFault));
    // Kept to compare with afterwards: the exit function changes when a screen is entered, so an
    // unchanged one shows that the refused entry took nothing over.
    const auto home = CurrentExitFunc();
    use<RecruitRoutes>().openExplore();
    game.wait(1);
    EXPECT_TRUE(game.shows(Util::getLan("Error_1000")));
    EXPECT_EQ(CurrentExitFunc(), home);
}

TEST_F(Explore, ThreeShotsKillAKidAndItsReplacementAndDropArriveAsTheServerSays) {
    game.signIn();
    open();
    setDamage(1);
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    // A kid has 3 hit points and each shot takes 1, so the bar goes from 100 to 66.7 and then to
    // 33.3. The reference is used for the two shots he survives and not after the third.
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
    // Tapped without the helper's long wait, so that the moment just after the kill can be seen:
    // the dying kid is no longer held, and no other is within reach.
    game.tap("mELShootBtn");
    game.wait(0.05);
    EXPECT_FALSE(state().CUR_DREVOK_ID) << "nobody is held right after a kill";
    game.wait(2);
    EXPECT_EQ(state().find(kidId), nullptr);
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    EXPECT_EQ(clientField(), serverField());
    EXPECT_EQ(use<PlayerData>().getBullet(), game.savedPlayer().bullet);
    // A lower bound and not an exact count, because undead are a source of shells and the drop may
    // bring some. The exact number is compared with the server's.
    EXPECT_GE(use<PlayerData>().getBullet(), shells - 1);
    EXPECT_EQ(game.textOf("mExploreLayerBulletCntLabel"), std::to_string(game.savedPlayer().bullet));
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, ARefusedShotChangesNothingAndAReplyWithoutTheNextDamageMakesItOne) {
    game.signIn();
    open();
    setDamage(1);
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    const Amount shells = use<PlayerData>().getBullet();
    // A refusal must leave both sides alone: the shell is not spent, the hit points stay at 3, and
    // the announced damage waits for the next try.
    fakeRefusal("search/shoot", static_cast<int>(ErrorCode::serverFault));
    shoot();
    EXPECT_TRUE(game.shows(Util::getLan("Error_1000")));
    game.tap("doneButton");
    EXPECT_EQ(use<PlayerData>().getBullet(), shells);
    EXPECT_EQ(game.savedPlayer().bullet, shells);
    EXPECT_EQ(state().find(kidId)->hp, 3);
    EXPECT_EQ(use<ExploreData>().nextShotDamage(), 1) << "the next damage stays";

    setDamage(2);
    // The reply announces no further damage, while the shot itself still counts the 2 set above: 3
    // - 2 = 1. The next shot then has no announced damage and counts as 1, which brings the hit
    // points to 0; the 2 in its own reply would be for the shot after it.
    fakeReply("search/shoot", {HttpResponse::kOk, R"({"ret":0,"data":{}})"});
    shoot();
    EXPECT_EQ(state().find(kidId)->hp, 1) << "the damage that was announced";
    EXPECT_FALSE(use<ExploreData>().nextShotDamage()) << "none announced";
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
    // The panel first shows at its first tick, one second down: 3600 gives 00:59:59, and three
    // seconds later 00:59:56. A countdown of 2 starts at 00:00:01 and stops at 00:00:00 instead of
    // going below. Without a countdown the panel stays hidden.
    for (const Case& c : {Case{3600, "00:59:59", "00:59:56"}, Case{2, "00:00:01", "00:00:00"}, Case{{}, "", ""}}) {
        SCOPED_TRACE(c.first);
        Driver game;
        ExploreInfo info{.drevok = {{1, DREVOK_TYPE_1, 7, 0}, {2, DREVOK_TYPE_2, 3, 0}}, .countdown = c.countdown};
        fakeReply("search/info", okReply(encode(info)));
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        ExploreGame& field = use<ExploreGame>();
        ASSERT_EQ(field.DrevokTbl.size(), 2u);
        // The bar measures against the kind's full hit points and not against those in the reply:
        // 7 of the boss's 10 is 70.
        EXPECT_NEAR(field.find(1)->hpBar->percentage(), 70, 0.01);
        const auto panel = [&game] {
            return game.find("mELBossNoticeLayer") ? game.textOf("mELNoticeCountDownStr") : std::string();
        };
        if (c.countdown) {
            // Waiting for the panel to appear catches the first tick itself, so the caption is
            // exact and the three seconds after it are counted from there.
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
    game.signIn();
    open();
    // The replay works from the reply kept from the last bomb, and before a bomb there is none, so
    // this call has to do nothing.
    onExploreLayerTestBtnClicked();
    game.wait(0.5);
    EXPECT_FALSE(game.find("mExploreLayerPropLayer"));
    throwBomb();
    game.tap("mExploreLayerPropLayerExitBtn");
    // Two rounds, because a replay that left the former items in place would show twenty labels
    // the second time.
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
    game.signIn();
    open();
    const Point centre = screen().reticleCentre();
    auto& table = state().DrevokTbl;
    for (Drevok& drevok : table) {
        drevok.DSprite->stopAllActions();
        drevok.DSprite->setPosition(centre.x + 2000, centre.y + 2000);
    }
    // Both stand 5 points from the centre, so distance cannot decide between them. The later one
    // in the table is moved there first, which shows that the order of the table counts and not
    // the order of arrival.
    table[3].DSprite->setPosition(centre.x + 5, centre.y);
    table[1].DSprite->setPosition(centre.x - 5, centre.y);
    game.wait(0.2);
    EXPECT_EQ(state().CUR_DREVOK_ID, table[1].id);

    for (Drevok& drevok : table) drevok.DSprite->setPosition(centre.x + 2000, centre.y + 2000);
    // The other creatures are about 2828 points away, so the compass follows this one. It shows at
    // 301 points and hides at exactly 300, and its rotation of 90 degrees means straight down.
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
    game.signIn();
    open();
    // The helper has already sent all the others away, and this moves the last one off as well, so
    // that the shot hits nobody: its form carries the id 0 and no qid, and the shell is spent all
    // the same, 30 - 1 = 29.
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
    game.signIn();
    open();
    const Amount cash = use<PlayerData>().getCash();
    game.tap("mELRayBtn");
    // The controls go off with the tap itself and not with the reply, so no shot can slip in while
    // the bomb is being asked for.
    EXPECT_FALSE(game.canTap("mELShootBtn"));
    game.wait(0.2);
    // This count tells a free bomb from a priced one: it was 0, and after the first bomb both
    // sides hold 1, while the diamonds stay as they were.
    EXPECT_EQ(userData().search, 1);
    EXPECT_EQ(game.savedPlayer().search, 1);
    EXPECT_EQ(use<PlayerData>().getCash(), cash);
    game.wait(2.8);
    // About three seconds after the tap the blast has just happened, so 24 burning creatures and
    // 24 new ones are in the table together. Once the burning ends 24 are left, and these match
    // the server's field.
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

    // The free bomb is used up, so this tap asks before it spends EL_DIAMMOND_PER_BOMB, and
    // nothing is thrown until the question is answered.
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
        // Marks the free bomb as used and leaves the player one diamond short, so that the tap
        // asks for the price and the purchase cannot go through.
        player.search = 1;
        player.cash = EL_DIAMMOND_PER_BOMB - 1;
    });
    open();
    game.tap("mELRayBtn");
    EXPECT_FALSE(game.canTap("mELShootBtn"));
    game.tapText(Util::getLan("BUTTON_OK"));
    game.wait(0.5);
    // Declining the way to the store must give back the controls that the tap on the bomb took
    // away, and no request may have gone out by then.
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
    game.signIn();
    open();
    fakeRefusal("search/bomb", static_cast<int>(ErrorCode::serverFault));
    game.tap("mELRayBtn");
    game.wait(0.5);
    EXPECT_EQ(userData().search, 0) << "the free bomb stays free";
    game.tapText(Util::getLan("BUTTON_OK"));
    // The dial over the ray button runs seven seconds whether or not a bomb comes, and the
    // controls return when it ends; a shorter wait would find them still off.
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
    // The board opens at one shell, so one press fewer than BULLET_PER_DOZEN reaches that number;
    // the label then reads 5 and the price is DIAMMOND_PER_DOZEN.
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
    game.signIn();
    open();
    // The tips show while the finger is down and go when it lifts, so the press and the release
    // are separate steps here and a tap would not do.
    game.press({421, 604});
    game.wait(0.3);
    const std::string source = "来源: " + Util::getLan(gameData().findProp(BULLET_PROP_ID)->source);
    EXPECT_TRUE(game.shows(source));
    EXPECT_THAT(source, testing::AllOf(testing::HasSubstr("undead"), testing::HasSubstr("bought")))
        << "its sources here";
    EXPECT_TRUE(game.shows(Util::getLan(gameData().findProp(BULLET_PROP_ID)->name)));
    game.release();
    game.wait(0.3);
    EXPECT_FALSE(game.shows(source));
}

TEST_F(Explore, TheHelpOverlayTakesTheFirstTouchAndNothingElse) {
    game.signIn();
    open();
    game.tap("mELHelpBtn");
    game.wait(0.5);
    game.untilShown("mExploreLayerHelpLayer");
    const Point field = screen().field().position();
    const std::string line = "Use what you have";
    // Taps on through the help until its hint has gone, five times at most, so that a hint which
    // stays cannot keep the test running for ever.
    for (int tap = 0; tap < 5 && game.dump().find(line) != std::string::npos; ++tap) {
        game.tapAt({480, 320});
        game.wait(0.6);
    }
    ASSERT_TRUE(game.find("mExploreLayerHelpLayer"));
    // The touch that closes the help must end there: no shot may go out and the field may not
    // move, which the checks below compare with the place kept earlier.
    game.tapAt({866, 94});
    EXPECT_FALSE(game.find("mExploreLayerHelpLayer"));
    EXPECT_TRUE(game.requests("search/shoot").empty());
    EXPECT_EQ(screen().field().position().x, field.x);
}

/// A bomb whose reply names a hero the player lacks.
BombHero fakeBombWithAHero(BombReply reply = {}) {
    // Takes the first hero that the player does not own, so a second call names a different one
    // once the first has joined. The reply is queued here, so the call belongs before the tap that
    // throws the bomb.
    for (const HeroConfig& hero : gameData().hero) {
        if (use<HeroData>().getHeroById(hero.id)) continue;
        BombHero found;
        found.hero_id = hero.id;
        found.medal = hero.rank;
        reply.hero.push_back(found);
        reply.display.push_back({CurrencyTypeConstants::GOLD, 100});
        fakeReply("search/bomb", okReply(encode(reply)));
        return found;
    }
    throw Error("every hero is owned");
}

TEST_F(Explore, ABombsHeroJoinsOnceWhetherOrNotHisRevealComes) {
    game.signIn();
    open();
    const BombHero left = fakeBombWithAHero();
    game.tap("mELRayBtn");
    game.wait(1);
    // Leaves while the bomb is still on its way. The hero has to be credited when the reply
    // arrives, because the reveal that would show him does not come any more.
    switchToScreen({});  // Before the reveal.
    game.wait(0.5);
    EXPECT_TRUE(use<HeroData>().getHeroById(left.hero_id));

    open();
    const BombHero shown = fakeBombWithAHero();
    game.tap("mELRayBtn");
    // This bomb is priced and asks first, although the reveal of the one before it was cut short.
    game.tapText(Util::getLan("BUTTON_OK"));  // The first bomb is gone.
    game.wait(8);
    EXPECT_TRUE(game.shows(Util::getLan(gameData().findHero(shown.hero_id)->name)));
    // Counts entries by hero and not just whether he is there: crediting him at the reply and
    // again at the reveal would give 2.
    EXPECT_EQ(std::ranges::count(userData().hero, shown.hero_id, [](const HeroPtr& h) { return h->hero_id; }), 1);
    EXPECT_EQ(std::ranges::count(userData().hero, left.hero_id, [](const HeroPtr& h) { return h->hero_id; }), 1);
}

TEST_F(Explore, ThirteenRewardsShowTenAndAnUnknownItemShowsNothingButTheRest) {
    game.signIn();
    open();
    BombReply reply;
    // Thirteen entries in all. The cut to ten comes first and takes this unknown one and the
    // stones numbered 1 to 9; the unknown one then shows nothing, which leaves nine labels and no
    // "×10".
    reply.display.push_back({999999, 1});
    for (int i = 0; i < 12; ++i) reply.display.push_back({kStrengthenStoneId, i + 1});
    fakeReply("search/bomb", okReply(encode(reply)));
    throwBomb();
    EXPECT_EQ(rewardLabels(), 9u) << "the first ten, less the one without a row";
    EXPECT_FALSE(game.shows(Util::getLan(gameData().findProp(kStrengthenStoneId)->name) + "×10"));
}

TEST_F(Explore, AnUnknownKindIsSkippedAndTheOthersShow) {
    game.signIn();
    // The first entry has a kind without a row, so it is left out of the table, while the second
    // must still appear. No countdown is given, so the boss's panel stays away too.
    ExploreInfo info{.drevok = {{1, 200099, 3, 0}, {2, DREVOK_TYPE_2, 3, 0}}, .shoot = 1};
    fakeReply("search/info", okReply(encode(info)));
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(1.2);
    ASSERT_EQ(state().DrevokTbl.size(), 1u);
    EXPECT_EQ(state().DrevokTbl.front().id, 2);
    EXPECT_FALSE(game.find("mELBossNoticeLayer")) << "no countdown";
}

TEST(ExploreRules, AQualityGivesItsColourAndFromBlueUpALight) {
    const struct {
        int quality;
        Color colour;
        const char* light;
    } cases[] = {
        {0, COLOR_WHITE, ""},
        {1, COLOR_WHITE, ""},
        {2, COLOR_GREEN, ""},
        {3, COLOR_BLUE, "lightEffectBlue.png"},
        {4, COLOR_PURPLE, "lightEffectPurple.png"},
        {5, COLOR_ORANGE, "lightEffectOrange.png"},
        {6, COLOR_RED, "lightEffectRed.png"},
        {7, COLOR_WHITE, ""},
    };
    // The lights are sprites, so a game has to be running even though no player or screen is
    // needed.
    Driver game(Start::bare);
    for (const auto& [quality, colour, light] : cases) {
        EXPECT_EQ(getFontColorByPropQuality(quality), colour) << quality;
        // The result is null for a quality without a light. Qualities below 3 and above 6 have
        // none, and those outside 2 to 6 fall back to white.
        const Ref<Sprite> turning = getRotateBgColorImageByPropQuality(quality);
        EXPECT_EQ(turning ? std::string(turning->frameName()) : "", light) << quality;
        if (turning) {
            EXPECT_TRUE(turning->hasActions()) << "it turns";
        }
    }
}

TEST_F(Explore, TheFloorIsTiledAndTheBracketsCloseOnACreatureAndOpenAgainInATenth) {
    game.signIn();
    open();
    const Node& floor = screen().getChild("mELBgTitleMap");
    // Ten columns by ten rows. Columns are centred in their tenth of the width, from 0.05 to 0.95,
    // while rows start on the bottom edge itself and go up by tenths, from 0 to 0.9.
    ASSERT_EQ(floor.children().size(), 100u);
    const Size ground = floor.size();
    const Node& first = *floor.children().front();
    const Node& last = *floor.children().back();
    EXPECT_EQ(first.size(), (Size{464, 464}));
    EXPECT_NEAR(first.position().x, 0.05 * ground.width, 0.01);
    EXPECT_NEAR(first.position().y, 0, 0.01) << "the first row is centred on the bottom edge";
    EXPECT_NEAR(last.position().x, 0.95 * ground.width, 0.01);
    EXPECT_NEAR(last.position().y, 0.9 * ground.height, 0.01);

    // One cross fixed at the window's centre, one on the field under it.
    const struct {
        const Node& layer;
        float scale;
    } crosses[] = {{screen().touchLayer(), 0.5f}, {screen().field(), 0.62f}};
    for (const auto& [layer, scale] : crosses) {
        const auto found = std::ranges::find_if(layer.children(), [](const auto& child) {
            const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            return sprite && sprite->frameName() == "make_add.png";
        });
        ASSERT_NE(found, layer.children().end()) << scale;
        EXPECT_FLOAT_EQ((*found)->scaleX(), scale);
        const Point centre = layer.toLocal(winSize().centre());
        EXPECT_NEAR((*found)->position().x, centre.x, 0.5) << scale;
        EXPECT_NEAR((*found)->position().y, centre.y, 0.5) << scale;
    }
    EXPECT_EQ(screen().getChild<Button>("mELBulletTips").frameName(), "explore_bullet.png")
        << "the tips lie on the shell's own picture";

    const std::array<const char*, 4> brackets{"mTargetUpLeft", "mTargetUpRight", "mTargetDownLeft", "mTargetDownRight"};
    const auto places = [&] {
        std::vector<Point> at;
        for (const char* bracket : brackets) at.push_back(screen().getChild(bracket).position());
        return at;
    };
    const auto expectAt = [&](const std::vector<Point>& wanted, std::string_view when) {
        const std::vector<Point> at = places();
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x, wanted[i].x, 0.5) << brackets[i] << " " << when;
            EXPECT_NEAR(at[i].y, wanted[i].y, 0.5) << brackets[i] << " " << when;
        }
    };
    Drevok& held = standInReticle(DREVOK_TYPE_3);
    // Moves the creature out of reach so that the brackets open, and the wait lets that motion
    // finish; the places read next are the resting ones that the second half compares with.
    held.DSprite->setPosition(held.DSprite->position() + Point{1500, 0});
    game.wait(0.2);
    const std::vector<Point> opened = places();
    const Size box = screen().getChild("mExploreLayerReticle").size();
    // Closed brackets stand at the quarter points of the reticle's box, in the same order as the
    // names above: upper left, upper right, lower left, lower right.
    const std::vector<Point> closed{{0.25f * box.width, 0.75f * box.height},
                                    {0.75f * box.width, 0.75f * box.height},
                                    {0.25f * box.width, 0.25f * box.height},
                                    {0.75f * box.width, 0.25f * box.height}};

    held.DSprite->setPosition(screen().reticleCentre());
    // One frame lets the screen notice the creature and start the motion. After 0.05 s the
    // brackets are about half way, and after 0.12 s the tenth of a second is over and they must
    // rest.
    game.step();
    game.wait(0.05);
    EXPECT_GT(std::abs(places()[0].x - closed[0].x), 1) << "still closing";
    game.wait(0.07);
    expectAt(closed, "closed in");
    held.DSprite->setPosition(held.DSprite->position() + Point{1500, 0});
    game.step();
    game.wait(0.05);
    EXPECT_GT(std::abs(places()[0].x - opened[0].x), 1) << "still opening";
    game.wait(0.07);
    expectAt(opened, "open again");
}

TEST(ExploreBoss, SlidesInItsBannerAndItsNoticeFadesOneStepAFrame) {
    Driver game;
    ExploreInfo info{.drevok = {{2, DREVOK_TYPE_2, 3, 0}}, .countdown = kBossSeconds};
    fakeReply("search/info", okReply(encode(info)));
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    ExploreLayer& screen = *findScreen<ExploreLayer>();
    const Node& notice = screen.getChild("mELBossDisNoticeStr");
    // The field starts without a boss although a countdown is given, and the notice must hold its
    // opacity until there is one.
    const int kept = notice.opacity();
    game.wait(0.2);
    EXPECT_EQ(notice.opacity(), kept) << "no boss, no fading";

    const auto banner = [&screen]() -> Node* {
        for (const auto& child : screen.touchLayer().children()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child.get());
                sprite && sprite->frameName() == "guards_promptback.png")
                return sprite;
        }
        return nullptr;
    };
    // Brings the boss in directly, without a kill or a reply, so that the banner's times count
    // from this very moment.
    screen.createNewDrevokEL({9, DREVOK_TYPE_1, 10, 0}, kBossSeconds);
    ASSERT_TRUE(banner());
    const auto& text = banner()->children().front()->as<Label>();
    EXPECT_EQ(text.text(), Util::getLan("EEL_FIND_DBOSS"));
    EXPECT_EQ(text.color(), COLOR_YELLOW);
    EXPECT_EQ(text.style().size, 31);
    EXPECT_FALSE(text.style().bold) << "the plain face";
    EXPECT_EQ(text.style().outline, 0);
    // Moments count from the banner's start, and x is its left edge: it waits one window's width
    // to the right, fills the window from 0.65 s to at least 1.95 s, and at 2.35 s is half way out
    // to the left.
    const struct {
        double at;
        float x;
    } moments[] = {{0, 960}, {0.25, 960}, {0.65, 0}, {1.95, 0}, {2.35, -480}};
    double now = 0;
    for (const auto& [at, x] : moments) {
        game.wait(at - now);
        now = at;
        ASSERT_TRUE(banner()) << at;
        // The wide margin of 96 points is for the moment when the banner is moving and a frame
        // more or less shifts it; at rest the narrower check below applies.
        EXPECT_NEAR(banner()->position().x, x, 960 * 0.1) << at;
        if (x == 960 || x == 0) {
            EXPECT_NEAR(banner()->position().x, x, 0.01) << at;
        }
    }
    game.wait(0.3);
    EXPECT_FALSE(banner()) << "gone after 2.6 s";

    std::vector<int> seen;
    // A full round takes 255 frames, so 300 are sure to pass through both ends. Each frame takes
    // one off the opacity, and after 1 comes 255, so 0 does not occur.
    for (int frame = 0; frame < 300; ++frame) {
        game.step();
        seen.push_back(notice.opacity());
    }
    for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_EQ(seen[i], seen[i - 1] == 1 ? 255 : seen[i - 1] - 1) << i;
    EXPECT_TRUE(std::ranges::count(seen, 255) && std::ranges::count(seen, 1)) << "from 255 down to 1";
}

TEST(ExploreBoss, ItsBannerCrossesTheWholeWindowAtEitherWidth) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game(DriverOptions{.size = window});
        fakeReply("search/info", okReply(encode(ExploreInfo{.drevok = {{2, DREVOK_TYPE_2, 3, 0}}, .countdown = 60})));
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        ExploreLayer& screen = *findScreen<ExploreLayer>();
        screen.createNewDrevokEL({9, DREVOK_TYPE_1, 10, 0}, 60);
        Node* banner = nullptr;
        for (const auto& child : screen.touchLayer().children()) {
            if (child->zOrder() == 20) banner = child.get();
        }
        ASSERT_TRUE(banner);
        const Node& text = *banner->children().front();
        const struct {
            double after;
            // These times are pauses between looks and not moments since the start: the looks fall
            // at 0.25, 0.65 and 2.05 s. The banner starts just outside the right edge, so its
            // first left edge is the window's width, whichever width that is.
            float left;
        } moments[] = {{0.25, window.width}, {0.4, 0}, {1.4, 0}};
        for (const auto& [after, left] : moments) {
            SCOPED_TRACE(after);
            game.wait(after);
            const Rect box = banner->worldBox();
            EXPECT_NEAR(box.x, left, 1);
            EXPECT_NEAR(box.width, window.width, 1);
            EXPECT_NEAR(box.centre().y, window.height / 2, 1);
            EXPECT_NEAR(text.worldBox().centre().x, left + window.width / 2, 1);
            EXPECT_NEAR(text.position().y, 70, 1);
        }
    }
}

TEST_F(Explore, ABossBroughtByAKillKeepsTheCountdownOfTheReplyThatBroughtIt) {
    game.signIn();
    open();
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    // Changed on the screen's side alone, as the shots here get faked replies and the server takes
    // no part; the two sides are not compared at the end.
    kid.hp = 1;
    use<ExploreData>().announceShotDamage(1);
    const ShootReply kill{.shoot = 1, .drevok = {{9001, DREVOK_TYPE_1, 10, 0}}, .countdown = 100};
    fakeReply("search/shoot", okReply(encode(kill)));
    game.quickTap(placeOf("mELShootBtn"));
    game.until([&] { return state().find(kidId) && state().find(kidId)->dying; }, "the kill");

    // Another reply comes while the kid still dies.
    const ShootReply later{.shoot = 1, .countdown = 3000};
    fakeReply("search/shoot", okReply(encode(later)));
    // Fired directly, because the controls are still off from the first shot. Its reply carries
    // 3000 seconds and arrives before the boss of the first reply has walked in, so a countdown
    // kept in one shared place would be overwritten.
    ASSERT_TRUE(screen().shootAt(0));
    game.wait(0.1);
    ASSERT_TRUE(state().find(kidId)) << "still dying";
    // The death takes 0.4 s and the boss comes when it ends. His countdown must start near 100 and
    // not near 3000; a little over a second later the panel reads between 00:01:30 and 00:01:39.
    game.wait(0.5);
    ASSERT_TRUE(state().find(9001));
    ASSERT_TRUE(state().BOSS_DIS_CT_COUNT_EL);
    EXPECT_LE(*state().BOSS_DIS_CT_COUNT_EL, 100);
    EXPECT_GE(*state().BOSS_DIS_CT_COUNT_EL, 97);
    game.wait(1.1);
    EXPECT_THAT(game.textOf("mELNoticeCountDownStr"), testing::StartsWith("00:01:3"));
}

TEST_F(Explore, AKilledCreatureMakesWayForItsReplacementAndItsDropJumpsOutOnTheScreen) {
    game.signIn();
    open();
    setDamage(1);
    Drevok& kid = standInReticle(DREVOK_TYPE_2);
    const Id kidId = kid.id;
    setHitPoints(kidId, 1);
    game.quickTap(placeOf("mELShootBtn"));
    game.until([&] { return state().find(kidId)->dying; }, "the kill");
    // The server chooses the replacement and the drop, so the test reads them from the reply and
    // expects these and no fixed ones.
    const auto reply = decode<ShootReply>(Json::parse(game.requests("search/shoot").back().response->body)["data"]);
    ASSERT_EQ(reply.drevok.size(), 1u);
    ASSERT_EQ(reply.prop.size(), 1u);
    const Id replacement = reply.drevok.front().id;

    Node* card = dropCard();
    ASSERT_TRUE(card);
    const Point centre = screen().touchLayer().size().centre();
    EXPECT_EQ(card->position(), centre);
    const PropConfig& drop = *gameData().findProp(reply.prop.front().prop_id);
    bool labelled = false;
    for (const auto& child : card->children()) {
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            EXPECT_EQ(label->text(), Util::getLan(drop.name) + "×" + std::to_string(reply.prop.front().num));
            EXPECT_EQ(label->color(), getFontColorByPropQuality(drop.quality));
            labelled = true;
        }
    }
    EXPECT_TRUE(labelled);

    // Another creature walks into the reticle while the kid dies: the record removed is still the kid's.
    game.wait(0.3);
    ASSERT_TRUE(state().find(kidId)) << "a kid dies in 0.4 s";
    EXPECT_FALSE(state().find(replacement));
    // Puts another creature under the reticle between the kill and the end of the death. Removing
    // whichever creature is held at that moment would take this one away and leave the dead kid.
    Drevok& other = *std::ranges::find_if(state().DrevokTbl, [&](const Drevok& d) { return d.id != kidId; });
    const Id otherId = other.id;
    other.DSprite->setPosition(screen().reticleCentre());
    // Together with the wait above this makes 0.45 s, just past the death, so the kid has gone and
    // the replacement has come in the same stretch.
    game.wait(0.15);
    EXPECT_FALSE(state().find(kidId));
    EXPECT_TRUE(state().find(replacement));
    EXPECT_TRUE(state().find(otherId));
    EXPECT_EQ(clientField(), serverField());

    // The card has jumped by whole steps, and stays on the screen while the field is dragged.
    game.wait(0.3);
    // The card jumps one to three whole steps of JUMP_STEP_EL, to the left or the right but
    // upwards on the other axis, which is why just x is taken without its sign.
    const Point jumped = card->position() - centre;
    for (const float step : {std::abs(jumped.x), jumped.y}) {
        EXPECT_NEAR(std::fmod(step, JUMP_STEP_EL), 0, 0.01) << step;
        EXPECT_GE(step, JUMP_STEP_EL);
        EXPECT_LE(step, 3 * JUMP_STEP_EL);
    }
    const Point field = screen().field().position();
    game.drag({300, 300}, {200, 250}, 0.1);
    EXPECT_NE(screen().field().position(), field);
    EXPECT_EQ(card->position() - centre, jumped);
    // The jump is followed by a rest; the first change of place after it marks the start of the
    // rise, from which the next two short waits are measured.
    game.until([&] { return card->position() - centre != jumped; }, "the card's rise", 1.5);
    ASSERT_TRUE(dropCard());
    game.wait(0.2);
    EXPECT_GT(card->position().y, centre.y + jumped.y) << "and rises";
    EXPECT_LT(card->opacity(), 255) << "as it fades";
    game.wait(0.4);
    EXPECT_FALSE(dropCard());
}

TEST_F(Explore, AShotSoundsDialsAndBurstsOnTheFieldWhileEveryControlWaits) {
    game.signIn();
    open();
    standInReticle(DREVOK_TYPE_3).DSprite->setPosition(100, 100);
    // A touch on the pad beside the shoot button drags nothing.
    const Rect pad = screen().getChild("mELShootBtnSwallowLayer").worldBox();
    // Three points inside the pad's upper left corner, and outside the button itself, as the next
    // line makes sure. The pad must swallow the touch, or a thumb that misses the button would
    // drag the field.
    const Point beside{pad.x + 3, pad.top() - 3};
    ASSERT_FALSE(screen().getChild("mELShootBtn").worldBox().contains(beside));
    const Point field = screen().field().position();
    game.drag(beside, beside - Point{100, 100}, 0.1);
    EXPECT_EQ(screen().field().position(), field);
    EXPECT_TRUE(game.requests("search/shoot").empty());

    const Point reticle = screen().reticleCentre();
    const std::size_t onField = screen().field().children().size();
    // Remembers the nodes on the field before the shot, so that the one node added by it can be
    // picked out without knowing its type or name.
    std::set<const Node*> before;
    for (const auto& child : screen().field().children()) before.insert(child.get());
    game.quickTap(placeOf("mELShootBtn"));
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/exploration_shot.mp3");
    ASSERT_EQ(dials().size(), 1u);
    EXPECT_TRUE(dials().front()->worldBox().overlaps(screen().getChild("mELShootBtn").worldBox()));
    ASSERT_EQ(screen().field().children().size(), onField + 1);
    const auto burst = std::ranges::find_if(screen().field().children(),
                                            [&](const Ref<Node>& child) { return !before.contains(child.get()); });
    ASSERT_NE(burst, screen().field().children().end());
    EXPECT_EQ((*burst)->position(), reticle);
    EXPECT_FALSE(controlsTakeTaps());
    game.wait(1);
    // One second of the two-second dial has passed, so it stands at half, and the other three
    // controls wait as long as the shoot button does.
    EXPECT_NEAR(dials().front()->percentage(), 50, 2);
    EXPECT_FALSE(controlsTakeTaps()) << "all four wait for the dial";
    game.wait(0.1);
    EXPECT_EQ(screen().field().children().size(), onField) << "the burst has gone";
    game.wait(1);
    EXPECT_TRUE(dials().empty());
    EXPECT_TRUE(controlsTakeTaps());
    EXPECT_EQ(game.requests("search/shoot").size(), 1u);

    // With the master switch off, the end of a dial gives nothing back.
    game.quickTap(placeOf("mELShootBtn"));
    // Turned off while the dial is running. When the dial ends it would normally give the controls
    // back, but the switch outranks it; turning the switch on again is what returns them.
    screen().setNewIntroAllBtnEnableEL(false);
    game.wait(2.1);
    EXPECT_TRUE(dials().empty());
    EXPECT_FALSE(std::ranges::any_of(std::array{"mELShootBtn", "mELRayBtn", "mELExitBtn", "mELHelpBtn"},
                                     [this](const char* button) { return game.canTap(button); }));
    screen().setNewIntroAllBtnEnableEL(true);
    EXPECT_TRUE(controlsTakeTaps());
}

TEST(ExploreWindow, TheFieldIsDraggedFromEdgeToEdgeAndTheBombFallsFromTheCornerOntoTheReticle) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game(DriverOptions{.size = window});
        use<RecruitRoutes>().openExplore();
        game.untilShown("mELShootBtn");
        game.wait(0.2);
        ExploreLayer& screen = *findScreen<ExploreLayer>();
        const Point rest = screen.field().position();
        // The finger moves by (-100, 80), so the field moves by (100, -80). The start lies 20
        // points from the right edge, which in the wider window is beyond the first 960 points:
        // the touch layer has to cover them too.
        game.drag({window.width - 20, 320}, {window.width - 120, 400}, 0.3);
        EXPECT_EQ(screen.field().position(), (rest + Point{100, -80})) << "a drag by the right edge";

        game.quickTap(game.node("mELRayBtn").worldBox().centre());
        game.until([] { return use<ExploreGame>().BOMB_CB_TBL.has_value(); }, "the bomb's reply", 3);
        // Kept in the field's coordinates, like the reticle's centre, so the two can be compared
        // directly; the bomb's starting corner is converted to the window's before it is checked.
        const Point landing = use<ExploreGame>().BOMB_POS_AFTER_JUMP;
        EXPECT_NEAR(landing.x, screen.reticleCentre().x, 1);
        EXPECT_NEAR(landing.y, screen.reticleCentre().y, 1);
        const Node* bomb = nullptr;
        for (const auto& child : screen.field().children()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child.get()); sprite && sprite->frameName() == "explore_bomb.png")
                bomb = sprite;
        }
        ASSERT_TRUE(bomb);
        const Point from = screen.field().toWorld(bomb->position());
        EXPECT_NEAR(from.x, 0, 1) << "the window's top-left corner";
        EXPECT_NEAR(from.y, window.height, 1);
    }
}

TEST_F(Explore, EachDialHangsFromItsButtonsPlaceByItsOwnCorner) {
    game.signIn();
    open();
    const struct {
        const char* button;
        Point anchor;
        double lasts;
    } rows[] = {{"mELShootBtn", {1, 0.5f}, 2.1}, {"mELRayBtn", {0, 1}, 7.1}};
    // Each wait outlasts its own dial, two seconds and seven, so that the next row starts with no
    // dial running and its controls back.
    for (const auto& [button, anchor, lasts] : rows) {
        SCOPED_TRACE(button);
        const Node& over = screen().getChild(button);
        game.quickTap(placeOf(button));
        ASSERT_EQ(dials().size(), 1u);
        const ProgressBar& dial = *dials().front();
        EXPECT_NEAR(dial.anchor().x, anchor.x, 0.01);
        EXPECT_NEAR(dial.anchor().y, anchor.y, 0.01);
        const Point place = over.parent()->toWorld(over.position());
        // The anchor is the dial's own point that lies on the button's position: the middle of the
        // right side for the shot, the upper left corner for the ray. As that point is right, the
        // dial also covers the button.
        EXPECT_NEAR(dial.worldBox().x + anchor.x * dial.worldBox().width, place.x, 1);
        EXPECT_NEAR(dial.worldBox().y + anchor.y * dial.worldBox().height, place.y, 1);
        EXPECT_NEAR(dial.worldBox().x, over.worldBox().x, 1) << "and covers it";
        EXPECT_NEAR(dial.worldBox().y, over.worldBox().y, 1);
        game.wait(lasts);
    }
}

TEST_F(Explore, OverlappingDeathsEachBringTheirOwnReplacementAndNoShotHitsAnyoneElse) {
    game.signIn();
    open();
    setDamage(1);
    std::vector<Id> kids;
    for (const Drevok& drevok : state().DrevokTbl) {
        if (drevok.drevok != DREVOK_TYPE_1 && kids.size() < 2) kids.push_back(drevok.id);
    }
    ASSERT_EQ(kids.size(), 2u);
    for (const Id id : kids) setHitPoints(id, 1);
    standInReticle(state().find(kids[0])->drevok);
    for (Drevok& drevok : state().DrevokTbl) {
        if (drevok.id != kids[0]) drevok.DSprite->setPosition(screen().reticleCentre() + Point{1500, 1500});
    }
    state().find(kids[0])->DSprite->setPosition(screen().reticleCentre());
    game.wait(0.1);
    // Keeps everybody's hit points before the first shot; the survivors must still have them at
    // the end, and creatures that arrive later are not in the map and are passed over.
    std::map<Id, int> hitPoints;
    for (const Drevok& drevok : state().DrevokTbl) hitPoints[drevok.id] = drevok.hp;

    // The late first reply leaves the shot on its way for nearly two seconds. The delay is then
    // dropped, so that the second kill is answered while the first undead is still dying, a matter
    // of fractions of a second.
    game.setNetworkDelay(1.9);
    game.quickTap(placeOf("mELShootBtn"));
    game.until([&] { return state().find(kids[0])->dying; }, "the first kill", 3);
    game.setNetworkDelay(0);
    // The second undead steps into the reticle over the first, dying one; only it is held.
    state().find(kids[1])->DSprite->setPosition(screen().reticleCentre());
    game.step();
    EXPECT_EQ(state().CUR_DREVOK_ID, kids[1]) << "the dying one is not held";
    // The second shot bypasses the button, which is still waiting for its dial, so that both
    // deaths can overlap.
    ASSERT_TRUE(screen().shootAt(kids[1]));
    game.until([&] { return state().find(kids[1])->dying; }, "the second kill", 3);
    ASSERT_TRUE(state().find(kids[0])) << "both die at once";
    game.wait(1);
    for (const Id id : kids) EXPECT_FALSE(state().find(id)) << "no corpse";
    EXPECT_EQ(state().DrevokTbl.size(), 24u);
    for (const Drevok& drevok : state().DrevokTbl) {
        if (hitPoints.contains(drevok.id)) {
            EXPECT_EQ(drevok.hp, hitPoints[drevok.id]) << drevok.id;
        }
    }
    EXPECT_EQ(clientField(), serverField());
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, TheBombsShowKeepsItsTimesAndTheRewardsFlyToTheirSlots) {
    game.signIn();
    open();
    Node& overlay = screen().getChild("mExploreLayerPropLayer");
    // The overlay's own children are counted before the show, here and for the order where the
    // lights go, so that the rewards can be counted as the difference and their removal checked
    // exactly.
    const std::size_t bareOverlay = overlay.children().size();
    const auto behind = [&overlay] {
        return static_cast<std::size_t>(
            std::ranges::count_if(overlay.children(), [](const Ref<Node>& child) { return child->zOrder() == 1; }));
    };
    const std::size_t bareBehind = behind();
    const Point rest = screen().field().position();
    std::vector<Id> old;
    for (const Drevok& drevok : state().DrevokTbl) old.push_back(drevok.id);
    const auto bomb = [this]() -> Sprite* {
        for (const auto& child : screen().field().children()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child.get()); sprite && sprite->frameName() == "explore_bomb.png")
                return sprite;
        }
        return nullptr;
    };

    game.quickTap(placeOf("mELRayBtn"));
    ASSERT_EQ(dials().size(), 1u);
    ProgressBar& rayDial = *dials().front();
    // The reply starts the show, so it is the zero of the times that follow. The ray's dial began
    // with the tap, a little earlier, which is why its share is checked with a margin.
    game.until([this] { return state().BOMB_CB_TBL.has_value(); }, "the bomb's reply", 3);
    double now = 0;
    // Waits up to a moment counted from the zero and not for a length of time; moments have to be
    // given in rising order.
    const auto at = [&](double moment) {
        game.wait(moment - now);
        now = moment;
    };
    // 0 s: the bomb at the window's top-left corner, beeping; the creatures on their way; the items credited.
    ASSERT_TRUE(bomb());
    const Point corner = screen().field().toLocal(screen().touchLayer().toWorld({0, kDesignSize.height}));
    EXPECT_NEAR(bomb()->position().x, corner.x, 1);
    EXPECT_NEAR(bomb()->position().y, corner.y, 1);
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/exploration_didi.mp3");
    EXPECT_EQ(game.differencesFromServer(), "");
    const Point landing = state().BOMB_POS_AFTER_JUMP;
    at(0.7);
    EXPECT_NEAR(bomb()->position().x, landing.x, 1) << "landed";
    EXPECT_NEAR(bomb()->position().y, landing.y, 1);
    at(1.1);
    EXPECT_LT(bomb()->color().g, 255) << "blinking dark red";
    at(2.75);
    for (const Drevok& drevok : state().DrevokTbl) {
        const Point offset = drevok.DSprite->position() - landing;
        // Each creature must stand at one of the gathering slots around the landing place, though
        // which one depends on where it came from, so any slot will do.
        EXPECT_TRUE(std::ranges::any_of(
            offsetTbl, [&](Point slot) { return std::hypot(slot.x - offset.x, slot.y - offset.y) < 1; }))
            << drevok.id << " stands at a slot";
        EXPECT_FALSE(drevok.DSprite->hasActions()) << "and walks no more";
    }
    // 2.85 s: the blast, the shake, the burning and the new batch.
    at(2.9);
    EXPECT_FALSE(bomb());
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/exploration_explosion.mp3");
    const auto blast = std::ranges::find_if(screen().field().children(), [](const Ref<Node>& child) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        return sprite && sprite->frameName().starts_with("skill_explode_");
    });
    ASSERT_NE(blast, screen().field().children().end());
    EXPECT_EQ((*blast)->scale(), 3);
    // The old creatures stay in the table as dying, with empty bars, while they burn; the new
    // batch is already there beside them, 24 + 24.
    EXPECT_EQ(state().DrevokTbl.size(), 48u);
    for (const Id id : old) {
        EXPECT_TRUE(state().find(id)->dying);
        EXPECT_EQ(state().find(id)->hpBar->percentage(), 0);
    }
    EXPECT_FALSE(state().CUR_DREVOK_ID);
    at(3.1);
    EXPECT_EQ(screen().field().position(), rest) << "the shake leaves the field where it was";
    at(3.5);
    EXPECT_NEAR(rayDial.percentage(), 50, 3) << "the ray's dial runs 7 s";
    at(4.8);
    EXPECT_FALSE(overlay.isVisible());
    game.until([&] { return overlay.isVisible(); }, "the overlay", 0.2);
    game.step();
    EXPECT_EQ(state().DrevokTbl.size(), 24u) << "the burnt ones have gone";
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/exploration_items10.mp3");
    EXPECT_TRUE(game.canTap("mExploreLayerPropLayerExitBtn")) << "the switch is on as the overlay opens";

    // The rewards fly one after another from the centre, the last from 2.7 s to 3.0 s, settling by 3.075 s.
    const auto icons = [&] {
        std::vector<Node*> flying;
        for (const auto& child : overlay.children()) {
            if (child->zOrder() == 3) flying.push_back(child.get());
        }
        return flying;
    };
    const std::vector<BombDisplayEntry> display = state().BOMB_CB_TBL->display;
    ASSERT_EQ(display.size(), 10u);
    ASSERT_EQ(icons().size(), 10u);
    Node& lastIcon = *icons().back();
    // Starts a new zero at the opening of the overlay. The last reward still sits tiny in the
    // middle at 2.68 s, overshoots its full size on landing at 3.0 s, and has settled at 1 by 3.1
    // s.
    now = 0;
    at(2.68);
    EXPECT_EQ(lastIcon.position(), overlay.size().centre());
    EXPECT_NEAR(lastIcon.scale(), 0.01, 0.001);
    at(3.0);
    EXPECT_GT(lastIcon.scale(), 1.05);
    at(3.1);
    EXPECT_EQ(lastIcon.scale(), 1);
    const float columns[] = {192, 336, 480, 624, 768};
    std::size_t lights = 0;
    for (std::size_t i = 0; i < display.size(); ++i) {
        // Two rows of five. The columns are 144 points apart, and the rows lie at 0.6 and 0.33 of
        // a height of 640: 384 and 211.2.
        const Point slot{columns[i % 5], i < 5 ? 384 : 211.2f};
        EXPECT_NEAR(icons()[i]->position().x, slot.x, 0.5) << i;
        EXPECT_NEAR(icons()[i]->position().y, slot.y, 0.5) << i;
        const PropConfig& row = *gameData().findProp(display[i].prop_id);
        // A reward has a light behind it from quality 3 up, so the sum over the rows is the number
        // of extra nodes expected behind the icons.
        lights += row.quality >= 3;
        const std::string name = Util::getLan(row.name) + "×" + std::to_string(display[i].amount);
        // The label's place comes from the slot cut to whole numbers, 3 to the left and 81 down:
        // the slot (192, 384) gives (189, 303), and in the lower row 211.2 becomes 211 and then
        // 130.
        const auto label = std::ranges::find_if(overlay.children(), [&](const Ref<Node>& child) {
            auto* text = dynamic_cast<Label*>(child.get());
            return text && child->zOrder() == 4 &&
                   std::abs(child->position().x - (static_cast<int>(slot.x) - 3)) < 0.5 &&
                   std::abs(child->position().y - (static_cast<int>(slot.y) - 81)) < 0.5;
        });
        ASSERT_NE(label, overlay.children().end()) << i;
        EXPECT_EQ((*label)->as<Label>().text(), name);
        EXPECT_EQ((*label)->as<Label>().style().size, 18);
        EXPECT_EQ((*label)->color(), getFontColorByPropQuality(row.quality));
    }
    EXPECT_EQ(behind() - bareBehind, lights);

    // The overlay swallows every touch; its close button waits for the switch, and clears everything.
    const std::size_t shots = game.requests("search/shoot").size();
    game.tapAt(placeOf("mELShootBtn"));
    EXPECT_EQ(game.requests("search/shoot").size(), shots);
    // The close button obeys the master switch as well; with it off the overlay could not be left,
    // so the switch goes back on before the tap.
    screen().setNewIntroAllBtnEnableEL(false);
    EXPECT_FALSE(game.canTap("mExploreLayerPropLayerExitBtn"));
    screen().setNewIntroAllBtnEnableEL(true);
    game.tap("mExploreLayerPropLayerExitBtn");
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.children().size(), bareOverlay) << "every icon, light and label has gone";
    game.tap("mELExitBtn");
    game.expectSameAsServer();
}

TEST_F(Explore, ABombReplyWithoutABatchOrItemsAddsNone) {
    game.signIn();
    open();
    const Amount gold = use<PlayerData>().getGold();
    // The reply succeeds but names no creatures and no items. The blast still clears the old
    // field, so the table ends up empty, and the overlay opens without rewards and must still
    // close.
    fakeReply("search/bomb", {HttpResponse::kOk, R"({"ret":0,"data":{"display":[]}})"});
    game.tap("mELRayBtn");
    game.wait(8);
    EXPECT_TRUE(state().DrevokTbl.empty()) << "the old field burnt and nothing came";
    EXPECT_EQ(use<PlayerData>().getGold(), gold);
    game.tap("mExploreLayerPropLayerExitBtn");
    EXPECT_TRUE(controlsTakeTaps());
}

TEST_F(Explore, TheBoardStepsByOneAndFiveUpToAHundredAndShortOfDiamondsLeadsToTheStore) {
    game.editPlayer([](Player& player) {
        player.bullet = 0;
        player.cash = 150;
        player.pay_cash_count = 10;
    });
    open();
    game.tap("mELShootBtn");
    game.untilShown("mSureButton");
    EXPECT_EQ(game.textOf("mName"), Util::getLan(gameData().findProp(BULLET_PROP_ID)->name));
    EXPECT_EQ(game.node("mIcon").as<Sprite>().frameName(), propIconFrame(BULLET_PROP_ID));
    EXPECT_EQ(game.textOf("mOwned"), Util::getLan("POP_OWNED_CNT") + "0");
    EXPECT_EQ(game.textOf("mMaxButton"), "+5");
    EXPECT_FALSE(game.canTap("mSubButton")) << "no fewer than one";
    const struct {
        const char* button;
        const char* count;
        const char* total;
    } steps[] = {{"", "1", "100"}, {"mAddButton", "2", "200"}, {"mMaxButton", "7", "700"}, {"mSubButton", "6", "600"}};
    for (const auto& [button, count, total] : steps) {
        if (*button) game.tap(button);
        EXPECT_EQ(game.textOf("mCount"), count) << button;
        EXPECT_EQ(game.textOf("mTotal"), total) << button;
    }
    // From 6 the fives lead to 96 after 18 presses, and the next would give 101 but stops at 100.
    // The limit of 25 ends the loop if the button stays tappable.
    for (int press = 0; press < 25 && game.canTap("mMaxButton"); ++press) game.tap("mMaxButton");
    EXPECT_EQ(game.textOf("mCount"), "100");
    EXPECT_FALSE(game.canTap("mAddButton"));

    game.tap("mSureButton");
    game.wait(0.5);
    // The board's price is checked against the 150 diamonds before a purchase is sent; the player
    // is offered the store instead, and the saved shells and diamonds stay as they were.
    EXPECT_TRUE(game.requests("search/buybullet").empty());
    game.tap("doneButton");
    game.wait(1);
    EXPECT_FALSE(findScreen<ExploreLayer>()) << "the game is left for the store";
    EXPECT_EQ(game.savedPlayer().bullet, 0);
    EXPECT_EQ(game.savedPlayer().cash, 150);
}

}  // namespace
}  // namespace velmora
