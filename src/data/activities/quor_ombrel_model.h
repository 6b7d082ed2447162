#pragma once

#include <optional>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"
#include "rules/tables.h"

namespace velmora {

/// A claim of the ranking page, which names its row: the rank reward by `rank`, a recharge tier by `index` (from 1).
/// It comes back in the claim's event, so that the page changes exactly that row.
struct TurntableClaim {
    int rank = 0;
    int index = 0;
};

/// The turntable: coins of its own (three a day, one for each unit recharged, or bought for diamonds), spent on a
/// ring of eight prizes whose price rises draw by draw, and a board of what the players recharged.
///
/// All its state is the listed entry, which every getter reads afresh and every change writes into, so the popup,
/// its pages and the home screen's dot see one state. The held list is dropped at the day's end while the popup may
/// stay open; until the next list arrives the model goes on with the entry it read last.
class QuorOmbrelModel final : public ActivityModelBase {
public:
    static constexpr Amount kDailyCoins = TurntableDailyClaim::kCoins;
    static constexpr int kPayPerUnit = 10;
    static constexpr EpochSeconds kRankClaimDelay = TurntableRankClaim::kClaimDelay;
    static constexpr int kRewardedRanks = TurntableRankClaim::kRewardedRanks;

    static constexpr Event<ValueChange<Amount>> coin_count_changed{"coin_count_changed"};
    static constexpr Event<ValueChange<Amount>> pay_count_changed{"pay_count_changed"};
    /// The day's coins were claimed.
    static constexpr Event<> getButton1_changed{"getButton1_changed"};
    static constexpr Event<std::vector<TurntableLogEntry>> turntable_getlog{"turntable_getlog"};
    /// The number of the draw that succeeded; `buy_times` has moved on already.
    static constexpr Event<int> turn_table_success{"turn_table_success"};
    static constexpr Event<TurntableInfo> reset_table_success{"reset_table_success"};
    /// From the server, or from what the entry holds.
    static constexpr Event<TurntableRankData> get_rank_data{"get_rank_data"};
    static constexpr Event<TurntableClaim> get_rank_reward{"get_rank_reward"};
    static constexpr Event<TurntableClaim> get_charge_reward{"get_charge_reward"};
    /// The popup's tab (1 to 3) whose dot may have changed.
    static constexpr Event<int> notice_changed{"notice_changed"};

    QuorOmbrelModel() : ActivityModelBase(ActivityType::TYPE_QUOROMBREL) {}

    bool hasNotice() override { return page1HasNotice() || page2HasNotice() || page3HasNotice(); }
    void initObservers() override;
    void removeObservers();

    EpochSeconds getStartTime() const override;
    EpochSeconds getEndTime() const override;
    /// Past `end`; also while there is no entry.
    bool checkActivityExpire() override;
    /// Past the half hour after `end` in which the board settles; never while there is no entry.
    bool checkActivityRankExpired() const;

    std::optional<TurntableTable> getTurnTableData() const;
    std::optional<TurntableDaily> getDailyData() const;
    std::optional<TurntableRankData> getRankData() const;
    Amount getCoinCount() const;
    Amount getPayCount() const;
    /// Whether the rank reward was claimed; true while there is no entry.
    bool getRankFetchStatus() const;
    void setRankFetchStatus(int value);
    /// The claim status of a recharge tier, from 1: 2 claimed, 0 and 1 not.
    int getChargeRewardFetchStatus(int tier) const;
    void setChargeRewardFetchStatus(int tier, int value);

    static const GiftConfig* getRankCfgData(int value);
    /// The band of a rank: 1, 3, 6 or 10.
    static const GiftConfig* rankBandOf(int rank);
    /// The recharge tiers, in the table's order, which numbers them.
    static const Rows<GiftConfig>& getChargeCfgData();

    void setCoinCount(std::optional<Amount> count);
    void updateCoinCount(Amount delta) { setCoinCount(getCoinCount() + delta); }
    void setPayCount(Amount pay);

    /// Today's coins wait.
    bool page1HasNotice() const;
    /// A draw or a free reset is left.
    bool page2HasNotice() const;
    /// A recharge tier is claimable, or, once the board is final, the band of an own rank of 10 or better.
    bool page3HasNotice() const;

    // Each says whether its request went out.
    bool getDailyget();
    bool getLog();
    /// `draw` is the next draw's number and `cost` its price in coins.
    bool turnTable(int draw, Amount cost);
    /// `cost` is 0 or the diamonds of a paid reset.
    bool resetTable(Amount cost);
    bool buyCoin(Amount amount);
    bool sendRankRequest();
    bool getRankReward(const TurntableClaim& claim);
    bool getChargeReward(const TurntableClaim& claim);
    /// The board, asked of the server at most once an hour, but each time in the minutes around the full hour.
    /// The answer always comes as `get_rank_data`.
    void requestRankData();

private:
    /// The listed entry; the last one read while no list is held; null when the list has none.
    ActivityPtr turntableEntry() const;
    std::optional<TurntableState> state() const;
    /// Writes one member of the entry's data.
    void write(std::string_view member, Json value) const;

    void onChargeNumChanged(const ValueChange<double>& change);
    void onDailyClaimed();
    void onDrawn(int draw, Amount cost, const TurntablePrizeReply& reply);
    void onReset(Amount cost, const TurntableInfo& info);
    void onRankData(const TurntableRankData& data);
    void onRankReward(const TurntableClaim& claim, const RewardList& rewards);
    void onChargeReward(const TurntableClaim& claim, const RewardList& rewards);
    void announce(int tab);

    mutable ActivityPtr _lastEntry;
    /// Of the last rank reply, or of the first call for the board.
    std::optional<EpochSeconds> _lastRequestRankData;
};

}  // namespace velmora
