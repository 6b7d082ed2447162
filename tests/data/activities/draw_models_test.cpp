/*
 * Checks the models that count hero draws: timed recruiting with its tiers, the summon score with
 * its boxes and rank reward, and the half-price draws. Each of them adds up a figure listed by the
 * server and what happened locally since, so the tests alternate between handing over a list,
 * drawing, and handing over a fresh list that must not count the same draws twice. The activity
 * centre holds the listed entries, the models read them, and the server clock decides whether a
 * draw still counts. Most tests therefore set the entry first, then move the clock or the
 * counters, and read the model last.
 */
#include <gmock/gmock.h>

#include "base/fields.h"
#include "core/server_time.h"
#include "data/activities/call_hero_model.h"
#include "data/activities/equip_strengthen_model.h"
#include "data/activities/limit_recruit_hero_model.h"
#include "data/activities/recruit_discount_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "rules/api/activities.h"
#include "rules/api/recruit.h"

namespace velmora {
namespace {

using Type = ActivityType;
using testing::ElementsAre;
using testing::Pair;

class DrawModels : public ModelFixture {
protected:
    // The members below are initialised in the order of their declaration before this body runs,
    // so centre, recruiting and summon are already bound here.
    DrawModels() {
        centre.registerModel(Type::TYPE_LIMIT_RECRUIT_HERO, recruiting);
        centre.registerModel(Type::TYPE_CALL_HERO, summon);
        centre.registerModel(Type::TYPE_RECRUIT_DISCOUNT, use<RecruitDiscountModel>());
        centre.registerModel(Type::TYPE_EQUIP_STRENGTHEN, use<EquipStrengthenModel>());
    }

    /// Holds a list of that one entry, open from a day ago to a day ahead, and hands it to the model as the centre
    /// would.
    ActivityPtr hold(ActivityModelBase& model, Json data) {
        // The window follows the clock at the moment of the call. A test that moved the clock
        // before holding a second entry gets a window around the new time, not around the first
        // one.
        const EpochSeconds now = use<ServerTime>().now();
        centre.requestInitCallback({{.type = model.getType(),
                                     .start = now - kSecondsPerDay,
                                     .end = now + kSecondsPerDay,
                                     .data = std::move(data)}});
        ActivityPtr entry = centre.getActivityDataByType(model.getType());
        model.setData(entry);
        return entry;
    }

    static Json tiers(Amount total, std::vector<RecruitTier> info) { return encode(TimedRecruitState{total, info}); }
    static Json boxes(Amount score, std::vector<SummonBox> info, int rankStatus = 0) {
        return encode(SummonRankState{score, std::move(info), rankStatus});
    }

