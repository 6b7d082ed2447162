#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/countdown.h"
#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"

namespace velmora {

/// The temporary shelter: a few windows a day, each of which gives an amount of energy once. The model also counts
/// down to the next opening or closing of a window, so that the home screen's dot follows the windows.
class TempShelterModel : public ActivityModelBase {
public:
    enum Status {
        notYet = 0,    // No window holds now, or every window was taken.
        canFetch = 1,  // A window holds now and its energy waits.
        fetched = 2,   // A window holds now and its energy was taken.
    };
    /// The reward of a claim, whose energy the model has booked.
    static constexpr Event<RewardItem> fetch_success{"fetch_success"};
    /// The entry, after a claim.
    static constexpr Event<ActivityPtr> status_changed{"status_changed"};
    /// The look again when nothing of the shelter is held, or no window is known.
    static constexpr double kIdleSeconds = 30;

    TempShelterModel() : ActivityModelBase(ActivityType::TYPE_TEMP_SHELTER) {}

    /// Starts the boundary countdown, once for the run.
    void initObservers() override { startCountdown(); }
    /// Aims the countdown at the fresh list's windows: the first one starts before any list has come.
    void resetData() override;
    void requestInit() override;
    bool hasNotice() override;

    /// Of the entry of the last build.
    Status checkCanbeFetched() const { return checkStatus(_uData.get()); }
    static Status checkStatus(const ActivityEntry* entry);
    /// Amount of energy that one claim gives, as the entry says; 0 without one.
    Amount getEnergyCount() const;
    /// Claims the window that holds now. Says whether the request went out.
    bool fetchEnergy();

    /// A window's mark, counted from 1: 1 once taken, and so is a window beyond the end of the text.
    static int getFetchStatus(std::string_view status, int position);
    static std::string setFetchStatus(std::string status, int position, char value);
    /// Seconds to the next opening or closing of a window of the entry.
    static double boundaryDelay(const ActivityEntry* entry, EpochSeconds now);

private:
    void startCountdown();
    void claimed(EpochSeconds sentAt, const RewardItem& energy);

    ActivityPtr _uData;
    std::optional<Countdown> _boundary;
};

}  // namespace velmora
