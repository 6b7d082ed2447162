#pragma once

#include <memory>
#include <vector>

#include "rules/records.h"

namespace velmora {

class DrevokUIBase;
struct PropConfig;

/// A piece that has dropped, and the squad position that would gain by it.
struct DropEquip {
    int pos = 0;
    const PropConfig* equip = nullptr;
    /// The worn piece that it beats; null for an empty slot.
    const PropConfig* oldEquip = nullptr;
    /// The owned id of the piece; 0 when the reward did not name it.
    Id id = 0;
};

/// Each drop is judged against the squad as it stands, so two may name the same position.
std::vector<DropEquip> getDropEquips(const RewardList& drops);

/// The tips in the window's corner that offer to put new equipment on.
class EquipTips {
public:
    RewardList GuideEquipList;

    /// From level 12, opens a tip for each piece of that list that is worth wearing.
    void GetEquipTips();
    /// Also empties the list.
    void closeGetEquipTips();

private:
    std::vector<std::weak_ptr<DrevokUIBase>> _tips;
};

}  // namespace velmora
