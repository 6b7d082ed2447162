/*
 * Works out the gold of one purchase from the player's level and the day's count.
 */
#include "rules/gold_hand.h"

#include <cmath>

namespace velmora {

Amount goldHandYield(int playerLevel, int boughtToday) {
    const int purchase = boughtToday + 1;
    // Purchases 1 to 4 are tier 1, 5 to 9 tier 2.
    const int tier = 1 + purchase / 5;
    const double gold =
        (2.0 * playerLevel + 800) * purchase / tier + (80.0 * playerLevel + 2500) * (2 + 3 * std::log(tier));
    // Cut to whole hundreds: level 1's first purchase makes 802 + 5160 = 5962, so 5900.
    return static_cast<Amount>(gold) / 100 * 100;
}

}  // namespace velmora
