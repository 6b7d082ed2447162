/*
 * Turns a score battle rank into its list of prize items.
 */
#include "rules/score_battle.h"

#include <algorithm>

#include "rules/constants.h"

namespace velmora {

std::vector<PropCount> RaidBand::prize() const {
    if (pages == 0) return {goldCards, tonics};
    return {{kPurplePageId, pages}, goldCards, tonics};
}

std::vector<PropCount> raidPrize(int rank) {
    // The open last band takes every rank that reaches it, so the result of find_if can be
    // dereferenced.
    const auto holds = [rank](const RaidBand& band) { return rank <= band.ene || band.ene == RaidBand::kOpenEnd; };
    return std::ranges::find_if(kRaidBands, holds)->prize();
}

}  // namespace velmora
