/*
 * Fills the models at login from the squads and items received, and empties them again when the
 * account's data must go. Both functions only pass the work on to the models.
 */
#include "data/models.h"

#include "core/user_data.h"
#include "data/activity_center_data.h"
#include "data/hero_data.h"
#include "data/mail_data.h"
#include "data/pve_data.h"
#include "data/pvp_data.h"
#include "data/rank_list_data.h"
#include "data/shop_main_data.h"
#include "data/task_data.h"
#include "data/ware_house_data.h"

namespace velmora {

void takeSquadsAndItems(SquadList position, std::vector<PropPtr> prop) {
    userData().position = std::move(position);
    userData().prop = std::move(prop);
    // Must follow the assignments above: it indexes the items in the player record, and run
    // earlier it would index the previous ones.
    use<WareHouseData>().initWareHouseData();
    use<HeroData>().initHeroAttr();
}

void clearPlayerModels() {
    use<PveData>().clear();
    use<WareHouseData>().clear();
    use<ActivityCenterData>().clear();
    use<TaskData>().clear();
    use<PvpData>().clear();
    use<RankListData>().clear();
    use<ShopMainData>().clear();
    use<MailData>().clear();
}

}  // namespace velmora
