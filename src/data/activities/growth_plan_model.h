#pragma once

#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"

namespace velmora {

/// The growth fund: bought once for diamonds from VIP 2, it then pays diamonds at each player level of its list. A
/// reached level is claimable whether the fund is bought or not; the claim itself needs the fund.
class GrowthPlanModel final : public ActivityModelBase {
public:
    using List = std::vector<FundLevel>;
    /// The diamonds that the fund returns in all, and its price.
    static constexpr Amount RESTITUTION_DIAMOND = 5288;
    static constexpr Amount BUY_DIAMOND = FundBuyRequest::kPrice;
    static constexpr int kVip = FundBuyRequest::kVip;

    static constexpr Event<> inited{"inited"};
    static constexpr Event<> buy_status_changed{"buy_status_changed"};
    static constexpr Event<FundLevel> state_changed{"state_changed"};

    GrowthPlanModel() : ActivityModelBase(ActivityType::TYPE_GROWTH_PLAN) {}

    /// The home screen's dot follows the player's level.
    void initObservers() override;
    void requestInit() override;
    bool hasNotice() override;

    bool isBought() const { return _buyStatus == 1; }
    /// Claimable first, then those still out of reach, then the claimed; each by level.
    const List& getList() const { return _list; }
    /// The diamonds of a level's row in the table, 0 without one.
    static Amount diamondsOf(int level);

    bool requestBuy();
    bool requestGetReward(int level);

    void setBuyStatus(int state);
    void updateState(int level, int state);

private:
    void sortList();
    void checkStatus() const;
    void store();

    /// The entry of the last build: a claim answered after the day's end still lands there.
    ActivityPtr _uData;
    GrowthFundState _state;
    List _list;
    int _buyStatus = 0;
};

}  // namespace velmora
