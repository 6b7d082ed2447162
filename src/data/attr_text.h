#pragma once

#include <string>
#include <vector>

#include "rules/attributes.h"

namespace velmora {

/// One line of a list of attributes. `name` and `desc` are text keys.
struct AttriEntry {
    std::string name;
    Attr type = Attr::HP;
    double value = 0;
    std::string desc;
    int sort = 0;
};

AttriEntry describeAttr(Attr attr, double value);
/// The attribute's name as players read it.
std::string attrName(Id code);

/// Floats each change that is not 0, half a second apart; losses in red. On a take-off everything is a loss.
void showAttrChanges(const HeroAttrRecord& changes, bool isTakeoff);
/// The wait before the note with that index, from 0.
float attrNoteDelay(std::size_t index);

}  // namespace velmora
