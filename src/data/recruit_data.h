#pragma once

#include <vector>

#include "data/callback.h"
#include "rules/api/recruit.h"

namespace velmora {

/// The recruitment's draws. A draw's reply is booked here whether or not its screen is still open: the price, the
/// cards, the items, the free draw's wait and what quests and activities count. Its new heroes join as the screen
/// reveals them, or at once when the screen has gone.
struct RecruitData {
    static Amount recruitCardsHeld();
    /// What the single diamond draw costs once the free one is gone.
    static Amount paidSingleDrawPrice();

    /// Sends the draw, or tells the player what he lacks, and says whether it went out. `show` has the booked reply.
    static bool requestDraw(RaffleKind kind, Callback<const DrawReply&> show);

    /// Adds to the roster those who are not on it yet.
    static void enrolUnrevealed(const std::vector<HeroRecord>& heroes);
    /// Whether the tables have the hero; a damaged reply may bring one that they lack, which is left out.
    static bool isKnownHero(const HeroRecord& hero);
};

}  // namespace velmora
