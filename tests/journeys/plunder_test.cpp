/*
 * Plays the prison's floors through the screen and compares what it shows with the server's
 * records. enterWith lays out a known first floor on the server and opens the screen on it; cells
 * are then tapped by id, and the outcome is read from labels, from the client's own data and from
 * the log of requests. Where a reply is faked, the fake is put in place before the tap that sends
 * the request.
 */
#include <gmock/gmock.h>

#include <regex>

#include "components/icon_decorations.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/plunder_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "drive/plunderer.h"
#include "drive/sight.h"
#include "host/director.h"
#include "host/notifications.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "modules/plunder/floor_grid.h"
#include "rules/api/campaign.h"
#include "rules/constants.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with a Driver of its own.
class Plunder : public testing::Test {
protected:
    /// A first floor whose start is cell 11, with those kinds covered to its right.
    void enterWith(const std::vector<int>& kinds, const std::function<void(server::Player&)>& edit = {}) {
        // The edit below takes floors.front(), which needs a floor to exist, so the prison is
        // entered once before it.
        game.tap("main_prisonButton");
        game.editPlayer([&](server::Player& player) {
            server::DungeonFloor& floor = player.dungeon.floors.front();
            // Keeping the id alone puts a cell's kind and state back to their defaults, so nothing
            // of the earlier floor shows through.
            for (server::DungeonCell& cell : floor) cell = {.id = cell.id};
            floor.front() = {.id = 11, .kind = PlunderCell::kStart, .state = PlunderCell::kOpened};
            floor.back().kind = PlunderCell::kExit;
            // The first kind lands on index 1, which is cell 12, the second on cell 13. The index
            // is unchecked and the last cell is the exit, so `kinds` may hold at most two fewer
            // than the floor has cells. `edit` runs after this and can overrule the layout.
            for (std::size_t i = 0; i < kinds.size(); ++i) floor[i + 1].kind = kinds[i];
            if (edit) edit(player);
        });
        game.tap("main_prisonButton");
    }

    // For outlets that become tappable some time after the tap before them; the outlet's name also
    // labels the wait.
    void tapWhenReady(std::string_view outlet) {
        game.until([&] { return game.canTap(outlet); }, outlet);
        game.tap(outlet);
    }

    // Wraps the result as a successful answer, ret 0 inside an HTTP OK, so the client takes it for
    // the server's own word. What it tells is not in the server's records, so the two may differ
    // afterwards.
    void fakeResult(std::string path, const PlunderResult& result) {
        fakeReply(std::move(path), {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(result).dump() + '}'});
    }

    // The rules button stands for the whole screen: while something covers or blocks the screen,
    // it cannot be tapped.
    bool isFree() const { return game.canTap("mPlunderRuleBtn"); }
    bool says(std::string_view key) const { return game.shows(Util::getLan(key)); }
    // Reads the floor number from the client's data, not from the label on the screen.
    static int level() { return use<PlunderData>().currentLevel(); }

    Driver game;
};

// The loop leaves each floor by its exit, up to the last but one. The last floor's exit ends the
// plunder instead of leading down.
TEST_F(Plunder, AllTenFloorsArePlunderedAndThePrisonIsReset) {
    game.tap("main_prisonButton");
    for (int floor = 1; floor < kDungeonFloors; ++floor) {
        ASSERT_EQ(level(), floor);
        tapPlunderCell(game, digUpPlunderCell(game, PlunderCell::kExit));
        // The question comes up only on a floor that still has boxes, and the floors here are not
        // laid out by hand, so it is answered if asked.
        if (says("Next_Without_Box")) game.tap("doneButton");
    }
    const Id start = plunderCellOfKind(game, PlunderCell::kStart);
    digUpPlunderCell(game, PlunderCell::kExit);
    EXPECT_TRUE(says("Plunder_End"));
    game.tapAt({480, 40});
    // The start cell leads back up, from floor 10 to floor 9.
    tapPlunderCell(game, start);
    EXPECT_EQ(game.textOf("mPlunderLevelInfo"), "Floor 9 of 10");
    EXPECT_EQ(game.textOf("mPlunderCoin"), std::to_string(game.savedPlayer().survival));
    EXPECT_GT(game.savedPlayer().dungeon.skipsUsed, 0);
    // More battles than skips were reported, so at least one of them was not a skip.
    EXPECT_GT(std::ssize(game.requests("survival/battle")), game.savedPlayer().dungeon.skipsUsed);

    // The first reset is confirmed and brings back floor 1; the second tap on the button then
    // meets the other warning.
    for (const char* outlet : {"mPlunderResetBtn", "doneButton", "mPlunderResetBtn"}) game.tap(outlet);
    EXPECT_EQ(level(), 1);
    EXPECT_TRUE(says("Plunder_Reset_Warning2"));
    for (const char* outlet : {"doneButton", "mPlunderBackBtn"}) game.tap(outlet);
    EXPECT_TRUE(game.find("main_prisonButton"));
    game.expectSameAsServer();
}

