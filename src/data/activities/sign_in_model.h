#pragma once

#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/gifts.h"

namespace velmora {

/// One row of the sign-in page: a day of the week, or the bonus for five signed days.
struct SignInRow {
    int id = 0;  // The day from 1 (Monday), or SignInModel::kBonusRow.
    Id prop_id = 0;
    Amount amount = 0;
    int double_ = 0;  // The VIP level from which the day pays double; -1 for the bonus.
    int status = 0;   // 0 not claimed; a day's 1 and 2 are claimed once and double.
    bool operator==(const SignInRow&) const = default;
};

/// The weekly sign-in of the centre: a reward for each day, claimable on its own day only, and a bonus once five days
/// are signed. The player record keeps a copy of the same week for the older sign-in panel; every claim, from
/// either screen, changes both.
class SignInModel : public ActivityListModel<SignInRow> {
public:
    static constexpr int kBonusRow = -1;
    static constexpr int kDaysForTheBonus = 5;
    /// The reply of a claim, whose rewards the model has booked.
    static constexpr Event<SignInClaim> fetch_success{"fetch_success"};

    SignInModel() : ActivityListModel(ActivityType::TYPE_SIGN_IN) {}

    /// The bonus first, then today, then the other days in week order.
    void requestInit() override;
    bool hasNotice() override;

    /// Today, 1 to 7; -1 before the first build.
    int getWeekday() const { return _weekday; }
    /// The days claimed once or double.
    int getSignInCount() const { return _signedDays; }

    /// Claims today's reward, or the bonus with kBonusRow. Says whether the request went out.
    bool fetchGift(int id);
    /// Where every accepted claim of the week ends, whichever screen sent it: `id` is the day or kBonusRow.
    void weekClaimed(int id, int status);

private:
    void build(const ActivityPtr& entry);

    /// The entry of the last build, which outlives the day's end: a claim answered after it still lands there.
    ActivityPtr _uData;
    int _weekday = -1;
    int _signedDays = 0;
};

}  // namespace velmora
