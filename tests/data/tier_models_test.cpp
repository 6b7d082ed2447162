/*
 * Drives the reward-tier models through the activity centre, along the path a list from the server
 * takes. A typed state is encoded into a one-entry list, the centre takes it in, and the model
 * builds its rows from that entry, which the tests compare as pairs of key and status. Status 0
 * stands for not reached, 1 for claimable and 2 for claimed. Replies are queued beforehand and
 * delivered when the game settles, so a test can change the state between a request and its reply.
 */
#include <gmock/gmock.h>

#include "base/fields.h"
#include "core/global_events.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "data/activities/tier_models.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "rules/api/activities.h"
#include "rules/constants.h"

namespace velmora {
namespace {

using Type = ActivityType;
using testing::ElementsAre;
using testing::Pair;

// Level 40 gets a reward row while level 39 stays without one, so the tests cover a tier with
// props as well as a tier with none.
DesignTables withTiers() {
    DesignTables tables = sample::designTables();
    tables.giftconf.push_back({Type::TYPE_LIMIT_GRADE, 40, {{sample::kGiftBag, 2}}});
    tables.giftconf.push_back({Type::TYPE_TOTAL_CONSUMPTION, 100, {{200001, 10}, {sample::kGiftBag, 1}}});
    return tables;
}

class TierModels : public ModelFixture {
protected:
    TierModels() : ModelFixture(withTiers()) {}

    /// Holds a list of that one entry, open from a day ago to a day ahead.
    ActivityPtr hold(int type, Json data) {
        // The window reaches a day to either side of the present, so a test leaves it only by
        // setting the clock on purpose. The call replaces the whole list, so a second hold in the
        // same test drops the entry of the first.
        const EpochSeconds now = use<ServerTime>().now();
        centre.requestInitCallback(
            {{.type = type, .start = now - kSecondsPerDay, .end = now + kSecondsPerDay, .data = std::move(data)}});
        return centre.getActivityDataByType(type);
    }

    static std::vector<std::pair<Amount, int>> shown(const RewardTierModel& model) {
        std::vector<std::pair<Amount, int>> tiers;
        // The model's order is kept as it is, because the order of the tiers is half of what the
        // tests check.
        for (const TierItem& tier : model.getList()) tiers.emplace_back(tier.key, tier.status);
        return tiers;
    }