TEST_F(Plunder, AnEnemyBlocksItsNeighboursUntilItIsBeaten) {
    enterWith({PlunderCell::kEnemy, PlunderCell::kCoins});
    tapPlunderCell(game, 12);
    tapPlunderCell(game, 13);
    // The one request is cell 12's; the tap on cell 13 behind the enemy sent none.
    EXPECT_EQ(game.requests("survival/open").size(), 1U);

    tapPlunderCell(game, 12);
    // The skip button is looked up before the fight starts. The presses are then sent straight to
    // the buttons, with no wait between them, so that a second fight and a skip both arrive after
    // the first press.
    Button& skip = game.node("mPlunderSkipBtn").as<Button>();
    for (int press = 0; press < 2; ++press) game.node("mPlunderFightBtn").as<Button>().send(ButtonEvent::upInside);
    skip.send(ButtonEvent::upInside);
    awaitFight(game);
    use<NotificationCenter>().post(NotifycationBattleLost);
    game.wait(3);
    game.tapAt({20, 20});
    game.untilShown("cell12");
    // Neither the late skip nor the lost fight may be reported as a battle.
    EXPECT_TRUE(game.requests("survival/battle").empty());

    tapPlunderCell(game, 12);
    game.tap("mPlunderFightBtn");
    castSkillsUntil(game, "mPlunderLayer");
    game.settle();
    // Taken once the won battle has settled, so that the rise below comes from cell 13's coins and
    // not from the victory.
    const Amount gold = userData().gold;
    tapPlunderCell(game, 13);
    EXPECT_GT(userData().gold, gold);
    game.expectSameAsServer();
}

TEST_F(Plunder, CellsAndARivalReadAsTheyAreNamed) {
    enterWith({PlunderCell::kCoins, PlunderCell::kEnemy});
    tapPlunderCell(game, 12);
    tapPlunderCell(game, 13);
    const PlunderCell& rival = *use<PlunderData>().getChestDataByIdLevel(13, 1);
    struct Row {
        Id cell;
        std::string picture;
        float scale;
        std::string frame;
    };
    // The frame depends on the rival's rank: rank 3 gets survival_back05.png, rank 4 and above
    // survival_back02.png.
    const std::string rivalFrame = rival.v.rank < 4 ? "survival_back05.png" : "survival_back02.png";
    const Row rows[] = {
        {12, "200000_prop_icon.png", 1, "survival_back02.png"},
        {13, captainName(rival.v) + "_head_s.png", 0.8f, rivalFrame},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        Node& cell = game.node("cell" + std::to_string(row.cell));
        const Sprite& picture = cell.named<Sprite>("mPicture");
        EXPECT_EQ(picture.frameName(), row.picture);
        EXPECT_FLOAT_EQ(picture.scale(), row.scale);
        EXPECT_EQ(cell.as<Button>().frameName(), row.frame);
    }

    // Each of the rival's heroes reads "lv" and its level, as one label.
    tapPlunderCell(game, 13);
    const std::string dump = game.dump();
    // The quotes belong to the pattern, so a label has to read "lv12" as a whole; "lv" and "12" in
    // two labels would not count.
    const std::regex level(R"("lv\d+")");
    const auto levels = std::distance(std::sregex_iterator(dump.begin(), dump.end(), level), std::sregex_iterator());
    // Without this, an empty panel would pass the next check with zero labels for zero heroes.
    EXPECT_GT(levels, 0);
    EXPECT_EQ(levels, std::ssize(game.node("mPlunderEnemyHeroLayer").children()));

    // A touch beside the panel closes it as it begins.
    game.press({20, 320});
    game.wait(0.5);
    EXPECT_FALSE(game.find("mPlunderFightBtn"));
    game.release();
}

