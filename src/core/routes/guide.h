#pragma once

#include <functional>

#include "base/lifetime.h"
#include "base/types.h"
#include "core/guide_steps.h"
#include "core/routes/route.h"
#include "rules/records.h"

namespace velmora {

class Node;

/// Where the arrow stands, seen from what it points at.
enum class PointerSide { above = 1, right = 2, left = 3, below = 4 };

/// The new-player guide, its dialogues and the guides of new functions.
struct GuideRoutes {
    /// Puts the guide at that big step; any other value ends it.
    void (*initGuideCurIndexGL)(int step) = doNothing;
    /// A GuideStep.
    int (*getCurGuideIndexGL)() = [] { return kGuideOver; };
    /// Moves the new-player guide on by that many steps.
    void (*incCurGuideIndexGL)(int steps) = doNothing;
    void (*setCurGuideIndexGL)(GuideStep step) = doNothing;
    bool (*GetGuideIsStart)() = doNothing;
    /// A screen's share of the guide: calls `play` with the current step in every frame, until the owner ends or the
    /// guide has passed `lastStep`. It rests while the request of a forced step is on its way.
    void (*watchGuide)(Owner owner, int lastStep, std::function<void(int step)> play) = doNothing;

    /// A forced step: points at the button, and the next tap moves the guide on by one step and then runs `action`.
    /// Does nothing without a button or while another is open. The action waits until the line is free, and if the
    /// server refuses what it sends, the step is offered again.
    void (*GuideLayerEnter)(Node* button, std::function<void()> action, PointerSide side) = doNothing;
    /// Keeps touches from everything but the guide.
    void (*GuideMaskLayer)() = doNothing;
    void (*GuideMaskLayerClean)() = doNothing;
    /// An arrow that only draws the eye, in place of the one before. It goes with its button.
    void (*SetPointerForBtn)(Node& button, PointerSide side) = doNothing;

    /// The opening comic.
    void (*CartoonGuideEnter)() = notAvailable;
    /// Presents the first hero for five seconds, runs `action` and puts the guide at GUIDE_SECOND.
    void (*PlayGetNewHeroAnimation)(Id heroId, int rank, Node& parent, std::function<void()> action) = doNothing;

    /// Whether the guide of a new function is done. The tag comes from GetNewFuncTagByLevel.
    bool (*IsNewFuncEnd)(int tag) = doNothing;
    void (*NewFuncGuideEnd)(int tag) = doNothing;

    /// Plays a dialogue above every popup, after those that are already waiting; `followUp` may be empty.
    void (*TalkLayerEnter)(Id dialogueId, std::function<void()> followUp, bool mask) = doNothing;
    bool (*getTalkLayerVisibleFlag)() = doNothing;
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
