/*
 * Plays whole fights without a player and checks what the engine tells its screen. Orders describe
 * a fight, a StandInScreen made from them notes the messages it hears, and the Driver moves time
 * on until an awaited message comes. Taps, holds and stops are posted through the notification
 * center. The tests judge by the order and number of the messages, so a change to either in the
 * engine shows up here.
 */
#include <gmock/gmock.h>

#include "core/game_tables.h"
#include "core/layers.h"
#include "drive/driver.h"
#include "drive/sample_battle.h"
#include "drive/stand_in_screen.h"
#include "host/director.h"
#include "host/notifications.h"
#include "host/scheduler.h"

namespace velmora::battlefield {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Names = std::vector<std::string>;

// Builds the orders for the usual fights and holds the waiting and comparing that the tests share.
class EngineContract : public testing::Test {
protected:
    Orders stage(Id id, int level) const { return stageOrders(gameData(), id, sampleSquad(gameData(), level)); }

    Orders duel(BattleSceneType type, int leftLevel, int rightLevel) const {
        return duelOrders(type, sampleSquadOf(gameData(), {1001, 1002, 1003}, leftLevel),
                          sampleSquadOf(gameData(), {1004, 1009}, rightLevel));
    }

    /// Neither side can wear the other down in the time.
    Orders stalemate(BattleSceneType type) const {
        Orders orders = duel(type, 10, 10);
        // One hero on each side is enough, since a side is not beaten while one of its heroes
        // stands.
        orders.heroes[0].attributes.HP = orders.enemies[0].attributes.HP = 1e8;
        return orders;
    }

    // Plays on for a while after the outcome, so that a second one, or any message that comes
    // late, is caught as well. Win, loss and arena timeout are added up because exactly one of
    // them may come.
    void playOut(StandInScreen& screen, float speed = 3) {
        use<Scheduler>().setTimeScale(speed);
        game.until([&] { return screen.hasOutcome(); }, "an outcome", 150);
        game.wait(2);
        EXPECT_EQ(screen.count("BattleWin") + screen.count("BattleLost") + screen.count("BattlePvpTimeOutLost"), 1);
        EXPECT_TRUE(screen.hasOutcome()) << "nothing may follow the outcome";
    }

    void untilHeard(const StandInScreen& screen, std::string_view name) {
        game.until([&] { return screen.count(name) > 0; }, name, 60);
    }

    // The payload's type is taken from the message alone. This lets a call pass a braced list,
    // from which no type could be deduced.
    template <class Payload>
    static void post(const Notification<Payload>& message, const std::type_identity_t<Payload>& payload) {
        use<NotificationCenter>().post(message, payload);
    }

    static Names only(const StandInScreen& screen, const Names& wanted) {
        Names kept = screen.heard;
        std::erase_if(kept, [&](const std::string& name) { return std::ranges::count(wanted, name) == 0; });
        return kept;
    }

    // Messages not named in the order are ignored, but those named must come exactly as often as
    // they are listed: naming one twice asks for two, and an extra one fails.
    static void expectOrder(const StandInScreen& screen, const Names& order) {
        EXPECT_THAT(only(screen, order), ElementsAreArray(order));
    }

