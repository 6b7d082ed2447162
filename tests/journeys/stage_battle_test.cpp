/*
 * Drives battles from entering a stage to leaving its settlement, and checks the screen, the
 * player's data and the requests sent. Most tests do not play the fight out: they start a stage
 * and post the engine's notifications by hand, so that a win, a loss or a coin drop comes at a
 * chosen moment. Refusals, faked replies, delays and a held line then disturb the report of the
 * result. A faked reply has to be in place before the notification that leads to its request.
 * Values read before the fight serve as the baseline, and many tests end by comparing the client
 * with the server.
 */
#include <chrono>
#include <thread>

#include "battle_support.h"
#include "components/new_hero_reveal.h"
#include "core/colors.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/campaign_state.h"
#include "data/game_clock.h"
#include "data/hero_data.h"
#include "data/lookups.h"
#include "data/pve_data.h"
#include "data/quest_progress.h"
#include "data/task_data.h"
#include "drive/guided_player.h"
#include "host/audio/audio.h"
#include "host/gfx/fonts.h"
#include "host/offscreen.h"
#include "rules/error_codes.h"
#include "rules/heroes.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr Id kFirstStage = 100102;
// A win here raises the count in GetSpePassById, which the tests of late and damaged replies read,
// and it advances the elite quest as well as the general one.
constexpr Id kEliteStage = 100151;

// Ends a running fight by notification instead of by play, then lets the game run until the
// settlement shows. The report goes out before the settlement appears, so a caller that wants a
// special reply must fake it first.
void winAtOnce(Driver& game) {
    post(NotifycationBattleWin, 3);
    game.untilShown("mCombatSettleLayer");
}

// The number of taps depends on what the settlement has to show, so this loops until its layer is
// gone. A popup with a done button lies on top and is dismissed first; otherwise a tap beside
// moves the settlement on. Without a settlement it does nothing.
void leaveSettlement(Driver& game) {
    while (game.find("mCombatSettleLayer")) {
        game.find("doneButton") ? dismissPopup(game) : tapBeside(game);
    }
}

// The whole way by hand: the stage is picked on the map and won by casting skills, with no
// notification posted.
TEST(StageBattle, AWinByTappedSkillsBringsStarsExperienceAndDrops) {
    Driver game(Start::newcomer);
    // The baseline for the gold and the drops compared at the end, so it is read before the stage
    // is entered.
    const server::Player before = game.savedPlayer();
    game.tap("main_helicopterButton");
    game.tap("stage100102");
    game.tap("btnEnter");
    awaitFight(game);
    EXPECT_GT(castSkillsUntil(game, "mVictory"), 0);
    // Read now, because the battle layer and its counter are gone once the settlement shows.
    const std::string coins = game.textOf("mBattleLayerGold");

    game.wait(1);
    game.quickTap({20, 300});
    EXPECT_TRUE(game.requests("pve/finish").empty()) << "the victory show cannot be cut short yet";
    game.untilShown("mCombatSettleLayer");
    expectBattleGone(game);
    EXPECT_EQ(userData().level, 1) << "the count-up starts from the old level";
    game.untilShown("doneButton");
    EXPECT_TRUE(game.find("mFGStart1"));
    game.expect(Util::getLan("Desc_NoteLevelup"));
    EXPECT_EQ(game.textOf("mLabelGoldIcon"), std::to_string(userData().gold - before.gold));
    // The coins of the fight are a lower bound: the settlement may pay more than the counter
    // showed, but not less.
    EXPECT_LE(std::stoll(coins), userData().gold - before.gold);

    leaveSettlement(game);
    game.untilShown("stage100103");
    EXPECT_GT(userData().hero.front()->level, 1);
    EXPECT_GT(userData().prop.size(), before.prop.size());
    game.expectSameAsServer();
}

