#pragma once

#include <string>

#include "core/screen_page.h"
#include "data/activity_center_data.h"

namespace velmora {

class ActivityCenterLayer;

/// The base of every page of the activity centre, a `ScreenPage` with a layout of its own. The centre makes the page
/// of the activity that is selected and destroys it when another is, or when the centre closes; only one lives at a
/// time. A page keeps no data of its own: it shows what its model gives.
///
/// To plug a page in:
/// - construct the base with the page's layout path; the page's view is that layout's outlet "rootLayer", which the
///   centre puts into its content area;
/// - fill the page in `_initComplete` from its model's getters, and observe the model with `*this` as the owner, so
///   that nothing of the page outlives it; scroll lists take `getPriority()`;
/// - add one row to `registerActivityModules` (activity_modules.cpp), naming the page's maker and its model.
class ActivityViewBase : public ScreenPage {
public:
    /// The entry of the centre's row.
    void setData(const ActivityPtr& entry) { _entry = entry; }
    const ActivityPtr& getData() const { return _entry; }
    void setActivityCenter(ActivityCenterLayer& centre);
    ActivityCenterLayer* getActivityCenter() const { return _centre; }

    /// Builds the page, once. A page may go on to rebuild its model.
    virtual void init();
    /// The centre's touch priority, above its swallowing layer.
    int getPriority() const override;

protected:
    explicit ActivityViewBase(std::string ccbiPath) : ScreenPage(std::move(ccbiPath)) {}

private:
    /// Into the centre's content area.
    void placeView(Node& view) override;

    ActivityPtr _entry;
    ActivityCenterLayer* _centre = nullptr;
};

}  // namespace velmora
