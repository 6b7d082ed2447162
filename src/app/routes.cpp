/*
 * Fills the route tables of the current scope with functions from each area, so that core code can
 * open a screen without including its module. startGame wires them anew for every run, because
 * each run has a fresh scope.
 */
#include "app/routes.h"

#include "app/exit_flow.h"
#include "base/scope.h"
#include "components/popup_routes.h"
#include "core/routes/open.h"
#include "core/routes/session.h"
#include "modules/activities/activity_routes.h"
#include "modules/arena/arena_routes.h"
#include "modules/battle/entries.h"
#include "modules/campaign/world_map.h"
#include "modules/daily/daily_screen.h"
#include "modules/forge/forge_routes.h"
#include "modules/friends/friend_routes.h"
#include "modules/guide/guide_routes.h"
#include "modules/heroes/hero_screen.h"
#include "modules/home/home_screen.h"
#include "modules/items/warehouse_screen.h"
#include "modules/login/login_screen.h"
#include "modules/plunder/plunder_screen.h"
#include "modules/recruit/recruit_screen.h"
#include "modules/settings/settings_panel.h"
#include "modules/shop/shop_routes.h"
#include "modules/squads/squad_screen.h"

namespace velmora {

void wireRoutes() {
    use<SessionRoutes>().ExitGame = ExitGame;
    use<SessionRoutes>().SureExitGame = SureExitGame;

    // One line for each area, in alphabetical order.
    wireActivityRoutes();
    wireArenaRoutes();
    wireBattleRoutes();
    wireCampaignRoutes();
    wireDailyRoutes();
    wireForgeRoutes();
    wireFriendRoutes();
    wireGuideRoutes();
    wireHeroRoutes();
    wireHomeRoutes();
    wireItemRoutes();
    wireLoginRoutes();
    wirePlunderRoutes();
    wirePopupRoutes();
    wireRecruitRoutes();
    wireSettingsRoutes();
    wireShopRoutes();
    wireSquadRoutes();
}

std::vector<std::string> openableScreens() {
    // This runs while main declares its flags, before there is a Device or a run, so the wiring
    // functions can't count on services such as the Director. The tables filled here go with the
    // scope on return; only the copied names remain.
    const Scope scope;
    wireRoutes();
    return use<OpenRoutes>().names();
}

}  // namespace velmora
