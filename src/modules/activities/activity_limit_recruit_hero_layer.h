#pragma once

#include "components/tile_list.h"
#include "data/activities/limit_recruit_hero_model.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The page of the timed recruiting: the time left, and a row for each tier with its rewards and claim button.
class ActivityLimitRecruitHeroLayer final : public ActivityViewBase {
public:
    ActivityLimitRecruitHeroLayer() : ActivityViewBase("ccb/ActivityLimitRecruitHeroLayer.ccbi") {}

    /// Builds the page, then has the model count afresh, which fills the list again.
    void init() override;

private:
    void _initComplete() override;
    void _onDestroy() override;

    void refresh();
    void showTime() const;
    Ref<Node> makeRow(const RecruitTier& tier);

    Handle<TileList<RecruitTier>> _list;
};

}  // namespace velmora