// An enemy takes two taps: the first uncovers the cell, the second opens the battle panel.
TEST_F(Plunder, TheRivalsStarsAreSmallAndTheFightButtonTakesTheSkipsSide) {
    enterWith({PlunderCell::kEnemy});
    tapPlunderCell(game, 12);
    tapPlunderCell(game, 12);
    // A head's star row is 0.7 of the size that the battles' own row takes on a head of that size.
    for (const Ref<Node>& tile : game.node("mPlunderEnemyHeroLayer").children()) {
        // The probe is an empty node of the tile's size that gets the battles' own star row to
        // compare with: if that row is scaled to 0.5, the tile's must be 0.35.
        const Ref<Node> probe = makeNode(tile->size());
        ASSERT_TRUE(tile->childByTag(8));
        EXPECT_FLOAT_EQ(tile->childByTag(8)->scale(), 0.7F * AddMedalForBattleHeroIcon(*probe, 1).scale());
    }
    ASSERT_TRUE(game.find("mPlunderSkipBtn"));
    const Node& fight = game.node("mPlunderFightBtn");
    // Kept as a number, because the panel and its button are closed before the comparison.
    const float besideTheSkip = fight.worldBox().centre().x;

    game.tapAt({20, 320});
    // Far more skips than a player is given, so none is left and the skip button goes. The cell
    // stays uncovered on the server, so one tap opens the panel this time.
    game.editPlayer([](server::Player& player) { player.dungeon.skipsUsed = 1000; });
    game.tap("main_prisonButton");
    tapPlunderCell(game, 12);
    EXPECT_FALSE(game.find("mPlunderSkipBtn"));
    // The fight button moves left by half its own width: one that is 200 wide and was centred on
    // 600 must now be centred on 500.
    EXPECT_NEAR(game.node("mPlunderFightBtn").worldBox().centre().x,
                besideTheSkip - game.node("mPlunderFightBtn").size().width / 2, 1);
}

TEST_F(Plunder, TheRulesFillTheBigBoardsViewWithTheirTextClearOfTheCloseButton) {
    game.tap("main_prisonButton");
    game.tap("mPlunderRuleBtn");
    const Node& view = game.node("bigPageView");
    EXPECT_NEAR(view.size().width, 808, 1);
    EXPECT_NEAR(view.size().height, 440, 1);
    EXPECT_NEAR(view.worldBox().centre().x, 480, 1);
    EXPECT_NEAR(view.worldBox().centre().y, 322, 1);
    const Label* rules = nullptr;
    // The label is found by how its text begins; nodes that are no labels give null in the cast
    // and are passed over.
    for (Node* node : sight::shownNodes()) {
        auto* label = dynamic_cast<Label*>(node);
        if (label && label->text().starts_with(Util::getLan("Plunder_instruction1"))) rules = label;
    }
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->worldBox().overlaps(game.node("closeButton").worldBox()));
}

TEST_F(Plunder, TheRivalsSquadStandsInTheMiddlesOfThreeByTwoSlots) {
    enterWith({PlunderCell::kEnemy});
    tapPlunderCell(game, 12);
    tapPlunderCell(game, 12);
    const Node& squad = game.node("mPlunderEnemyHeroLayer");
    ASSERT_GE(squad.children().size(), 4U) << "both rows are taken";
    // The table of middles below has six entries, and a seventh hero would be read past its end.
    ASSERT_LE(squad.children().size(), 6U);
    EXPECT_NEAR(squad.size().width, 644, 1);
    EXPECT_NEAR(squad.size().height, 204, 1);
    // A slot is a third of 644 wide and half of 204 high, so the middles lie at 107.3, 322 and
    // 536.7 across and at 153 and 51 up. The upper row fills first.
    const Point middles[] = {{107.3F, 153}, {322, 153}, {536.7F, 153}, {107.3F, 51}, {322, 51}, {536.7F, 51}};
    for (std::size_t slot = 0; slot < squad.children().size(); ++slot) {
        SCOPED_TRACE(slot);
        const Node& tile = *squad.children()[slot];
        EXPECT_NEAR(tile.position().x, middles[slot].x, 1);
        EXPECT_NEAR(tile.position().y, middles[slot].y, 1);
        EXPECT_TRUE(game.node("mPlunderBattleLayer").worldBox().contains(tile.worldBox().centre()));
        for (const char* button : {"mPlunderSkipBtn", "mPlunderFightBtn"})
            EXPECT_FALSE(tile.worldBox().overlaps(game.node(button).worldBox())) << button;
    }
    const Rect window = Rect::of(winSize());
    const Rect panel = game.node("mPlunderBattleLayer").worldBox();
    EXPECT_TRUE(window.contains(panel.origin()) && window.contains({panel.right(), panel.top()}));
}

