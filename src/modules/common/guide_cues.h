#pragma once

#include "core/routes/guide.h"

namespace velmora {

class Button;

/// A step of the guide that is one dialogue: plays it and moves the guide on.
void playGuideDialogue(Id dialogueId);

/// Once, after the hint `before` and until the hint `hint` is done: plays the dialogue, masked, and marks `hint` done.
/// Hints are named by their levels, as GetNewFuncTagByLevel takes them.
void playHintDialogue(int before, int hint, Id dialogueId);

/// A forced step whose tap does what the button does.
void pointGuideAt(Button& button, PointerSide side = PointerSide::above);

}  // namespace velmora
