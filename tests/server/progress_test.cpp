/*
 * Checks what a player gains by waiting, by buying gold and by getting on through stages and
 * quests. The tests write a starting state into the saved player with edit or win, move the
 * fixture's clock, and then compare the replies and the saved player. What is due depends on the
 * clock, so the order of clock steps, edits and requests matters. Claims are tried before they are
 * earned and again after they are paid, and both must be refused.
 */
#include "rules/api/home.h"
#include "rules/api/session.h"
#include "rules/api/squad.h"
#include "rules/api/star_box.h"
#include "rules/campaign.h"
#include "rules/gold_hand.h"
#include "server/game/campaign.h"
#include "server/game/heroes.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using testing::ElementsAre;

class ProgressTest : public ServerTest {
protected:
    std::vector<int> syncedActions(const NotificationRequest& sync = {}) {
        std::vector<int> actions;
        // Every sync names the mail while one is unread, as the welcome mail is.
        for (const auto& entry : client.send(sync).list) {
            if (entry.action != NotificationAction::EMAIL) actions.push_back(entry.action);
        }
        return actions;
    }

    // The type must be in the quest table, since the result of the search is dereferenced; the
    // first row of the type is taken.
    const QuestConfig& questOfType(int qtype) { return *findBy(tables->quest, &QuestConfig::qtype, qtype); }
    bool isListed(const QuestConfig& quest) { return findBy(saved().quest, &TaskRecord::id, quest.id) != nullptr; }

    void win(const PassConfig& stage) {
        edit([&](Player& player) {
            // The stage is opened before the win is recorded on it. No battle is fought: full
            // stars are written straight into the player.
            openStage(player, stage);
            recordWin(player, stage, kStarsPerStage);
        });
    }
};

TEST_F(ProgressTest, EnergyAndSkillPointsComeBackUpToTheirCaps) {
    edit([](Player& player) { player.energy = 90, player.skill_point = 8; });
    clock.advance(750);
    PlayerRecord record = client.send(UserInfoRequest{});
    // A point of energy takes 300 seconds, so 750 give two and leave 150, which energy_time keeps
    // towards the next. The skill point takes longer and is back after 1800 seconds, once the next
    // step is added.
    EXPECT_EQ(record.energy, 92);
    EXPECT_EQ(record.server_time - record.energy_time, 150);
    EXPECT_EQ(record.skill_point, 8);

    clock.advance(1050);
    EXPECT_THAT(syncedActions(), ElementsAre(NotificationAction::SKILL));
    EXPECT_EQ(saved().skill_point, 9);

    // Ten hours would give 120 energy at this rate, but both values stop at their caps, 100 and
    // 10.
    clock.advance(10 * kSecondsPerHour);
    record = client.send(UserInfoRequest{});
    EXPECT_EQ(record.energy, 100);
    EXPECT_EQ(record.skill_point, 10);

    // Neither the time spent full nor a clock that is set back gives or takes anything.
    edit([](Player& player) { player.energy = 50; });
    clock.advance(299);
    EXPECT_EQ(saved().energy, 50);
    clock.set(kMorning);
    EXPECT_EQ(saved().energy, 50);
    // Counting starts anew from the earlier time: 300 seconds after it there is one more point,
    // without waiting for the clock to pass its old reading.
    clock.advance(300);
    EXPECT_EQ(saved().energy, 51);
}

