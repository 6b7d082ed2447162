/*
 * Checks the ranks that the store gives against a plain count over a map of the same standings.
 * The fixture's save writes each standing to both the store and the map, and expectRanks then
 * compares the two for every player on every listed board. The one test does this after a commit,
 * inside an open transaction, after a rollback and once the store has been opened again on the
 * same folder.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/files.h"
#include "base/random.h"
#include "server/save/store.h"

namespace velmora::server {
namespace {

constexpr Board kBoards[] = {Board::level, Board::power, Board::arena, Board::stars};

/// Counted the slow way.
int expectedRank(const std::map<Id, Standing>& all, Board board, const Standing& own) {
    const Amount value = own.valueOn(board);
    // A value of nought or less is on no board, and its rank is 0.
    if (value <= 0) return 0;
    int ahead = 0;
    for (const auto& [uid, other] : all) {
        const Amount theirs = other.valueOn(board);
        // A tie goes to the lower uid: values 5, 5 and 3 of uids 1, 2 and 3 rank 1, 2 and 3. The
        // player's own row is skipped, since it may hold another value than the one asked about.
        ahead += int{uid != own.uid && theirs > 0 && (theirs > value || (theirs == value && uid < own.uid))};
    }
    return 1 + ahead;
}

class RankTest : public testing::Test {
protected:
    /// Few values, so that many players share one, and some are on no board.
    Standing randomStanding(Id uid) {
        return {.uid = uid,
                .level = random.between(0, 4),
                .power = Amount{random.between(0, 30)},
                .arenaScore = Amount{random.between(0, 3)},
                .stars = random.between(0, 60)};
    }

    void save(const Standing& standing) {
        Player player;
        player.uid = standing.uid;
        store->savePlayer(player, standing);
        players[standing.uid] = standing;
    }

    void expectRanks(const std::map<Id, Standing>& all) {
        for (const Board board : kBoards) {
            for (const auto& [uid, standing] : all) {
                ASSERT_EQ(store->rankOn(board, standing), expectedRank(all, board, standing)) << uid;
            }
            // Asked for a value that the player has not saved yet, as the arena does before and after a fight.
            const Standing moved = randomStanding(all.begin()->first);
            ASSERT_EQ(store->rankOn(board, moved), expectedRank(all, board, moved));
        }
    }

    // Declared before the store, so that it is destroyed after it.
    const TemporaryFolder folder;
    std::optional<Store> store{std::in_place, folder.path(), false};
    Random random{11};
    std::map<Id, Standing> players;
};

TEST_F(RankTest, RanksFollowWhatIsCommittedAndWhatTheOpenTransactionSaved) {
    store->transact([&] {
        for (Id uid = 1; uid <= 300; ++uid) save(randomStanding(uid));
    });
    expectRanks(players);

    store->transact([&] {
        for (Id uid = 1; uid <= 300; uid += 37) save(randomStanding(uid));
        expectRanks(players);
    });
    expectRanks(players);

    // Copied first, because save also changes the map, and no rollback undoes that.
    const std::map<Id, Standing> kept = players;
    EXPECT_THROW(store->transact([&] {
        for (Id uid = 2; uid <= 300; uid += 11) save(randomStanding(uid));
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    expectRanks(kept);

    store.reset();
    store.emplace(folder.path(), false);
    expectRanks(kept);
}

}  // namespace
}  // namespace velmora::server