/// Draws the screen as it is until the canvas's threads have handed back all that the frames asked of them, and each
/// is kept: a quiet spell of wall time would not do, as a loaded machine's threads may wait longer than any spell.
void drawUntilNothingIsMade(Driver& game) {
    // With a sleep of 10 ms before each draw, 3000 draws give the threads at least 30 seconds
    // before the wait is given up.
    constexpr int kMostDraws = 3000;
    SdlCanvas& canvas = game.screen().canvas();
    for (int draw = 0; draw < kMostDraws; ++draw) {
        // Counted before the sleep and the draw, so that a picture finished during either makes
        // the numbers differ and forces another round. The loop ends after a round in which
        // nothing was made and nothing is pending any more.
        const std::size_t made = canvas.rasterisations();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        game.screen().draw();
        if (!canvas.paintsAhead() && canvas.rasterisations() == made) return;
    }
    ADD_FAILURE() << "the canvas still paints ahead after " << kMostDraws << " draws";
}

/// The fight readies the pictures with which its victory opens, while nothing of them shows: once the victory's first
/// frame is drawn, none of them is still to be made, however long the canvas's thread is given.
TEST(StageBattle, AVictoryOpensOnPicturesThatTheFightReadied) {
    Driver game;
    startStage(game, userData().pve_id);
    // Without this, pictures left over from the start of the fight could be finished later and be
    // counted against the victory.
    drawUntilNothingIsMade(game);
    EXPECT_FALSE(game.find("mVictory"));

    post(NotifycationBattleWin, 3);
    game.step();
    game.screen().draw();
    // Fatal on failure, since without a victory on show an unchanged count would prove nothing.
    ASSERT_TRUE(game.find("mVictory"));
    // The count starts after the first frame, so the five frames below must add nothing to it.
    const std::size_t opened = game.screen().canvas().rasterisations();
    // The sign zooms, and the light and the sparks are still to come.
    for (int frame = 0; frame < 5; ++frame) {
        // A real sleep, as the canvas's threads run on wall time and not on the game's clock. Over
        // five frames they get 250 ms to hand in anything still being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.step();
        game.screen().draw();
    }
    EXPECT_EQ(game.screen().canvas().rasterisations(), opened);
}

TEST(StageBattle, ALossCostsNothingAndItsAdviceLeadsToTheHeroes) {
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        // Assigns through the pointer, so the list keeps its objects while each takes the fresh
        // state of its own hero. Together with the items removed below, this leaves a team weak
        // enough to lose a fight that is really played out.
        for (const HeroPtr& hero : player.hero) *hero = makeHero(gameData().requireHero(hero->hero_id));
        std::erase_if(player.prop, [](const PropPtr& item) { return item->obj != 0; });
    }});
    const Amount energy = userData().energy;
    startStage(game, userData().pve_id);
    // No loss is posted here: the fight runs until the team falls, hence the long limit.
    game.untilShown("mFailed", 300);
    tapBeside(game);
    EXPECT_TRUE(game.find("mFailed")) << "too early to leave";
    EXPECT_EQ(game.node("mFailedNote").color(), COLOR_YELLOW);
    EXPECT_EQ(game.node("mFailedNote").as<Label>().style().size, 23);
    EXPECT_EQ(game.node("mConstStringCTC").color(), COLOR_CYAN);
    EXPECT_EQ(game.node("mConstStringCTC").as<Label>().style().size, 18);
    EXPECT_EQ(game.node("mAdviceCard1").size(), (Size{216, 138}));
    game.tap("mAdviceCard1");
    expectBattleGone(game);
    // The advice may lead to either of two hero screens, and both are accepted.
    EXPECT_TRUE(game.find("mRoleLayerOneSureBtn") || game.find("slot1"));
    // At least as much, not exactly as much, which leaves room for energy that grows back while
    // the fight runs.
    EXPECT_GE(userData().energy, energy);
    EXPECT_TRUE(game.requests("pve/finish").empty() && game.requests("pve/defeat").empty());
    game.expectSameAsServer();
}

