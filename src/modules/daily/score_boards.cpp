/*
 * Builds the two pages opened from the score battle: the rank list, and the rules with the daily
 * prizes. Each page is a vector of ready-made nodes, one per player, heading or prize band, which
 * is handed to showBigPage in the order it was filled.
 */
#include "modules/daily/score_boards.h"

#include <fmt/core.h>

#include "components/rules_page.h"
#include "core/layout_parts.h"
#include "core/user_data.h"
#include "core/util.h"
#include "host/ui.h"
#include "rules/score_battle.h"

namespace velmora {
namespace {

constexpr int kMedals = 3;
constexpr int kRuleCount = 6;

Ref<Node> makeRankRow(const RankEntry& entry) {
    const Layout row = loadLayout("ccb/PveScoreRankRow.ccbi");
    // A missing rank becomes 0, which gets no medal frame and is written as "0".
    const int rank = entry.rank.value_or(0);
    if (rank >= 1 && rank <= kMedals) layoutPart<Sprite>(row, "mMarker").setFrame(fmt::format("no{}.png", rank));
    layoutPart(row, "mOwnRow").setVisible(entry.uid == userData().uid);
    row.setText("mRank", std::to_string(rank));
    row.setText("mName", entry.name);
    row.setText("mScore", numberText(entry.value));
    return row.root();
}

std::string ranksOf(const RaidBand& band) {
    // The open end is tested first, since it is a marker and not a rank to print. A band from 51
    // with an open end reads as after rank 50, 1 to 1 as a single rank, and 4 to 10 as a range.
    if (band.ene == RaidBand::kOpenEnd) return Util::getLan("Desc_AfterRank_u", band.start - 1);
    if (band.start == band.ene) return Util::getLan("Desc_RankN_u", band.start);
    return Util::getLan("Desc_RankNtoN_uu", band.start, band.ene);
}

Ref<Node> makeBandRow(const RaidBand& band) {
    const Layout row = loadLayout("ccb/PveScoreBandRow.ccbi");
    row.setText("mRanks", ranksOf(band));
    int place = 0;
    for (const auto& [propId, num] : band.prize()) {
        // The parts are numbered from 1, and `place` moves on here, so the count below must come
        // after the icon to land beside it.
        layoutPart<Sprite>(row, fmt::format("mIcon{}", ++place)).setFrame(fmt::format("{}_prop_icon.png", propId));
        row.setText(fmt::format("mCount{}", place), std::to_string(num));
    }
    return row.root();
}

}  // namespace

void PveScoreRankLayerEnter(const std::vector<RankEntry>& list) {
    std::vector<Ref<Node>> rows;
    for (const RankEntry& entry : list) rows.push_back(makeRankRow(entry));
    showBigPage(Util::getLan("Desc_RankList"), rows);
}

void PveScoreRulesLayerEnter() {
    std::vector blocks{makePageHeading("Desc_RobRules"), makePageLines("Incoming_Rule_", kRuleCount),
                       makePageHeading("Desc_RobEveryDayReward")};
    for (const RaidBand& band : kRaidBands) blocks.push_back(makeBandRow(band));
    showBigPage(Util::getLan("Desc_RulesDesc"), blocks);
}

}  // namespace velmora
