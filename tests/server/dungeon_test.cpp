/*
 * Plays the dungeon through client requests and compares the replies with the saved player, and
 * checks generated floors directly. A cell's id is its row times ten plus its column, so
 * neighbours differ by 1 or by 10; both the generator test and the walk over whole floors rest on
 * this. Tests that need a known board call layOut, which overwrites the saved floors after a first
 * visit. The walk instead takes what the server generates and learns it from replies alone.
 */
#include "server/game/dungeon.h"

#include "rules/api/survival.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using Cell = PlunderCell;

TEST(DungeonFloor, HasOneStartOneExitAndItsChestsInRowsOfSix) {
    Random random(1);
    for (int round = 0; round < 500; ++round) {
        // Rounds cycle through the floor numbers: round 0 gives floor 1, and round kDungeonFloors
        // gives floor 1 again.
        const int number = 1 + round % kDungeonFloors;
        const DungeonFloor floor = makeFloor(random, number);
        const auto count = [&](int kind) { return std::ranges::count(floor, kind, &DungeonCell::kind); };
        ASSERT_EQ(count(Cell::kStart), 1);
        ASSERT_EQ(count(Cell::kExit), 1);
        ASSERT_EQ(count(Cell::kSpecialBox), specialChestsOn(number));
        ASSERT_GT(count(Cell::kEnemy), 0);
        ASSERT_EQ(floor.size() % 6, 0U);
        for (int i = 0; i < std::ssize(floor); ++i) {
            // Columns run from 1 to 6. Index 5 gives id 16, index 6 gives 21 and index 7 gives 22.
            ASSERT_EQ(floor[i].id, (i / 6 + 1) * 10 + i % 6 + 1);
            // Comparing the two truths checks both directions: the start is opened, and no other
            // cell is.
            ASSERT_EQ(floor[i].state == Cell::kOpened, floor[i].kind == Cell::kStart);
        }
    }
}

class DungeonTest : public VeteranTest {
protected:
    /// Every floor becomes one row: the start, then these from id 12 on.
    void layOut(const std::vector<int>& kinds) {
        // A visit on a new day lays fresh floors, so it is made before the edit, whose floors it
        // could otherwise replace.
        client.send(PlunderInfoRequest{});
        DungeonFloor floor = {{.id = 11, .kind = Cell::kStart, .state = Cell::kOpened}};
        // In a single row a cell's only neighbours are the ones before and after it, so each cell
        // must be passed to reach the next.
        for (const int kind : kinds) floor.push_back({.id = floor.back().id + 1, .kind = kind});
        edit([&](Player& player) { player.dungeon.floors.assign(kDungeonFloors, floor); });
    }
};

TEST_F(DungeonTest, APlayerWhoSeesOnlyTheRepliesReachesTheLastExit) {
    // Opened before the walk, so that the message sent on reaching the last exit finds a listener.
    const auto link = listen();
    const Player before = saved();
    std::map<Id, Amount> gains;
    // Hands the result back so a caller can read its kind in the same expression. Amounts of one
    // item add up over several events.
    const auto note = [&](const PlunderResult& result) {
        EXPECT_FALSE(result.d.empty());
        for (const PlunderEvent& event : result.d) {
            if (event.event == PlunderEvent::kFight) {
                EXPECT_FALSE(event.v.isEmpty());
            }
            if (event.event != PlunderEvent::kItems) continue;
            for (const RewardItem& gain : decode<RewardList>(event.v)) gains[gain.prop_id] += gain.num;
        }
        return result;
    };

    for (int level = 1; level <= kDungeonFloors; ++level) {
        const PlunderInfo info = client.send(PlunderInfoRequest{});
        ASSERT_EQ(std::ssize(info.info), level);
        const PlunderMap& map = info.info.back();
        // A cell's kind must stay hidden until it is opened; the start alone shows.
        ASSERT_EQ(std::ranges::count(map, Cell::kEmpty, &Cell::t), std::ssize(map) - 1) << "covered cells show";
        std::vector<Id> uncovered = {findBy(map, &Cell::t, Cell::kStart)->id};
        int chests = 0;
        // Breadth-first walk over a list that grows meanwhile, hence the index: push_back may move
        // the elements and would break iterators.
        for (std::size_t i = 0; i < uncovered.size(); ++i) {
            // From the start at 11 this tries 1, 21, 10 and 12. Ids off the map are dropped by the
            // next line, as is a cell already opened, since opening a special chest twice would
            // cost diamonds.
            for (const Id id : {uncovered[i] - 10, uncovered[i] + 10, uncovered[i] - 1, uncovered[i] + 1}) {
                if (!findBy(map, &Cell::id, id) || contains(uncovered, id)) continue;
                uncovered.push_back(id);
                const int kind = note(client.send(PlunderOpenRequest{id, level})).t;
                // A guard is fought at once, because the cells behind it stay out of reach until
                // it is beaten.
                if (kind == Cell::kEnemy) note(client.send(PlunderBattleRequest{id, level, 0}));
                chests += kind == Cell::kSpecialBox;
            }
        }
        EXPECT_EQ(chests, info.boxnum.at(level - 1));
    }
    EXPECT_EQ(saved().gold, before.gold + gains[Currency::GOLD]);
    EXPECT_EQ(saved().survival, before.survival + gains[Currency::PLUNDER]);
    EXPECT_EQ(saved().cash, before.cash);
    EXPECT_EQ(link->receive().value().p, TCP_EVENT_ANC_PLUNDERFINAL);
}

