#pragma once

namespace velmora {

/// The exchange shop of that ShopTypeConstants kind, arena or plunder. Nothing while a shop is open.
void MineShop(int mineShopType);

/// The older form of the same shops, which prices its refreshes differently and stops at 25 a day.
void onPvpShopClicked();
void onAliveShopClicked();

}  // namespace velmora
