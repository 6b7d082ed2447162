#pragma once

#include <vector>

#include "components/tile_list.h"
#include "core/screen_page.h"
#include "rules/api/rank.h"

namespace velmora {

/// One page of a leaderboard: its rows, made a page at a time, each of which shows that player's squad when tapped.
/// The leaderboards, the strengthen ranking and the summon ranking build their tabs on it, with
/// `createScreen<RankingListBase>(holder, parent)`.
class RankingListBase : public ScreenPage {
public:
    /// The list fills `parent`, the page's view, and ends with the page.
    RankingListBase(DrevokUIBase& holder, Node& parent);

    /// Replaces the rows on show.
    void setDatas(const std::vector<RankEntry>& list);
    /// Makes no more of the rows that are still to come.
    void stop();

    static constexpr float getScrollItemWidth() { return 611; }
    static constexpr float getScrollItemHeight() { return 123; }

protected:
    void _initUI() override;
    void _onDestroy() override;

private:
    Ref<Node> createRow(const RankEntry& entry);
    void questSquad(const RankEntry& entry);

    Handle<SuperTileList<RankEntry>> itemList;
};

}  // namespace velmora
