/*
 * Plays guide dialogues, steps or one-time hints, and forces taps on buttons; progress is kept in
 * GuideRoutes, which decides whether a hint still plays.
 */
#include "modules/common/guide_cues.h"

#include "core/unlock_levels.h"
#include "host/scene/button.h"

namespace velmora {

void playGuideDialogue(Id dialogueId) {
    use<GuideRoutes>().TalkLayerEnter(dialogueId, {}, false);
    use<GuideRoutes>().incCurGuideIndexGL(1);
}

void playHintDialogue(int before, int hint, Id dialogueId) {
    const auto& guide = use<GuideRoutes>();
    const int tag = GetNewFuncTagByLevel(hint);
    if (!guide.IsNewFuncEnd(GetNewFuncTagByLevel(before)) || guide.IsNewFuncEnd(tag)) return;
    guide.TalkLayerEnter(dialogueId, {}, true);
    guide.NewFuncGuideEnd(tag);
}

void pointGuideAt(Button& button, PointerSide side) {
    // The handle goes empty when the button is destroyed, so a late tap on the guide does nothing.
    const auto click = [target = Handle<Button>(button)] {
        if (target) target->send(ButtonEvent::upInside);
    };
    use<GuideRoutes>().GuideLayerEnter(&button, click, side);
}

}  // namespace velmora
