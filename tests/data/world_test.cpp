/*
 * Tests the campaign map, timed stages, the arena, plunder and the activity centre against a game
 * whose server replies are prepared in advance. The campaign tests write stage records straight
 * into the player's data and then ask which cities are open. The arena and plunder tests queue
 * replies, send requests and let the game settle, then compare the events heard in their order.
 * The activity tests give the centre its list directly or through a reply, with a stub model that
 * counts its resets.
 */
#include "core/routes/battle.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/model_fixture.h"
#include "data/plunder_data.h"
#include "data/pve_data.h"
#include "data/pvp_data.h"

namespace velmora {
namespace {

class World : public ModelFixture {
protected:
    // The city is the stage number without its last two digits, so 100151 belongs to city 1001.
    // Each record is finished with two stars, which leaves room for a later rise to three.
    static void win(std::initializer_list<Id> stages) {
        for (const Id id : stages) PveData::addUserPveData({id, id / 100, PVE_STAGE_STATE_FINISH, 2});
    }
};

TEST_F(World, TheEliteChainOpensCityByCityWithoutItsHiddenStages) {
    PveData::addNewScene({.id = 1002});
    win({100101});
    EXPECT_EQ(PveData::eliteOpened(1002).text, "Clear Oldtown to open the elite stages.");
    // Both ids stay 0 as long as no city has its elite stages open, even though city 1002 has been
    // added already.
    EXPECT_EQ(PveData::getLastElitePve().sceneId, 0);
    EXPECT_EQ(PveData::getLastElitePve().newestSceneId, 0);

    win({100102, 100151});
    EXPECT_TRUE(PveData::eliteOpened(1001));
    EXPECT_THAT(PveData::eliteOpened(1002).text, testing::HasSubstr("elite stages of Oldtown"));
    EXPECT_EQ(PveData::getLastElitePve().sceneId, 1001);
    EXPECT_EQ(PveData::getLastElitePve().newestSceneId, 1002) << "the newest city, where the search began";
    // The elite stage 100151 was won after 100102 and has the higher number, yet the player's
    // furthest stage remains the normal one.
    EXPECT_EQ(userData().pve_id, 100102);
    // The record of 100151 exists, but it does not count when the question is about normal stages.
    EXPECT_FALSE(PveData::checkpointHasBattled(100151, kNormalStages));

    // City 1002 now meets both conditions: its own two stages are won, and so is 100151 in the
    // city before it. Stage 100152 is not won and does not hold the city back.
    win({100201, 100202});
    EXPECT_TRUE(PveData::sceneOpened(1002, kEliteStages));
    EXPECT_EQ(PveData::getUserOpenedElitePve(1002), nullptr) << "open, but without a record yet";
}

TEST_F(World, ACitysEliteStagesWaitForThoseOfTheCityBeforeItAsWellAsForItsOwnStages) {
    PveData::addNewScene({.id = 1002});
    // All four normal stages are won here and no elite stage is, so the only thing that can keep
    // city 1002 closed is the elite stage of city 1001.
    win({100101, 100102, 100201, 100202});
    EXPECT_TRUE(PveData::eliteOpened(1001));
    EXPECT_FALSE(PveData::sceneOpened(1002, kEliteStages));
    EXPECT_THAT(PveData::eliteOpened(1002).text, testing::HasSubstr("elite stages of Oldtown"));
    win({100151});
    EXPECT_TRUE(PveData::sceneOpened(1002, kEliteStages));
}

TEST_F(World, StarsOnlyRiseAndAreCachedUntilTheMapIsEntered) {
    auto& campaign = use<PveData>();
    win({100102});
    // This first reading also fills the cache with the two stars of the win, which the reading
    // after the updates depends on.
    EXPECT_EQ(campaign.getStarByCache(1001, 1).totalStar, 3);
    // The first update raises the stars to 3 but does not turn the finished stage back to open.
    // The second brings only 1 star and leaves the 3 in place.
    PveData::updateUserPve(100102, PVE_STAGE_STATE_OPEN, 3);
    PveData::updateUserPve(100102, PVE_STAGE_STATE_FINISH, 1);
    EXPECT_TRUE(PveData::pvePassed(100102));
    // The record holds 3 stars by now, while the cached sum still says 2 until it is made invalid.
    EXPECT_EQ(campaign.getStarByCache(1001, 1).curStar, 2);
    campaign.invalidStarCache();
    EXPECT_EQ(campaign.getStarByCache(1001, 1).curStar, 3);

    // The price depends on the stage as well as on the number of the purchase: 100151 costs 30 the
    // first time and 999 the second.
    for (const auto& [count, stage, price] :
         {std::tuple{1, 100102, 999}, {1, 100151, 30}, {1, 100152, 60}, {2, 100151, 999}}) {
        EXPECT_EQ(PveData::getBuyPrice(count, gameData().requirePass(stage)), price);
    }
}

TEST_F(World, ALimitedStageCountsFromTheLogin) {
    game.advanceClock(1800);
    PveData::refreshLimitBattle({300002, 600, 4});
    // The end is stored as a moment on the game's clock: 1800 seconds already run plus the 600
    // left give 2400.
    EXPECT_EQ(PveData::getLimitBattleData(1002, kNormalStages)->time, 2400);
    EXPECT_FALSE(PveData::getLimitBattleData(1002, kEliteStages));
    // The clock goes to 2398, where the notice still shows, and then to 2399, where it is gone one
    // second before the stored end.
    game.advanceClock(598);
    EXPECT_TRUE(PveData::checkLimitBattleNotice(1002, kNormalStages));
    game.advanceClock(1);
    EXPECT_FALSE(PveData::showLimitBattleNotice());
    // A second refresh of the same stage neither brings the notice back nor adds another record
    // beside the first.
    PveData::refreshLimitBattle({300002, 600, 5});
    EXPECT_FALSE(PveData::showLimitBattleNotice());
    EXPECT_EQ(userData().limit_pve.size(), 1);
}

TEST_F(World, ABoughtArenaFightCanStartFromItsCallback) {
    auto& arena = use<PvpData>();
    struct Battle {
        Id opponent = 0;
    };
    // The route only notes the opponent, so the test sees that a battle was entered and against
    // whom without running one.
    use<BattleRoutes>().EntryPvpBattle = [](const auto&, const auto&, const auto& options) {
        use<Battle>().opponent = options.oppUser.uid;
    };
    answer("arena/info", R"({"count": 0, "list": [{"uid": 7}]})");
    answer("arena/reset", R"({"arena_buy_num": 1, "cash": 10})");
    answer("arena/ready", "{}");
    EXPECT_GT(arena.getNextFightTime(), PvpData::FIGHT_TIME_GAP);
    listen(arena, PvpData::opp_hero_list_changed, PvpData::init_ok, PvpData::count_changed,
           PvpData::fight_time_changed);
    arena.requestInit();
    game.settle();
    // The callback starts the fight from within the purchase, so the bought fight must be counted
    // by the time it runs. The first count_changed comes from the purchase, the second from the
    // fight that uses it up.
    arena.requestBuyCount({arena, [&] { arena.requestStartFight(arena.oppList()[0], {}); }});
    game.settle();
    EXPECT_EQ(heard(),
              (Texts{"opp_hero_list_changed", "init_ok", "count_changed", "fight_time_changed", "count_changed"}));
    // One fight bought and one fought leave 0. The reply's cash of 10 is a price taken off, not a
    // new balance, and leaves 490.
    EXPECT_EQ(std::tuple(use<Battle>().opponent, arena.getRemainCount(), userData().cash), std::tuple(7, 0, 490));
}

TEST_F(World, EveryPlunderRequestEndsInAnEventThatUnlocksTheScreen) {
    using P = PlunderData;
    auto& plunder = use<P>();
    listen(plunder, P::plunderInit_ok, P::plunderCanTouch, P::plunderOpenSpBox_failed, P::plunderSkipResult);
    // The outer list runs by level and begins at 1, so the entry with n of 2 belongs to level 2.
    // An empty v arrives as an array instead of an object, and both forms must be read.
    answer("survival/info", R"({"info": [[{"id": 11, "v": []}], [{"id": 11, "v": {"n": 2}}]], "skip": 1})");
    refuse("survival/open");
    refuse("survival/reset");
    refuse("survival/battle");
    answer("survival/battle", R"({"id": 11, "level": 2, "s": 2})");
    // The order matters, because the replies for one route are used in turn: the first skip is
    // refused and the second succeeds. The refusal costs nothing, so the single skip from the info
    // reply is still there for the second.
    const std::function<bool()> requests[] = {[&] { return plunder.requestInitData(); },
                                              [&] { return plunder.requestOpenChest(11, 2); },
                                              [&] { return plunder.requestOpenSpBox(11); },
                                              [&] { return plunder.requestPlunderReset(); },
                                              [&] { return plunder.requestPlunderResult(11, true); },
                                              [&] { return plunder.requestPlunderResult(11, true); }};
    for (const auto& request : requests) {
        EXPECT_TRUE(request());
        game.settle();
    }
    EXPECT_FALSE(plunder.requestPlunderResult(11, true)) << "no skip is left";
    // Six requests give six events, one for each and in the same order, whether the server agreed
    // or refused.
    EXPECT_EQ(heard(), (Texts{"plunderInit_ok", "plunderCanTouch", "plunderOpenSpBox_failed", "plunderCanTouch",
                              "plunderCanTouch", "plunderSkipResult"}));
    EXPECT_EQ(popups().size(), 1);
    EXPECT_EQ(std::tuple(plunder.currentLevel(), plunder.dungeon().openbox_max), std::tuple(2, 5));
    EXPECT_EQ(plunder.getChestDataByIdLevel(11, 2)->v.n, 2);
}

class Activities : public ModelFixture {
protected:
    // It has a notice at all times, so whether a dot shows depends on the centre's own rules. One
    // instance can be registered for several types.
    struct Model : Activity {
        int resets = 0;
        bool hasNotice() override { return true; }
        void resetData() override { ++resets; }
    };