TEST_F(ProgressTest, GoldPurchasesAreLimitedAndCountedUntilTheServersMidnight) {
    const QuestConfig& quest = questOfType(TASK_TYPE_EXCHANGE_GOLD);
    edit([](Player& player) { player.cash = 1000, player.vip_card_time = 5; });
    expectRefused(QuestAwardRequest{quest.id}, ErrorCode::notEarned);
    // A new account's welfare week lends it the limits of row 999.
    for (int bought = 0; bought < tables->requireVip(kWelfareVipRow).gold_buy_num; ++bought) {
        const Player before = saved();
        const auto reply = client.send(BuyGoldRequest{});
        EXPECT_EQ(reply.buy_gold, bought + 1);
        // The price is looked up by the number of this purchase, counted from 1, while the yield
        // takes the number of purchases before it, counted from 0.
        EXPECT_EQ(reply.cash, tables->findConsume(bought + 1)->gold);
        EXPECT_EQ(reply.gold, goldHandYield(1, bought) * reply.multiple);
        EXPECT_EQ(saved().cash, before.cash - reply.cash);
        EXPECT_EQ(saved().gold, before.gold + reply.gold);
    }
    // The game claims beside the numbered requests, so that a claim sent again must not pay twice.
    EXPECT_TRUE(sendAside(QuestAwardRequest{quest.id})["ret"].isEmpty());
    const Player claimed = saved();
    EXPECT_EQ(sendAside(QuestAwardRequest{quest.id})["ret"].asInteger(), static_cast<int>(ErrorCode::alreadyClaimed));
    EXPECT_TRUE(encode(saved()) == encode(claimed));
    expectRefused(QuestAwardRequest{quest.id}, ErrorCode::alreadyClaimed);

    // kMorning is nine o'clock, so 15 hours less a second is the last second of the day and the
    // limit still holds. The sync then takes up what is pending, so that the next one shows
    // midnight's changes alone.
    clock.advance(15 * kSecondsPerHour - 1);
    expectRefused(BuyGoldRequest{}, ErrorCode::dailyLimit);
    syncedActions();
    clock.advance(1);
    EXPECT_THAT(syncedActions(), ElementsAre(103, 104, 107, 108));
    // again asks for the last list once more, as after a lost reply. It can be repeated until a
    // plain sync moves on and finds nothing new.
    for (int lost = 0; lost < 2; ++lost) EXPECT_THAT(syncedActions({.again = 1}), ElementsAre(103, 104, 107, 108));
    EXPECT_THAT(syncedActions(), ElementsAre());
    EXPECT_EQ(saved().vip_card_time, 4);
    EXPECT_TRUE(isListed(quest));
    expectRefused(QuestAwardRequest{quest.id}, ErrorCode::notEarned);
    EXPECT_EQ(client.send(BuyGoldRequest{}).buy_gold, 1);
}

TEST_F(ProgressTest, TheMealQuestIsClaimedOnceWithinItsHours) {
    const QuestConfig& meal = questOfType(TASK_TYPE_ENERGY_EVERYDAY);
    const auto setHour = [&](std::int64_t hour) { clock.set(kMorning + (hour - 9) * kSecondsPerHour); };
    // The hours run from value up to but not including extra_value, so the hour before the start
    // and the closing hour itself are both refused.
    for (const auto hour : {meal.value - 1, meal.extra_value}) {
        setHour(hour);
        expectRefused(QuestAwardRequest{meal.id}, ErrorCode::notEarned);
    }
    setHour(meal.value);
    // With room for five points under the cap, the reply names the five that were added.
    edit([](Player& player) { player.energy = MAX_FINAL_ENERGY_VALUE - 5; });
    EXPECT_EQ(client.send(QuestAwardRequest{meal.id}).prop.at(0).num, 5);
    EXPECT_FALSE(isListed(meal));
}

