#pragma once

#include <string>

#include "core/colors.h"

namespace velmora {

class Node;

enum class NoteType {
    /// Slides across the upper part of the window.
    slide = 1,
    /// Rises from the centre and fades. The usual kind.
    rise = 2,
    /// Stands at the centre on a band, in place of the one before it.
    unique = 3,
};

struct NoteOptions {
    Color color = COLOR_YELLOW;
    float sizeFactor = 1;
    float offsetX = 0;
    float offsetY = 0;
    /// Seconds before a rising toast starts.
    float delay = 0;
};

/// Shows a toast above every popup. It removes itself.
void CommonNote(const std::string& text, NoteType type = NoteType::rise, const NoteOptions& options = {});

/// "+ amount" beside an icon, rising: above the popups for the gold hand, else on the UI layer.
void CommonHuobiNote(const std::string& iconFrame, std::int64_t amount, bool goldHand = false);

/// A strip that slides in, holds and slides out.
void CommonMiddleLabelNote(const std::string& text);

/// A green text that rises from a node.
void TalentChangeNote(const Node& anchor, const std::string& text);

}  // namespace velmora
