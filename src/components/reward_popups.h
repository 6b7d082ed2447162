#pragma once

#include "core/constants.h"
#include "host/scene/handle.h"
#include "rules/records.h"

namespace velmora {

// These only show what was received: the caller books it. While one of a kind is open, another is not shown.

struct RewardPopupParam {
    /// The popup layer when empty.
    Handle<> parent;
    int priority = MIDLAYER_PRIORITY;
};

/// A scrolling grid with a close button.
void PropRewardLayerEntry(const RewardList& items, const RewardPopupParam& param = {});
/// One row, which a touch beside it closes.
void PropRewardNewLayerEntry(const RewardList& items, const RewardPopupParam& param = {});

}  // namespace velmora
