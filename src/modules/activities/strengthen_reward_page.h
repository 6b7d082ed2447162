#pragma once

#include <vector>

#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/screen_page.h"

namespace velmora {

/// The rewards of the strengthen board's places: a row for each place of the table, with its title and its items.
class StrengthenRewardPage final : public ScreenPage {
public:
    /// The list fills `parent`, the page's view, and ends with the page.
    StrengthenRewardPage(DrevokUIBase& holder, Node& parent);

    void setDatas(const Rows<GiftConfig>& tiers);
    /// Makes no more of the rows and items that are still to come.
    void stop();

    /// Of a row that rewards the places from its `value` on.
    static std::string titleOf(const GiftConfig& tier);

private:
    struct Band {
        const GiftConfig* tier = nullptr;
    };

    Ref<Node> createTier(const Band& band);
    void _initUI() override;
    void _onDestroy() override;

    Handle<SuperTileList<Band>> itemList;
    /// The item lists inside the rows made so far.
    std::vector<Handle<TileList<PropCount>>> tilelists;
};

}  // namespace velmora
