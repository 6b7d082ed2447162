#pragma once

#include "base/scope.h"
#include "rules/records.h"
#include "rules/tables.h"

namespace velmora {

/// What the server told about the signed-in player. Figures that screens show are changed through the models.
struct UserData {
    PlayerRecord data;
    /// The limits in force: the row of the player's VIP level, or one that an activity lends.
    VipRow UserVipData;
};

inline PlayerRecord& userData() { return use<UserData>().data; }
inline VipRow& userVipData() { return use<UserData>().UserVipData; }

}  // namespace velmora
