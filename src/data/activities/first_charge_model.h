#pragma once

#include <optional>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"
#include "rules/tables.h"

namespace velmora {

/// The first recharge: a fixed gift, claimable once the player has paid, and claimed once. Its icon leaves the home
/// screen with the claim.
class FirstChargeModel final : public ActivityModelBase {
public:
    // The state, when it was first read, and at each later change.
    static constexpr Event<int> inited{"inited"};
    static constexpr Event<int> status_changed{"status_changed"};
    /// The rewards of the claim, already credited.
    static constexpr Event<RewardList> fetch_success{"fetch_success"};

    FirstChargeModel() : ActivityModelBase(ActivityType::TYPE_FIRST_CHARGE) {}

    /// The player has paid and not claimed.
    bool hasNotice() override;
    /// Never over, so that every payment is recorded.
    bool checkActivityExpire() override { return false; }
    void initObservers() override;
    void removeObservers();
    /// Rearms the payment flag, for the next payment to be seen.
    void resetData() override;
    void requestInit() override;

    /// 1 claimable; 0 while never read.
    int getFirstChargeState() const { return _state.value_or(0); }
    void setFirstChargeState(int status);
    /// The gift, the same for every player.
    static std::vector<PropCount> getList();

    /// False when the request did not go out.
    bool fetchGift();

private:
    void onFirstChargeChanged(const ValueChange<int>& change);
    void onFetched(const RewardList& prop);

    std::optional<int> _state;
};

}  // namespace velmora
