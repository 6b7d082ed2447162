#pragma once

#include <string>

#include "core/util.h"
#include "host/scene/label.h"

// Decorations of hero heads and item icons. Each takes its size and place from the node that it is added to.
// One that is given a tag replaces the child with that tag.

namespace velmora {

inline constexpr int kUsualMaxStar = 5;

/// A row of the earned stars along the lower edge; at least one. Those above the maximum turn stars to the second tier.
Node& AddMedalForHeroIcon(Node& parent, int star, int tag = kNoTag, int maxStar = kUsualMaxStar, float scale = 1);
/// The same, smaller and higher up, and it replaces nothing.
Node& AddMedalForBattleHeroIcon(Node& parent, int star, int tag = kNoTag, int maxStar = kUsualMaxStar, float scale = 1);
/// Replaces all the parent's children by a column of every star slot, to the left of the parent's origin.
/// The slot that star number n has lit is tagged n.
Node& AddHeroStarLayer(Node& parent, int star, int tag = kNoTag, int maxStar = kUsualMaxStar);

enum class IconType { heroHead = 1, item = 2, battleItem = 3 };

/// The quality border around the parent.
Node& AddQualityForSprite(Node& parent, int grade, int tag = kNoTag);
/// The tag of the level's label on a hero head's badge.
inline constexpr int kLevelBadgeLabelTag = 1;
/// On a hero's head a badge, whose label is tagged kLevelBadgeLabelTag; on an item "LV:" and the level. It replaces
/// nothing.
Node& AddLevelForSprite(IconType type, Node& parent, int level, int tag = kNoTag);
/// At the lower right corner.
Label& AddCountLabelForProp(Node& parent, const TextValue& text, int tag = kNoTag, int zOrder = 0);
Label& AddDeathLabelForHeroIcon(Node& parent, int tag = kNoTag);
/// One to three stars, by a medal's `position`.
void AddStarForMedal(Node& parent, int position);

/// A gain that floats up above the parent and fades. It lives in `showNode`.
void ExpAddLabel(const Node& parent, const std::string& text, Node& showNode);

}  // namespace velmora
