#pragma once

#include <array>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "data/callback.h"
#include "rules/api/activities.h"

namespace velmora {

/// The summon ranking: ten points for each hero drawn with diamonds while it runs, three boxes that open at
/// thresholds of points, and a leaderboard whose top twenty claim a reward once the board is final.
class CallHeroModel : public ActivityModelBase {
public:
    static constexpr Event<RewardList> fetch_success{"fetch_success"};
    static constexpr Event<> status_changed{"status_changed"};
    /// The new `rank_status`.
    static constexpr Event<int> rank_fetch_state_changed{"rank_fetch_state_changed"};

    static constexpr int kBoxes = 3;
    static constexpr Amount kPointsAHero = SummonRankClaim::kPointsAHero;

    CallHeroModel() : ActivityModelBase(ActivityType::TYPE_CALL_HERO) {}

    /// Keeps the held entry, and sets the row's dot.
    void requestInit() override;
    bool hasNotice() override;
    /// The fresh list counted the draws of this device.
    void resetData() override { _raffleTimes = 0; }

    EpochSeconds getStartTime() const override { return _startTime; }
    EpochSeconds getEndTime() const override { return _endTime; }
    /// The server's points of the last build, and ten for each hero drawn since the last list.
    Amount getScore() const { return _score + kPointsAHero * _raffleTimes; }
    /// Heroes drawn with diamonds since the last list.
    Amount getRaffleTimes() const { return _raffleTimes; }
    /// The boxes of the kept entry; empty before the first build.
    std::vector<SummonBox> getGiftStatus() const;
    /// The boxes' thresholds in the held list; zeros while none is held.
    std::array<Amount, kBoxes> getBoxIndex() const;
    /// What box `id` (from 1) holds; null without its row.
    const GiftConfig* getCfg(int id) const;
    void openBox(int id);
    /// Draws made with diamonds, counted while the activity runs.
    void onRaffleHero(int times);

    /// Past `end`: draws count no more.
    bool checkActivityExpired() const;
    bool checkActivityExpire() override { return checkActivityExpired(); }
    /// Past the moment the board is final: the rank reward may be claimed.
    bool checkActivityExpired2() const;
    /// 1 once the rank reward is claimed, or when nothing is left to claim.
    int getFetchBtnStatus() const;
    void setFetchBtnStatus(int status);
    /// Claims the rank reward: the rewards are credited and the button's state is kept, then the callback hears them.
    bool claimRankReward(Callback<const RewardList&> callback);
    /// Only while an entry is held: without one the board's end is unknown.
    bool fetchBtnHasNotice() const;
    /// Whether the rank reward may be claimed now: the held entry's board is final.
    bool rankRewardOpen() const;

    /// The share of the bar that the points fill: half on the way to the second box, half from there to the third.
    /// Without thresholds (a page built after the day's end) it is empty.
    static double barShare(Amount score, const std::array<Amount, kBoxes>& thresholds);

private:
    void setBoxStatus(int id, int status);
    /// Whether a rank reward may be waiting: the board is final and this entry says it is unclaimed.
    bool rankRewardWaits(Amount score) const;

    /// The entry of the last build, which outlives the day's end.
    ActivityPtr _uData;
    EpochSeconds _startTime = 0;
    EpochSeconds _endTime = 0;
    Amount _score = 0;
    Amount _raffleTimes = 0;
};

}  // namespace velmora
