#pragma once

#include <functional>

#include "base/types.h"
#include "core/routes/route.h"

namespace velmora {

/// The new-player guide, its dialogues and the guides of new functions.
struct GuideRoutes {
    /// Moves the new-player guide on by that many steps.
    void (*incCurGuideIndexGL)(int steps) = doNothing;

    /// Whether the guide of a new function is done. The tag comes from GetNewFuncTagByLevel.
    bool (*IsNewFuncEnd)(int tag) = doNothing;
    void (*NewFuncGuideEnd)(int tag) = doNothing;

    /// Plays a dialogue above every popup; `followUp` may be empty.
    void (*TalkLayerEnter)(Id dialogueId, std::function<void()> followUp, bool mask) = doNothing;
    /// Tells the player what a level of NewFunctionLevel has opened.
    void (*NewFunctionTip)(int level) = doNothing;
};

}  // namespace velmora
