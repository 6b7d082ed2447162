#pragma once

#include <optional>

#include "rules/api/activities.h"
#include "server/game/activities.h"

// The turntable: coins from the day, from payments and from diamonds, spent on a ring of eight prizes, and a board
// of what each player recharged in the window, made-up players among them.
namespace velmora::server {

/// Refuses a ladder that would not price eight distinct draws, the first free.
void checkTurntable(const TurntableTerms& terms);

/// Listed through the half hour after the end in which the board settles, and a day more to claim its rewards.
bool isTurntableListed(const Call& call, const ActivityWindow& window);
/// The board is final once the half hour after the end has passed.
bool isBoardFinal(const Call& call, const ActivityWindow& window);

/// The player's state in the window; the ring is the window's first until a draw or a reset changes it.
TurntableProgress turntableOf(const Call& call, const ActivityWindow& window);
TurntableProgress& turntableIn(Call& call, const ActivityWindow& window);
TurntableState turntableState(const Call& call, const ActivityWindow& window);

/// The draw that costs that much, from 1: its place on the ladder.
Amount drawPrice(const Call& call, int draw);
/// A new ring of prizes, drawn with the player's luck, on the same ladder.
std::vector<TurntablePrize> rollRing(const TurntableTerms& terms, Random& random);

/// A payment while the window runs: a coin and 10 pay for each price unit, on the board and in the coin record.
void countTurntablePayment(Call& call, const ActivityWindow& window, Amount price);
void addToLog(Call& call, TurntableProgress& progress, int type, Amount num);

/// The top ten, and the player's own row once they recharged.
TurntableRankData turntableBoard(const Call& call, const ActivityWindow& window);
/// 0 until the player has recharged in the window.
int ownTurntableRank(const Call& call, const ActivityWindow& window);
/// The giftconf row of the band of that rank (25).
const GiftConfig* rankBand(const Call& call, int rank);

}  // namespace velmora::server
