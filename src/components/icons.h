#pragma once

#include <string>

#include "base/types.h"
#include "host/scene/button.h"
#include "host/scene/sprite.h"
#include "rules/records.h"

namespace velmora {

struct PropInfo;

// Each gives null when there is no such row or picture.
Ref<Sprite> createSmallHeroHeadIconByID(Id heroId);
Ref<Sprite> createMaterialIconByID(Id propId);
Ref<Sprite> loadMedalImageByNameMML(const std::string& medalName, int level);

/// The border of an item's quality.
std::string equipQualityFrame(int quality);

/// An item's icon, at its scale, and count on a backing, anchored at its centre.
Ref<Node> makeRewardIcon(Id propId, Amount count, std::string_view backing = "change_board02.png", float iconScale = 1);
/// A row of those, anchored at its centre.
Ref<Node> CreatePorpLayerByServerInfo(const RewardList& rewards);
/// The same icon above the item's name; the layout places the two.
Ref<Node> makeNamedGift(Id propId, Amount count, std::string_view layout = "ccb/ChargeRemindGift.ccbi",
                        float iconScale = 1);

/// Builds a plain item cell in code.
namespace PropUICreator {

inline constexpr float ITEM_WIDTH = 120;
inline constexpr float ITEM_HEIGHT = 120;

/// The tags of a cell's children. The cell itself is tagged with the owned id.
enum Part {
    kSelection = 1,
    kButton = 2,
    kEquippedText = 3,
    kEquippedBadge = 5,
    kIcon = 10,
    kQuality = 11,
    kLevel = 13
};

Ref<Node> createPropItemBase(Point position, const PropInfo& info);
/// With the owned amount.
Ref<Node> createPropItem(Point position, const PropInfo& info);
/// With an empty label for the strengthen level, and the "equipped" badge.
Ref<Node> createIntensifyPropItem(Point position, const PropInfo& info);

}  // namespace PropUICreator
}  // namespace velmora
