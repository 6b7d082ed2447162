#pragma once

#include <vector>

#include "components/tile_list.h"
#include "core/screen_page.h"
#include "rules/tables.h"

namespace velmora {

struct CallHeroRankListParam {
    /// The tab shown first: 1 the leaderboard, 2 the rewards of its places.
    int selectIndex = 1;
};

/// The summon ranking's leaderboard and the rewards of its places, over the activity centre. Nothing while it is open.
void ActivityCallHeroRankListEntry(const CallHeroRankListParam& param);
void ActivityCallHeroRankListExit();

/// The player's place and points from the leaderboard reply of the open popup: nothing is known before it.
struct CallHeroStanding {
    static constexpr int kUnranked = 999;
    int MyCallHeroRank = kUnranked;
    double MyCallHeroValue = 0;
};

/// The rewards tab: one row for each band of places, with the claim button on the player's band once the board is
/// final.
class ActivityCallHeroRankListBase : public ScreenPage {
public:
    /// The list fills `parent`, the page's view, and ends with the page; `standing` is the popup's.
    ActivityCallHeroRankListBase(DrevokUIBase& owner, const CallHeroStanding& standing, Node& parent);

    void setDatas(const std::vector<GiftConfig>& rows);
    void stop();

protected:
    void _initUI() override;
    void _onDestroy() override;

private:
    Ref<Node> createRow(const GiftConfig& row) const;
    static void fillSlot(Node& row, int slot, const PropCount& reward);
    static void showClaim(Button& button, bool claimed);

    const CallHeroStanding& _standing;
    Handle<SuperTileList<GiftConfig>> _list;
};

}  // namespace velmora