    static Json levels(std::vector<LevelTier> info) { return encode(LevelRushState{std::move(info)}); }
    static Json grands(double total, std::vector<GrandTier> info) {
        return encode(GrandTotalState{total, std::move(info)});
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
};

TEST_F(TierModels, EachKindOrdersItsTiersAsItsRulesSay) {
    auto& levelRush = use<LimitGradeModel>();
    // The player is at level 40, so 39 and 40 rise from the server's 0 to 1, while 41 falls from 1
    // to 0. Claimable levels come first, then those not reached, then claimed ones, and the level
    // rises within each group.
    hold(Type::TYPE_LIMIT_GRADE, levels({{38, 2}, {41, 1}, {39, 0}, {40, 0}}));
    levelRush.requestInit();
    EXPECT_THAT(shown(levelRush), ElementsAre(Pair(39, 1), Pair(40, 1), Pair(41, 0), Pair(38, 2)))
        << "a level not reached is not claimable, whatever the server says";
    EXPECT_EQ(levelRush.getList()[1].props, (std::vector<PropCount>{{sample::kGiftBag, 2}}));
    EXPECT_TRUE(levelRush.getList()[0].props.empty()) << "a tier without its row shows no rewards";

    // The server's 1 below the total stays claimable, among the tiers not reached.
    auto& totalCharge = use<TotalChargeModel>();
    // With a total of 60, the tiers 50 and 60 become claimable, so a total equal to the tier is
    // enough. The claimed 30 goes last although it is the smallest.
    hold(Type::TYPE_TOTAL_CHARGE, grands(60, {{100, 1}, {30, 2}, {50, 0}, {60, 0}, {200, 0}}));
    totalCharge.requestInit();
    EXPECT_THAT(shown(totalCharge), ElementsAre(Pair(50, 1), Pair(60, 1), Pair(100, 1), Pair(200, 0), Pair(30, 2)));

    auto& feedback = use<ChargeFeedbackModel>();
    // This model keeps the server's order. Only the status changes: 50 turns claimable because the
    // total of 60 covers it, and it still stands between 30 and 200.
    hold(Type::TYPE_CHARGE_FEEDBACK, encode(RechargeFeedbackState{60, {{100, 1}, {30, 2}, {50, 0}, {200, 0}}}));
    feedback.requestInit();
    EXPECT_THAT(shown(feedback), ElementsAre(Pair(100, 1), Pair(30, 2), Pair(50, 1), Pair(200, 0)));

    auto& stageRush = use<TimedTurningModel>();
    const std::vector<Id> stages{100101, 100102, 100201};
    // A stage is claimable once the player has a finished record of it. The three finished stages
    // are then listed from the highest number down, ahead of 100202, which has no record.
    for (const Id stage : stages)
        userData().pve_pass.push_back(std::make_shared<PassRecord>(PassRecord{stage, 0, PVE_STAGE_STATE_FINISH}));
    hold(Type::TYPE_TIMED_TURNING, encode(StageRushState{{{100202, 0}, {100101, 0}, {100102, 0}, {100201, 0}}}));
    stageRush.requestInit();
    EXPECT_THAT(shown(stageRush), ElementsAre(Pair(100201, 1), Pair(100102, 1), Pair(100101, 1), Pair(100202, 0)));
}

TEST_F(TierModels, TheFirstBuildAnnouncesTheListAndLaterOnesItsChanges) {
    auto& model = use<LimitGradeModel>();
    // The entry is handed over without building the list, so listening can begin before the first
    // build and catch its event.
    model.setData(hold(Type::TYPE_LIMIT_GRADE, levels({{40, 0}})));
    listen(model, RewardTierModel::inited, RewardTierModel::status_changed);
    std::vector<int> dots;
    globalDispatcher().addObserver(model, activity_status_changed, [&](const ActivityStatus& status) {
        if (status.type == Type::TYPE_LIMIT_GRADE) dots.push_back(status.status);
    });
    // Each build also reports the activity's status to the global dispatcher. Tier 40 is claimable
    // at level 40, so the value is 1 both times.
    for (int i = 0; i < 2; ++i) model.preInit();
    EXPECT_EQ(heard(), (Texts{"inited", "status_changed"}));
    EXPECT_EQ(dots, (std::vector{1, 1}));

    // Observers of the player are added once, however often the home screen is entered.
    for (int i = 0; i < 2; ++i) model.initObservers();
    listen(centre, ActivityCenterData::activity_center_status_changed);
    centre.registerModel(Type::TYPE_LIMIT_GRADE, model);
    // The rise to level 41 must be announced once; an observer added twice would put the event in
    // the list twice.
    use<PlayerData>().setLevel(41);
    EXPECT_EQ(heard(), (Texts{"activity_center_status_changed"}));
}

TEST_F(TierModels, AClaimCreditsOnceMarksTheTierAndMovesItLast) {
    auto& model = use<LimitGradeModel>();
    centre.registerModel(Type::TYPE_LIMIT_GRADE, model);
    model.setData(hold(Type::TYPE_LIMIT_GRADE, levels({{40, 0}, {39, 0}, {41, 0}})));
    model.requestInit();
    ASSERT_TRUE(model.hasNotice());
    listen(model, RewardTierModel::status_changed, RewardTierModel::fetch_success);
    listen(centre, ActivityCenterData::activity_center_status_changed);

    // The three replies are used up in this order by the three claims below: a reward, a refusal,
    // then a success that brings nothing.
    answer("gift/speedlevel", R"({"prop": [{"prop_id": 200001, "num": 30}]})");
    refuse("gift/speedlevel");
    answer("gift/speedlevel", R"({"prop": []})");
    const Amount diamonds = use<PlayerData>().getCash();
    model.fetchGift(40);
    game.settle();
    EXPECT_EQ(sentTo("gift/speedlevel").at(0).at("idx"), "40");
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds + 30);
    // The model announces the changed tier before the success of the claim, and the centre passes
    // the change on last.
    EXPECT_EQ(heard(), (Texts{"status_changed", "fetch_success", "activity_center_status_changed"}));
    EXPECT_THAT(shown(model), ElementsAre(Pair(39, 1), Pair(41, 0), Pair(40, 2)));
    EXPECT_TRUE(model.hasNotice()) << "level 39 is still to claim";

    model.fetchGift(39);
    game.settle();
    EXPECT_THAT(shown(model), ElementsAre(Pair(39, 1), Pair(41, 0), Pair(40, 2))) << "a refusal changes nothing";
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds + 30);

