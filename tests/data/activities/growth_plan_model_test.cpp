/*
 * Checks the growth fund, whose rows become claimable at player levels and pay diamonds once
 * claimed. Tests hand the model an entry at a chosen level, act on it, and compare the model's
 * list with the rows decoded again from the activity centre, because the model has to keep both in
 * step. Purchases and claims run through scripted replies, which arrive at game.settle().
 */
#include "data/activities/growth_plan_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"

namespace velmora {
namespace {

using Rows = std::vector<FundLevel>;

ActivityEntry fund(Rows rows, int bought = 0) {
    return {.type = ActivityType::TYPE_GROWTH_PLAN, .data = encode(GrowthFundState{bought, std::move(rows)})};
}

class GrowthPlanModelTest : public ModelFixture {
protected:
    // The level has to be set before preInit(), because building the list turns the rows up to
    // that level claimable.
    void hold(const ActivityEntry& entry, int level) {
        use<PlayerData>().setLevel(level);
        centre.requestInitCallback({entry});
        model.setData(centre.getActivityDataByType(ActivityType::TYPE_GROWTH_PLAN));
        model.preInit();
    }
    Rows held() const {
        return decode<GrowthFundState>(centre.getActivityDataByType(ActivityType::TYPE_GROWTH_PLAN)->data).info;
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    GrowthPlanModel& model = use<GrowthPlanModel>();
};

TEST_F(GrowthPlanModelTest, ReachedLevelsTurnClaimableAndLeadTheListBoughtOrNot) {
    // At level 20 the rows 5 and 20 go from status 0 to 1, 15 is claimable already and 30 stays at
    // 0. The list runs claimable, waiting, claimed, with levels rising inside each group, so the
    // claimed 10 ends up last.
    const Rows rows{{30, 0}, {10, 2}, {20, 0}, {15, 1}, {5, 0}};
    for (const int bought : {0, 1}) {
        hold(fund(rows, bought), 20);
        EXPECT_EQ(model.isBought(), bought == 1);
        EXPECT_EQ(model.getList(), (Rows{{5, 1}, {15, 1}, {20, 1}, {30, 0}, {10, 2}})) << bought;
        EXPECT_EQ(held(), model.getList()) << "the reached rows are written back";
        EXPECT_TRUE(model.hasNotice());
    }
    // Only claimed rows and rows out of reach: no dot.
    hold(fund({{10, 2}, {40, 0}}, 1), 22);
    EXPECT_FALSE(model.hasNotice());
    // The row for level 40 still has status 0 in the list built at level 22, so the dot has to
    // compare it with the current level.
    use<PlayerData>().setLevel(40);
    EXPECT_TRUE(model.hasNotice()) << "the dot follows the level before the next build";

    centre.requestInitCallback({});
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(GrowthPlanModelTest, AClaimPaysOnlyTheDiamondsItNamesAndAlwaysMarksTheRow) {
    // A reply may name diamonds, no prop at all, or a prop with amount 0. The row counts as
    // claimed in each case, and the balance grows by exactly what is named.
    const struct {
        const char* reply;
        Amount paid;
    } cases[] = {
        {R"({"idx": 15, "prop": [{"prop_id": 200001, "num": 288}]})", 288},
        {R"({"idx": 15, "prop": []})", 0},
        {R"({"idx": 15, "prop": [{"prop_id": 200001, "num": 0}]})", 0},
    };
    // All replies are queued up front, and each pass of the loop below uses up the next one.
    for (const auto& [reply, paid] : cases) answer("gift/fund", reply);
    listen(model, GrowthPlanModel::state_changed);
    for (const auto& [reply, paid] : cases) {
        // Level 15 makes the row of 15 claimable. Once claimed it leaves the front and lines up
        // behind 10 in the claimed group, with the waiting 20 now first.
        hold(fund({{10, 2}, {15, 0}, {20, 0}}, 1), 15);
        const Amount before = use<PlayerData>().getCash();
        ASSERT_TRUE(model.requestGetReward(15));
        game.settle();
        EXPECT_EQ(use<PlayerData>().getCash(), before + paid) << reply;
        EXPECT_EQ(heard(), (Texts{"state_changed"}));
        EXPECT_EQ(model.getList(), (Rows{{20, 0}, {10, 2}, {15, 2}})) << reply;
        EXPECT_EQ(held(), model.getList());
        EXPECT_FALSE(model.hasNotice());
    }
}

TEST_F(GrowthPlanModelTest, BuyingTakesWhatTheReplySaysOnce) {
    hold(fund({{10, 1}}), 12);
    listen(model, GrowthPlanModel::buy_status_changed);
    answer("gift/buyfund", R"({"use": {"gold": 0, "cash": 1000}})");
    const Amount cash = use<PlayerData>().getCash();
    const Amount gold = use<PlayerData>().getGold();
    ASSERT_TRUE(model.requestBuy());
    game.settle();
    EXPECT_TRUE(model.isBought());
    EXPECT_EQ(heard(), (Texts{"buy_status_changed"}));
    EXPECT_EQ(use<PlayerData>().getCash(), cash - 1000);
    EXPECT_EQ(use<PlayerData>().getGold(), gold);
    // The purchase has to reach the listed entry too, as a later build reads its status from
    // there.
    EXPECT_EQ(decode<GrowthFundState>(centre.getActivityDataByType(ActivityType::TYPE_GROWTH_PLAN)->data).status, 1);
    model.setBuyStatus(1);
    EXPECT_EQ(heard(), Texts{}) << "no change, no event";
}

}  // namespace
}  // namespace velmora
