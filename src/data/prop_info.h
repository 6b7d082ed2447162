#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/records.h"
#include "rules/tables.h"

namespace velmora {

/// An owned item with its row. Neither pointer is null, and `dynamicData` is the player record's own.
struct PropInfo {
    Id id = 0;
    Id prop_id = 0;
    const PropConfig* staticData = nullptr;
    PropPtr dynamicData;

    Amount amount() const { return dynamicData->amount; }
    std::string name() const;
    std::string desc() const;
    std::string icon() const;
    std::string qualityIcon() const;
};
using PropInfoPtr = std::shared_ptr<PropInfo>;
using PropList = std::vector<PropInfoPtr>;

/// What an item cell shows.
struct PropItemData {
    std::optional<Id> id;
    Id prop_id = 0;
    Amount num = 0;  // For a piece of equipment, its strengthen level.
    PropInfoPtr propInfo;
};

/// The frame name of an item's icon.
std::string propIconFrame(Id propId);
/// An item's name as players read it; empty for an id without a row.
std::string propName(Id propId);

}  // namespace velmora
