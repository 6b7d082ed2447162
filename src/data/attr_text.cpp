/*
 * Builds the text keys and names of attributes from their codes, and floats the changes of a
 * hero's attributes as notes.
 */
#include "data/attr_text.h"

#include <cmath>

#include "core/toast.h"
#include "core/util.h"

namespace velmora {
namespace {

constexpr float kSecondsBetweenNotes = 0.5F;

std::string nameKey(Id code) { return "ATTR_NAME_" + std::to_string(code); }

}  // namespace

AttriEntry describeAttr(Attr attr, double value) {
    const int code = codeOf(attr);
    return {nameKey(code), attr, value, "ATTR_DESC_" + std::to_string(code), code};
}

std::string attrName(Id code) { return Util::getLan(nameKey(code)); }

float attrNoteDelay(std::size_t index) { return kSecondsBetweenNotes * static_cast<float>(index); }

void showAttrChanges(const HeroAttrRecord& changes, bool isTakeoff) {
    std::size_t shown = 0;
    for (const Attr attr : kAllAttrs) {
        if (changes[attr] == 0) continue;
        const bool isLoss = isTakeoff || changes[attr] < 0;
        // Only displayed changes advance the index, so zeros leave no gap: two changes with zeros
        // between them wait 0 and 0.5 seconds.
        NoteOptions options{.delay = attrNoteDelay(shown++)};
        if (isLoss) options.color = COLOR_RED;
        // The sign is written by hand, so the number goes in without its own.
        CommonNote(attrName(codeOf(attr)) + (isLoss ? " -" : " +") + numberText(std::abs(changes[attr])),
                   NoteType::rise, options);
    }
}

}  // namespace velmora
