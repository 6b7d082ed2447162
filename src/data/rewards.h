#pragma once

#include "rules/records.h"

namespace velmora {

/// Books a reply's rewards: currencies and hearts by their id, anything else by its owned record. Throws a MissingRow,
/// and books nothing, for a reward that no table has.
void CommonAddProp(const RewardList& rewards);
/// That throw alone, for a callback that changes other things before it books the rewards: a damaged reply is asked
/// for again and taken in whole, so nothing of it may be taken in before.
void requireKnownRewards(const RewardList& rewards);

}  // namespace velmora