TEST_F(ProgressTest, AClaimOpensTheNextQuestAndWhatItsLevelUpBrings) {
    const QuestConfig& first = questOfType(TASK_TYPE_ML_PASS_PVE);
    const QuestConfig& second = *findBy(tables->quest, &QuestConfig::pre_id, first.id);
    expectRefused(QuestAwardRequest{first.id}, ErrorCode::notEarned);
    for (const PassConfig* stage : tables->passesOf(kFirstCityId, kNormalStages)) win(*stage);
    expectRefused(QuestAwardRequest{second.id}, ErrorCode::notEarned);

    // One point short of level 10, so the award spends a point on the level and the rest,
    // award_exp - 1, is carried over. Energy starts ten below its cap to leave room for what the
    // level brings.
    edit([&](Player& player) {
        player.level = 9, player.exp = tables->findUserExp(9)->exp - 1;
        player.energy = MAX_FINAL_ENERGY_VALUE - 10;
    });
    const auto reply = client.send(QuestAwardRequest{first.id});
    EXPECT_EQ(reply.exp.levelup, 1);
    EXPECT_EQ(reply.exp.exp, first.award_exp - 1);
    EXPECT_TRUE(findBy(reply.new_, &TaskRecord::id, second.id));
    EXPECT_TRUE(findBy(reply.new_, &TaskRecord::id, questOfType(TASK_TYPE_ELITE_PVE_BATTLE).id));

    const Player player = saved();
    EXPECT_EQ(player.energy, MAX_FINAL_ENERGY_VALUE - 10 + levelUpEnergy(9));
    EXPECT_EQ(player.pve_scene.back().id, kFirstCityId + 1);
    EXPECT_EQ(player.pve_id, tables->passesOf(kFirstCityId + 1, kNormalStages).front()->id);
    EXPECT_EQ(openedStages(*tables, player, kFirstCityId, kEliteStages).size(), 1U);

    // A new day does not make this quest open again, unlike the one for buying gold.
    clock.advance(kSecondsPerDay);
    expectRefused(QuestAwardRequest{first.id}, ErrorCode::alreadyClaimed);
}

TEST_F(ProgressTest, TheStoredGuideStepFollowsWhatThePlayerHasDone) {
    const auto recruit = [&](Id heroId) {
        edit([&](Player& player) { addHero(player, tables->requireHero(heroId)); });
    };
    // The order is the guide's own: after the first task the step is 1000, after the eighth 8000.
    // No request here names a step; it follows from the stages won, the heroes, their stations and
    // items, and the name.
    const std::function<void()> tasks[] = {
        [&] { win(tables->requirePass(100101)); },
        [&] { recruit(1003); },
        [&] { recruit(1002); },
        [&] {
            client.send(StationHeroRequest{1002, 2, 1});
        },
        [&] {
            client.send(StationHeroRequest{1003, 3, 1});
        },
        [&] { win(tables->requirePass(100102)); },
        [&] { edit([](Player& player) {
                  player.hero[0]->items.push_back({1, 400002});
              }); },
        [&] { client.send(SetNameRequest{"Ann"}); },
    };
    int step = 0;
    for (const auto& task : tasks) {
        task();
        EXPECT_EQ(client.send(UserInfoRequest{}).guide, step += 1000);
    }
}

TEST_F(ProgressTest, AStarBoxNeedsItsStarsAndOpensOnce) {
    const StarBoxRequest box{kFirstCityId, kNormalStages, 3};
    expectRefused(box, ErrorCode::notEarned);
    for (const PassConfig* stage : tables->passesOf(kFirstCityId, kNormalStages)) win(*stage);
    // By now the normal stages are won, so these show that normal stars do not open an elite box,
    // that there is no fourth box, and that a city not yet reached is locked.
    expectRefused(StarBoxRequest{kFirstCityId, kEliteStages, 1}, ErrorCode::notEarned);
    expectRefused(StarBoxRequest{kFirstCityId, kNormalStages, 4}, ErrorCode::badRequest);
    expectRefused(StarBoxRequest{kFirstCityId + 5, kNormalStages, 1}, ErrorCode::stageLocked);

    // Boxes are numbered from 1 but stored from 0, so box 3 has its reward at index 2 and marks
    // the third entry of starbox.
    const BoxReward first = tables->requireScene(kFirstCityId).box_item.at(2).at(0);
    const Amount before = owned(first.goods_id);
    client.send(box);
    EXPECT_EQ(owned(first.goods_id), before + first.goods_unit);
    EXPECT_THAT(saved().pve_scene[0].starbox[0], ElementsAre(0, 0, 1));
    expectRefused(box, ErrorCode::alreadyClaimed);
}

}  // namespace
}  // namespace velmora::server
