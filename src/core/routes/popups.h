#pragma once

#include <string>

#include "base/types.h"
#include "core/routes/route.h"

namespace velmora {

/// The common popups and effects, as the models open them. Screens call the components directly.
struct PopupRoutes {
    void (*GoldNeedPopup)() = notAvailable;
    void (*DiamondNeedPopup)() = notAvailable;
    /// Shows nothing unless the fight value rose.
    void (*ShowFightValEffect)(double change) = doNothing;
    void (*showAlert)(const std::string& title, const std::string& content) = notAvailable;
    void (*createPopupExt4)(const std::string& title, const std::string& line1,
                            const std::string& line2) = notAvailable;
    /// Offers one skill point. On a yes it closes and calls `confirmed`.
    void (*askToBuySkillPoint)(int boughtToday, Amount diamonds, void (*confirmed)()) = notAvailable;
};

}  // namespace velmora
