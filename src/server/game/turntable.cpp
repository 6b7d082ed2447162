/*
 * Keeps a player's turntable for one activity window and ranks what was recharged in it.
 * turntableOf reads the progress as a copy, while turntableIn creates it inside the player's
 * record, and both start from the same seeded ring. A payment goes through turntableIn, raises
 * score and pay, and hands the new total to the store. The board and the player's own rank set the
 * store's figures beside the pays of made-up players, which are worked out again from seeds on
 * every call.
 */
#include "server/game/turntable.h"

#include <algorithm>

#include "base/clock.h"
#include "base/error.h"
#include "server/game/inventory.h"

namespace velmora::server {
namespace {

using Type = ActivityType;
using Rank = TurntableRankClaim;

constexpr int kSlots = 8;
constexpr Amount kPayAUnit = 10;
constexpr int kBoardLength = Rank::kRewardedRanks;
constexpr std::size_t kLogLength = 100;
/// Of the made-up players, about this share plays the turntable of a window.
constexpr double kMadeUpShare = 0.6;

// A window without an end is taken to end at its start.
EpochSeconds endOf(const ActivityWindow& window) { return window.end.value_or(window.start); }

/// The window's first ring, the same for the player whenever it is asked for, so that listing it changes nothing.
std::vector<TurntablePrize> firstRing(const Call& call, const ActivityWindow& window) {
    // Not the server's seed: the ring shown before the first draw is kept only once a draw writes it, so it must be
    // the same after a restart.
    Random ring(static_cast<std::uint64_t>(call.player.uid) << 24 ^ static_cast<std::uint64_t>(window.start));
    return rollRing(call.policy.turntable, ring);
}

/// What a made-up player recharges over the window, shown as it grows from its start to its end.
Amount madeUpPay(const Standing& rival, const ActivityWindow& window, EpochSeconds now) {
    // Seeded by window and player, so repeated calls draw the same form and the pay can only grow
    // with time. The order of the two draws below is part of that.
    Random form(static_cast<std::uint64_t>(window.start) << 20 ^ static_cast<std::uint64_t>(rival.uid));
    if (!form.chance(kMadeUpShare)) return 0;
    const int units = form.between(6, 3000);  // The price units that it pays over the window.
    // The 1 added here and below keeps the length above zero when start and end are equal, and
    // makes the share exactly 1 in the last second. After the end the clamp holds it there, so the
    // figure stands still.
    const double length = static_cast<double>(endOf(window) - window.start + 1);
    const double share = std::clamp(static_cast<double>(now - window.start + 1) / length, 0.0, 1.0);
    // Cut to whole units before the multiplication, so the pay stays a multiple of 10: 7 units at
    // half time are 3.5, which gives 30.
    return kPayAUnit * static_cast<Amount>(units * share);
}

struct BoardEntry {
    Id uid = 0;
    std::string name;
    Amount pay = 0;
};

std::vector<BoardEntry> madeUpPays(const Call& call, const ActivityWindow& window) {
    std::vector<BoardEntry> entries;
    for (const Standing& rival : call.store.madeUpPlayers()) {
        // A pay of 0 covers both those who sit this window out and those who have not reached
        // their first unit yet.
        if (const Amount pay = madeUpPay(rival, window, call.now); pay > 0) {
            entries.push_back({rival.uid, rival.name, pay});
        }
    }
    return entries;
}

}  // namespace

// Works on a sorted copy, so the prices may be configured in any order. Equal prices end up as
// neighbours, and a negative one would come first and fail the test for 0.
void checkTurntable(const TurntableTerms& terms) {
    std::vector<Amount> ladder = terms.money;
    std::ranges::sort(ladder);
    const bool distinct = std::ranges::adjacent_find(ladder) == ladder.end();
    // The size is tested first because front() needs a ladder that is not empty.
    if (ladder.size() != kSlots || !distinct || ladder.front() != 0 || terms.pool.size() != kSlots ||
        std::ranges::any_of(terms.pool, [](const auto& step) { return step.empty(); })) {
        throw Error("the turntable's ladder needs eight distinct prices from 0, each with prizes");
    }
}

bool isTurntableListed(const Call& call, const ActivityWindow& window) {
    return call.now >= window.start && call.now <= endOf(window) + Rank::kClaimDelay + kSecondsPerDay;
}

// At exactly the end plus the delay the board still counts as settling.
bool isBoardFinal(const Call& call, const ActivityWindow& window) {
    return call.now > endOf(window) + Rank::kClaimDelay;
}

TurntableProgress turntableOf(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* kept = progressOf(call.player, Type::TYPE_QUOROMBREL, window.start);
    TurntableProgress progress = kept && kept->turntable ? *kept->turntable : TurntableProgress{};
    if (progress.prizes.empty()) progress.prizes = firstRing(call, window);
    return progress;
}

// The reference points into the player's own progress, so changes made through it are kept.
TurntableProgress& turntableIn(Call& call, const ActivityWindow& window) {
    ActivityProgress& kept = progressIn(call.player, Type::TYPE_QUOROMBREL, window.start);
    if (!kept.turntable) kept.turntable = turntableOf(call, window);
    // Progress that was kept with an empty ring gets the ring that turntableOf would show for it.
    if (kept.turntable->prizes.empty()) kept.turntable->prizes = firstRing(call, window);
    return *kept.turntable;
}

TurntableState turntableState(const Call& call, const ActivityWindow& window) {
    const TurntableProgress progress = turntableOf(call, window);
    const bool running = window.holds(call.now);
    TurntableState state{.score = progress.score,
                         .pay = progress.pay,
                         .daily = {.can_get = running && progress.dailyOn != activityDay(call.now) ? 1 : 0},
                         .turn_table = {{.item_info = progress.prizes,
                                         .buy_times = progress.buyTimes,
                                         .times = std::max(0, TurntableResetRequest::kFreeResets - progress.resets)}},
                         .rank = turntableBoard(call, window)};
    const ActivityProgress* kept = progressOf(call.player, Type::TYPE_QUOROMBREL, window.start);
    // Tiers are claimed by the place of their row, from 1, not by its threshold. The count moves
    // on only when there is progress, which is enough, since without it no tier can be claimed.
    for (std::size_t tier = 1; const GiftConfig* row : call.tables.giftsOfType(Type::TYPE_QUOROMBREL_CHARGENUM)) {
        const bool claimed = kept && contains(kept->claimed, static_cast<std::int64_t>(tier++));
        // 2 is claimed, 1 is reached and waiting, 0 is not reached.
        state.pay_gift.push_back(claimed ? 2 : progress.pay >= row->value ? 1 : 0);
    }
    if (progress.rankPaid) state.rank_award = 1;
    return state;
}

// Draws go from the cheapest price up, whatever order the ladder is configured in. A draw below 1
// or past the ladder's end makes at() throw.
Amount drawPrice(const Call& call, int draw) {
    std::vector<Amount> ladder = call.policy.turntable.money;
    std::ranges::sort(ladder);
    return ladder.at(static_cast<std::size_t>(draw - 1));
}

// The same seed must give the same ring, since firstRing is asked again until its ring is stored.
// Changing the order of the rolls or the shuffle changes rings that players already see.
std::vector<TurntablePrize> rollRing(const TurntableTerms& terms, Random& random) {
    std::vector<TurntablePrize> ring;
    for (std::size_t step = 0; step < terms.money.size(); ++step) {
        const PropCount prize = rollLoot(random, terms.pool[step]);
        ring.push_back({.prop_id = prize.prop_id, .amount = prize.num, .money = terms.money[step]});
    }
    // Each prize already carries its price, so the shuffle changes places on the ring and not what
    // a prize belongs to.
    random.shuffle(ring);
    return ring;
}

void addToLog(Call& call, TurntableProgress& progress, int type, Amount num) {
    progress.log.push_back({.time = call.now, .type = type, .num = num});
    if (progress.log.size() > kLogLength) progress.log.erase(progress.log.begin());
}

// A price of 5 adds 5 to the score and 50 to the pay.
void countTurntablePayment(Call& call, const ActivityWindow& window, Amount price) {
    TurntableProgress& progress = turntableIn(call, window);
    progress.score += price;
    progress.pay += kPayAUnit * price;
    addToLog(call, progress, TurntableLogEntry::kRecharge, kPayAUnit * price);
    // The store is given the window's whole pay, not the addition, so this comes after the sum.
    call.store.recordTurntablePay(window.start, call.player.uid, progress.pay);
}

TurntableRankData turntableBoard(const Call& call, const ActivityWindow& window) {
    std::vector<BoardEntry> entries;
    // Ten rows from the store are enough, as made-up players can only push them further down.
    for (const auto& [uid, name, pay] : call.store.topTurntablePays(window.start, kBoardLength)) {
        entries.push_back({uid, name, pay});
    }
    std::ranges::move(madeUpPays(call, window), std::back_inserter(entries));
    // Of two with one figure, one who paid stands above a made-up player.
    std::ranges::stable_sort(entries, std::greater(), &BoardEntry::pay);
    entries.resize(std::min<std::size_t>(entries.size(), kBoardLength));
    TurntableRankData board;
    // Ranks follow the place in the list, so two with equal pay still get different ones.
    for (int rank = 0; const BoardEntry& entry : entries) {
        board.list.push_back({.rank = ++rank, .name = entry.name, .uid = entry.uid});
    }
    if (const int own = ownTurntableRank(call, window); own > 0) {
        board.rank = TurntableRankRow{.rank = own, .name = call.player.name, .uid = call.player.uid};
    }
    return board;
}

// Counts those ahead and adds 1: two from the store and three made-up players ahead give rank 6.
// Only a made-up pay that is strictly greater counts, in line with the board's order for equal
// figures.
int ownTurntableRank(const Call& call, const ActivityWindow& window) {
    const Amount pay = turntableOf(call, window).pay;
    if (pay <= 0) return 0;
    const auto madeUpAhead =
        std::ranges::count_if(madeUpPays(call, window), [pay](const BoardEntry& rival) { return rival.pay > pay; });
    return 1 + call.store.turntablePaysAhead(window.start, pay, call.player.uid) + static_cast<int>(madeUpAhead);
}

// Bands are named by their last rank: 2 and 3 give 3, 5 gives 6. Ranks below 1 fall into the first
// band and those past 10 into the last, so the caller checks the range.
const GiftConfig* rankBand(const Call& call, int rank) {
    const int band = rank <= 1 ? 1 : rank <= 3 ? 3 : rank <= 6 ? 6 : 10;
    return call.tables.findGift(Type::TYPE_QUOROMBREL_CHARGERANK, band);
}

}  // namespace velmora::server
