#pragma once

namespace velmora {

struct SuitRow;

/// Explains the strengthen suit to a position that has earned that one, or none. Nothing while it is open already.
void SquadsEquipSuitAttrShowLayerEntry(const SuitRow* suit);

}  // namespace velmora