TEST_F(Plunder, ASpecialChestIsOpenedForDiamondsUntilItIsEmpty) {
    enterWith({PlunderCell::kSpecialBox, PlunderCell::kSpecialBox}, [](server::Player& player) { player.cash = 150; });
    tapPlunderCell(game, 12);
    tapWhenReady("mPlunderBoxContBtn");
    // The refused opening must cost nothing: when the chest is opened again, the label still reads
    // 150.
    fakeRefusal("survival/open", static_cast<int>(ErrorCode::serverFault));
    game.tap("mPlunderBoxOpenBtn");
    game.tap("doneButton");
    tapPlunderCell(game, 12);
    EXPECT_THAT(game.textOf("mPlunderOpenCost"), testing::EndsWith("  (" + Util::getLan("OPEN_CHEST_DESC1") + ":150)"));
    // Five openings empty the chest, after which its cell can no longer be tapped.
    for (int opening = 0; opening < 5; ++opening) tapWhenReady("mPlunderBoxOpenBtn");
    tapWhenReady("mPlunderBoxContBtn");
    // The total is 1 although the floor has two chests, as cell 13 is still covered.
    EXPECT_EQ(game.textOf("mPlunderBox"), "1/1");
    EXPECT_FALSE(game.canTap("cell12"));

    tapPlunderCell(game, 13);
    tapWhenReady("mPlunderBoxContBtn");
    // The diamonds left from the 150 do not pay for this opening, so the offer of more appears.
    // Quitting the chest and confirming it closes the cell for good.
    game.tap("mPlunderBoxOpenBtn");
    EXPECT_TRUE(says("Desc_TitleDiamondNeed"));
    for (const char* outlet : {"backButton", "mPlunderBoxQuitBtn", "doneButton"}) game.tap(outlet);
    EXPECT_FALSE(game.canTap("cell13"));
    game.expectSameAsServer();
}

/// What a cell holds is the player's once the server has answered, though he leaves while it is still turning over.
TEST_F(Plunder, LootIsCreditedToAPlayerWhoLeavesBeforeTheCellHasTurned) {
    enterWith({PlunderCell::kCoins, PlunderCell::kBox, PlunderCell::kSpecialBox});
    for (const Id cell : {12, 13, 14}) {
        SCOPED_TRACE(cell);
        // Counted before the press, so that the wait ends on this cell's request and not on one
        // from an earlier round.
        const std::size_t opened = game.requests("survival/open").size();
        // Sent straight to the button, so that the test can go on frame by frame from the press.
        game.node("cell" + std::to_string(cell)).as<Button>().send(ButtonEvent::upInside);
        game.until([&] { return game.requests("survival/open").size() > opened && game.requests().back().response; },
                   "the reply");
        // One step lets the client take in the reply; going back right after it leaves the cell
        // still turning.
        game.step();
        game.back();
        game.settle();
        game.expectSameAsServer();
        game.tap("main_prisonButton");
    }
}

TEST_F(Plunder, NoReplyLeavesTheScreenOrTheChestBlocked) {
    enterWith({PlunderCell::kSpecialBox});
    // Three answers that do not fit the tap on cell 21: one without kind or state, one for a cell
    // 99 that was not tapped, and one with 7 where the other fakes have 1.
    for (const PlunderResult& odd :
         {PlunderResult{{.id = 21}, 1}, PlunderResult{{.id = 99}, 1}, PlunderResult{{.id = 21}, 7}}) {
        fakeResult("survival/open", odd);
        tapPlunderCell(game, 21);
        EXPECT_TRUE(isFree());
    }
    // This request is still unanswered when the cell is pressed, so the press finds the line in
    // use.
    ASSERT_TRUE(sendRequestToServerPost(RaidRankRequest{}));
    game.node("cell12").as<Button>().send(ButtonEvent::upInside);
    game.settle();
    EXPECT_TRUE(isFree());

    tapPlunderCell(game, 12);
    tapWhenReady("mPlunderBoxContBtn");
    // The chest is said to be open but the answer brings no events, so there is no loot whose
    // showing could free the buttons.
    fakeResult("survival/open", {{.id = 12, .t = PlunderCell::kSpecialBox, .s = PlunderCell::kOpened}, 1});
    game.tap("mPlunderBoxOpenBtn");
    EXPECT_TRUE(game.canTap("mPlunderBoxQuitBtn"));
}

