#pragma once

#include "server/call.h"

namespace velmora::server {

// The heroes that the guide counts on.
inline constexpr Id kFirstHero = 1001;
inline constexpr Id kDiamondRecruitHero = 1002;
inline constexpr Id kCardRecruitHero = 1003;

HeroPtr findHero(const Player& player, Id heroId);
/// Refuses a hero whom the player does not own.
HeroRecord& ownedHero(const Player& player, Id heroId);
/// Refuses a hero who is already owned.
HeroPtr addHero(Player& player, const HeroConfig& row);

}  // namespace velmora::server
