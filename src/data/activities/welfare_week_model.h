#pragma once

#include <string_view>

#include "data/activities/activity_model_base.h"
#include "rules/tables.h"

namespace velmora {

/// The welfare week: while it runs a player without a VIP level has the limits of the table's welfare row, and may
/// sweep; the battle settlement and the sweep results say that drops are doubled. Nothing to claim.
class WelfareWeekModel : public ActivityModelBase {
public:
    /// Of the device, not of an account: once the page has been opened here, no account sees the dot again.
    static constexpr std::string_view kOpenedKey = "welfareActivityOpened";

    WelfareWeekModel() : ActivityModelBase(ActivityType::TYPE_WELFARE_WEEK) {}

    void requestInit() override { sendStatusMsg(hasNotice()); }
    void entry() override;
    bool hasNotice() override;
    /// Lends the welfare row to a player without a VIP level. The loan lasts until the player's own row comes back
    /// with the next "user/info" or a change of level, even past the week's end.
    void resetData() override;

    /// Whether a player without a VIP level sweeps and buys by the welfare row now.
    bool hasWelfare();
    /// Null when the tables have none.
    static const VipRow* getActivityVIPCfg();
};

}  // namespace velmora
