/*
 * Checks two activities whose state depends on the clock: a festival that counts as new for a day,
 * and a welfare week that lends a VIP row to players without a level. The tests set the server
 * time, hold an entry that starts at a fixed moment, and read the dots or the user's VIP row. For
 * the welfare week the player's level is set first and resetData() called after the list arrives,
 * since that call decides whether the row is lent.
 */
#include "core/game_tables.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "data/activities/duanwu_model.h"
#include "data/activities/welfare_week_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "host/native/key_value_store.h"

namespace velmora {
namespace {

// A whole number of days since the epoch, so the activities start at 00:00 UTC.
constexpr EpochSeconds kStart = 20'000 * kSecondsPerDay;

// Must differ from the sample tables' values for levels 0 and 1, or the tests could not tell a
// lent row from the player's own. Assertions in the tests guard this.
constexpr int kWelfareSweeps = 7;

DesignTables withWelfareRow() {
    DesignTables tables = sample::designTables();
    for (VipRow& row : tables.vip) {
        if (row.vip == kWelfareVipRow) row.fast_battle_num = kWelfareSweeps;
    }
    return tables;
}

class NoticeModels : public ModelFixture {
protected:
    NoticeModels() : ModelFixture(withWelfareRow()) {}

    // The default end is the last second of the seventh day, not the first of the eighth.
    void hold(int type, EpochSeconds end = kStart + 7 * kSecondsPerDay - 1) {
        centre.requestInitCallback({{.type = type, .start = kStart, .end = end}});
    }
    static void at(EpochSeconds moment) { use<ServerTime>().init(moment); }

    ActivityCenterData& centre = use<ActivityCenterData>();
};

TEST_F(NoticeModels, TheFestivalIsNewForItsFirstDayTheLastSecondIncluded) {
    auto& festival = use<DuanwuModel>();
    at(kStart);
    EXPECT_FALSE(festival.hasNotice());
    hold(ActivityType::TYPE_DUANWU);
    // The span is closed at its far end: exactly 86400 seconds after the start still counts as
    // new, 86401 does not.
    for (const auto& [moment, notice] :
         {std::pair{kStart, true}, {kStart + kSecondsPerDay, true}, {kStart + kSecondsPerDay + 1, false}}) {
        at(moment);
        EXPECT_EQ(festival.hasNotice(), notice) << moment - kStart;
    }
}

TEST_F(NoticeModels, TheWelfareRowIsLentToPlayersWithoutALevelWhileTheWeekRuns) {
    auto& welfare = use<WelfareWeekModel>();
    ASSERT_TRUE(WelfareWeekModel::getActivityVIPCfg());
    at(kStart);
    EXPECT_FALSE(welfare.hasWelfare()) << "nothing held: over";

    // A player with a level keeps their own row, yet the week has not expired for them: being lent
    // the row and seeing the page are separate answers.
    use<PlayerData>().setVIP(1);
    hold(ActivityType::TYPE_WELFARE_WEEK);
    welfare.resetData();
    EXPECT_EQ(userVipData().vip, 1);
    EXPECT_FALSE(welfare.hasWelfare());
    EXPECT_FALSE(welfare.checkActivityExpire()) << "the notes show for every level";

    use<PlayerData>().setVIP(0);
    ASSERT_NE(userVipData().fast_battle_num, kWelfareSweeps);
    welfare.resetData();
    // The level itself stays 0; what changes is the row of benefits behind it.
    EXPECT_EQ(userVipData().vip, 0);
    EXPECT_EQ(userVipData().fast_battle_num, kWelfareSweeps);
    EXPECT_TRUE(welfare.hasWelfare());

    at(*centre.getActivityDataByType(ActivityType::TYPE_WELFARE_WEEK)->end);
    EXPECT_TRUE(welfare.hasWelfare()) << "the last second still counts";
    at(*centre.getActivityDataByType(ActivityType::TYPE_WELFARE_WEEK)->end + 1);
    EXPECT_FALSE(welfare.hasWelfare());
    EXPECT_TRUE(welfare.checkActivityExpire());
}

TEST_F(NoticeModels, APlayerWhoReachesAVipLevelDuringTheWeekKeepsThatLevelsRow) {
    auto& welfare = use<WelfareWeekModel>();
    at(kStart);
    use<PlayerData>().setVIP(0);
    hold(ActivityType::TYPE_WELFARE_WEEK);
    welfare.resetData();
    ASSERT_EQ(userVipData().fast_battle_num, kWelfareSweeps);
    // A recharge's reply raises the level.
    use<PlayerData>().setVIP(1);
    // Level 1 must bring its own row at once, replacing the lent one without another resetData().
    const VipRow first = *gameData().findVip(1);
    ASSERT_NE(first.fast_battle_num, kWelfareSweeps);
    EXPECT_EQ(userVipData().vip, 1);
    EXPECT_EQ(userVipData().fast_battle_num, first.fast_battle_num);
    // A second list during the same week runs the lending step again, which must not overwrite the
    // row of a player who now has a level.
    hold(ActivityType::TYPE_WELFARE_WEEK);
    welfare.resetData();
    EXPECT_EQ(userVipData().vip, 1) << "a later list lends nothing";
    EXPECT_EQ(userVipData().fast_battle_num, first.fast_battle_num);
}

TEST_F(NoticeModels, TheWelfareDotGoesOnceThePageWasOpenedOnThisDevice) {
    auto& welfare = use<WelfareWeekModel>();
    hold(ActivityType::TYPE_WELFARE_WEEK);
    EXPECT_TRUE(welfare.hasNotice());
    welfare.entry();
    EXPECT_FALSE(welfare.hasNotice());
    // The flag is stored on the device under a key that does not depend on the account, which is
    // why the switch to uid 2 below does not bring the dot back.
    EXPECT_TRUE(use<KeyValueStore>().getBool(WelfareWeekModel::kOpenedKey));
    use<ActivityCenterData>().clear();
    userData().uid = 2;  // Another account on the same device.
    hold(ActivityType::TYPE_WELFARE_WEEK);
    EXPECT_FALSE(welfare.hasNotice());
}

}  // namespace
}  // namespace velmora