TEST(StageBattle, PauseStopsTheFightAndSpeedAndAutoFightLastUntilTheNextLogin) {
    // At VIP 5 two taps on the speed button bring the time scale to 3. The next test shows a
    // newcomer being turned back at the second tap.
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.vip = 5; }});
    startStage(game, kFirstStage);
    game.tap("mBattlePauseBtn");
    // Taken after the pause, so that any change during the next 30 seconds would mean the fight
    // runs on behind it.
    const std::string undead = game.textOf("mBattleLayerDrevokNum");
    game.wait(30);
    EXPECT_EQ(game.textOf("mBattleLayerDrevokNum"), undead);
    EXPECT_FALSE(game.canTap("mBattleSpeedUpBtn"));
    game.tap("mResumeBattleBtn");
    // A resume enables every skill button, which must not keep a skill from lighting up later.
    post(NotifycationBattleHeroSkillEnable, 1);
    EXPECT_TRUE(game.find("mBattleHeadFrame0"));

    game.tap("mBattleAutoFightBtn");
    // While the auto fight is on, the skills do not take taps.
    EXPECT_FALSE(game.canTap("mBattleSkill0"));
    game.tap("mBattleSpeedUpBtn");
    game.tap("mBattleSpeedUpBtn");
    EXPECT_EQ(use<Scheduler>().timeScale(), 3);
    retreat(game);
    expectBattleGone(game);

    // A second fight in the same session: speed 3 and the auto fight carry over without another
    // tap.
    startStage(game, kFirstStage);
    EXPECT_EQ(use<Scheduler>().timeScale(), 3);
    EXPECT_TRUE(game.find("mBattleAutoFightBtn2"));
    game.tap("mBattlePauseBtn");
    // This exit arrives while the fight is paused, and must take the battle down all the same.
    post(NotifycationBattleExitBySDK);
    expectBattleGone(game);

    // Called directly in place of a new login. The next fight then starts at speed 1 with the auto
    // fight off.
    use<BattleRoutes>().resetBattleFightStatus();
    startStage(game, kFirstStage);
    EXPECT_EQ(use<Scheduler>().timeScale(), 1);
    EXPECT_TRUE(game.find("mBattleAutoFightBtn"));
}

TEST(StageBattle, SpeedAndAutoFightWaitForTheirLevels) {
    Driver game(Start::newcomer);
    startStage(game, kFirstStage);
    game.tap("mBattleSpeedUpBtn");
    game.expect(Util::getLan("Pve_battle_speedup_need_level"));
    game.tap("mBattleAutoFightBtn");
    EXPECT_FALSE(game.find("mBattleAutoFightBtn2"));
    EXPECT_EQ(use<Scheduler>().timeScale(), 1);

    // Changed in the middle of the fight: the level is looked at when the button is tapped, not
    // when the stage starts.
    userData().level = 8;
    game.tap("mBattleSpeedUpBtn");
    EXPECT_EQ(use<Scheduler>().timeScale(), 2);
    // The refused step does not leave the speed at 2 but brings it back round to 1.
    game.tap("mBattleSpeedUpBtn");
    game.expect(Util::getLan("Pve_battle_speedup_need_vip_lvl"));
    EXPECT_EQ(use<Scheduler>().timeScale(), 1);
}

/// The coin counter climbs through a number a frame, and none of them comes again: none is kept shaped, where they
/// would push out the texts of the screens, which do.
TEST(StageBattle, TheCoinCounterKeepsNoneOfItsNumbersShaped) {
    Driver game(Start::newcomer);
    startStage(game, kFirstStage);
    // The fight is held and given three seconds to come to rest, so that the counter is what
    // changes the texts after the baseline is read.
    post(NotifycationSetBattleState, BattleState::hold);
    game.wait(3);
    const std::size_t kept = use<Fonts>().shapesKept();
    post(NotifycationGoldDrop, Amount{98765});
    game.wait(1.5);
    // Makes sure the counter really climbed all the way; one that stood still would also leave the
    // number of kept shapes unchanged.
    ASSERT_EQ(game.textOf("mBattleLayerGold"), "98765");
    EXPECT_EQ(use<Fonts>().shapesKept(), kept);
}

