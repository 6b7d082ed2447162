/*
 * Keeps the record of seen hints as bits in the player's data and draws the marks on home
 * buildings from it. Ending a hint sets its bit first, then redraws the home screen if that is on
 * show, and last tells the server. Tag 0 lives in a member and takes no part in the redraw or the
 * request.
 */
#include "modules/guide/new_function_marks.h"

#include <array>

#include "core/routes/home.h"
#include "core/screen_switch.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "host/ui.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

/// The buildings of tags 1 and 2; the other tags have none.
constexpr std::array<std::string_view, 2> kMarkedBuildings{"main_robButton", "main_aliveButton"};
constexpr int kMarkTag = 5;
/// The daily runs' mark starts smaller.
constexpr float kDailyRunsFirstScale = 1 / 1.2f;

// Tag 1 gives 1, tag 2 gives 2, tag 3 gives 4. The tag must be at least 1, since 0 would shift by
// a negative count.
int bitOf(int tag) { return 1 << (tag - 1); }

/// The pulse's scales are absolute, so a smaller first scale lasts until its first beat.
void putMark(Node& building, float firstScale) {
    using namespace act;
    // Repeated calls replace the mark instead of stacking a second one.
    building.removeChildByTag(kMarkTag);
    Sprite& mark = building.addChild(makeNode<Sprite>("newcall.png"), 1, kMarkTag);
    mark.setName("mNewFunctionMark");
    mark.setAnchor({});
    mark.setPosition(building.size().width / 2, building.size().height - mark.size().height);
    mark.setScale(firstScale);
    mark.run(forever(sequence({scaleTo(0.1f, 1.15f), scaleTo(0.1f, 1), scaleTo(0.1f, 1.18f), scaleTo(0.1f, 1),
                               scaleTo(0.08f, 1.15f), scaleTo(0.08f, 1), delay(0.6f)})));
}

}  // namespace

bool NewFunctionMarks::IsNewFuncEnd(int tag) const {
    return tag == 0 ? _untaggedDone : (userData().guide_new & bitOf(tag)) != 0;
}

void NewFunctionMarks::NewFuncGuideEnd(int tag) {
    if (tag == 0) _untaggedDone = true;
    // For tag 0 the flag set just above makes this true, so the method ends here.
    if (IsNewFuncEnd(tag)) return;
    userData().guide_new |= bitOf(tag);
    if (const auto& home = use<HomeRoutes>(); CurrentExitFunc() == home.MainLayer.exit) {
        home.MainLayerUIInit();
        MainLayerNewFunc();
    }
    sendRequestWithoutCallback(UserGuideRequest{bitOf(tag)});
}

void NewFunctionMarks::MainLayerNewFunc() const {
    const auto levels = use<UnlockLevels>().LevelLimitTable();
    for (std::size_t i = 0; i < kMarkedBuildings.size(); ++i) {
        Node* building = use<HomeRoutes>().findOutlet(kMarkedBuildings[i]);
        // Index i stands for tag i + 1, and the level table must keep the same order as the
        // buildings.
        if (building && userData().level >= levels[i] && !IsNewFuncEnd(static_cast<int>(i) + 1))
            putMark(*building, i == 1 ? kDailyRunsFirstScale : 1);
    }
}

}  // namespace velmora
