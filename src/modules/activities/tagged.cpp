/*
 * Finds children of a node by tag, sets their texts and lines them up from left to right.
 */
#include "modules/activities/tagged.h"

#include <fmt/format.h>

#include "base/error.h"
#include "core/util.h"
#include "host/scene/label.h"

namespace velmora {

void lineUp(Node& parent, float gap, std::initializer_list<int> tags) {
    const Node* previous = nullptr;
    for (const int tag : tags) {
        Node& label = layoutPart(parent, tag);
        if (previous) {
            label.setAnchor({0, label.anchor().y});
            // Starts at the right edge of the one before: with x 100, width 80, anchor 0.5 and gap
            // 5 this gives 100 + 40 + 5 = 145.
            label.setPosition(previous->position().x + previous->size().width * (1 - previous->anchor().x) + gap,
                              previous->position().y);
        }
        previous = &label;
    }
}

Label& captioned(Node& parent, float gap, int captionTag, std::string_view captionKey, int valueTag,
                 const std::string& value) {
    // Both texts are set before lineUp, which reads the caption's width.
    layoutPart<Label>(parent, captionTag).setText(Util::getLan(captionKey));
    auto& label = layoutPart<Label>(parent, valueTag);
    label.setText(value);
    lineUp(parent, gap, {captionTag, valueTag});
    return label;
}

}  // namespace velmora
