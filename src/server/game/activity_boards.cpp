#include "server/game/activity_boards.h"

#include <algorithm>
#include <array>

#include "base/error.h"

namespace velmora::server {
namespace {

/// How the made-up players play one board: about `share` of them take part, and each ends the window on a figure
/// between `least` and `most` steps.
struct MadeUpTerms {
    int type;
    double share;
    int least;
    int most;
    Amount step;
};

constexpr std::array kMadeUpTerms = {
    // Ten points for each hero drawn with diamonds.
    MadeUpTerms{ActivityType::TYPE_CALL_HERO, 0.6, 1, 60, 10},
    // Strengthen stones.
    MadeUpTerms{ActivityType::TYPE_EQUIP_STRENGTHEN, 0.7, 20, 900, 1},
};

EpochSeconds endOf(const ActivityWindow& window) { return window.end.value_or(window.start); }

/// Of the window and the rival alone, not of the server's seed, which the game draws anew at each launch: a restart
/// must move nobody on a board, nor change what a settled rank earns.
Amount madeUpScore(const Call& call, const MadeUpTerms& terms, const Standing& rival, const ActivityWindow& window) {
    Random form(static_cast<std::uint64_t>(window.start) << 20 ^ static_cast<std::uint64_t>(rival.uid) << 6 ^
                static_cast<std::uint64_t>(terms.type));
    if (!form.chance(terms.share)) return 0;
    const int steps = form.between(terms.least, terms.most);
    const double length = static_cast<double>(endOf(window) - window.start + 1);
    const double share = std::clamp(static_cast<double>(call.now - window.start + 1) / length, 0.0, 1.0);
    return terms.step * static_cast<Amount>(steps * share);
}

std::vector<RankEntry> madeUpScores(const Call& call, int type, const ActivityWindow& window) {
    const MadeUpTerms& terms = found(findBy(kMadeUpTerms, &MadeUpTerms::type, type), ErrorCode::serverFault);
    std::vector<RankEntry> entries;
    for (const Standing& rival : call.store.madeUpPlayers()) {
        if (const Amount score = madeUpScore(call, terms, rival, window); score > 0) {
            entries.push_back({.uid = rival.uid,
                               .name = rival.name,
                               .captain = rival.captain,
                               .value = static_cast<double>(score),
                               .vip = rival.vip});
        }
    }
    return entries;
}

int rankAmong(const Call& call, int type, const ActivityWindow& window, Amount score,
              const std::vector<RankEntry>& madeUp) {
    if (score <= 0) return 0;
    const auto value = static_cast<double>(score);
    const auto madeUpAhead =
        std::ranges::count_if(madeUp, [value](const RankEntry& rival) { return rival.value > value; });
    return 1 + call.store.activityScoresAhead(type, window.start, score, call.player.uid) +
           static_cast<int>(madeUpAhead);
}

}  // namespace

bool isBoardSettled(const Call& call, const ActivityWindow& window) { return call.now > endOf(window) + kBoardSettles; }

void recordOnBoard(Call& call, int type, const ActivityWindow& window, Amount score) {
    const ActivityProgress* kept = progressOf(call.player, type, window.start);
    if (kept ? kept->onBoard == score : score == 0) return;
    progressIn(call.player, type, window.start).onBoard = score;
    call.store.recordActivityScore(type, window.start, call.player.uid, score);
}

RankBoard activityBoard(const Call& call, int type, const ActivityWindow& window, Amount score, int listed) {
    const std::vector<RankEntry> madeUp = madeUpScores(call, type, window);
    std::vector<RankEntry> entries;
    for (const BoardScore& line : call.store.topActivityScores(type, window.start, listed)) {
        entries.push_back({.uid = line.uid,
                           .name = line.name,
                           .captain = line.captain,
                           .value = static_cast<double>(line.score),
                           .vip = line.vip});
    }
    entries.insert(entries.end(), madeUp.begin(), madeUp.end());
    // Of two with one figure, one who played stands above a made-up player.
    std::ranges::stable_sort(entries, std::greater(), &RankEntry::value);
    entries.resize(std::min<std::size_t>(entries.size(), listed));
    RankBoard board;
    for (int rank = 0; RankEntry & entry : entries) {
        entry.rank = ++rank;
        board.list.push_back(std::move(entry));
    }
    const Player& player = call.player;
    board.rank = {.uid = player.uid,
                  .name = player.name,
                  .captain = player.captain,
                  .value = static_cast<double>(score),
                  .vip = player.vip};
    if (const int own = rankAmong(call, type, window, score, madeUp); own > 0) board.rank.rank = own;
    return board;
}

int ownBoardRank(const Call& call, int type, const ActivityWindow& window, Amount score) {
    return score > 0 ? rankAmong(call, type, window, score, madeUpScores(call, type, window)) : 0;
}

}  // namespace velmora::server
