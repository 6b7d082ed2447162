/*
 * Answers the arena screen and the leaderboards. A fight runs in steps: the player holds a list of
 * drawn opponents, startFight takes one of the day's fights and raises the fighting flag, and the
 * result comes later to reportArenaFight, which lowers the flag and pays. The handlers that use
 * the player's arena counters call enterArena before they look at them. The leaderboards share one
 * template and differ in board and request type.
 */
#include "server/game/arena.h"

#include "rules/api/arena.h"
#include "rules/api/rank.h"
#include "rules/arena.h"
#include "server/game/inventory.h"
#include "server/game/players.h"
#include "server/game/squads.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr int kBoardLength = 50;

// Bought fights widen the day's allowance instead of lowering the used count: with 2 bought and 3
// used, one less than the allowance is left.
int fightsLeft(const Player& player) {
    return kArenaFightsPerDay + player.limit.arena_buy_num - player.arena.fightsUsedToday;
}

/// Never more than the gap, even when the clock has been set back.
int secondsToNextFight(const Call& call) {
    const EpochSeconds wait = call.player.arena.nextFightAt - call.now;
    // A stored time further ahead than one gap counts as no wait at all, not as a full gap.
    return wait > 0 && wait <= kArenaFightGapSeconds ? static_cast<int>(wait) : 0;
}

std::vector<OpponentRecord> listOpponents(const Call& call) {
    std::vector<OpponentRecord> list;
    for (const Id uid : call.player.arena.opponents) {
        // The value() throws for an opponent without a standing, so one such uid fails the whole
        // list.
        const Standing opponent = call.store.findStanding(uid).value();
        list.push_back({.uid = uid,
                        .name = opponent.name,
                        .level = opponent.level,
                        .captain = opponent.captain,
                        .score = opponent.arenaScore,
                        .vip = opponent.vip,
                        .rank = call.store.rankOn(Board::arena, opponent),
                        .power = static_cast<double>(opponent.power)});
    }
    return list;
}

/// The screen shows an empty arena squad as the campaign squad, and so it is, on both sides.
ArenaInfo info(Call& call, const ArenaInfoRequest&) {
    enterArena(call);
    seedArenaSquad(call.player);
    return {.count = fightsLeft(call.player),
            .ntime = secondsToNextFight(call),
            .score = call.player.arena.score,
            .rank = call.store.rankOn(Board::arena, standingOf(call)),
            .list = listOpponents(call)};
}

// Costs nothing and counts against no limit. A reported fight is checked against the current list,
// so a uid that drops out here can no longer be reported.
ArenaRefreshRequest::Reply refresh(Call& call, const ArenaRefreshRequest&) {
    enterArena(call);
    drawOpponents(call);
    return listOpponents(call);
}

/// The leaderboards ask for this too, at any level.
ArenaTeamRequest::Reply team(Call& call, const ArenaTeamRequest& request) {
    const std::optional<Player> owner = call.store.findPlayer(request.uid);
    require(owner.has_value(), ErrorCode::noSuchPlayer);
    return teamOf(*owner, kArenaSquad);
}

BuyArenaFightRequest::Reply buyFight(Call& call, const BuyArenaFightRequest&) {
    Player& player = call.player;
    enterArena(call);
    require(player.vip >= kArenaPurchaseVip, ErrorCode::vipTooLow);
    require(player.limit.arena_buy_num < kArenaPurchasesPerDay, ErrorCode::dailyLimit);
    spend(player, CurrencyTypeConstants::DIAMOND, kArenaFightDiamonds);
    // The count rises before it is copied into the reply, so the player sees the new total.
    return {++player.limit.arena_buy_num, kArenaFightDiamonds};
}

EmptyReply startFight(Call& call, const ArenaReadyRequest&) {
    enterArena(call);
    require(fightsLeft(call.player) > 0, ErrorCode::noFightsLeft);
    require(secondsToNextFight(call) == 0, ErrorCode::fightTooSoon);
    seedArenaSquad(call.player);
    ArenaState& arena = call.player.arena;
    // The fight is used up at the start, not at the report, so one that is broken off stays spent
    // and still starts the gap.
    ++arena.fightsUsedToday;
    arena.nextFightAt = call.now + kArenaFightGapSeconds;
    arena.fighting = true;
    return {};
}

RankEntry rankEntry(const Standing& standing, Board board, int rank) {
    return {.uid = standing.uid,
            .name = standing.name,
            .captain = standing.captain,
            .value = static_cast<double>(standing.valueOn(board)),
            .rank = rank > 0 ? std::optional(rank) : std::nullopt,
            .vip = standing.vip};
}

template <class Request, Board kBoard>
RankBoard leaderboard(Call& call, const Request&) {
    const Standing own = standingOf(call);
    RankBoard board{.rank = rankEntry(own, kBoard, call.store.rankOn(kBoard, own))};
    // Ranks in the list are positions in the order that top returns, from 1; the player's own
    // comes from rankOn and can lie beyond the list.
    int rank = 0;
    for (const Standing& standing : call.store.top(kBoard, kBoardLength)) {
        board.list.push_back(rankEntry(standing, kBoard, ++rank));
    }
    return board;
}

}  // namespace

void addArenaRoutes(Routes& routes) {
    routes.add(info);
    routes.add(refresh);
    routes.add(team);
    routes.add(buyFight);
    routes.add(startFight);
    routes.add(leaderboard<LevelRankRequest, Board::level>);
    routes.add(leaderboard<PowerRankRequest, Board::power>);
    routes.add(leaderboard<ArenaRankRequest, Board::arena>);
    routes.add(leaderboard<PveRankRequest, Board::stars>);
}

}  // namespace velmora::server
