/*
 * Builds a tile list of reward cells: for each reward the caller's loader makes a layout, whose
 * tagged icon and count are filled in from the reward.
 */
#include "modules/activities/reward_strip.h"

#include <fmt/format.h>

#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr float kIconScale = 0.7f;
constexpr int kIconTag = 1;
constexpr int kCountTag = 2;

}  // namespace

TileList<PropCount>& createRewardStrip(Node& parent, double seconds, std::function<Layout()> loadCell,
                                       RewardStripCells cells) {
    // The loader is moved into the callback, because cells made at a pace are built after this
    // function has returned.
    return TileList<PropCount>::create(
        parent, timedList({.itemWidth = cells.size.width, .itemHeight = cells.size.height, .hgap = cells.gap}, seconds),
        {.createItemCallback = [loadCell = std::move(loadCell)](const PropCount& reward, int) {
            // The layout's root becomes the tile itself, so no two cells share one.
            const Layout item = loadCell();
            auto& icon = layoutPart<Sprite>(*item.root(), kIconTag);
            icon.setFrame(fmt::format("{}_prop_icon.png", reward.prop_id));
            icon.setScale(kIconScale);
            layoutPart<Label>(*item.root(), kCountTag).setText(std::to_string(reward.num));
            return TileCell(item.root());
        }});
}

}  // namespace velmora
