/*
 * Fills the shared PopupRoutes with the popup functions, so that callers need only the routes and
 * not these components.
 */
#include "components/popup_routes.h"

#include "components/alert.h"
#include "components/fighting_effect.h"
#include "components/shortage_popups.h"
#include "components/skill_point_popup.h"
#include "components/system_popups.h"
#include "core/routes/popups.h"

namespace velmora {

// Call it before a popup is first opened through these routes. The lambdas pass on just the
// arguments shown and drop any result.
void wirePopupRoutes() {
    auto& routes = use<PopupRoutes>();
    routes.GoldNeedPopup = GoldNeedPopup;
    routes.DiamondNeedPopup = [] { DiamondNeedPopup(); };
    routes.ShowFightValEffect = [](double change) { ShowFightValEffect(change); };
    routes.showAlert = [](const std::string& title, const std::string& content) { Alert::show(title, content); };
    routes.createPopupExt4 = createPopupExt4;
    routes.askToBuySkillPoint = askToBuySkillPoint;
}

}  // namespace velmora
