#pragma once

#include <optional>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"

namespace velmora {

/// The diamond slot machine: a pull on each of three days, each landing on a digit that the server draws, and then
/// one claim of the diamonds that the digits make. The model reads the held entry afresh at each opening of the
/// popup, and forgets it when the popup closes.
class ShakeDiamondModel final : public ActivityModelBase {
public:
    using Days = std::vector<ShakeDay>;
    // The days after `reset`, and every later change of them.
    static constexpr Event<Days> inited{"inited"};
    static constexpr Event<Days> status_changed{"status_changed"};
    /// The prizes of the claim; the diamonds are credited already.
    static constexpr Event<std::vector<PropAmount>> fetch_success{"fetch_success"};

    ShakeDiamondModel() : ActivityModelBase(ActivityType::TYPE_SHAKE_CASH) {}

    /// Today's pull is open, or the diamonds may be claimed.
    bool hasNotice() override;
    void requestInit() override;

    bool canShakeToday() const { return _statusShake == 0; }
    bool canFetchGift() const { return _days && mayClaim(*_days, _status.value_or(1)); }
    /// Over for pulling: in the last day before the end, or past it; never while no end has been read.
    bool checkActivityExpire() override;
    /// The digit of the last pull; 0 before its reply.
    int getShakeNumber() const { return _shakeNumber.value_or(0); }
    /// Empty while the entry has not been read.
    const Days& getDays() const;
    /// Forgets what the last reading and pull brought, when the popup closes.
    void reset();

    /// The day that a pull spins: the first not pulled yet. Null when none is left.
    static const ShakeDay* dayToShake(const Days& days);
    /// Claimable: not claimed, not every day missed, and the last day pulled or missed.
    static bool mayClaim(const Days& days, int status);

    /// Takes today's pull away at once, and asks for its digit. False when the request did not go out.
    bool shake();
    bool fetchGift();

private:
    void setUData(Days days);
    void onShaken(std::ptrdiff_t day, const ShakeCashRequest::Reply& reply);
    void onFetched(const GetShakeCashRequest::Reply& reply);

    ActivityPtr _uData;
    std::optional<Days> _days;
    std::optional<int> _status;
    std::optional<int> _statusShake;
    EpochSeconds _endTime = 0;
    std::optional<int> _shakeNumber;
};

}  // namespace velmora
