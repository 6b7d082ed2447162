#pragma once

#include <vector>

#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/screen_base.h"

namespace velmora {

/// The rewards of the strengthen board's places: a row for each place of the table, with its title and its items.
class StrengthenRewardPage final : public DrevokBase {
public:
    /// The list fills `parent`, and ends with it or with `destroy`.
    explicit StrengthenRewardPage(Node& parent);

    void setDatas(const Rows<GiftConfig>& tiers);
    /// Makes no more of the rows and items that are still to come.
    void stop();

    static std::string titleOf(const GiftConfig& tier);

private:
    Ref<Node> createTier(const GiftConfig& tier);
    void _onDestroy() override;

    Handle<SuperTileList<const GiftConfig*>> itemList;
    /// The item lists inside the rows made so far.
    std::vector<Handle<TileList<PropCount>>> tilelists;
};

}  // namespace velmora
