#pragma once

#include <functional>

#include "base/lifetime.h"
#include "rules/api/recruit.h"

namespace velmora {

Amount recruitCardsHeld();
/// What the single diamond draw costs once the free one is gone.
Amount paidSingleDrawPrice();

/// Sends the draw, or tells the player what he lacks. All of the reply is booked but its heroes, who join as `show`
/// reveals them, or at once when its owner has gone.
void requestDraw(RaffleKind kind, Owner owner, std::function<void(const DrawReply&)> show);

/// Adds to the roster those who are not on it yet.
void enrolUnrevealed(const std::vector<HeroRecord>& heroes);
/// Whether the tables have the hero; a damaged reply may bring one that they lack, which is left out.
bool isKnownHero(const HeroRecord& hero);

}  // namespace velmora
