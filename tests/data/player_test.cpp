/*
 * Exercises the player's models and the quest list against scripted answers and a clock that the
 * tests move. One group changes money, rewards, skill points and counters through the models and
 * checks values, events and tips. The other loads quest records into the user data, rebuilds the
 * task list from them, and compares ids, order and done marks. Both start from the fixture's
 * player at level 40, and many expected values follow from that.
 */
#include "base/error.h"
#include "core/countdown_registry.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/game_config.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/rank_list_data.h"
#include "data/rewards.h"
#include "data/script_log_data.h"
#include "data/static_data.h"
#include "host/errors.h"
#include "rules/api/hero.h"

namespace velmora {
namespace {

class Player : public ModelFixture {
protected:
    // Bound after the base class has set the game up and signed in, so it refers to the model that
    // already holds this test's player.
    PlayerData& player = use<PlayerData>();
    EpochSeconds now() { return use<ServerTime>().now(); }
};

TEST_F(Player, AnnouncesOnlyRealChangesAndBothValues) {
    std::vector<std::pair<Amount, Amount>> changes;
    player.addObserver(player, PlayerData::gold_changed,
                       [&](const auto& change) { changes.emplace_back(change.oldValue, change.newValue); });
    // Setting the same value and adding zero notify nobody. Only the step of -50 is announced,
    // once, as 10,000 to 9,950.
    player.setGold(10'000);
    player.updateGold(0);
    player.updateGold(-50);
    EXPECT_EQ(changes, (decltype(changes){{10'000, 9950}}));
    EXPECT_TRUE(player.moneyIsEnough(CurrencyTypeConstants::GOLD, 9950));
    EXPECT_FALSE(player.moneyIsEnough(CurrencyTypeConstants::GOLD, 9951));
}

TEST_F(Player, BooksEachKindOfReward) {
    // The amounts all differ, so a reward booked to the wrong currency would show. The scrap entry
    // says 2 but carries a record with 8, and 8 is what is held afterwards: the record gives the
    // new total, not something to add.
    CommonAddProp({{200000, 1},
                   {200001, 2},
                   {200002, 3},
                   {200005, 4},
                   {200006, 5},
                   {200008, 6},
                   {sample::kPlate, 9},
                   {sample::kScrap, 2, PropRecord{7, sample::kScrap, 8}}});
    const PlayerRecord& held = userData();
    EXPECT_EQ((std::vector{held.gold, held.cash, held.energy, held.star, held.garnet, held.survival}),
              (std::vector<Amount>{10'001, 502, 3, 4, 5, 6}));
    ASSERT_EQ(held.prop.size(), 1);
    EXPECT_EQ(held.prop[0]->amount, 8);
}

TEST_F(Player, BooksNothingOfARewardListThatNamesAnUnknownItem) {
    // The unknown item stands last in both lists, so code that booked entries while walking the
    // list would already have changed the player before it threw.
    const RewardList damaged[] = {
        {{CurrencyTypeConstants::GOLD, 100}, {999'999, 1}},
        {{kHeartsId, 2},
         {sample::kScrap, 2, PropRecord{7, sample::kScrap, 8}},
         {999'999, 1, PropRecord{8, 999'999, 1}}},
    };
    for (const RewardList& rewards : damaged) {
        const Json before = encode(userData());
        EXPECT_THROW(CommonAddProp(rewards), MissingRow);
        EXPECT_TRUE(encode(userData()) == before) << "a damaged list was taken in by half";
    }
}

TEST_F(Player, SkillPointsRegenerateUpToTheCapOfTheVipRow) {
    // 1790 seconds have passed already. Eight more make 1798 and leave 9 points; another four make
    // 1802 and bring the tenth, which is the cap for now.
    player.setSkillTime(now() - 1790);
    player.setSkillPoint(9);
    game.wait(8);
    EXPECT_EQ(player.getSkillPoint(), 9);
    game.wait(4);
    EXPECT_TRUE(player.skillPointIsFull());

    listen(player, PlayerData::skill_restore_time_changed, PlayerData::skill_point_changed);
    game.wait(3);
    EXPECT_EQ(heard(), Texts{}) << "the countdown stops at the cap";

    // However long the gap, it gives one point.
    player.setVIP(4);
    game.advanceClock(3 * PlayerData::SKILL_RESTORE_TIME);
    player.handleSkillPointRestore();
    EXPECT_EQ(heard(), (Texts{"skill_restore_time_changed", "skill_point_changed"}));
    EXPECT_EQ(player.getSkillPoint(), 11);
    EXPECT_EQ(player.getSkillTime(), now()) << "the next point is counted from the restore";
    EXPECT_EQ(player.getSkillRestTime(), PlayerData::SKILL_RESTORE_TIME);
}

TEST_F(Player, ActivityCountersGrowOnlyWhileTheirActivityRunsButAlwaysReset) {
    struct : Activity {
        bool over = false;
        bool checkActivityExpire() override { return over; }
    } activity;
    // No activity is registered yet, so the score stays at 0.
    player.updateStrengthenScore(3);
    EXPECT_EQ(player.getStrengthenScore(), 0);

    use<ActivityCenterData>().registerModel(ActivityType::TYPE_EQUIP_STRENGTHEN, activity);
    use<ActivityCenterData>().registerModel(ActivityType::TYPE_LIMIT_RECRUIT_HERO, activity);
    // Both counters hang on the same activity. The first pass, while it runs, adds 3 and 10; the
    // second, after it is over, adds nothing, which leaves 13.
    for (const bool over : {false, true}) {
        activity.over = over;
        player.updateStrengthenScore(3);
        player.updateRecruitHeroTimes(10);
    }
    EXPECT_EQ(player.getStrengthenScore() + player.getRecruitHeroTimes(), 13);
    player.setStrengthenScore(0);
    player.setRecruitHeroTimes(0);
    EXPECT_EQ(player.getStrengthenScore() + player.getRecruitHeroTimes(), 0);
}

TEST_F(Player, TableQuestionsClampOrTellThePlayer) {
    EXPECT_EQ(ExpData::getSafeExpValByLevel(0), 100);
    // Level 5 is the last row, and levels beyond the table count as the highest too.
    EXPECT_TRUE(!ExpData::isMax(4) && ExpData::isMax(5) && ExpData::isMax(95));
    EXPECT_TRUE(!checkIsHighestVIP(3) && checkIsHighestVIP(4));
    EXPECT_EQ(ConsumeData::getCfgDataOrTip(0)->count, 1);
    // Level 42 is asked about with false and must leave no tip, while level 41 must leave one. The
    // texts looked for below tell the two apart.
    EXPECT_TRUE(GameConfig::isOpened(40) && !GameConfig::isOpened(42, false) && !GameConfig::isOpened(41));
    EXPECT_EQ(ConsumeData::getCfgDataOrTip(2), nullptr);
    game.wait(0.3);
    EXPECT_TRUE(game.shows("level 41") && !game.shows("level 42") && game.shows("any more"));
}

TEST_F(Player, APlayerOffTheBoardShowsDashes) {
    RankListData boards;
    // This entry has a value but no rank, so its value gives way to dashes; the one with rank 2
    // keeps its 7.
    boards.setData(RankListData::TAB_RANK, {.rank = {.value = 7}});
    boards.setData(RankListData::TAB_LEVEL, {.rank = {.value = 7, .rank = 2}});
    EXPECT_EQ(boards.myData(RankListData::TAB_RANK)->value, " --");
    EXPECT_EQ(boards.myData(RankListData::TAB_LEVEL)->value, "7");
    EXPECT_EQ(boards.getCfgDatasByType(RankListData::TAB_POWER), nullptr);
}

TEST_F(Player, ScriptErrorsAreReportedAtMostEveryFiveSeconds) {
    answer("user/luaerr", "{}");
    use<ScriptLogData>().init();
    // The errors fall 2, 6, 9 and 12 seconds after the first init. The one at 2 is too early, 6 is
    // sent, 9 is only three seconds after that, and 12 is sent again. The repeated init must not
    // restart the wait, or none would ever be reported.
    for (const auto& [wait, text] : {std::pair{2, "early"}, {4, "first"}, {3, "soon"}, {3, "second"}}) {
        game.advanceClock(wait);
        use<ScriptLogData>().init();
        use<NotificationCenter>().post(SCRIPT_ERROR, text);
    }
    // Lets the reports go out before their forms are read.
    game.settle();
    Texts reported;
    for (const Form& form : sentTo("user/luaerr")) reported.push_back(form.at("err"));
    EXPECT_EQ(reported, (Texts{"first", "second"}));
}

DesignTables withQuests() {
    DesignTables tables = sample::designTables();
    const auto add = [&](Id id, int questClass, int qtype, int level, int value, int extra = 0) {
        tables.quest.push_back({id, questClass, qtype, level, value, extra});
    };
    add(1, kMainQuest, TASK_TYPE_ML_USER_LEVEL, 5, 41);
    add(2, kMainQuest, TASK_TYPE_ML_PASS_PVE, 50, 100101);
    add(3, kMainQuest, TASK_TYPE_ML_PASS_PVE, 2, 100101);
    add(4, kMainQuest, TASK_TYPE_ML_HERO_STAR_COUNT, 1, 1, 2);
    add(11, kDailyQuest, TASK_TYPE_UPGRADE_SKILL, 0, 2);
    add(12, kDailyQuest, TASK_TYPE_NORMAL_PASS, 0, 5);
    add(13, kDailyQuest, TASK_TYPE_ELITE_PVE_BATTLE, 0, 1);
    add(14, kDailyQuest, TASK_TYPE_MONTH_CARD, 0, 1);
    add(15, kDailyQuest, TASK_TYPE_ITEM, 0, 3);
    add(21, kDailyQuest, TASK_TYPE_ENERGY_EVERYDAY, 0, 9, 11);
    add(22, kDailyQuest, TASK_TYPE_ENERGY_EVERYDAY, 0, 11, 13);
    add(23, kDailyQuest, TASK_TYPE_ENERGY_EVERYDAY, 0, 14, 16);
    return tables;
}

class Quests : public ModelFixture {
protected:
    Quests() : ModelFixture(withQuests()) {}

    void receive(const std::vector<TaskRecord>& records) {
        // Passes the records through JSON, which turns plain values into the shared pointers that
        // the user data holds.
        userData().quest = decode<std::vector<TaskPtr>>(encode(records));
        UpdateUserTask();
    }
    /// Done quests are marked with a minus.
    static std::vector<Id> ids(const TaskList& list) {
        std::vector<Id> found;
        for (const TaskInfoPtr& task : list) found.push_back(task->staticData->id * (task->bDone ? -1 : 1));
        return found;
    }

    TaskData& tasks = use<TaskData>();
};

using testing::ElementsAre;

TEST_F(Quests, TheMainLineListsByLevelAndPutsDoneOnesFirst) {
    // The player is at level 40, so quest 2, which wants level 50, is left out, and 999 has no row
    // to show.
    receive({{1}, {2}, {3}, {4}, {999}});
    EXPECT_THAT(ids(tasks.getMainTasks()), ElementsAre(3, 1, 4));
    EXPECT_FALSE(tasks.mainLineTaskHasCompleted());

    // Level 41 is what quest 1 asks for, and one hero with two stars is what quest 4 asks for.
    use<PlayerData>().setLevel(41);
    hero()->star = 2;
    UpdateAllMainTask();
    EXPECT_THAT(ids(tasks.getMainTasks()), ElementsAre(-1, -4, 3));
    EXPECT_TRUE(tasks.mainLineTaskHasCompleted() && !tasks.dailyTaskHasCompleted());
}

TEST_F(Quests, OneTypeOfMainLineQuestCanBeReckonedAloneAndQuestsMarkedNewByRecord) {
    receive({{1}, {4}});
    use<PlayerData>().setLevel(41);
    hero()->star = 2;
    UpdateMainLineTasks(TASK_TYPE_ML_USER_LEVEL);
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(-1, 4)) << "the star count waits for its own turn";
    UpdateMainLineTasks(TASK_TYPE_ML_HERO_STAR_COUNT);
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(-1, -4));

    // Only the named quests change their mark, and the unknown 999 is passed over.
    tasks.setTaskStates({{4}, {999}}, true);
    EXPECT_FALSE(tasks.UserTaskInfo[0]->bNew);
    EXPECT_TRUE(tasks.UserTaskInfo[1]->bNew);
    tasks.setTaskStates({{1}, {4}}, false);
    EXPECT_FALSE(tasks.UserTaskInfo[1]->bNew);
}

TEST_F(Quests, AnItemQuestShowsTheServersCountAndLeadsNowhere) {
    receive({{15, 2}});
    const TaskInfo& quest = *tasks.UserTaskInfo.at(0);
    EXPECT_EQ(std::tuple(quest.num, quest.numMax, quest.bDone), std::tuple(2, 3, false));
    EXPECT_EQ(quest.guideFunc, nullptr);
    receive({{15, 3}});
    EXPECT_TRUE(tasks.UserTaskInfo.at(0)->bDone);
}

TEST_F(Quests, AnAwardReplacesItsQuestWithNewOnesAtTheFront) {
    receive({{1}, {12}, {11, 2}});
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(-11, 12, 1));
    tasks.removeTaskByCfgId(11);
    // Each quest goes to the front in turn, so the last one given ends up first. Quest 1 was
    // listed already and must not appear twice, neither here nor in the user data.
    tasks.addTasks({{3}, {1}}, true);
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(1, 3, 12));
    EXPECT_TRUE(tasks.UserTaskInfo[1]->bNew);
    EXPECT_EQ(userData().quest.size(), 3);
}

TEST_F(Quests, ARequestNamesItsQuestUntilThatIsDone) {
    // Quest 11 stands at 1 of 2, so a single update completes it.
    receive({{11, 1}, {12}, {13}});
    EXPECT_EQ(PackQuestRequest(RaiseSkillRequest{}, TASK_TYPE_UPGRADE_SKILL).qid, 11);
    UpdateTask(TASK_TYPE_UPGRADE_SKILL);
    EXPECT_EQ(PackQuestRequest(RaiseSkillRequest{}, TASK_TYPE_UPGRADE_SKILL).qid, std::nullopt);

    struct Sweep {
        std::optional<std::string> qid;
    };
    // An elite battle counts for the elite quest and for the normal pass, so both ids are sent,
    // the elite one first. A finished quest is named by 0 in its place.
    EXPECT_EQ(PackQuestRequest(Sweep{}, TASK_TYPE_ELITE_PVE_BATTLE).qid, "13,12");
    EXPECT_EQ(tasks.QuestType, TASK_TYPE_ELITE_PVE_BATTLE);
    UpdateTask(TASK_TYPE_ELITE_PVE_BATTLE);
    UpdateTask(TASK_TYPE_NORMAL_PASS, 5);
    EXPECT_EQ(PackQuestRequest(Sweep{}, TASK_TYPE_ELITE_PVE_BATTLE).qid, "0,0");
}

TEST_F(Quests, TheMonthCardPaysOnceADay) {
    // In turn: no card, a card not yet claimed today, and a card already claimed. Only the middle
    // one is done, and a done quest has no guide to follow.
    for (const auto& [days, count, done] : {std::tuple{0, 0, false}, {3, 0, true}, {3, 1, false}}) {
        userData().vip_card_time = days;
        receive({{14, count}});
        EXPECT_EQ(tasks.dailyTaskHasCompleted(), done);
        EXPECT_EQ(tasks.UserTaskInfo[0]->guideFunc == nullptr, done);
    }
}

TEST_F(Quests, AMealCanBeClaimedWithinItsHours) {
    receive({{21}, {22}, {23}});  // It is noon.
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(-22, 21, 23));
    // Moves from noon to two o'clock, out of the meal of 11 to 13 and into that of 14 to 16. The
    // marks change but the order stays, since the list is not sorted again.
    use<CountdownRegistry>().advance(2 * kSecondsPerHour);
    EXPECT_THAT(ids(tasks.UserTaskInfo), ElementsAre(22, 21, -23));
}

}  // namespace
}  // namespace velmora
