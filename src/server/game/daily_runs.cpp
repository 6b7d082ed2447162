/*
 * Runs two kinds of daily play: copies with a limited number of entries, and an evening score
 * battle with a ranked board. A battle score goes to the store under the local day, and boards mix
 * the stored scores with those of made-up players, which are computed afresh each time. The prize
 * is paid on a later local day, from the same ranking. `unpaidDay` links the fight to that
 * payment, with 0 for nothing due.
 */
#include "server/game/daily_runs.h"

#include "rules/battle_contract.h"
#include "rules/score_battle.h"
#include "server/game/calendar.h"
#include "server/game/inventory.h"

namespace velmora::server {
namespace {

constexpr int kEntriesPerDay = 2;
constexpr int kReviveSeconds = 30;
constexpr int kBoardLength = 50;
constexpr Amount kScoreStep = 10;

std::int64_t localDay(const Call& call) { return (call.now + call.utcOffset) / kSecondsPerDay; }

int secondsOfLocalDay(const Call& call) { return static_cast<int>((call.now + call.utcOffset) % kSecondsPerDay); }

/// The made-up players fight every evening, about as well as their level allows.
Amount madeUpScore(const Standing& rival, std::int64_t day) {
    // Day and uid make the seed, so a rival has the same score at each call that evening. The
    // board, the player's rank and the later prize therefore agree without these scores being
    // stored.
    Random form(static_cast<std::uint64_t>(day << 20 ^ rival.uid));
    // A rival of level 30 scores between 900 and 1800, in steps of 10.
    return kScoreStep * form.between(3 * rival.level, 6 * rival.level);
}

/// The made-up players' scores of that evening, once it has begun.
std::vector<RankEntry> madeUpScores(const Call& call, std::int64_t day) {
    std::vector<RankEntry> entries;
    // Only today's board can be too early; an earlier day has had its evening.
    if (day == localDay(call) && secondsOfLocalDay(call) < kRaidOpens) return entries;
    for (const Standing& rival : call.store.madeUpPlayers()) {
        if (rival.level < call.tables.gameconf.UNLOCK_INCOMING) continue;
        entries.push_back(
            {.uid = rival.uid, .name = rival.name, .value = static_cast<double>(madeUpScore(rival, day))});
    }
    return entries;
}

/// The best of that evening, best first. Of two with one score, one who fought stands above a made-up player.
std::vector<RankEntry> raidLeaders(const Call& call, std::int64_t day) {
    std::vector<RankEntry> entries;
    for (const auto& [uid, name, score] : call.store.topRaidScores(day, kBoardLength)) {
        entries.push_back({.uid = uid, .name = name, .value = static_cast<double>(score)});
    }
    // The made-up players go in after the stored ones, and the stable sort keeps that order among
    // equal scores.
    std::ranges::move(madeUpScores(call, day), std::back_inserter(entries));
    std::ranges::stable_sort(entries, std::greater(), &RankEntry::value);
    entries.resize(std::min<std::size_t>(entries.size(), kBoardLength));
    int rank = 0;
    // Equal scores still get different ranks, by their place in the list.
    for (RankEntry& entry : entries) entry.rank = ++rank;
    return entries;
}

/// The player's line on that evening's board, when they fought.
std::optional<RankEntry> ownRaidEntry(const Call& call, std::int64_t day) {
    const Id uid = call.player.uid;
    const std::optional<Amount> score = call.store.raidScoreOf(day, uid);
    if (!score) return std::nullopt;
    const auto value = static_cast<double>(*score);
    // Only higher scores count here, which puts the player above a made-up rival with an equal
    // score, as on the board. With 2 stored and 3 made-up scores ahead, the rank is 6. It is
    // counted and not looked up, so it may lie beyond the board's length.
    const auto madeUpAhead =
        std::ranges::count_if(madeUpScores(call, day), [value](const RankEntry& rival) { return rival.value > value; });
    return RankEntry{.uid = uid,
                     .name = call.player.name,
                     .value = value,
                     .rank = 1 + call.store.raidScoresAhead(day, *score, uid) + static_cast<int>(madeUpAhead)};
}

}  // namespace

// Builds one record for each scene, though several daily stages may share it. The records follow
// the stage table, and the server day picks the one that rests: with five copies, day 12 rests the
// one at index 2. Adding or reordering scenes shifts that turn.
std::vector<DailyCopyRecord> dailyCopies(const Call& call) {
    std::vector<DailyCopyRecord> copies;
    for (const PassConfig& stage : call.tables.pvepass) {
        if (stage.pve_type != kDailyStages || findBy(copies, &DailyCopyRecord::id, stage.scene_id)) continue;
        const auto& wins = call.player.dailyWins;
        copies.push_back({.id = stage.scene_id,
                          .num = wins.contains(stage.scene_id) ? wins.at(stage.scene_id) : 0,
                          .num_max = kEntriesPerDay});
    }
    // One rests each day, in turn.
    if (!copies.empty()) copies[serverDay(call.now) % std::ssize(copies)].state = DailyCopyRecord::kNotToday;
    return copies;
}

// An unknown scene is refused first, then one that rests today, and last one with no entries left.
void requireDailyEntry(const Call& call, Id sceneId) {
    const auto copies = dailyCopies(call);
    const DailyCopyRecord& copy = found(findBy(copies, &DailyCopyRecord::id, sceneId), ErrorCode::stageLocked);
    require(copy.state == DailyCopyRecord::kOpen, ErrorCode::closedToday);
    require(copy.num < copy.num_max, ErrorCode::dailyLimit);
}

RaidRecord raidRecord(const Call& call) {
    const int now = secondsOfLocalDay(call);
    if (!isRaidTime(now)) {
        // `time` is the seconds until the next opening. The added day keeps the sum from going
        // negative after closing: for an opening at 72000 and a time of 79200 it gives 79200, or
        // 22 hours.
        return {
            .id = kScoreStageId, .state = 0, .time = (kRaidOpens - now + kSecondsPerDay) % kSecondsPerDay, .wait = 0};
    }
    return {.id = kScoreStageId, .time = 0, .wait = std::max<EpochSeconds>(0, call.player.raid.revivesAt - call.now)};
}

void requireRaidOpen(const Call& call) {
    call.requireLevel(call.tables.gameconf.UNLOCK_INCOMING);
    require(isRaidTime(secondsOfLocalDay(call)), ErrorCode::scoreBattleClosed);
}

void recordRaidFight(Call& call, Amount score) {
    RaidState& raid = call.player.raid;
    // The wait starts after each fight, even one that scored nothing.
    raid.revivesAt = call.now + kReviveSeconds;
    // Without a score there is no line on the board and no prize to come.
    if (score == 0) return;
    // One day is kept, so a fight on a new evening replaces an earlier day that `payRaidPrize` has
    // not yet handled.
    raid.unpaidDay = localDay(call);
    call.store.recordRaidScore(raid.unpaidDay, call.player.uid, score);
}

RankBoard raidBoard(const Call& call) {
    // Rank 0 stands for a player who has not scored this evening.
    RankBoard board{raidLeaders(call, localDay(call)), {.uid = call.player.uid, .name = call.player.name, .rank = 0}};
    if (const auto own = ownRaidEntry(call, localDay(call))) board.rank = *own;
    return board;
}

RewardList payRaidPrize(Call& call) {
    std::int64_t& day = call.player.raid.unpaidDay;
    // The day must be over, since today's ranks can still change.
    if (day == 0 || day >= localDay(call)) return {};
    // The day is cleared as it is read, so a second call pays nothing, even when no score was
    // found.
    const auto own = ownRaidEntry(call, std::exchange(day, 0));
    return own ? grant(call, raidPrize(*own->rank)) : RewardList();
}

}  // namespace velmora::server
