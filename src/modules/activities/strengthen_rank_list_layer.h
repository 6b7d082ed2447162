#pragma once

namespace velmora {

struct StrengthenRankParam {
    /// 1 the board, 2 the rewards of its places.
    int selectIndex = 1;
};

/// The strengthen ranking, over whatever shows; nothing while it is open. Each opening fetches the board once.
void StrengthenRankListLayerEntry(const StrengthenRankParam& param = {});
void StrengthenRankListLayerExit();

}  // namespace velmora
