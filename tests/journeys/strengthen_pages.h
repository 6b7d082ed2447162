#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/error.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/scene/button.h"
#include "rules/constants.h"
#include "server/call.h"
#include "server/local_server.h"

namespace velmora {

/// Lists equipment strengthening and the strengthening packs from the account's first day for three days.
inline void listStrengthenActivities(server::LocalServer& server) {
    server.setCalendar({{.type = ActivityType::TYPE_EQUIP_STRENGTHEN, .name = "ACTIVITY_NAME_17", .days = 3},
                        {.type = ActivityType::TYPE_STRENGTHEN_FAVORABLE, .name = "ACTIVITY_NAME_19", .days = 3}});
}

inline std::int64_t activityDay() { return use<ServerTime>().now() / kSecondsPerDay; }

/// The first tier of the strengthen score, and the packs, as the tables have them.
inline const GiftConfig& firstTier() {
    return *ActivityCenterData::getActivityCfgs(ActivityType::TYPE_EQUIP_STRENGTHEN).at(0);
}
inline const GiftConfig& pack(int n) {
    return *ActivityCenterData::getActivityCfgs(ActivityType::TYPE_STRENGTHEN_FAVORABLE).at(n - 1);
}

inline Amount owned(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }
/// Of an item, or of gold.
inline Amount countOf(Id propId) { return propId == CurrencyTypeConstants::GOLD ? userData().gold : owned(propId); }

/// The tier rows of the strengthening page on show, from the top.
inline std::vector<Node*> tierRows(const Driver& game) {
    std::vector<Node*> rows;
    for (Node* title : game.findAll("mTierTitle")) rows.push_back(title->parent());
    return rows;
}
inline std::string tierTitleOf(Amount grand) { return std::to_string(grand) + Util::getLan("BATTLE_SOCRE"); }
inline Node& tierRow(const Driver& game, Amount grand) {
    for (Node* row : tierRows(game)) {
        if (game.textOf(row->named("mTierTitle")) == tierTitleOf(grand)) return *row;
    }
    throw Error("no tier row of " + std::to_string(grand));
}
inline bool claimable(Node& row) { return row.named("mTierClaim").isVisible(); }

/// A pack of the packs' page on show, and its buy button.
inline Node& packPanel(const Driver& game, int n) { return game.node(fmt::format("mPack{}", n)); }
inline Button& buyButton(const Driver& game, int n) { return *packPanel(game, n).childByTag<Button>(9); }

}  // namespace velmora