TEST_F(Plunder, AFailedOpeningRedrawsNoCellFromAnotherFloor) {
    enterWith({PlunderCell::kSpecialBox}, [](server::Player& player) {
        // Opened before the copy is made, so both floors have an exit that can be used without
        // digging.
        player.dungeon.floors.front().back().state = PlunderCell::kOpened;
        server::DungeonFloor lower = player.dungeon.floors.front();
        // Both floors have a cell 12, a special chest above and covered coins below. The chest of
        // the lower floor is cell 21, so the ids tell which floor a redraw belongs to.
        lower.at(1).kind = PlunderCell::kCoins;
        lower.at(6) = {.id = 21, .kind = PlunderCell::kSpecialBox, .state = PlunderCell::kOpened};
        player.dungeon.floors.push_back(lower);
    });
    // With two floors the screen opens on the lower one; the start cell leads up to floor 1.
    tapPlunderCell(game, 11);
    ASSERT_EQ(level(), 1);
    tapPlunderCell(game, 12);
    tapWhenReady("mPlunderBoxContBtn");
    for (const char* outlet : {"mPlunderBoxQuitBtn", "doneButton"}) game.tap(outlet);
    tapPlunderCell(game, plunderCellOfKind(game, PlunderCell::kExit));
    if (says("Next_Without_Box")) game.tap("doneButton");
    ASSERT_EQ(level(), 2);

    tapPlunderCell(game, 21);
    fakeRefusal("survival/open", static_cast<int>(ErrorCode::serverFault));
    game.tap("mPlunderBoxOpenBtn");
    game.tap("doneButton");
    // The last chest used on floor 1 was also a cell 12. Had the failure redrawn that one, this
    // covered cell would have lost its picture.
    EXPECT_EQ(game.node("cell12").parent()->named<Sprite>("mPicture").frameName(), "survival_back01.png");
    EXPECT_TRUE(isFree());
}

TEST_F(Plunder, AClosedScreenAsksForNoMoreData) {
    fakeRefusal("survival/info", static_cast<int>(ErrorCode::serverFault));
    game.tap("main_prisonButton");
    // The layer goes after its request was refused and before it could ask again, so the count
    // stays at the one request.
    game.node("mPlunderLayer").removeFromParent();
    game.wait(2);
    EXPECT_EQ(game.requests("survival/info").size(), 1U);
}

TEST_F(Plunder, AnEnemyWithAnUnknownCaptainIsSkippedAndAllItsLootIsCredited) {
    enterWith({});
    const PlunderCell enemy{
        .id = 12, .t = PlunderCell::kEnemy, .v = {.captain = 1, .rank = 2}, .s = PlunderCell::kOpened};
    // Both taps get a faked answer of their own, the one that uncovers the enemy and the one that
    // opens its panel. The rival's team is empty.
    for (int tap = 0; tap < 2; ++tap) {
        fakeResult("survival/open", {enemy, 1, {{PlunderEvent::kFight, encode(std::vector<TeamPosition>())}}});
        tapPlunderCell(game, 12);
    }
    // A copy, since userData() changes with the reward. The loot exists in the faked reply alone,
    // so the sums are checked against this copy and not against the server.
    const PlayerRecord before = userData();
    const RewardList loot{{GOLD_PROP_ID, 70}, {CASH_PROP_ID, 3}};
    fakeResult(
        "survival/battle",
        {{.id = 12, .t = PlunderCell::kEnemy, .s = PlunderCell::kDone}, 1, {{PlunderEvent::kItems, encode(loot)}}});
    game.tap("mPlunderSkipBtn");
    EXPECT_EQ(userData().gold, before.gold + 70);
    EXPECT_EQ(userData().cash, before.cash + 3);
    EXPECT_EQ(game.textOf("mPlunderSkipTimes"), "Skips left: 2");
    EXPECT_TRUE(isFree());
}

}  // namespace
}  // namespace velmora
