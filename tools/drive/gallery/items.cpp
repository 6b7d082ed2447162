/*
 * Pictures the warehouse with its selling and breaking down of items, and then the purchase and
 * reward popups. The warehouse is worked by taps, while the popups are called directly with
 * made-up contents and each is closed before the next opens.
 */
#include "core/routes/items.h"
#include "components/buy_energy_alert.h"
#include "components/item_alerts.h"
#include "components/reward_popups.h"
#include "data/static_data.h"
#include "drive/gallery.h"

namespace velmora {
namespace {

// Gold and diamonds come first, so the list never has fewer than two entries. The rest are taken
// from every ninth row from 12 on: a count of 4 adds row 12 with amount 1 and row 21 with amount
// 2. A count of 13 reaches row 102, and the index is not checked, so the table must be that long.
RewardList someRewards(std::size_t count) {
    RewardList rewards{{CurrencyTypeConstants::GOLD, 12000}, {CurrencyTypeConstants::DIAMOND, 50}};
    for (std::size_t row = 12; rewards.size() < count; row += 9) {
        rewards.push_back({gameData().prop[row].id, static_cast<Amount>(1 + row % 4)});
    }
    return rewards;
}

const GalleryPage warehouse("items-warehouse", Start::veteran, [](Gallery& game) {
    game.tap("mMainWarehouse");
    game.wait(1);
    game.picture("items");
    game.tap("item260005");
    game.tap("mWarehouseButton");
    game.picture("use");
    game.tap("mBoardClose");
    game.tap("mWarhouseButton2");
    game.picture("materials");
    game.tapAt({100, 420});
    game.tap("mWarehouseSaleButton");
    game.picture("sell");
    game.tap("mBoardClose");
    game.tap("mWarhouseButton3");
    game.tapAt({100, 420});
    game.picture("equipment");
    game.tap("mBtnQuipDecompose");
    game.picture("decompose-batch");
    game.tap("mCacnel");
    const auto spares = use<WareHouseData>().getDecomposeEquips();
    // Tiles in the warehouse are named by prop_id and not by the owned piece's id, so prop_id is
    // kept for the tap below.
    const Id spare = found(spares.empty() ? nullptr : spares.front(), "equipment to break down")->prop_id;
    // The list is scrolled twice by 420 before the spare piece is tapped.
    game.drag({200, 60}, {200, 480});
    game.drag({200, 60}, {200, 480});
    game.tap("item" + std::to_string(spare));
    game.tap("mWarehouseSaleButton");
    game.picture("decompose");
});

const GalleryPage popups("items-popups", Start::veteran, [](Gallery& game) {
    BuyPropAlert({.prop_id = kRecruitCardId,
                  .name = propName(kRecruitCardId),
                  .amount = 25,
                  .icon = propIconFrame(kRecruitCardId),
                  .price = 120,
                  .desc = "One draw at the radio tower."});
    game.tap("mMaxButton");
    game.picture("buy");
    game.tap("mBoardClose");
    BuyEnergyAlert();
    game.settle();
    game.picture("energy");
    game.tap("backButton");
    PropRewardLayerEntry(someRewards(13));
    game.settle();
    game.picture("rewards");
    game.tap("mCloseBtn");
    PropRewardNewLayerEntry(someRewards(4));
    game.settle();
    game.picture("reward-row");
    game.tapAt({100, 100});
    use<ItemRoutes>().ChestPropRewardLayerEnter(260007, someRewards(13));
    // After 6.2 seconds the rewards are still flying out of the chest; four seconds later the
    // finished list is pictured.
    game.wait(6.2);
    game.picture("chest-flights");
    game.wait(4);
    game.picture("chest-list");
});

}  // namespace
}  // namespace velmora
