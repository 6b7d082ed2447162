#pragma once

#include <string>

#include "host/scene/button.h"
#include "rules/records.h"

namespace velmora {

/// A page has six of them, of which equipment uses the first four.
inline constexpr int kSlotCount = 6;

/// What one slot shows; whatever is empty is hidden.
struct SlotLook {
    std::string icon;
    std::string frame;
    std::string level;
    /// Why it is closed.
    std::string limit;
    /// The player has something that would fit.
    bool marked = false;
    float iconScale = 1;
    float frameScale = 1;
};

/// The record is null for an empty slot.
SlotLook equipmentLook(int slot, const PropRecord* piece);
SlotLook bookLook(const PropRecord* book);

/// Fills the page's slot of that number, from 1, and gives its button.
Button& showSlot(Node& page, int number, const SlotLook& look);

}  // namespace velmora
