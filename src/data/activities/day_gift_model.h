#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/tables.h"

namespace velmora {

/// One day of a series of day gifts, with the rewards of its giftconf row.
struct DayGiftRow {
    int day = 0;
    int status = 0;
    std::vector<PropCount> props;
    bool operator==(const DayGiftRow&) const = default;
};
using DayGiftRows = std::vector<DayGiftRow>;

/// How a row's claim button shows.
struct DayGiftButton {
    bool enabled = false;
    std::string_view title;
};

/// The model behind a popup of day gifts. It holds the popup's rows only while the popup is open, and credits what a
/// claim brings before it announces it, so that a popup gone before the reply changes nothing of that.
class DayGiftModel : public ActivityModelBase {
public:
    // The first rows after `reset`, and every later build.
    static constexpr Event<DayGiftRows> inited{"inited"};
    static constexpr Event<DayGiftRows> status_changed{"status_changed"};
    /// The rewards of a claim, already credited.
    static constexpr Event<RewardList> fetch_success{"fetch_success"};

    using ActivityModelBase::ActivityModelBase;

    /// Empty while none are held.
    const DayGiftRows& getList() const;
    /// Forgets the rows, when the popup closes.
    void reset() { _rows.reset(); }

    /// The button of the row at that place of the list, counted from 1.
    virtual DayGiftButton buttonOf(int position, const DayGiftRow& row) const = 0;
    /// Claims the row's gift; false when the request did not go out.
    virtual bool fetchGift(const DayGiftRow& row) = 0;

protected:
    /// Keeps the rows and announces them.
    void setUData(DayGiftRows rows);
    /// Null while none are held.
    DayGiftRows* rows() { return _rows ? &*_rows : nullptr; }
    /// The rewards of that day's giftconf row; none without one.
    std::vector<PropCount> rewardsOf(int day) const;

private:
    std::optional<DayGiftRows> _rows;
};

}  // namespace velmora
