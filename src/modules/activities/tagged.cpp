#include "modules/activities/tagged.h"

#include <fmt/format.h>

#include "base/error.h"

namespace velmora {

void throwMissingTag(const Node& parent, int tag) {
    throw Error(fmt::format("\"{}\" has no child of tag {} of the kind asked for", parent.name(), tag));
}

}  // namespace velmora