TEST_F(DungeonTest, AGuardBarsTheWayUntilBeatenOrSkipped) {
    layOut({Cell::kEnemy, Cell::kCoins, Cell::kExit});
    expectRefused(PlunderOpenRequest{14, 1}, ErrorCode::cellOutOfReach);
    expectRefused(PlunderOpenRequest{12, 11}, ErrorCode::cellOutOfReach);
    expectRefused(PlunderBattleRequest{12, 1, 0}, ErrorCode::cellOutOfReach);

    const PlunderResult guard = client.send(PlunderOpenRequest{12, 1});
    EXPECT_NE(guard.v.eid, uid);
    EXPECT_EQ(encode(client.send(PlunderOpenRequest{12, 1})), encode(guard));
    expectRefused(PlunderOpenRequest{13, 1}, ErrorCode::cellOutOfReach);
    EXPECT_EQ(client.send(PlunderBattleRequest{12, 1, 1}).s, Cell::kDone);
    expectRefused(PlunderBattleRequest{12, 1, 0}, ErrorCode::cellFinished);
    client.send(PlunderOpenRequest{13, 1});
    expectRefused(PlunderOpenRequest{13, 1}, ErrorCode::cellFinished);

    const PlunderInfo info = client.send(PlunderInfoRequest{});
    // Uncovers the guard but only returns the skip, so the caller can expect either success or
    // refusal.
    const auto uncoverAndSkip = [&](int level) {
        client.send(PlunderOpenRequest{12, level});
        return PlunderBattleRequest{12, level, 1};
    };
    // Skips are still left here, so it is the floor above skip_limit that is refused. The refusal
    // must use up none, as the loop below then spends all info.skip of them.
    expectRefused(uncoverAndSkip(info.skip_limit + 1), ErrorCode::noSkipsLeft);
    for (int i = 0; i < info.skip; ++i) client.send(uncoverAndSkip(2 + i));
    expectRefused(uncoverAndSkip(2 + info.skip), ErrorCode::noSkipsLeft);
}

TEST_F(DungeonTest, ASpecialChestOpensAgainForDiamondsUntilItIsEmptyOrGivenUp) {
    layOut({Cell::kSpecialBox, Cell::kSpecialBox});
    Amount diamonds = saved().cash;
    EXPECT_EQ(client.send(PlunderOpenRequest{12, 1}).v.n, 0);
    for (int opening = 1; opening <= 5; ++opening) {
        const PlunderResult result = client.send(PlunderOpenRequest{12, 1});
        EXPECT_EQ(result.v.n, opening);
        EXPECT_EQ(result.d.at(1).v.asInteger(), tables->survival.openbox_cost[opening - 1]);
        // The expectation also lowers the running balance, ready for the next opening.
        EXPECT_EQ(saved().cash, diamonds -= tables->survival.openbox_cost[opening - 1]);
    }
    expectRefused(PlunderOpenRequest{12, 1}, ErrorCode::cellFinished);

    // The first opening is free and so works without diamonds; the second is not, and giving up
    // still finishes the chest.
    edit([](Player& player) { player.cash = 0; });
    client.send(PlunderOpenRequest{13, 1});
    expectRefused(PlunderOpenRequest{13, 1}, ErrorCode::notEnoughDiamonds);
    EXPECT_EQ(client.send(PlunderGiveUpRequest{13, 1}).s, Cell::kDone);
}

TEST_F(DungeonTest, ItStartsAfreshForDiamondsOrOnTheNextDaysVisit) {
    layOut({Cell::kCoins});
    edit([](Player& player) { player.cash = 199; });
    expectRefused(PlunderResetRequest{}, ErrorCode::notEnoughDiamonds);
    edit([](Player& player) { player.cash = 400; });
    EXPECT_EQ(client.send(PlunderResetRequest{}).info.size(), 1U);
    EXPECT_EQ(saved().cash, 200);
    // The 200 diamonds left would pay for another reset, so the refusal comes from the day's
    // limit.
    expectRefused(PlunderResetRequest{}, ErrorCode::dailyLimit);

    layOut({Cell::kCoins});
    clock.advance(kSecondsPerDay);
    // Opening a cell on floor 3 still works on yesterday's floors; it is the info request that
    // replaces them.
    client.send(PlunderOpenRequest{12, 3});
    const PlunderInfo fresh = client.send(PlunderInfoRequest{});
    EXPECT_EQ(fresh.info.size(), 1U);
    EXPECT_EQ(fresh.num, 1);

    edit([](Player& player) { player.level = 29; });
    expectRefused(PlunderInfoRequest{}, ErrorCode::levelTooLow);
}

}  // namespace
}  // namespace velmora::server
