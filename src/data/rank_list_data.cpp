/*
 * Keeps the last fetched board of each tab, with the player's own line already turned into display
 * text.
 */
#include "data/rank_list_data.h"

#include "base/text.h"

namespace velmora {
namespace {

constexpr const char* kUnranked = " --";

}  // namespace

void RankListData::setData(int tab, const RankBoard& board) {
    OwnRank own{board.rank, kUnranked, kUnranked};
    // Without a place both texts stay dashes, whatever value the board sent.
    if (board.rank.rank) own = {board.rank, std::to_string(*board.rank.rank), numberText(board.rank.value)};
    _boards[tab] = {board.list, own};
}

const std::vector<RankEntry>* RankListData::getCfgDatasByType(int tab) const {
    return _boards.contains(tab) ? &_boards.at(tab).list : nullptr;
}

const OwnRank* RankListData::myData(int tab) const { return _boards.contains(tab) ? &_boards.at(tab).own : nullptr; }

}  // namespace velmora
