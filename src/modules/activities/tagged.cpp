#include "modules/activities/tagged.h"

#include <fmt/format.h>

#include "base/error.h"
#include "core/util.h"
#include "host/scene/label.h"

namespace velmora {

void throwMissingTag(const Node& parent, int tag) {
    throw Error(fmt::format("\"{}\" has no child of tag {} of the kind asked for", parent.name(), tag));
}

void lineUp(Node& parent, float gap, std::initializer_list<int> tags) {
    const Node* previous = nullptr;
    for (const int tag : tags) {
        Node& label = byTag(parent, tag);
        if (previous) {
            label.setAnchor({0, label.anchor().y});
            label.setPosition(previous->position().x + previous->size().width * (1 - previous->anchor().x) + gap,
                              previous->position().y);
        }
        previous = &label;
    }
}

Label& captioned(Node& parent, float gap, int captionTag, std::string_view captionKey, int valueTag,
                 const std::string& value) {
    byTag<Label>(parent, captionTag).setText(Util::getLan(captionKey));
    auto& label = byTag<Label>(parent, valueTag);
    label.setText(value);
    lineUp(parent, gap, {captionTag, valueTag});
    return label;
}

}  // namespace velmora