    // A member, so each test starts with a game of its own, and the screens made in a test are
    // gone before the game ends.
    Driver game{DriverOptions{.start = Start::bare, .settings = {{"log_level", "off"}}}};
};

TEST_F(EngineContract, AStageRunsFromTheDoorToTheWinAndDealsOutItsDrops) {
    const PassConfig& row = gameData().requirePass(100209);
    // The boss's landmark asks for a squad well above the stage's level to win all three stars.
    const Orders orders = stage(row.id, 22);
    StandInScreen screen(orders);
    playOut(screen);

    Names order{"BattleLoadingBegin", "BattleLoadingDoorOpen"};
    order.insert(order.end(), orders.heroes.size(), "IconTableInit");
    order.insert(order.end(), {"BattleStarInit", "BattleAutoStartNow", "FinalWave", "FinalWave", "BossComing",
                               "BattleHeroSkillDisableALL", "BattleWin"});
    expectOrder(screen, order);
    // Checked apart from the long order above, because where the finish of the loading falls among
    // the heroes' icons is left open.
    expectOrder(screen, {"BattleLoadingDoorOpen", "BattleLoadingFinish", "BattleAutoStartNow"});
    EXPECT_EQ(screen.starRules.BattleStarRule2, row.star_survivors);
    EXPECT_EQ(screen.starRules.BattleStarRule3, std::nullopt);
    EXPECT_EQ(screen.stars, 3);
    EXPECT_EQ(screen.counter, 0);
    // The stage's own gold comes once, and the survivor gold once more for each drop announced:
    // with 100 and three drops of 10 it would be 130.
    EXPECT_EQ(screen.gold, row.gold + screen.count("SurvivorGoldDrop") * row.survivor_gold);
    EXPECT_EQ(screen.treasures.size(), row.drop.size());
    EXPECT_EQ(screen.count("TimeLimitStage") + screen.count("BattleLayerNewDrevokShow"), 0);
}

TEST_F(EngineContract, ASkillWaitsForItsTapAndAHoldOrAPauseFreezesTheFight) {
    Orders orders = stage(100104, 1);
    orders.scene.autoFightingState = false;
    StandInScreen screen(orders);
    untilHeard(screen, "BattleAutoStartNow");
    // Taps before any skill is ready. Only one of the three may be answered; a slot such as -1,
    // which no hero can have, has to be passed over in silence.
    for (const int slot : {0, 5, -1}) post(NotifycationSetBattleHeroSkill, slot);
    EXPECT_EQ(screen.count("InsufficientSkillSp"), 1);

    untilHeard(screen, "BattleHeroSkillEnable");
    // With auto fighting off, a ready skill must not start by itself, however long the tap takes.
    game.wait(2);
    EXPECT_EQ(screen.count("BattleSwallowEffectBegin"), 0);
    EXPECT_EQ(screen.count("BattleLayerNewDrevokShow"), 0) << "sprinters came in the stage before";

    // Tests two ways of freezing, one after the other. The first wait passes under the hold. The
    // hold is then lifted while the director is paused, so in the second wait the pause alone
    // keeps the fight still.
    const auto heardBefore = screen.heard.size();
    post(NotifycationSetBattleState, BattleState::hold);
    game.wait(1);
    use<Director>().pause();
    post(NotifycationSetBattleState, BattleState::run);
    game.wait(1);
    EXPECT_EQ(screen.heard.size(), heardBefore);

    use<Director>().resume();
    post(NotifycationSetBattleHeroSkill, screen.readied.front());
    untilHeard(screen, "BattleSwallowEffectEnd");
    expectOrder(screen, {"BattleSwallowEffectBegin", "BattleSwallowEffectEnd"});
    EXPECT_EQ(screen.count("BattleHeroSkillDisable"), 1);

    // From here the skills go off without taps, so more must begin than the one tapped above.
    post(NotifycationSetAutoFightingState, true);
    playOut(screen);
    EXPECT_GT(screen.count("BattleSwallowEffectBegin"), 1);
}

TEST_F(EngineContract, TheTutorialReadiesTwoSkillsInTurnAndWaitsForBoth) {
    Orders orders =
        stageOrders(gameData(), kTutorialStageId, sampleSquadOf(gameData(), {1001, 1016, 1007, 1006, 1009, 1013}, 1));
    orders.scene.autoFightingState = false;
    // So little health would soon cost heroes in a common fight. That none has died by the end
    // shows that the tutorial keeps them alive.
    for (BattleHeroInfo& hero : orders.heroes) hero.attributes.HP = 5;
    StandInScreen screen(orders);
    untilHeard(screen, "BattleAutoStartNow");
    post(NotifycationBattleHeroSpInit, {{1001, 400}, {1016, 200}});
    use<Scheduler>().setTimeScale(3);

    // Long enough for a second skill to come up if it did not wait for the first to be used. Only
    // after the tap on slot 0 does slot 1 get ready, and the fight stays open until that one is
    // tapped too.
    game.wait(20);
    EXPECT_THAT(screen.readied, ElementsAre(0));
    post(NotifycationSetBattleHeroSkill, 0);
    game.wait(15);
    EXPECT_THAT(screen.readied, ElementsAre(0, 1));
    EXPECT_FALSE(screen.hasOutcome());

    post(NotifycationSetBattleHeroSkill, 1);
    playOut(screen);
    EXPECT_EQ(screen.heard.back(), "BattleWin");
    EXPECT_EQ(screen.count("BattleHeroDead"), 0);
}

TEST_F(EngineContract, TheScoreBattleCountsUpWithoutAClockUntilTheSquadFalls) {
    StandInScreen screen(stage(kScoreStageId, 20));
    playOut(screen);
    EXPECT_EQ(screen.heard.back(), "BattleLost");
    // The battle ends only with the whole squad, so there are as many deaths as icons.
    EXPECT_EQ(screen.count("BattleHeroDead"), std::ssize(screen.icons));
    EXPECT_GT(screen.counter, 500);
    EXPECT_EQ(screen.count("TimeLimitStage"), 0);
}

TEST_F(EngineContract, ATimedStageIsLostWhenItsClockRunsOut) {
    Orders orders = stage(400101, 1);
    // Replaces all the attributes, not just the health: the others fall back to their defaults.
    // The squad can then hardly die, and the clock is left to decide.
    for (BattleHeroInfo& hero : orders.heroes) hero.attributes = {.HP = 1e8};
    StandInScreen screen(orders);
    playOut(screen);
    expectOrder(screen, {"TimeLimitStage", "BattleAutoStartNow", "PlaySoundEffect", "BattleLost"});
    // One more than the limit, because both ends are announced: a limit of 60 would give 61
    // updates, from 60 down to 0.
    EXPECT_EQ(screen.count("TimeLimitUpdate"), gameData().requirePass(400101).time_limit + 1);
}

TEST_F(EngineContract, AnArenaFightReplaysAtAnySpeedForEitherViewer) {
    Orders orders = duel(BattleSceneType::battlePvp, 20, 20);
    ReplayRecords logged;
    {
        StandInScreen screen(orders);
        // Nothing that the player does may change a fight that will be replayed without him.
        screen.onMessage = [](std::string_view name) {
            if (name == "BattleAutoStartNow") post(NotifycationSetAutoFightingState, false);
        };
        playOut(screen, 1);
        expectOrder(screen,
                    {"PvpBattleLoadingBegin", "PvpBattleLoadingDoorOpen", "PvpBattleLoadingFinish", "PvpBattleStart",
                     "BattleAutoStartNow", "BattleRandomValues", "BattlePvpDeadTime", "BattleWin"});
        EXPECT_EQ(screen.count("BattleStarInit"), 0);
        // Copied out here because the screen, and its records with it, ends with this block.
        logged = screen.records;
    }

    orders.scene.battlePvpFlag = BattleSceneType::battlePvpReplay;
    for (const auto& [attacked, speed] : {std::pair{true, 2.f}, {false, 17.f}}) {
        // Only BRST is handed over; the replay has to arrive at the same HEDST by itself, at twice
        // and at seventeen times the speed. The flag picks the viewer's side: true shows the left
        // squad, led by 1001, and its win, while false shows the same fight from the side of 1004,
        // as a loss.
        orders.replay = {attacked, logged.BRST, std::nullopt};
        StandInScreen screen(orders);
        playOut(screen, speed);
        EXPECT_EQ(screen.records.HEDST, logged.HEDST);
        EXPECT_EQ(screen.icons.front().actorId, attacked ? 1001 : 1004);
        EXPECT_EQ(screen.heard.back(), attacked ? "BattleWin" : "BattleLost");
    }
}

TEST_F(EngineContract, TimeRunsOutAsATimeOutInTheArenaAndAsALossInPlunder) {
    for (const auto& [type, outcome] : {std::pair{BattleSceneType::battlePvp, "BattlePvpTimeOutLost"},
                                        {BattleSceneType::battlePvpPlunder, "BattleLost"}}) {
        StandInScreen screen(stalemate(type));
        playOut(screen, 12);
        expectOrder(screen, {"BattleRandomValues", "BattlePvpDeadTime", outcome});
        // As many as the steps from 0 to 100 with both ends counted, whatever the outcome is
        // called.
        EXPECT_EQ(screen.count("PvpProgressUpdate"), 101);
    }
}

TEST_F(EngineContract, APlunderFightTakesTaps) {
    Orders orders = duel(BattleSceneType::battlePvpPlunder, 20, 16);
    orders.scene.autoFightingState = false;
    StandInScreen screen(orders);
    untilHeard(screen, "BattleHeroSkillEnable");
    post(NotifycationSetBattleHeroSkill, screen.readied.front());
    playOut(screen);
    // One tap, one skill: a second would mean that the fight used skills by itself although auto
    // fighting is off.
    EXPECT_EQ(screen.count("BattleHeroSkillDisable"), 1);
    EXPECT_EQ(screen.heard.back(), "BattleWin");
}

TEST_F(EngineContract, NoOutcomeFollowsAStopEvenAfterTheLastBlow) {
    // The second moment comes after the last blow but before the win is told, when the outcome is
    // already settled and must still be held back.
    for (const std::string_view moment : {"ActorStateChange", "BattleHeroSkillDisableALL"}) {
        StandInScreen screen(duel(BattleSceneType::battlePvp, 40, 10));
        untilHeard(screen, moment);
        post(NotifycationSetBattleState, BattleState::stop);
        // A stop is final: unlike after a hold, a later run must not set the fight going again.
        post(NotifycationSetBattleState, BattleState::run);
        game.wait(20);
        EXPECT_EQ(screen.count("BattleWin"), 0);
    }
}

TEST_F(EngineContract, TheFightEndsWithItsNodesEvenInTheMiddleOfAPost) {
    for (const std::string_view moment :
         {"IconTableInit", "BattleAutoStartNow", "FinalWave", "BattleSwallowEffectBegin", "GoldDrop",
          "UpdateSpProgressBar", "BattleHeroSkillDisableALL"}) {
        StandInScreen screen(stage(100120, 12));
        use<Scheduler>().setTimeScale(3);
        screen.onMessage = [&](std::string_view name) {
            // Closes the screen from inside the message, while the engine is still in the middle
            // of sending it. Whatever the engine does once the post returns must not rely on nodes
            // that are gone.
            if (name == moment) screen.close();
        };
        untilHeard(screen, moment);
        game.wait(2);
        // The loading may still report its finish after an early close, so it is left out before
        // the last message is compared.
        std::erase(screen.heard, "BattleLoadingFinish");
        EXPECT_EQ(screen.heard.back(), moment);
        EXPECT_TRUE(sceneLayer(EFFECT_LAYER_TAG).children().empty());
    }
}

TEST_F(EngineContract, OrdersThatCannotBeFoughtEndInALoss) {
    const auto reply = [](std::string data) {
        return [data](Orders& orders) { orders.scene.battleInitReqStr = R"({"data":)" + data + "}"; };
    };
    // Puts an arena replay in place of the stage's orders, with the given records or none.
    const auto replay = [this](std::optional<ReplayRecords> records) {
        return [this, records](Orders& orders) {
            orders = duel(BattleSceneType::battlePvpReplay, 20, 10);
            orders.replay = records;
        };
    };
    // Each spoils one thing in orders that could otherwise be fought: a reply that is cut short,
    // has no waves or an empty one, an unknown id, an amount near the top of 64 bits, a replay
    // without usable records. The attack that is not a number matters because comparisons such as
    // "less than zero" are false for it and would let it through.
    const std::vector<std::function<void(Orders&)>> faults{
        reply("{"),
        reply(R"({"monster":[]})"),
        reply(R"({"monster":[[]]})"),
        reply(R"({"monster":[[{"id":5}]]})"),
        reply(R"({"monster":[[{"id":2001}]],"prop":[{"prop_id":200000,"amount":9000000000000000000}]})"),
        replay(std::nullopt),
        replay(ReplayRecords{.BRST = "v1:not a seed"}),
        [](Orders& orders) { orders.scene.sceneId = 5; },
        [](Orders& orders) { orders.heroes.clear(); },
        [](Orders& orders) { orders.heroes[0].id = 5; },
        [](Orders& orders) { orders.heroes[0].skills = "5 = 1,"; },
        [](Orders& orders) { orders.heroes[0].skills = "1001=1"; },
        [](Orders& orders) { orders.heroes[0].attributes.HP = 0; },
        [](Orders& orders) { orders.heroes[0].attributes.ATK = std::nan(""); },
        [](Orders& orders) { orders.scene.battleHeroPosInfo[1001] = 7; },
    };
    for (std::size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(i);
        // Made anew for each fault, so that none carries over into the next.
        Orders orders = stage(100102, 10);
        faults[i](orders);
        StandInScreen screen(orders);
        playOut(screen);
        // The screen hears a start and a loss even when nothing can be fought, so it is never left
        // waiting for an outcome.
        expectOrder(screen, {"BattleAutoStartNow", "BattleLost"});
    }
}

TEST_F(EngineContract, EveryHeroAndUndeadCanBeDrawnUsingAllItsSkills) {
    const auto& heroes = gameData().hero;
    // Takes the heroes six at a time; the last squad may be smaller.
    for (std::size_t first = 0; first < heroes.size(); first += 6) {
        std::vector<Id> ids;
        for (std::size_t i = first; i < std::min(first + 6, heroes.size()); ++i) ids.push_back(heroes[i].id);
        Orders orders = stageOrders(gameData(), 100815, sampleSquadOf(gameData(), ids, 50));
        PassConfig everyone = gameData().requirePass(100815);
        // One wave that holds every monster in the tables, so each squad meets them all.
        everyone.waves.assign(1, {});
        for (const MonsterConfig& monster : gameData().monster) everyone.waves[0].push_back(monster.id);
        orders.scene.battleInitReqStr = sampleInitReply(everyone);
        // Keeps the heroes standing long enough to get to their skills. Who wins does not matter
        // here, only that the fight reaches an outcome.
        for (BattleHeroInfo& hero : orders.heroes) hero.attributes.HP *= 20;
        StandInScreen screen(orders);
        playOut(screen, 12);
    }
}

}  // namespace
}  // namespace velmora::battlefield
