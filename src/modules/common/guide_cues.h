#pragma once

#include "core/routes/guide.h"

namespace velmora {

class Button;

/// A step of the guide that is one dialogue: plays it and moves the guide on.
void playGuideDialogue(Id dialogueId);

/// A forced step whose tap does what the button does.
void pointGuideAt(Button& button, PointerSide side = PointerSide::above);

}  // namespace velmora