TEST(StageBattle, TheDisplayFollowsTheEnginesEvents) {
    Driver game(Start::newcomer);
    startStage(game, kFirstStage);
    post(NotifycationSetBattleState, BattleState::hold);

    post(NotifycationSurvivorGoldDrop, SurvivorGoldDrop{.GoldCount = 100});
    // The amount is the new total and not an addition: 9000 followed by 90000 ends at 90000, not
    // at 99000.
    post(NotifycationGoldDrop, Amount{9000});
    post(NotifycationTreasureDrop, TreasureDrop{.TreasureId = 400001, .TreasureCount = 1});
    // Gold does not count as treasure. One piece of 400001 and two of GOLD_PROP_ID make the
    // treasure counter show 1, not 3.
    post(NotifycationTreasureDrop, TreasureDrop{.TreasureId = GOLD_PROP_ID, .TreasureCount = 2});
    game.wait(1.2);
    post(NotifycationGoldDrop, Amount{90000});
    game.wait(2);
    EXPECT_EQ(game.textOf("mBattleLayerGold"), "90000") << "coins that land late do not lower the total";
    EXPECT_EQ(game.textOf("mBattleLayerTreasure"), "1");
    EXPECT_TRUE(game.textOf("mStarConditionLabel2").starts_with("1/"));

    post(NotifycationMassiveKill, 4);
    game.wait(0.1);
    EXPECT_FALSE(game.find("mBattleLayerKillLayer"));
    // The notification counts heroes from one and the node names from zero, so hero 2 is
    // mBattleHeader1 and mBattleSkill1. The head stays on show while the skill goes.
    post(NotifycationBattleHeroDead, 2);
    game.wait(1);
    EXPECT_TRUE(game.find("mBattleHeader1") && !game.find("mBattleSkill1"));

    post(NotifycationBattleLayerNewDrevokShow, gameData().monster.front().name);
    // Opening the card of the new enemy pauses the whole director. Closing it has to resume the
    // director and take the button away too.
    game.tap("mBattleLayerNewDrevokBtn");
    EXPECT_TRUE(use<Director>().isPaused());
    game.tap("mBattleNewDrevokCloseBtn");
    EXPECT_FALSE(use<Director>().isPaused() || game.find("mBattleLayerNewDrevokBtn"));

    post(NotifycationTimeLimitStage, 3605);
    // The time and the enemy count share one label. Once a time limit is set, a count of 12 must
    // not overwrite it: 3605 seconds stay as 60:05, with the minutes running past the hour.
    post(NotifycationDrevokCountUpdate, 12);
    EXPECT_EQ(game.textOf("mBattleLayerDrevokNum"), "60:05");
    post(NotifycationTimeLimitUpdate, 4);
    EXPECT_TRUE(game.find("mdaojishi"));
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/count.mp3");
    // Disabling all skills also clears the countdown and locks the pause button.
    post(NotifycationBattleHeroSkillDisableALL);
    EXPECT_FALSE(game.find("mdaojishi") || game.canTap("mBattlePauseBtn"));
}

TEST(StageBattle, AVictoryWithoutNetworkOrRefusedOnceIsPaidExactlyOnce) {
    // Energy starts full, so that the first point spent sets the refill clock going, which is
    // checked further down.
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.energy = MAX_ENERGY_VALUE; }});
    const Amount gold = userData().gold;
    startStage(game, kFirstStage);
    fakeRefusal("pve/finish", static_cast<int>(ErrorCode::serverFault));
    post(NotifycationBattleWin, 3);
    dismissPopup(game);
    // A refused report must not have charged the stage's energy yet.
    EXPECT_EQ(userData().energy, MAX_ENERGY_VALUE);

    // The server takes the report, but its answer is lost.
    game.setNetworkDelay(1);
    game.quickTap({20, 300});
    // Half of the one-second delay: the report is already on its way when the network drops, and
    // its answer falls into the outage.
    game.wait(0.5);
    game.setNetworkDown(true);
    game.wait(7);
    game.setNetworkDown(false);
    game.setNetworkDelay(0);
    game.untilShown("mLabelGoldIcon");
    // The label is held against the gold the server really added, so a win paid twice there would
    // show as a difference.
    EXPECT_EQ(game.textOf("mLabelGoldIcon"), std::to_string(game.savedPlayer().gold - gold));
    // The balance was full before, so a running refill clock shows that the win has been charged.
    EXPECT_GT(use<GameClock>().secondsToNextEnergy(), 0);
    leaveSettlement(game);
    game.expectSameAsServer();
}

