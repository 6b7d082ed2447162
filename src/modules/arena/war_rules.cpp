/*
 * Puts together the arena's rules page as a list of blocks and hands it to showBigPage. The bands
 * come from PvpData::rewardData, which is read twice: bandOf picks the one for the given rank,
 * then the whole table follows under its headings. Both uses draw their rows with makeBandRow, so
 * a band looks the same in either place.
 */
#include "modules/arena/war_rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "components/boards.h"
#include "components/rules_page.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "core/util.h"
#include "data/pvp_data.h"
#include "host/scene/label.h"
#include "host/scene/stack.h"
#include "host/ui.h"

namespace velmora {
namespace {

// The texts are looked up as Rob_rule_1 to Rob_rule_7; a higher count needs a text under the next
// key.
constexpr int kRuleCount = 7;
constexpr float kHeadingSize = 29;
constexpr float kRuleSize = 26;
constexpr float kRuleGap = 12;
// The box of a long rule.
constexpr float kRuleWidth = 760;
// One icon a column, in the order of v1, v2 and v3 in makeBandRow.
constexpr std::array kBandIcons{"main_interface_dayima.png", "main_interface_money.png", "main_interface_dayima.png"};

std::string bandText(const ArenaRewardBand& band) {
    // A negative ene marks a band without an end: a start of 101 is worded with 100, as everything
    // after that rank.
    if (band.ene < 0) return Util::getLan("Desc_AfterRank_u", band.start - 1);
    if (band.start == band.ene) return Util::getLan("Desc_RankN_u", band.start);
    return Util::getLan("Desc_RankNtoN_uu", band.start, band.ene);
}

Ref<Node> makeBandRow(const ArenaRewardBand& band) {
    const Layout row = loadLayout("ccb/WarRulesBandRow.ccbi");
    row.setText("mRanks", bandText(band));
    const std::array amounts{band.v1, band.v2, band.v3};
    for (std::size_t column = 0; column < amounts.size(); ++column) {
        // The layout's parts are numbered from 1, the arrays from 0.
        const int number = static_cast<int>(column) + 1;
        layoutPart<Sprite>(row, fmt::format("mIcon{}", number)).setFrame(kBandIcons[column]);
        row.setText(fmt::format("mCount{}", number), numberText(amounts[column]));
        // An amount of zero hides its whole column, icon and count included.
        layoutPart(row, fmt::format("mColumn{}", number)).setVisible(amounts[column] != 0);
    }
    return row.root();
}

/// The arena's headings stand out in cyan, larger than the pages' own.
Ref<Node> makeHeading(std::string_view key) {
    auto heading = makePageHeading(key);
    for (const Ref<Node>& child : heading->children()) {
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            label->setColor(COLOR_CYAN);
            label->setFontSize(kHeadingSize);
            // Centred last, after the font size has changed how much room the text takes.
            label->centreInParent();
        }
    }
    return heading;
}

/// The rules, one a line from the top, without marks: a long one wraps within its box.
Ref<Node> makeRules() {
    auto rules = makeNode<Stack>(Stack::kColumn, Point{0, kRuleGap});
    for (int number = 1; number <= kRuleCount; ++number) {
        Label& rule = rules->addChild(makeThemed<Label>("label", "body"));
        rule.setFontSize(kRuleSize);
        rule.setAlignment(HAlign::left);
        rule.setSize({kRuleWidth, 0});
        rule.setText(Util::getLan(fmt::format("Rob_rule_{}", number)));
    }
    return rules;
}

/// The first band in table order that holds the rank.
const ArenaRewardBand* bandOf(int rank) {
    // Without a rank there is no band, and the page leaves out the row of the player's own reward.
    if (rank <= 0) return nullptr;
    for (const ArenaRewardBand& band : PvpData::rewardData) {
        // A band from 11 to 20 holds both its ends; one with start 101 and ene -1 holds 101 and
        // every rank beyond.
        if (band.ene < 0 ? rank >= band.start : rank >= band.start && rank <= band.ene) return &band;
    }
    return nullptr;
}

}  // namespace

void WarRulesLayerEnter(int rank) {
    std::vector blocks{makeHeading("Desc_NowRankReward")};
    // The heading above stays even when no band holds the rank.
    if (const ArenaRewardBand* own = bandOf(rank)) blocks.push_back(makeBandRow(*own));
    blocks.push_back(makeHeading("Desc_RobRules"));
    blocks.push_back(makeRules());
    blocks.push_back(loadLayout("ccb/WarRulesBandHeadings.ccbi").root());
    // Reversed, so the last band of the table is shown first.
    for (const ArenaRewardBand& band : PvpData::rewardData | std::views::reverse) blocks.push_back(makeBandRow(band));
    showBigPage(Util::getLan("Desc_RulesDesc"), blocks, kBigPopupListSize);
}

}  // namespace velmora
