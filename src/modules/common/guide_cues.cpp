#include "modules/common/guide_cues.h"

#include "host/scene/button.h"

namespace velmora {

void playGuideDialogue(Id dialogueId) {
    use<GuideRoutes>().TalkLayerEnter(dialogueId, {}, false);
    use<GuideRoutes>().incCurGuideIndexGL(1);
}

void pointGuideAt(Button& button, PointerSide side) {
    const auto click = [target = Handle<Button>(button)] {
        if (target) target->send(ButtonEvent::upInside);
    };
    use<GuideRoutes>().GuideLayerEnter(&button, click, side);
}

}  // namespace velmora