/// The fight is left while its report waits for the line, or for its answer: the win is booked all the same, but for
/// the drops and experience, which are the settlement's to credit as it shows them.
TEST(StageBattle, AWinWhoseFightHasGoneBeforeItsReplyIsBooked) {
    for (const bool lineHeld : {true, false}) {
        SCOPED_TRACE(lineHeld ? "the line held" : "the answer late");
        Driver game;
        startStage(game, kEliteStage);
        const int tries = GetSpePassById(kEliteStage).num;
        const TaskInfoPtr quest = use<TaskData>().getUserTasksByQType(TASK_TYPE_NORMAL_PASS).at(0);
        // Left open and with a far goal, the quest can count one more win without being completed
        // by it.
        quest->bDone = false;
        quest->numMax = 100;
        const auto counted = quest->num;
        // Both obstacles last 6 seconds, while the fight is left after 3.5 + 0.5 = 4. The 7
        // seconds that follow reach second 11, past a delay of 6 even when it begins at the tap,
        // at 9.5.
        lineHeld ? holdLine(game, 6) : game.setNetworkDelay(6);
        post(NotifycationBattleWin, 3);
        game.wait(3.5);
        game.quickTap({20, 300});
        game.wait(0.5);
        ASSERT_TRUE(game.find("mVictory")) << "the win waits for its report";
        switchToScreen({});
        game.wait(7);
        game.setNetworkDelay(0);
        game.settle();

        expectBattleGone(game);
        EXPECT_FALSE(game.find("mCombatSettleLayer"));
        EXPECT_EQ(sent(game, "pve/finish"), 1U);
        EXPECT_EQ(GetSpePassById(kEliteStage).num, tries + 1);
        EXPECT_EQ(quest->num, counted + 1);
        // The list is not expected to be empty, since drops and experience are still uncredited.
        // It is searched for just the three things that must have been booked.
        const std::string differences = game.differencesFromServer();
        for (const char* booked : {"stage ", "energy", "player cash"}) {
            EXPECT_EQ(differences.find(booked), std::string::npos) << booked << " differs:" << differences;
        }
    }
}

TEST(StageBattle, AWinWhoseReplyIsDamagedIsBookedOnceWhenItIsAskedForAgain) {
    Driver game;
    startStage(game, kEliteStage);
    const int tries = GetSpePassById(kEliteStage).num;
    const Amount energy = userData().energy;
    // The JSON itself is well formed; it is the item 999999 that makes the client turn the whole
    // reply down.
    fakeReply("pve/finish", okReply(Json::parse(R"({"prop_info":[{"prop_id":999999,"num":1}]})")));
    post(NotifycationBattleWin, 3);
    game.wait(4);
    game.quickTap({20, 300});
    game.wait(2);
    EXPECT_EQ(GetSpePassById(kEliteStage).num, tries) << "nothing of the damaged reply is taken in";
    EXPECT_EQ(userData().energy, energy);
    EXPECT_FALSE(game.find("mCombatSettleLayer"));
    // This tap asks for the result again. Two reports have then been sent, yet the tries go up by
    // one.
    game.tapAt({480, 320});
    game.untilShown("mCombatSettleLayer");
    EXPECT_EQ(sent(game, "pve/finish"), 2U);
    EXPECT_EQ(GetSpePassById(kEliteStage).num, tries + 1);
    leaveSettlement(game);
    game.expectSameAsServer();
}

TEST(StageBattle, TheQuestsOfAWinFollowItsStageWhenItWasEnteredFromAHero) {
    Driver game;
    const std::string anyStage = std::to_string(GetTaskIdByType(TASK_TYPE_NORMAL_PASS));
    const std::string elite = std::to_string(GetTaskIdByType(TASK_TYPE_ELITE_PVE_BATTLE));
    for (const auto& [stage, quests] : {std::pair{kFirstStage, anyStage}, {kEliteStage, elite + "," + anyStage}}) {
        startStage(game, stage, STATE_TYPE_HERO_INFO);
        // The elite kind is selected in both rounds, even for the ordinary stage. That win must
        // still name the general quest alone, which shows that the quests follow the stage and not
        // the selection.
        use<CampaignState>().curEctype = kEliteStages;
        winAtOnce(game);
        EXPECT_EQ(sentField(game, "pve/finish", "qid"), quests);
        leaveSettlement(game);
        EXPECT_TRUE(game.find("slot1"));
    }
    game.expectSameAsServer();
}

