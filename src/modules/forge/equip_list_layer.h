#pragma once

#include <functional>
#include <vector>

#include "base/lifetime.h"
#include "data/prop_info.h"

namespace velmora {

/// A piece that a page has chosen, and the slot of the page that holds it.
struct ForgeMark {
    PropInfoPtr data;
    int index = 1;
};

/// Opens the forge's list of pieces over the forge, unless one is open. A tap on a row hands its piece to `choose`,
/// while `page` lasts, and closes the list; a touch beyond the list closes it with no choice. `chosen` are marked:
/// the first green, the second yellow.
void IntensifyEquipListLayerEntry(Owner page, const PropList& list, const std::vector<ForgeMark>& chosen,
                                  std::function<void(const PropInfoPtr&)> choose);
void IntensifyEquipListLayerExit();

}  // namespace velmora
