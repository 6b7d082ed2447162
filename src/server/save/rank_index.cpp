/*
 * Keeps one ordered tree per board over the committed standings and finds who is ahead by asking a
 * tree for the position of a key. `put` moves a player from the old place to the new one, with
 * `_values` remembering the old, and `countAhead` corrects the tree's count for standings that are
 * not committed yet.
 */
#include "server/save/rank_index.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

namespace velmora::server {
namespace {

/// The best first: the higher value, then the lower id.
using Place = std::pair<Amount, Id>;
using Tree = __gnu_pbds::tree<Place, __gnu_pbds::null_type, std::less<>, __gnu_pbds::rb_tree_tag,
                              __gnu_pbds::tree_order_statistics_node_update>;

// The value is negated so that the tree's ascending order puts the best first: 50 of id 7 sorts
// before 50 of id 9, and both before 30 of id 1.
Place placeOf(Amount value, Id uid) { return {-value, uid}; }

// `countAhead` casts a Board to an index, so this order must match the enumeration's values.
constexpr std::array kBoardsInOrder = {Board::level, Board::power, Board::arena, Board::stars};

}  // namespace

struct RankIndex::Trees {
    std::array<Tree, kBoardsInOrder.size()> boards;
};

RankIndex::RankIndex() : _trees(std::make_unique<Trees>()) {}

RankIndex::~RankIndex() = default;

void RankIndex::put(const Standing& standing) {
    Values& values = _values[standing.uid];
    for (std::size_t board = 0; board < kBoardsInOrder.size(); ++board) {
        Tree& tree = _trees->boards[board];
        // Players whose value is 0 are not on a board.
        if (values[board] > 0) tree.erase(placeOf(values[board], standing.uid));
        values[board] = standing.valueOn(kBoardsInOrder[board]);
        if (values[board] > 0) tree.insert(placeOf(values[board], standing.uid));
    }
}

int RankIndex::countAhead(Board board, Amount value, Id uid, const std::unordered_map<Id, Standing>& changed) const {
    const auto index = static_cast<std::size_t>(board);
    const auto committedAhead = [&](Id other) {
        const auto found = _values.find(other);
        return found != _values.end() && found->second[index] > 0 && isAhead(value, uid, found->second[index], other);
    };
    auto count = static_cast<int>(_trees->boards[index].order_of_key(placeOf(value, uid)));
    // A committed 100 would otherwise count as ahead of the same player's 80.
    if (committedAhead(uid)) --count;
    for (const auto& [other, standing] : changed) {
        if (other == uid) continue;
        const Amount now = standing.valueOn(board);
        count += int{now > 0 && isAhead(value, uid, now, other)} - int{committedAhead(other)};
    }
    return count;
}

}  // namespace velmora::server
