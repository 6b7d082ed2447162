/*
 * Fills the route tables through which other code reaches the guide without including its classes.
 * wireGuideRoutes fills GuideRoutes in three groups, and the last of them also sets one entry of
 * HomeRoutes. The entries forward to the guide's objects and functions, and the one that sets the
 * starting step also clears what the previous player left.
 */
#include "modules/guide/guide_routes.h"

#include "components/new_hero_reveal.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "modules/guide/cartoon_guide.h"
#include "modules/guide/equip_tips.h"
#include "modules/guide/guide_index.h"
#include "modules/guide/guide_layer.h"
#include "modules/guide/home_guide.h"
#include "modules/guide/new_function_marks.h"
#include "modules/guide/new_function_tip.h"
#include "modules/guide/pointers.h"
#include "modules/guide/talk_layer.h"

namespace velmora {
namespace {

/// Nothing of the guide of the player before may linger.
void beginForPlayer(int step) {
    // Besides removing the masks, this drops the wait for a reply. watchGuide plays no step while
    // that flag is set, so one left over would hold up the new player's guide.
    use<GuideLayer>().reset();
    use<NewFunctionMarks>().reset();
    // This sets the step without reporting it, unlike the two routes below that move it.
    use<GuideIndex>().initGuideCurIndexGL(step);
}

void wireSteps(GuideRoutes& routes) {
    routes.initGuideCurIndexGL = beginForPlayer;
    // The lambdas look the object up when they are called, not when they are wired.
    routes.getCurGuideIndexGL = [] { return use<GuideIndex>().getCurGuideIndexGL(); };
    routes.incCurGuideIndexGL = [](int steps) { use<GuideIndex>().incCurGuideIndexGL(steps); };
    routes.setCurGuideIndexGL = [](GuideStep step) { use<GuideIndex>().setCurGuideIndexGL(step); };
    routes.GetGuideIsStart = [] { return use<GuideIndex>().GetGuideIsStart(); };
    routes.watchGuide = [](Owner owner, int lastStep, std::function<void(int)> play) {
        use<GuideLayer>().watchGuide(std::move(owner), lastStep, std::move(play));
    };
    routes.callGuideUpdata = [] { use<HomeGuide>().callGuideUpdata(); };
    routes.stopHomeGuideDriver = [] { use<HomeGuide>().stop(); };
    routes.CartoonGuideEnter = CartoonGuideEnter;
    routes.PlayGetNewHeroAnimation = PlayGetNewHeroAnimation;
}

void wireOverlays(GuideRoutes& routes) {
    routes.GuideLayerEnter = [](Node* button, std::function<void()> action, PointerSide side) {
        use<GuideLayer>().GuideLayerEnter(button, std::move(action), side);
    };
    // These two are static methods, so they need no lambda to find the object.
    routes.GuideMaskLayer = GuideLayer::GuideMaskLayer;
    routes.GuideMaskLayerClean = GuideLayer::GuideMaskLayerClean;
    routes.SetPointerForBtn = SetPointerForBtn;
    routes.removeNewFuncGuidePointer = removeNewFuncGuidePointer;
    routes.TalkLayerEnter = [](Id id, std::function<void()> action, bool mask) {
        use<TalkLayer>().TalkLayerEnter(id, std::move(action), mask);
    };
    routes.getTalkLayerVisibleFlag = [] { return use<TalkLayer>().getTalkLayerVisibleFlag(); };
}

void wireHints(GuideRoutes& routes) {
    routes.IsNewFuncEnd = [](int tag) { return use<NewFunctionMarks>().IsNewFuncEnd(tag); };
    routes.NewFuncGuideEnd = [](int tag) { use<NewFunctionMarks>().NewFuncGuideEnd(tag); };
    use<HomeRoutes>().MainLayerNewFunc = [] { use<NewFunctionMarks>().MainLayerNewFunc(); };
    routes.NewFunctionTip = NewFunctionTipEnter;
    // Keeps a copy of the drops and opens nothing. GetEquipTips reads that copy later and
    // closeGetEquipTips empties it, so the drops must be set again before the next round of tips.
    routes.setGuideEquipList = [](const RewardList& drops) { use<EquipTips>().GuideEquipList = drops; };
    routes.GetEquipTips = [] { use<EquipTips>().GetEquipTips(); };
    routes.closeGetEquipTips = [] { use<EquipTips>().closeGetEquipTips(); };
}

}  // namespace

void wireGuideRoutes() {
    auto& routes = use<GuideRoutes>();
    wireSteps(routes);
    wireOverlays(routes);
    wireHints(routes);
}

}  // namespace velmora