    static std::vector<int> types(const ActivityList& list) {
        std::vector<int> found;
        for (const ActivityPtr& entry : list) found.push_back(entry->type);
        return found;
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    Model model;
};

TEST_F(Activities, TheListIsFetchedOnceAndAnnouncedAfterTheResets) {
    centre.registerModel(2, model);
    for (const int type : {2, 28}) centre.registerCentrePage(type);
    std::vector<int> resetsSeen;
    // The observer notes the reset count at the moment of the event. A 1 both times means that the
    // reset came before the first announcement and that the second request, served from the held
    // list, caused no further one.
    centre.addObserver(centre, ActivityCenterData::inited, [&] { resetsSeen.push_back(model.resets); });
    answer("gift/info", R"([{"type": 2}, {"type": 11}, {"type": 28}])");
    EXPECT_FALSE(centre.activityHasNotice(2));
    for (int i = 0; i < 2; ++i) {
        centre.requestInit();
        game.settle();
    }
    EXPECT_EQ(resetsSeen, (std::vector{1, 1}));
    EXPECT_EQ(sentTo("gift/info").size(), 1);
    EXPECT_TRUE(centre.activityCenterHasNotice() && !centre.activityHasNotice(28));
    EXPECT_EQ(types(centre.getActivitiesInCenter()), (std::vector{2, 28}));
    // The reply lists 11 without 12, and the centre adds the 12 itself.
    EXPECT_EQ(types(centre.getActivitiesOutofCenter()), (std::vector{11, 12}));
    centre.requestInitCallback({{11}, {12}});
    EXPECT_EQ(types(centre.getActivitiesOutofCenter()), (std::vector{11, 12})) << "a listed chest gets no second one";
    EXPECT_FALSE(centre.activityHasNotice(18)) << "a type that has no model";
    centre.removeActivity(11);
    // Removal takes the activity off the screen outside the centre, but its entry can still be
    // looked up.
    EXPECT_TRUE(!centre.checkIsOutOfCenterActivity(11) && centre.getActivityDataByType(11));
}

TEST_F(Activities, TheCentreShowsTheEntryThenTheNewestNotices) {
    for (const int type : {3, 4, 5, 11}) centre.registerModel(type, model);
    for (const int type : {2, 3, 4, 5, 8}) centre.registerCentrePage(type);
    // The second value is the start time. Type 8 leads as the entry activity, then 5, 4 and 3
    // follow with the latest start first. Type 2 has the latest start of all but no model, hence
    // no notice, and comes last.
    centre.requestInitCallback({{2, 9000}, {3}, {4, 1000}, {5, 2000}, {8}});
    centre.setEntryActivity(8);
    EXPECT_EQ(types(centre.getActivitiesInCenter()), (std::vector{8, 5, 4, 3, 2}));

    listen(centre, ActivityCenterData::activity_center_status_changed, ActivityCenterData::activity_status_changed);
    // Three calls give two events: 18 has no model and stays silent, 11 is announced as standing
    // outside the centre, and 3 as belonging to it.
    for (const int type : {18, 11, 3}) centre.onActivityStatusChanged(type);
    EXPECT_EQ(heard(), (Texts{"activity_status_changed", "activity_center_status_changed"}));
}

TEST_F(Activities, OnlyActivitiesWithAPageInTheCentreAreListedAndLightItsDot) {
    centre.registerModel(13, model);
    centre.registerCentrePage(2);
    // Stage rush would have a notice, but is not listed.
    centre.registerModel(3, model);
    centre.registerCentrePage(3);
    // Type 2 has a page but no model, and 13 a model but no page, so neither can light the
    // centre's dot.
    centre.requestInitCallback({{2}, {13}});
    EXPECT_EQ(types(centre.getActivitiesInCenter()), (std::vector{2}));
    EXPECT_FALSE(centre.activityCenterHasNotice()) << "the recruit discount has a notice, but no page yet";
    EXPECT_TRUE(centre.activityHasNotice(13));
}

TEST_F(Activities, OnlyTheLatestCountdownEndsTheDay) {
    const auto receiveBeforeMidnight = [&](int seconds) {
        use<ServerTime>().init(20'000 * kSecondsPerDay - seconds);
        centre.requestInitCallback({{2}});
    };
    // The first countdown would end after 2 seconds and the second after 6. At 4 seconds the list
    // must still be there, which shows the first was dropped; at 7 it is gone.
    receiveBeforeMidnight(2);
    receiveBeforeMidnight(6);
    game.wait(4);
    EXPECT_TRUE(centre.getActivityDataByType(2));
    game.wait(3);
    EXPECT_FALSE(centre.getUData());
}

}  // namespace
}  // namespace velmora