TEST(StageBattle, TheScoreIsReportedEvenWhenThePollHoldsTheLine) {
    Driver game;
    // One wave with one enemy, taken from the game's own data so that its id is a known one.
    fakeReply("pve/init", {HttpResponse::kOk, R"({"ret":0,"data":{"monster":[[{"id":)" +
                                                  std::to_string(gameData().monster.front().id) + "}]]}}"});
    fakeReply("pve/defeat", {HttpResponse::kOk, R"({"ret":0})"});
    startStage(game, kScoreStageId, STATE_TYPE_DAILY_TASK);
    game.tap("mBattleSpeedUpBtn");
    game.expect(Util::getLan("Incoming_Nospeedup"));
    post(NotifycationSetBattleState, BattleState::hold);
    // The last enemy count before the end is what must come back as the score, 730.
    post(NotifycationDrevokCountUpdate, 730);
    // The line stays held for 4 seconds, while the battle is expected to be gone after 0.5 + 2.5 =
    // 3. The report therefore has to outlive the fight it belongs to.
    holdLine(game, 4);
    post(NotifycationBattleLost);
    // The completion sign and the tap hint, and nothing more.
    game.wait(0.5);
    EXPECT_TRUE(game.find("mComplete") && game.find("mConstStringCTC"));
    EXPECT_FALSE(game.find("mFailed") || game.find("mFailedNote") || game.find("mAdviceCard1"));
    game.wait(2.5);
    expectBattleGone(game);
    game.until([&] { return !game.requests("pve/defeat").empty(); }, "the report");
    EXPECT_EQ(sentField(game, "pve/defeat", "score"), "730");
}

TEST(FirstBattle, NoRefusalOrLossLeavesTheNewPlayerStuck) {
    Driver game({.start = Start::fresh, .settings = {{"skip_guide", "false"}}});
    const auto& guide = use<GuideRoutes>();
    const int fault = static_cast<int>(ErrorCode::serverFault);
    fakeRefusal("pve/init", fault);
    game.signIn();
    game.until(
        [&] {
            // Taps through the opening until the first request is out, then stops, so that no
            // stray tap closes the refusal before it is seen.
            if (game.requests("pve/init").empty()) game.quickTap(winSize().centre());
            return game.shows(Util::getLan("Error_1000"));
        },
        "the refusal", 120);
    // Closing the refusal must lead into the fight after all, or a new player would have nowhere
    // to go.
    dismissPopup(game);
    awaitFight(game);
    EXPECT_FALSE(game.canTap("mBattlePauseBtn"));

    post(NotifycationSetBattleState, BattleState::stop);
    post(NotifycationBattleLost);
    game.wait(2.1);
    // In this first battle a loss offers no advice; a tap simply starts the fight again.
    EXPECT_FALSE(game.find("mAdviceCard1"));
    game.quickTap({20, 300});
    awaitFight(game);

    // A win before the guide has taught anything is reported all the same, and again after a refusal.
    fakeRefusal("pve/finish", fault);
    post(NotifycationSetBattleState, BattleState::stop);
    post(NotifycationBattleWin, 3);
    game.untilText(Util::getLan("Error_1000"));
    game.wait(3);
    // Three seconds after the refusal there is still a single report: it is sent again once the
    // popup is closed, not by itself.
    EXPECT_EQ(game.requests("pve/finish").size(), 1U);
    dismissPopup(game);
    game.until([&] { return guide.getCurGuideIndexGL() >= GUIDE_SECOND; }, "the guide's second part");
    game.settle();
    EXPECT_EQ(userData().hero.size(), 1U);
    game.expectSameAsServer();
}

