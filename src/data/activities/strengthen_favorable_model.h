#pragma once

#include <optional>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"

namespace velmora {

/// The strengthening packs: three packs of items for diamonds, the first to be bought once in the window, the second
/// five times, the third without limit. The counts come with the activity list and rise with each purchase here.
class StrengthenFavorableModel final : public ActivityModelBase {
public:
    static constexpr int kPacks = StrengthenPackBuy::kPacks;
    static constexpr Event<RewardList> fetch_success{"fetch_success"};
    static constexpr Event<> status_changed{"status_changed"};

    /// A pack and what the page showed for it.
    struct Purchase {
        int id = 0;
        Amount price = 0;
    };

    StrengthenFavorableModel() : ActivityModelBase(ActivityType::TYPE_STRENGTHEN_FAVORABLE) {}

    /// Takes the counts of the held entry; without one the model keeps what it had.
    void requestInit() override;
    /// The packs light no dot.
    bool hasNotice() override { return false; }
    EpochSeconds getEndTime() const override { return _endTime; }

    /// The table row of pack `n`, from 1; null when the table has fewer.
    static const GiftConfig* getActivityCfg(int n);
    /// Whether the pack's button takes a tap.
    bool getFetchStatus(int n) const;
    /// The purchases left of a pack with a limit; 0 for the others.
    Amount getCanFetchTimes(int n) const;
    bool checkCanBuy(int n) const;
    bool fetchGift(Purchase purchase);

private:
    Amount boughtOf(int n) const;
    void onBought(const Purchase& purchase, const RewardList& items);

    /// The entry of the last build, whose counts outlive the day's end and rise with each purchase.
    ActivityPtr _uData;
    EpochSeconds _endTime = 0;
};

}  // namespace velmora