    std::vector<std::pair<Amount, int>> shownTiers() const {
        std::vector<std::pair<Amount, int>> shown;
        for (const RecruitTier& tier : recruiting.getList()) shown.emplace_back(tier.times, tier.status);
        return shown;
    }
    std::vector<int> boxStatuses() const {
        std::vector<int> statuses;
        for (const SummonBox& box : summon.getGiftStatus()) statuses.push_back(box.status);
        return statuses;
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    LimitRecruitHeroModel& recruiting = use<LimitRecruitHeroModel>();
    CallHeroModel& summon = use<CallHeroModel>();
    PlayerData& player = use<PlayerData>();
};

TEST_F(DrawModels, TimedRecruitingCountsTheServersTotalAndTheLocalDrawsAndSortsItsTiers) {
    hold(recruiting, tiers(4, {{50, 0}, {1, 2}, {10, 0}, {20, 0}, {5, 0}, {30, 0}}));
    EXPECT_FALSE(recruiting.hasNotice()) << "4 reach no tier";
    // 4 listed and 6 local draws make 10, which reaches the tiers of 5 and 10 and leaves 20, 30
    // and 50 waiting. The tier of 1 is already claimed and goes last.
    player.updateRecruitHeroTimes(6);
    EXPECT_TRUE(recruiting.hasNotice()) << "before any build, from the held entry";
    recruiting.requestInit();
    recruiting.sortList();
    EXPECT_EQ(recruiting.getTotalCount(), 10);
    EXPECT_THAT(shownTiers(), ElementsAre(Pair(5, 1), Pair(10, 1), Pair(20, 0), Pair(30, 0), Pair(50, 0), Pair(1, 2)))
        << "a count equal to a threshold claims it; the rest wait, lowest first";

    // The fresh list counted the draws: the local count starts again.
    centre.requestInitCallback({});
    EXPECT_EQ(player.getRecruitHeroTimes(), 0);
}

TEST_F(DrawModels, DrawsCountOnlyWhileTheActivityRuns) {
    const ActivityPtr recruit = hold(recruiting, tiers(0, {{10, 0}}));
    const EpochSeconds start = *recruit->start, end = *recruit->end;
    // Both ends belong to the window: draws at start and at end count, those a second outside do
    // not.
    for (const auto& [moment, counts] : {std::pair{start - 1, false}, {start, true}, {end, true}, {end + 1, false}}) {
        use<ServerTime>().init(moment);
        // The local count carries over from one moment to the next, so the test compares the
        // growth and not the total, which reaches 20 by the end of the loop.
        const Amount before = player.getRecruitHeroTimes();
        player.updateRecruitHeroTimes(10);
        EXPECT_EQ(player.getRecruitHeroTimes() - before, counts ? 10 : 0) << moment - start << " s from the start";
    }
    player.setRecruitHeroTimes(0);
    EXPECT_EQ(player.getRecruitHeroTimes(), 0) << "a reset is taken after the end too";
    centre.clear();
    player.updateRecruitHeroTimes(1);
    EXPECT_EQ(player.getRecruitHeroTimes(), 0) << "nor while nothing is listed";
}

TEST_F(DrawModels, ATimedRecruitingClaimCreditsAndMovesOnlyTheFirstTierOfItsThreshold) {
    // Two tiers share the threshold 10, and a total of 20 reaches all three. A claim names its
    // tier by threshold, so the reply for 10 fits two rows, and one claim may move just one of
    // them.
    hold(recruiting, tiers(20, {{10, 0}, {20, 0}, {10, 0}}));
    recruiting.requestInit();
    listen(recruiting, LimitRecruitHeroModel::recivedSuccess, LimitRecruitHeroModel::state_changed);
    listen(centre, ActivityCenterData::activity_center_status_changed);
    // Replies are used in the order they are queued: the first claim is paid, the second refused.
    answer("gift/recruit", R"({"prop": [{"prop_id": 200001, "num": 30}], "idx": 10, "status": 2})");
    refuse("gift/recruit");
    const Amount diamonds = player.getCash();

    recruiting.getReward(10);
    game.settle();
    EXPECT_EQ(sentTo("gift/recruit").at(0).at("idx"), "10");
    EXPECT_EQ(player.getCash(), diamonds + 30);
    EXPECT_EQ(heard(), (Texts{"recivedSuccess", "state_changed", "activity_center_status_changed"}));
    EXPECT_THAT(shownTiers(), ElementsAre(Pair(10, 1), Pair(20, 1), Pair(10, 2)));

    // The other tier of 10 is still claimable here, so this claim is a real one, and its refusal
    // must leave that row at status 1.
    recruiting.getReward(10);
    game.settle();
    EXPECT_EQ(player.getCash(), diamonds + 30) << "a refusal credits nothing";
    EXPECT_THAT(shownTiers(), ElementsAre(Pair(10, 1), Pair(20, 1), Pair(10, 2)));
    EXPECT_TRUE(heard().empty());
}

TEST_F(DrawModels, ADrawAddsTenPointsAHeroAndOpensEveryBoxItReaches) {
    // Ten heroes add 100 points to the 40, giving 140: past the box of 50 and level with the box
    // of 140. The box of 200 is out of reach but already claimed, and must not fall back to an
    // unclaimed status.
    const ActivityPtr entry = hold(summon, boxes(40, {{50, 0}, {140, 0}, {200, 2}}));
    summon.requestInit();
    summon.onRaffleHero(10);
    EXPECT_EQ(summon.getScore(), 140);
    EXPECT_THAT(boxStatuses(), ElementsAre(1, 1, 2)) << "two at once, one equal to its threshold; a claimed one stays";
    EXPECT_TRUE(summon.hasNotice());

    // A draw at exactly the end counts, one a second later does not.
    use<ServerTime>().init(*entry->end);
    // The draw at the end takes 140 to 150; the one a second later must leave it there.
    summon.onRaffleHero(1);
    use<ServerTime>().init(*entry->end + 1);
    summon.onRaffleHero(1);
    EXPECT_EQ(summon.getScore(), 150);

    // The fresh list holds the points of those draws.
    centre.requestInitCallback({{.type = Type::TYPE_CALL_HERO, .end = *entry->end, .data = boxes(150, {})}});
    summon.requestInit();
    EXPECT_EQ(summon.getScore(), 150);
    centre.clear();
    summon.onRaffleHero(10);
    EXPECT_EQ(summon.getScore(), 150) << "nothing counts while nothing is listed";
    EXPECT_THAT(summon.getBoxIndex(), ElementsAre(0, 0, 0));
    EXPECT_FALSE(summon.hasNotice());
}

TEST_F(DrawModels, TheBarOfPointsNeverDividesByZero) {
    struct Case {
        Amount score;
        std::array<Amount, 3> thresholds;
        double share;
    };
    // The expected shares put the second threshold at the middle of the bar and the third at its
    // end. With 200 and 500, a score of 100 gives 100 / 200 / 2 = 0.25, and 350 gives 0.5 + 150 /
    // 300 / 2 = 0.75; 900 is capped at 1. Equal thresholds leave a half of the bar with no length,
    // where a plain division would be by zero.
    for (const Case& c : {Case{0, {50, 200, 500}, 0}, Case{100, {50, 200, 500}, 0.25}, Case{200, {50, 200, 500}, 0.5},
                          Case{350, {50, 200, 500}, 0.75}, Case{900, {50, 200, 500}, 1},
                          // Built after the day's end.
                          Case{60, {0, 0, 0}, 0}, Case{0, {0, 0, 0}, 0},
                          // A third box as high as the second.
                          Case{100, {50, 200, 200}, 0.25}, Case{200, {50, 200, 200}, 1}, Case{0, {0, 0, 100}, 0}}) {
        EXPECT_DOUBLE_EQ(CallHeroModel::barShare(c.score, c.thresholds), c.share)
            << c.score << " of " << c.thresholds[1] << " and " << c.thresholds[2];
    }
}

TEST_F(DrawModels, TheRankRewardWaitsOnlyOnceTheBoardIsFinal) {
    // 50 points reach none of the boxes, so the dot can come from the rank reward alone.
    const ActivityPtr entry = hold(summon, boxes(50, {{100, 0}, {200, 0}, {300, 0}}));
    summon.requestInit();
    // The wait must have passed completely: the reward is still closed at this second and opens
    // one second later.
    const EpochSeconds final = *entry->end + SummonRankClaim::kFinalDelay;
    use<ServerTime>().init(final);
    EXPECT_FALSE(summon.hasNotice()) << "at exactly end + 1800";
    EXPECT_FALSE(summon.fetchBtnHasNotice());
    use<ServerTime>().init(final + 1);
    EXPECT_TRUE(summon.hasNotice());
    EXPECT_TRUE(summon.fetchBtnHasNotice());

    listen(summon, CallHeroModel::rank_fetch_state_changed);
    listen(centre, ActivityCenterData::activity_center_status_changed);
    summon.setFetchBtnStatus(1);
    EXPECT_EQ(heard(), (Texts{"rank_fetch_state_changed", "activity_center_status_changed"}))
        << "the home screen's dot of the centre hears of the claim";
    EXPECT_FALSE(summon.hasNotice());

    EXPECT_TRUE(summon.rankRewardOpen());
    // This entry carries a score and nothing else. The missing rank status has to read as 1, or
    // the dot would offer a reward the server did not announce.
    hold(summon, Json::object({{"score", Json::ofInteger(80)}}));
    EXPECT_EQ(summon.getFetchBtnStatus(), 1) << "an entry without a rank status counts as claimed";
    EXPECT_FALSE(summon.hasNotice());
    // With no entry the status falls back to 0, which elsewhere means unclaimed, so the dot and
    // the open state must not rest on the status alone.
    centre.clear();
    EXPECT_EQ(summon.getFetchBtnStatus(), 0);
    EXPECT_FALSE(summon.fetchBtnHasNotice()) << "after the day's end nothing says the board is final";
    EXPECT_FALSE(summon.rankRewardOpen());
}

TEST_F(DrawModels, ABoxClaimOpensTheBoxAndCreditsItsRewards) {
    hold(summon, boxes(120, {{50, 1}, {100, 1}, {300, 0}}));
    summon.requestInit();
    listen(summon, CallHeroModel::fetch_success, CallHeroModel::status_changed);
    answer("gift/recruitrank", R"({"prop": [{"prop_id": 200001, "num": 80}]})");
    refuse("gift/recruitrank");
    const Amount diamonds = player.getCash();

    // Boxes are opened by their place counted from 1, while the request names the threshold: place
    // 2 is sent as idx 100.
    summon.openBox(2);
    game.settle();
    EXPECT_EQ(sentTo("gift/recruitrank").at(0).at("idx"), "100");
    EXPECT_EQ(player.getCash(), diamonds + 80);
    EXPECT_THAT(boxStatuses(), ElementsAre(1, 2, 0));
    EXPECT_EQ(heard(), (Texts{"fetch_success", "status_changed"}));

    // The box of 50 is reached and claimable, so the refusal is what keeps it at status 1.
    summon.openBox(1);
    game.settle();
    EXPECT_THAT(boxStatuses(), ElementsAre(1, 2, 0)) << "a refusal leaves the box";
    EXPECT_EQ(player.getCash(), diamonds + 80);
}

TEST_F(DrawModels, HalfPriceDrawsAreTheListedOnesAndThoseWonOrUsedSince) {
    player.updateDiscountTimes(2);
    EXPECT_EQ(RecruitDiscountModel::getTotalDiscountTimes(), 2) << "without an entry, the local count alone";
    // The listed 3 replace the local 2. A sum of 5 would count the draws won before the list a
    // second time.
    hold(use<RecruitDiscountModel>(), encode(RecruitDiscountState{3}));
    EXPECT_EQ(RecruitDiscountModel::getTotalDiscountTimes(), 3)
        << "the fresh list holds what was won (the strengthening model resets the count, listed or not)";
    // Using three draws is booked as a negative local count: 3 listed and -3 local leave none, and
    // the dot goes out.
    player.updateDiscountTimes(-3);
    EXPECT_FALSE(use<RecruitDiscountModel>().hasNotice());
}

}  // namespace
}  // namespace velmora
