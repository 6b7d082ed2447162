#pragma once

#include <array>

#include "data/activities/call_hero_model.h"
#include "host/scene/progress_bar.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The summon ranking's page: its dates, the player's points, three boxes along a bar of points, the rules, the way
/// to the recruitment screen and the ranking, whose button carries a dot while a rank reward waits.
class ActivityCallHeroLayer final : public ActivityViewBase {
public:
    ActivityCallHeroLayer() : ActivityViewBase("ccb/ActivityCallHeroLayer.ccbi") {}

private:
    void _initComplete() override;

    void initButtons();
    void initLabels();
    void initProgress();
    void showTime() const;
    void refreshBoxes() const;
    void refreshProgress() const;
    void onBoxClicked(int box) const;

    /// The thresholds of the boxes when the page was built.
    std::array<Amount, CallHeroModel::kBoxes> _thresholds{};
    Handle<ProgressBar> _progress;
    Handle<> _rankDot;
};

/// Leaves the centre for the recruitment screen, which opens a little later over the home screen.
void leaveCentreForRecruitment();

}  // namespace velmora
