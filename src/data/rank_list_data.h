#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/api/rank.h"

namespace velmora {

/// The player's own line of a board, with its place and figure as they are shown.
struct OwnRank {
    RankEntry entry;
    std::string rank;
    std::string value;
};

/// The leaderboards as last fetched.
class RankListData {
public:
    static constexpr int TAB_LEVEL = 1;
    static constexpr int TAB_POWER = 2;
    static constexpr int TAB_RANK = 3;
    static constexpr int TAB_FIND = 4;

    void setData(int tab, const RankBoard& board);
    // Null until the tab has data.
    const std::vector<RankEntry>* getCfgDatasByType(int tab) const;
    const OwnRank* myData(int tab) const;
    void clear() { _boards.clear(); }

private:
    struct Board {
        std::vector<RankEntry> list;
        OwnRank own;
    };

    std::map<int, Board> _boards;
};

}  // namespace velmora