    // Level 39 has no giftconf row: it shows no rewards, and claims all the same.
    model.fetchGift(39);
    game.settle();
    // A newly claimed tier goes to the very end, so 39 stands behind 40 although it is lower. Tier
    // 41 is not reached, which leaves nothing to claim and puts out the notice.
    EXPECT_THAT(shown(model), ElementsAre(Pair(41, 0), Pair(40, 2), Pair(39, 2)));
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(TierModels, AClaimAnsweredAfterTheDayEndedShowsTheTierClaimed) {
    auto& model = use<TotalConsumptionModel>();
    hold(Type::TYPE_TOTAL_CONSUMPTION, grands(150, {{100, 0}, {200, 0}}));
    model.requestInit();
    answer("gift/consumetotal", R"({"prop": []})");
    model.fetchGift(100);
    // The centre drops its list while the claim is still under way. The reply must work on the
    // model's own rows, since the entry can no longer be looked up.
    centre.clear();
    game.settle();
    EXPECT_THAT(shown(model), ElementsAre(Pair(200, 0), Pair(100, 2)));
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(TierModels, SpendingCountsDiamondsLostInsideTheWindowOnly) {
    auto& model = use<TotalConsumptionModel>();
    model.initObservers();
    const ActivityPtr entry = hold(Type::TYPE_TOTAL_CONSUMPTION, grands(0, {{100, 0}}));
    // The observer writes the new total into the entry's data, so it is decoded afresh at each
    // call.
    const auto total = [&] { return decode<GrandTotalState>(entry->data).total; };
    auto& player = use<PlayerData>();

    // Spending 60 leaves the tier of 100 out of reach, and the later 40 brings the total to
    // exactly 100, which lights the notice. No build runs in between, so the model's own figure
    // stays 0.
    player.updateCash(-60);
    player.updateCash(+500);
    EXPECT_EQ(total(), 60) << "diamonds gained count for nothing";
    EXPECT_FALSE(model.hasNotice());
    player.updateCash(-40);
    EXPECT_TRUE(model.hasNotice()) << "the held entry counts at once";
    EXPECT_EQ(model.getTotalConsumption(), 0) << "the rows show the total of the last build";

    // Both ends belong to the window: spending counts at the start and at the end themselves, but
    // not one second outside either. Comparing with the total just before keeps each moment
    // independent of the others.
    for (const auto& [moment, counts] :
         {std::pair{*entry->start - 1, false}, {*entry->start, true}, {*entry->end, true}, {*entry->end + 1, false}}) {
        use<ServerTime>().init(moment);
        const double before = total();
        player.updateCash(-1);
        EXPECT_EQ(total() - before, counts ? 1 : 0) << "at " << moment - *entry->start << " s from the start";
    }
}

TEST_F(TierModels, ARechargeRaisesBothRechargeTotalsAndTheFreshListResetsTheCounter) {
    centre.registerModel(Type::TYPE_CHARGE_FEEDBACK, use<ChargeFeedbackModel>());
    centre.registerModel(Type::TYPE_TOTAL_CHARGE, use<TotalChargeModel>());
    const EpochSeconds now = use<ServerTime>().now();
    const auto window = [&](int type, Json data) {
        return ActivityEntry{.type = type, .start = now, .end = now + 10, .data = std::move(data)};
    };
    centre.requestInitCallback({window(Type::TYPE_CHARGE_FEEDBACK, encode(RechargeFeedbackState{10, {{30, 0}}})),
                                window(Type::TYPE_TOTAL_CHARGE, grands(10, {{30, 0}}))});
    use<ChargeFeedbackModel>().initObservers();
    use<TotalChargeModel>().initObservers();
    const auto totals = [&] {
        // The numbers 6 and 28 are the types of the feedback and the total charge entry, and each
        // is decoded as its own kind of state.
        return std::pair{decode<RechargeFeedbackState>(centre.getActivityDataByType(6)->data).total,
                         decode<GrandTotalState>(centre.getActivityDataByType(28)->data).total};
    };
    // One recharge of 6.5 is added to both entries, which each began at 10.
    use<PlayerData>().updateChargeNum(6.5);
    EXPECT_EQ(totals(), std::pair(16.5, 16.5));
    use<ServerTime>().init(now + 10);
    use<PlayerData>().updateChargeNum(1);
    EXPECT_EQ(totals(), std::pair(17.5, 17.5)) << "at exactly the end";
    use<ServerTime>().init(now + 11);
    use<PlayerData>().updateChargeNum(1);
    EXPECT_EQ(totals(), std::pair(17.5, 17.5)) << "one second after";

    // Even an empty list resets the counter. It also takes the place of the two entries, so their
    // totals have to be read before this call.
    centre.requestInitCallback({});
    EXPECT_EQ(use<PlayerData>().getChargeNum(), 0) << "the fresh list holds what was recharged";
}

}  // namespace
}  // namespace velmora
