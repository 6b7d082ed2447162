/*
 * Lends a player without VIP the limits of a fixed VIP row until the activity expires, and shows a
 * notice until entry has stored its flag.
 */
#include "data/activities/welfare_week_model.h"

#include "core/user_data.h"
#include "data/player_data.h"
#include "host/native/key_value_store.h"
#include "rules/lists.h"

namespace velmora {

void WelfareWeekModel::entry() { use<KeyValueStore>().setBool(kOpenedKey, true); }

bool WelfareWeekModel::hasNotice() { return !use<KeyValueStore>().getBool(kOpenedKey); }

void WelfareWeekModel::resetData() {
    if (checkActivityExpire() || userVipData().vip > 0) return;
    const VipRow* welfare = getActivityVIPCfg();
    if (!welfare) return;
    // This copies the row's level too; left in place, it would make the check above skip the next
    // reset.
    userVipData() = *welfare;
    userVipData().vip = 0;  // Whoever reads the level still sees none; only the limits are lent.
}

bool WelfareWeekModel::hasWelfare() { return use<PlayerData>().getVIPLevel() == 0 && !checkActivityExpire(); }

const VipRow* WelfareWeekModel::getActivityVIPCfg() { return findBy(gameData().vip, &VipRow::vip, kWelfareVipRow); }

}  // namespace velmora
