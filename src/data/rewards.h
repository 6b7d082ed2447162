#pragma once

#include "rules/records.h"

namespace velmora {

/// Books a reply's rewards: currencies and hearts by their id, anything else by its owned record.
void CommonAddProp(const RewardList& rewards);

}  // namespace velmora
