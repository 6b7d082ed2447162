#include "server/game/strengthen_activities.h"

#include <fmt/core.h>
#include <algorithm>

#include "server/game/activity_boards.h"
#include "server/game/activity_states.h"
#include "server/game/friends.h"

namespace velmora::server {
namespace {

using Type = ActivityType;

/// The row of the largest place at or above the rank: places 1, 2 and 3, then the first place of each band. The
/// bands reach down to the board's last listed place.
const GiftConfig* strengthenBandOf(const Call& call, int rank) {
    if (rank < 1 || rank > StrengthenRankRequest::kListed) return nullptr;
    const GiftConfig* band = nullptr;
    for (const GiftConfig* row : call.tables.giftsOfType(Type::TYPE_EQUIP_STRENGTHEN_REWARD)) {
        if (row->value <= rank && (!band || row->value > band->value)) band = row;
    }
    return band;
}

/// Ranked by the figure of the player's line on the board, which outlives the tally of the days.
void settleStrengthenRank(Call& call, const ActivityWindow& window, Amount score) {
    if (!isBoardSettled(call, window) || score <= 0) return;
    const int rank = ownBoardRank(call, Type::TYPE_EQUIP_STRENGTHEN, window, score);
    progressIn(call.player, Type::TYPE_EQUIP_STRENGTHEN, window.start).rankSettled = true;
    const GiftConfig* band = strengthenBandOf(call, rank);
    if (!band) return;
    std::vector<PropAmount> attachments;
    for (const PropCount& prize : band->prop) attachments.push_back({prize.prop_id, prize.num});
    sendSystemMail(call, call.player.uid, "MAIL_STRENGTHEN_RANK_TITLE",
                   fmt::format("You finished in place {} of the strengthening ranking. Your reward is enclosed.", rank),
                   std::move(attachments));
}

}  // namespace

StrengthenScoreState strengthenState(const Call& call, const ActivityWindow& window) {
    StrengthenScoreState state{.score = stonesIn(call.player, window)};
    for (const auto& [grand, status] : tierStatuses(call, Type::TYPE_EQUIP_STRENGTHEN, window)) {
        state.info.push_back({grand, status});
    }
    return state;
}

void recordStrengthenScore(Call& call) {
    if (const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_EQUIP_STRENGTHEN)) {
        recordOnBoard(call, Type::TYPE_EQUIP_STRENGTHEN, *window, stonesIn(call.player, *window));
    }
}

RankBoard strengthenBoard(const Call& call, const ActivityWindow& window) {
    return activityBoard(call, Type::TYPE_EQUIP_STRENGTHEN, window, stonesIn(call.player, window),
                         StrengthenRankRequest::kListed);
}

/// The window that the player last used stones in keeps its state until they use some in a later one, which is after
/// its board settled; so it is that window that is settled, however many came and went while they were away.
void mailStrengthenRank(Call& call) {
    const ActivityProgress* kept = findBy(call.player.activities, &ActivityProgress::type, Type::TYPE_EQUIP_STRENGTHEN);
    if (!kept || kept->rankSettled) return;
    if (const std::optional<ActivityWindow> window = windowStartingAt(call, Type::TYPE_EQUIP_STRENGTHEN, kept->start)) {
        settleStrengthenRank(call, *window, kept->onBoard);
    }
}

StrengthenPackState strengthenPackState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_STRENGTHEN_FAVORABLE, window.start);
    StrengthenPackState bought;
    for (std::int64_t pack = 1; pack < StrengthenPackBuy::kPacks; ++pack) {
        bought.push_back(progress ? std::ranges::count(progress->claimed, pack) : 0);
    }
    return bought;
}

}  // namespace velmora::server
