#pragma once

namespace velmora {

/// Tells the player of that many new levels, and opens what they bring: a city, a guide's dialogue, a tip.
/// The caller has already raised the level and added each level's energy. Nothing happens for 0.
void UserLevelUpPopup(int levelsGained);

}  // namespace velmora
