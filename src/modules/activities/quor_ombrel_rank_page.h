#pragma once

#include <map>
#include <optional>
#include <vector>

#include "components/tile_list.h"
#include "data/activities/quor_ombrel_model.h"
#include "modules/activities/quor_ombrel_layer.h"

namespace velmora {

/// A row of the turntable's board.
struct QuorOmbrelRankRow {
    static constexpr int kRanked = 0;
    static constexpr int kUntaken = 1;
    static constexpr int kTier = 2;

    int type = kRanked;
    /// Of a ranked player.
    std::optional<TurntableRankRow> data;
    /// Of a rank not taken.
    int rank = 0;
    /// The band's reward, or the tier's.
    const GiftConfig* prop = nullptr;
    /// Of a tier: its number from 1, and whether the pay reached it when the row was made.
    int index = 0;
    bool status = false;
};

/// The rows for a board: the ranked players in their order, the ranks still free up to 10, then the recharge tiers.
std::vector<QuorOmbrelRankRow> quorOmbrelRankRows(const TurntableRankData& board, Amount pay);

/// The turntable's third tab: the top ten by recharge with the reward of each band, which the player claims on their
/// own row once the board is final, and the recharge tiers, each claimable once the pay reaches it. A row keeps the
/// phase of the activity in which it was made.
class ActivityQuorOmbrelPage3 final : public ScreenPage {
public:
    ActivityQuorOmbrelPage3(DrevokUIBase& popup, Node& view, int priority)
        : ScreenPage("ActivityQuorOmbrelPage3", popup, view, priority) {}

    /// Asks for the board, unless the page has already: once the popup rests, or as its tab is chosen.
    void requestBoard();

private:
    void _initUI() override;
    void initDesc();
    void _onDestroy() override;

    void startCountdown();
    void makeList();
    void onReceiveRankData(const TurntableRankData& board);
    void _initItem(Node& item, const QuorOmbrelRankRow& row);
    void showRewards(Node& item, const GiftConfig* prop) const;
    void showRanked(Node& item, const QuorOmbrelRankRow& row);
    void showUntaken(Node& item, const QuorOmbrelRankRow& row) const;
    void showTier(Node& item, const QuorOmbrelRankRow& row);
    /// The claimed row says so, and offers no claim.
    void markClaimed(bool (*isRow)(const QuorOmbrelRankRow& row, const TurntableClaim& claim),
                     const TurntableClaim& claim);

    Handle<TileList<int>> tilelist;
    std::vector<QuorOmbrelRankRow> _rows;
    /// The cells made so far, by position in `_rows`.
    std::map<int, Handle<>> _items;
    bool _asked = false;
};

}  // namespace velmora