TEST(Settlement, SumsItsCoinsRevealsNewHeroesAndGivesEachLevelItsEnergy) {
    Driver game(Start::newcomer);
    startStage(game, kFirstStage);
    userData().level = 10;
    // The stage's cost is taken off here already, so the last check has to add just the energy of
    // the levels.
    const Amount energy = userData().energy - gameData().requirePass(kFirstStage).energy;
    // Item 200000 comes twice and must be summed, 500 + 20 = 520. The 3 of 200005 show as hearts,
    // and the 7 of 200008 go to the survival points.
    fakeReply("pve/finish", {HttpResponse::kOk, R"({"ret":0,"data":{
        "user_info":{"level":12,"exp":5,"add_exp":9000,"levelup":2}, "new_hero":[{"hero_id":1007}],
        "prop_info":[{"prop_id":200000,"num":500},{"prop_id":200005,"num":3},{"prop_id":200000,"num":20},
                     {"prop_id":200008,"num":7}]}})"});
    winAtOnce(game);
    EXPECT_TRUE(use<HeroData>().getHeroById(1007));
    game.wait(1);
    tapBeside(game);
    EXPECT_EQ(userData().level, 10) << "the reveal keeps taps from the screen";
    // One second has passed already, so this completes the reveal's full time. The same tap that
    // was swallowed before now gets through and ends the count-up.
    game.wait(kHeroRevealSeconds - 1);
    tapBeside(game);
    EXPECT_EQ(game.textOf("mLabelGoldIcon"), "520");
    EXPECT_EQ(game.textOf("mLabelHeroHeart"), "3");
    EXPECT_EQ(userData().survival, 7);
    EXPECT_EQ(userData().level, 12);
    // Two levels are gained, from 10 to 12, and each brings its own energy, here 20 and 30.
    EXPECT_EQ(userData().energy, energy + 20 + 30);
}

TEST(Settlement, HoldingADropShowsItsTipAndALogoutEndsTheCountUp) {
    Driver game(Start::newcomer);
    startStage(game, kFirstStage);
    fakeReply("pve/finish", {HttpResponse::kOk, R"({"ret":0,"data":{"user_info":{"level":30,"levelup":29},
                                                    "prop_info":[{"prop_id":200001,"num":5}]}})"});
    winAtOnce(game);
    game.wait(3);
    // The lone drop stands in the first place of the list.
    const Rect drops = game.node("mCombatPropsLayer").worldBox();
    // A fourteenth of the width is the middle of the first place when seven stand side by side.
    game.press({drops.x + drops.width / 14, drops.centre().y});
    game.step();
    game.expect(Util::getLan(gameData().requireProp(CASH_PROP_ID).desc));
    game.release();
    game.settle();
    EXPECT_EQ(userData().level, 1);
    ClearUILayer();
    // Long enough for a count-up that outlived its layer to raise the level from 1 towards 30.
    game.wait(400);
    EXPECT_EQ(userData().level, 1);
}

TEST(NewHeroReveal, AddsOnlyAHeroWhoIsNewAndClosesOnce) {
    Driver game(Start::newcomer);
    const std::vector<HeroRecord> granted{makeHero(gameData().requireHero(1007))};
    const std::size_t owned = userData().hero.size();
    // With 0 or 10 as the second argument the reveal is refused, and the hero must not be added on
    // the way.
    EXPECT_FALSE(GetNewHeroLayerEnter(1007, 0, granted) || GetNewHeroLayerEnter(1007, 10, granted));
    EXPECT_EQ(userData().hero.size(), owned);

    int closed = 0;
    // The first round adds the hero, so the second meets one who is already owned and shows the
    // count text instead of the sign for a new one.
    for (const bool isNew : {true, false}) {
        PlayGetNewHeroAnimationETRL(
            1007, 1, CommonPopupLayer(), [&closed] { ++closed; }, granted);
        game.quickTap({20, 300});
        game.wait(0.6);
        EXPECT_EQ(game.find("mNew") != nullptr, isNew);
        EXPECT_EQ(game.find("mExploreNewHeroCntStr1") != nullptr, !isNew);
        if (isNew) game.quickTap({20, 300});
        // Holds in both rounds for different reasons. In the first, the second tap has just closed
        // the reveal; in the second, the reveal is still open and the 1 is left from before. The
        // wait below closes that one, and must not close the first again.
        EXPECT_EQ(closed, 1);
        game.wait(kHeroRevealSeconds);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(userData().hero.size(), owned + 1);
}

}  // namespace
}  // namespace velmora
