/*
 * Drives the quest panel from the home screen: rows are found by quest id, scrolled into view and
 * claimed, and the client's state is then compared with the server's. The helpers look up quests
 * and guide progress in the running game's stores, so a Driver has to exist before they are
 * called. Clock, network delay and faked replies set up the hard cases, such as midnight, a second
 * tap, a lost answer or a reward that arrives after the player has left.
 */
#include <gmock/gmock.h>

#include "core/game_tables.h"
#include "core/routes/guide.h"
#include "core/routes/squads.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/task_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "link/requests.h"
#include "modules/home/quest_panel.h"
#include "server/player.h"

namespace velmora {
namespace {

// The quest that openOnWearQuest makes the player's only one; its claim starts the introduction of
// equipment.
constexpr Id kWearQuest = 13004;

// Takes the first quest of the type that the player has now, and at(0) throws if there is none.
// After a claim the same call can give the next quest of the line, so keep the id if the old one
// is still needed.
Id questOfType(int qtype) { return use<TaskData>().getUserTasksByQType(qtype).at(0)->staticData->id; }

std::string rowName(Id quest) { return "quest" + std::to_string(quest); }

// Rows share their outlet names, so the outlet is looked for inside the quest's own row.
Node& inRow(Driver& game, Id quest, std::string_view outlet) { return game.node(rowName(quest)).named(outlet); }

/// Scrolls the quest list to that quest's row, which may lie below the rows on show.
Node& revealRow(Driver& game, Id quest) {
    auto& list = game.node("mTaskScrollArea").as<ScrollView>();
    Node& row = list.container().named(rowName(quest));
    list.reveal(row);
    return row;
}

void claim(Driver& game, Id quest) { game.tap(inRow(game, quest, "mTaskClaimButton")); }

// Asks the guide's progress, not the screen, so it holds whether or not a dialogue is open.
bool isWearingIntroduced() { return use<GuideRoutes>().IsNewFuncEnd(GetNewFuncTagByLevel(WEAR_EQUIP_1)); }

/// The quest that introduces equipment waits to be claimed, and the panel is open on it.
void openOnWearQuest(Driver& game) {
    game.editPlayer([](server::Player& player) {
        // No introduction counts as seen, so the claim can start the one for equipment.
        player.guide_new = 0;
        player.quest = {std::make_shared<TaskRecord>(TaskRecord{.id = kWearQuest})};
    });
    game.tap("achieveSprite");
}

/// What a player sees of a row, and so what its pictures are made for.
std::string rowAsShown(Node& row) {
    std::string shown;
    for (const char* text : {"mTaskName", "mTaskDesc", "mTaskProgress"}) shown += row.named<Label>(text).text() + "|";
    shown += row.named<Button>("mTaskRowButton").frameName();
    for (const char* part : {"mTaskClaimButton", "mTaskGotoButton", "mTaskProgress", "mTaskBarBack", "mTaskNewBadge"}) {
        // One mark for each part in the order of the list: "+-+--" is a row with its claim button
        // and progress visible and the other three hidden.
        shown += row.named(part).isVisible() ? "+" : "-";
    }
    return shown;
}

/// The home screen readies the rows that the daily quests open on, as the panel shows them: the same quests in the
/// same order, and none new, as none is once the panel is open.
TEST(Quests, TheRowsThatTheHomeScreenReadiesAreTheOnesThatThePanelOpensOn) {
    Driver game;
    std::vector<TaskInfoPtr> daily = use<TaskData>().getUserTasks(kDailyQuest);
    // The panel must hold more than the three rows readied ahead, or the comparison would not show
    // that they are its first ones.
    ASSERT_GE(daily.size(), 4U);
    // All are marked new, so a readied row that kept its badge would differ from the panel's.
    for (const TaskInfoPtr& task : daily) task->bNew = true;
    std::vector<std::string> ahead;
    const Ref<Node> readied = questListAhead();
    for (const Ref<Node>& row : readied->children()) ahead.push_back(rowAsShown(*row));

    game.tap("mTaskButton");
    auto& view = game.node("mTaskScrollArea").as<ScrollView>();
    const auto& rows = view.container().children().front()->children();
    // Also keeps rows[i] below within bounds.
    ASSERT_GT(rows.size(), ahead.size());
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < ahead.size(); ++i) shown.push_back(rowAsShown(*rows[i]));
    EXPECT_EQ(ahead.size(), 3U);
    EXPECT_EQ(ahead, shown);
}

// The clock starts 11 hours after the default time, so that the one hour added later passes
// midnight. Experience is one short of what level 8 needs, so the quest's reward is enough for
// level 9.
TEST(Quests, ADayOfBuyingGoldClaimingAndLevellingUpOutlastsMidnightAndARestart) {
    Driver game(DriverOptions{.start = Start::newcomer,
                              .time = DriverOptions().time + 11 * kSecondsPerHour,
                              .editBeforeSignIn = [](server::Player& player) {
                                  player.level = 8;
                                  player.exp = gameData().findUserExp(8)->exp - 1;
                              }});
    const Id goldQuest = questOfType(TASK_TYPE_EXCHANGE_GOLD);
    EXPECT_FALSE(game.find("Main_Notice_Task"));
    game.tap("mTaskButton");
    // The gold is not bought yet, so a tap on the row answers with a message and claims nothing.
    game.tap(inRow(game, goldQuest, "mTaskName"));
    game.expect("not finished yet");

    game.tap(inRow(game, goldQuest, "mTaskGotoButton"));
    // Noted before the purchase; after midnight the same text must be back, which shows that the
    // day's purchases were reset.
    const std::string allowance = game.textOf("mGoldHandLeft");
    game.tap("mGoldHandSure");
    EXPECT_EQ(game.textOf("mLabelTTFMoney"), std::to_string(game.savedPlayer().gold));
    game.tap("mGoldHandClose");
    EXPECT_TRUE(game.find("Main_Notice_Task"));

    claim(game, goldQuest);
    game.expect("LV.8→LV.9");
    game.tap("doneButton");
    game.expect(Util::getLan("Position_open"));
    // A tap in the corner closes the notice of the newly opened position, which would otherwise
    // cover the panel.
    game.tapAt({8, 8});
    EXPECT_FALSE(game.find(rowName(goldQuest)));
    EXPECT_FALSE(game.find("Main_Notice_Task"));
    EXPECT_EQ(game.textOf("mLabelBMFontLevel"), "9");
    // The level's energy may go above the limit of 100. It stays at 120 over midnight and the
    // restart, as time adds none above the limit.
    EXPECT_EQ(game.textOf("mLabelTTFStrength"), "120/100");
    game.expectSameAsServer();

    game.advanceClock(kSecondsPerHour);
    // The claimed quest left the list and returns with the new day, without the panel being
    // reopened.
    game.untilShown(rowName(goldQuest), 70);
    game.tap(inRow(game, goldQuest, "mTaskGotoButton"));
    EXPECT_EQ(game.textOf("mGoldHandLeft"), allowance);
    game.expectSameAsServer();

    const std::string experience = game.textOf("mLabelTTFExperience");
    game.relaunch();
    game.signIn();
    EXPECT_EQ(game.textOf("mLabelTTFExperience"), experience);
    EXPECT_EQ(game.textOf("mLabelTTFStrength"), "120/100");
}

TEST(Quests, AClaimOpensTheNextOfItsLineWhichIsNewUntilThePanelIsReopened) {
    Driver game;
    game.tap("achieveSprite");
    EXPECT_TRUE(game.find("mTaskArrowDown"));
    EXPECT_FALSE(game.find("mTaskArrowUp"));
    game.drag({480, 120}, {480, 500});
    game.wait(1);
    EXPECT_TRUE(game.find("mTaskArrowUp"));
    // The drag begins and ends over the list; it must scroll without being taken for a tap on a
    // claim button.
    EXPECT_TRUE(game.requests("quest/award").empty());

    claim(game, questOfType(TASK_TYPE_ML_OWN_HERO_COUNT));
    // The type is looked up again on purpose: the claim has put the next quest of the line in the
    // old one's place.
    EXPECT_TRUE(inRow(game, questOfType(TASK_TYPE_ML_OWN_HERO_COUNT), "mTaskNewBadge").isShown());
    game.expectSameAsServer();

    // Opened again while it still pops out.
    game.quickTap(game.node("mCloseTaskButton").worldBox().centre());
    game.quickTap(game.node("achieveSprite").worldBox().centre());
    game.settle();
    EXPECT_FALSE(game.find("mTaskNewBadge"));
    game.tap("mCloseTaskButton");
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
}

TEST(Quests, AClaimGoesOutOnceAndCanBeRepeatedAfterARefusal) {
    Driver game;
    game.editPlayer([&](server::Player& player) {
        // Energy stands at 90 and its timer starts now, so that hardly any is regained before the
        // claim.
        player.energy = 90;
        player.energy_time = game.clock().now();
    });
    const Id meal = questOfType(TASK_TYPE_ENERGY_EVERYDAY);
    game.tap("mTaskButton");
    fakeRefusal("quest/award", 1000);
    claim(game, meal);
    game.tap("doneButton");

    // With the answer a second away, the second of the two taps below comes while the first claim
    // is still out.
    game.setNetworkDelay(1);
    const Point button = inRow(game, meal, "mTaskClaimButton").worldBox().centre();
    game.quickTap(button);
    game.quickTap(button);
    game.wait(2);
    // The refused claim and one more; the second quick tap sent nothing.
    EXPECT_EQ(game.requests("quest/award").size(), 2);

    game.advanceClock(kSecondsPerHour);
    game.wait(3);
    // 90 and a meal of 60 make 150. A meal paid twice would read 210, and the hour that passed
    // adds nothing above 100.
    EXPECT_EQ(game.textOf("mLabelTTFStrength"), "150/100");
    game.expectSameAsServer();
}

TEST(Quests, AnUnansweredClaimIsPaidOnceWhetherOrNotItHadArrived) {
    Driver game;
    // One purchase of gold finishes the quest that the loop claims first.
    game.tap("mGoldAddButton");
    game.tap("mGoldHandSure");
    game.tap("mGoldHandClose");
    game.tap("mTaskButton");
    for (const auto& [qtype, arrived] :
         {std::pair{TASK_TYPE_EXCHANGE_GOLD, true}, {TASK_TYPE_ENERGY_EVERYDAY, false}}) {
        const Id quest = questOfType(qtype);
        // For the case where the claim arrived, the server is sent the same request beforehand and
        // pays it, while the client is told nothing.
        if (arrived) sendRequestWithoutCallback(QuestAwardRequest{.qid = quest});
        // That request has to be over before the fake is set, as both go to quest/award and the
        // fake is meant for the claim from the screen.
        game.settle();
        fakeReply("quest/award", {500, ""});
        claim(game, quest);
        EXPECT_FALSE(game.find(rowName(quest)));
        game.expectSameAsServer();
    }
    // Settling the lost claims must not send the purchase again.
    EXPECT_EQ(game.requests("shop/gold").size(), 1);
}

TEST(Quests, TheMealIsOfferedOnlyDuringItsHours) {
    // One minute before the meal begins. The test then looks at its first moment and at two hours
    // later, when it is over.
    Driver game(DriverOptions{.start = Start::newcomer, .time = DriverOptions().time - kSecondsPerMinute});
    game.tap("mTaskButton");
    const Id meal = questOfType(TASK_TYPE_ENERGY_EVERYDAY);
    revealRow(game, meal);
    game.expect("Not open now");
    game.advanceClock(kSecondsPerMinute);
    // The row is looked up and scrolled to on every try, since the list may be rebuilt while the
    // clock moves on.
    game.until([&] { return revealRow(game, meal).named("mTaskClaimButton").isShown(); }, "the meal to be claimable",
               2);
    EXPECT_TRUE(game.find("Main_Notice_Task"));
    game.advanceClock(2 * kSecondsPerHour);
    game.until(
        [&] {
            revealRow(game, meal);
            return game.shows("Not open now");
        },
        "the meal to close", 2);
    EXPECT_FALSE(game.find("Main_Notice_Task"));
}

TEST(Quests, TheFirstEquipmentIsIntroducedAndLeadsToTheSquad) {
    Driver game;
    openOnWearQuest(game);
    // Both of the route's entries do nothing, so the test sees the home screen being left without
    // a squad screen being built.
    use<SquadRoutes>().SquadsLayer = {doNothing, doNothing};
    claim(game, kWearQuest);
    // The introduction is recorded as soon as the reward is in, while the home screen is still
    // there; reading the dialogues to the end is what leads away.
    EXPECT_TRUE(isWearingIntroduced());
    EXPECT_TRUE(game.find("mMainLayer"));
    readDialogues(game);
    EXPECT_FALSE(game.find("mMainLayer"));
    game.expectSameAsServer();
}

TEST(Quests, ARewardThatArrivesAfterLeavingHomeIsBookedWithoutItsDialogue) {
    Driver game;
    openOnWearQuest(game);
    Node& button = inRow(game, kWearQuest, "mTaskClaimButton");
    // quickTap goes to a point on the screen, so the button has to be scrolled into view first.
    game.node("mTaskScrollArea").as<ScrollView>().reveal(button);
    game.setNetworkDelay(3);
    game.quickTap(button.worldBox().centre());
    game.quickTap(game.node("mCloseTaskButton").worldBox().centre());
    // Long enough for the panel to close, yet far short of the 3 second delay, so the player is in
    // the warehouse when the reward comes.
    game.wait(0.4);
    game.quickTap(game.node("mMainWarehouse").worldBox().centre());
    game.untilText("Reward claimed!");
    EXPECT_FALSE(game.find("mMainLayer"));
    EXPECT_FALSE(game.find("mTalkContent"));
    // The dialogue was not shown, so the introduction must not count as seen, although the reward
    // itself is booked.
    EXPECT_FALSE(isWearingIntroduced());
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
