#pragma once

#include <functional>

#include "base/types.h"
#include "core/routes/route.h"
#include "rules/constants.h"
#include "rules/records.h"

namespace velmora {

/// The step at which the new-player guide begins.
inline constexpr int GUIDE_ENUM_TABLE_MIN_VALUE = 0;

/// The new-player guide, its dialogues and the guides of new functions.
struct GuideRoutes {
    /// Puts the guide at that big step; any other value ends it.
    void (*initGuideCurIndexGL)(int step) = doNothing;
    int (*getCurGuideIndexGL)() = [] { return kGuideOver; };
    /// Keeps touches from everything but the guide.
    void (*GuideMaskLayer)() = doNothing;
    /// The opening comic.
    void (*CartoonGuideEnter)() = notAvailable;
    /// Moves the new-player guide on by that many steps.
    void (*incCurGuideIndexGL)(int steps) = doNothing;

    /// Whether the guide of a new function is done. The tag comes from GetNewFuncTagByLevel.
    bool (*IsNewFuncEnd)(int tag) = doNothing;
    void (*NewFuncGuideEnd)(int tag) = doNothing;

    /// Plays a dialogue above every popup; `followUp` may be empty.
    void (*TalkLayerEnter)(Id dialogueId, std::function<void()> followUp, bool mask) = doNothing;
    /// Tells the player what a level of NewFunctionLevel has opened.
    void (*NewFunctionTip)(int level) = doNothing;

    /// Starts the driver of the home screen's steps, in place of a running one. It ends with the home screen.
    void (*callGuideUpdata)() = doNothing;
    void (*stopHomeGuideDriver)() = doNothing;
    void (*removeNewFuncGuidePointer)() = doNothing;

    /// Keeps the latest drops as GuideEquipList.
    void (*setGuideEquipList)(const RewardList& drops) = doNothing;
    /// From level 12, opens a tip for each of those drops that is worth wearing.
    void (*GetEquipTips)() = doNothing;
    /// Also forgets the drops.
    void (*closeGetEquipTips)() = doNothing;
};

}  // namespace velmora
