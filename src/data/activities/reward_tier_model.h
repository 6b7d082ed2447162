#pragma once

#include <functional>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/tables.h"

namespace velmora {

/// A tier as the page shows it.
struct TierItem {
    /// The tier's threshold (`grade`, `grand`, `level` or `pass`), which the claim names.
    Amount key = 0;
    int status = 0;  // 0 not reached, 1 claimable, 2 claimed.
    /// Of the tier's giftconf row; empty when it has none.
    std::vector<PropCount> props;
    bool operator==(const TierItem&) const = default;
};

/// The tiers of an entry, whatever the name of their key.
struct TierRecord {
    Amount key = 0;
    int status = 0;
};
struct TierState {
    double total = 0;
    std::vector<TierRecord> info;
};

/// An activity that pays out in tiers, once a threshold is reached: one class for each kind, which says how a tier
/// is reached, claimed and ordered.
class RewardTierModel : public ActivityListModel<TierItem> {
public:
    static constexpr Event<RewardList> fetch_success{"fetch_success"};

    using ActivityListModel::ActivityListModel;

    bool hasNotice() override;
    void requestInit() override;
    /// The model credits the rewards, then announces them.
    void fetchGift(Amount key);

    /// The tiers of an entry as sent, and with the statuses that the page would show.
    TierState tiersOf(const ActivityEntry& entry) const { return read(entry); }
    std::vector<TierRecord> shownTiers(const ActivityEntry& entry) const;

    /// At the last build.
    double getTotal() const { return _total; }
    EpochSeconds getStartTime() const override { return _startTime; }
    EpochSeconds getEndTime() const override { return _endTime; }

protected:
    enum class Order {
        asSent,
        /// Reached, then not reached, then claimed, each as sent.
        reachedFirst,
        /// Each reached tier goes to the front as it comes; the rest follow as sent.
        newestReachedFirst,
    };
    /// When the rows learn of a claim, and whether the home screen's dots hear of it.
    enum class Announce { afterRebuild, beforeRebuild };
    struct Rules {
        Order order;
        Announce announce;
        /// Whether a tier that is not reached keeps the server's status, 1 included.
        bool keepsServerStatus;
        /// Whether a claim rebuilds from the entry of the last build even when a newer one is held.
        bool rebuildsFromKept = false;
    };

    RewardTierModel(int type, Rules rules) : ActivityListModel(type), _rules(rules) {}

    virtual TierState read(const ActivityEntry& entry) const = 0;
    virtual void write(ActivityEntry& entry, const TierState& state) const = 0;
    virtual bool isReached(const TierState& state, const TierRecord& tier) const = 0;
    /// Whether a tier counts for the home screen's dot.
    virtual bool offers(const TierState& state, const TierRecord& tier) const {
        return tier.status != 2 && isReached(state, tier);
    }
    /// Sends the claim; false when it did not go out.
    virtual bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) = 0;

    /// Adds to the held entry's total, inside its window.
    void addToTotal(double amount);

private:
    int shownStatus(const TierState& state, const TierRecord& tier) const;
    void build(const ActivityPtr& entry);
    std::vector<TierItem> sorted(std::vector<TierItem> items, const TierState& state) const;
    void markClaimed(Amount key);
    void onClaimed(Amount key, const RewardList& rewards);

    Rules _rules;
    /// The entry of the last build, which outlives the day's end.
    ActivityPtr _uData;
    double _total = 0;
    EpochSeconds _startTime = 0;
    EpochSeconds _endTime = 0;
};

}  // namespace velmora
