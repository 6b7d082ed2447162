/*
 * Counts heroes drawn with diamonds for two timed activities and turns the counts into what the
 * player sees. `countDiamondDraw` adds to the progress of each activity that is running, and the
 * summon ranking also puts its new score on a board. The score is not stored in the progress but
 * worked out from the count. After the board settles, the final rank decides which reward band is
 * owed, until `rankSettled` marks it as done.
 */
#include "server/game/draw_activities.h"

#include <algorithm>

#include "base/clock.h"
#include "server/game/activity_boards.h"
#include "server/game/activity_states.h"

namespace velmora::server {
namespace {

using Type = ActivityType;
using Summon = SummonRankClaim;

Amount drawnIn(const Call& call, int type, const ActivityWindow& window) {
    // Progress is looked up by the window's start, so a new window counts from 0 again.
    const ActivityProgress* progress = progressOf(call.player, type, window.start);
    return progress ? progress->drawn : 0;
}

/// The smallest band that holds the rank: rows 1, 2, 3, 10 ("4-10") and 20 ("11-20").
const GiftConfig* summonBandOf(const Call& call, int rank) {
    const GiftConfig* band = nullptr;
    for (const GiftConfig* row : call.tables.giftsOfType(Type::TYPE_CALL_HERO_REWARD)) {
        // Rank 7 passes over rows 1, 2 and 3 and takes row 10, whatever order the rows come in.
        // Rank 21 finds no row and gives null.
        if (row->value >= rank && (!band || row->value < band->value)) band = row;
    }
    return band;
}

}  // namespace

void countDiamondDraw(Call& call, Amount heroes) {
    // The two activities are checked apart, so one draw can count for both, for either or for
    // none.
    if (const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_LIMIT_RECRUIT_HERO)) {
        progressIn(call.player, Type::TYPE_LIMIT_RECRUIT_HERO, window->start).drawn += heroes;
    }
    if (const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_CALL_HERO)) {
        progressIn(call.player, Type::TYPE_CALL_HERO, window->start).drawn += heroes;
        // Must follow the addition above, because `summonScore` reads the count that was just
        // raised.
        recordOnBoard(call, Type::TYPE_CALL_HERO, *window, summonScore(call, *window));
    }
}

Amount timedRecruitCount(const Call& call, const ActivityWindow& window) {
    return drawnIn(call, Type::TYPE_LIMIT_RECRUIT_HERO, window);
}

TimedRecruitState timedRecruitState(const Call& call, const ActivityWindow& window) {
    TimedRecruitState state{.total = timedRecruitCount(call, window)};
    for (const auto& [times, status] : tierStatuses(call, Type::TYPE_LIMIT_RECRUIT_HERO, window)) {
        state.info.push_back({times, status});
    }
    return state;
}

Amount summonScore(const Call& call, const ActivityWindow& window) {
    return Summon::kPointsAHero * drawnIn(call, Type::TYPE_CALL_HERO, window);
}

bool isSummonRankListed(const Call& call, const ActivityWindow& window) {
    // A window without an end is treated as ending at its start. The last second still counts as
    // listed.
    return call.now >= window.start && call.now <= window.end.value_or(window.start) + kBoardSettles + kSecondsPerDay;
}

SummonRankState summonRankState(const Call& call, const ActivityWindow& window) {
    SummonRankState state{.score = summonScore(call, window)};
    for (const auto& [grand, status] : tierStatuses(call, Type::TYPE_CALL_HERO, window)) {
        state.info.push_back({grand, status});
    }
    // Once the board is settled, a player with nothing to claim sees the reward as done, so that no dot stays lit.
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_CALL_HERO, window.start);
    const bool claimed = progress && progress->rankSettled;
    // Before the board settles the status stays 0 unless the reward was claimed. Afterwards it is
    // 0 only while a band is owed.
    state.rank_status = claimed || (isBoardSettled(call, window) && !owedSummonBand(call, window)) ? 1 : 0;
    return state;
}

RankBoard summonBoard(const Call& call, const ActivityWindow& window) {
    return activityBoard(call, Type::TYPE_CALL_HERO, window, summonScore(call, window), SummonRankRequest::kListed);
}

// Only looks up what is owed and marks nothing, so whoever grants the band must also set
// `rankSettled`, or it stays owed.
const GiftConfig* owedSummonBand(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_CALL_HERO, window.start);
    const Amount score = summonScore(call, window);
    // A rank is not asked for until the board is settled, as it could still change. A score below
    // the least one earns no band, however high it stands.
    if (!isBoardSettled(call, window) || (progress && progress->rankSettled) || score < Summon::kLeastScore) {
        return nullptr;
    }
    const int rank = ownBoardRank(call, Type::TYPE_CALL_HERO, window, score);
    // A rank below 1 is treated as no place on the board.
    return rank >= 1 && rank <= Summon::kRewardedRanks ? summonBandOf(call, rank) : nullptr;
}

}  // namespace velmora::server
