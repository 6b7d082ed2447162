#pragma once

#include <array>

#include "data/activities/weekly_login_model.h"
#include "host/scene/button.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The seven-day login's page: today's three gifts with their buttons, and tomorrow's as a preview. A reload while it
/// is open changes only the buttons.
class ActivityWeeklyLoginLayer final : public ActivityViewBase {
public:
    ActivityWeeklyLoginLayer() : ActivityViewBase("ccb/ActivityWeeklyLoginLayer.ccbi") {}

private:
    void _initComplete() override;

    void showTimeLeft();
    void showToday(const GiftConfig& row);
    void showTomorrow(const GiftConfig* row);
    void initBtnState();
    void fetchGiftHandler(int grade);

    /// Gift 1, 2 and 3.
    std::array<Button*, WeeklyLoginClaim::kGifts> btns{};
};

}  // namespace velmora
