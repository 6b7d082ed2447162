/*
 * Builds the scrollable list of VIP privileges, one block per level, and opens it at the player's
 * own level. makeVipPrivileges walks the vipfunction table, has levelBlock stack a title band, the
 * requirement line and the bulleted rules, and adds the finished block to one column. Each block
 * is arranged before it is returned, because its height feeds the running sum that locates the
 * player's block. The scroll offset is set last, once the whole column is arranged and fitted.
 */
#include "modules/shop/vip_privileges.h"

#include <algorithm>

#include "core/colors.h"
#include "core/game_tables.h"
#include "core/util.h"
#include "data/static_data.h"
#include "host/layout/layout.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

constexpr float kBandHeight = 50;
constexpr float kBlockGap = 18;
constexpr float kLineGap = 8;
constexpr float kRequirementSize = 18;
constexpr float kRuleSize = 16;
constexpr float kLogoScale = 1.2f;
constexpr float kLevelScale = 0.6f;
constexpr float kLevelFontSize = 60;
constexpr int kBandOpacity = 180;

Label& addText(Node& line, const std::string& text, Color color, float size) {
    Label& label = line.add<Label>();
    label.setFontSize(size);
    label.setColor(color);
    label.setText(text);
    return label;
}

Ref<Node> titleBand(float width, int level) {
    auto band = makeNode<Node>();
    band->setSize({width, kBandHeight});
    // Centred at 27 and 46 high, the light back covers 4 to 50, which leaves the lowest 4 units
    // for the purple line.
    auto& back = band->add<Sprite>("light_titleback.png", Size{width, kBandHeight - 4});
    back.setOpacity(kBandOpacity);
    back.setPosition({width / 2, kBandHeight / 2 + 2});
    band->add<Sprite>("purple_lineback.png", Size{width, 4}).setPosition({width / 2, 2});
    auto& logo = band->add<Sprite>("vip_logo.png");
    logo.setScale(kLogoScale);
    logo.setPosition({width / 2 - 30, kBandHeight / 2 + 2});
    auto& number = band->addChild(makeThemed<Label>("label", "huge"));
    number.setFontSize(kLevelFontSize);
    number.setText(std::to_string(level));
    number.setScale(kLevelScale);
    number.setPosition({width / 2 + 46, kBandHeight / 2 + 2});
    return band;
}

Ref<Node> requirement(int level) {
    auto line = makeNode<Stack>(Stack::kRow);
    const VipRow* row = getVIPInfo(level);
    addText(*line, Util::getLan("SML_STR_8"), COLOR_ORANGE, kRequirementSize);
    // A level without a table row shows 0.
    addText(*line, std::to_string(row ? row->cash : 0), COLOR_CYAN, kRequirementSize);
    // Level 1 has no level below it, so it gets a text of its own; level 3 joins SML_STR_30, "2"
    // and SML_STR_29.
    const std::string tail = level == 1
                                 ? Util::getLan("SML_STR_28")
                                 : Util::getLan("SML_STR_30") + std::to_string(level - 1) + Util::getLan("SML_STR_29");
    addText(*line, tail, COLOR_ORANGE, kRequirementSize);
    return line;
}

/// A segment of an unknown kind is left out.
void addSegment(Stack& line, const VipRuleSegment& segment) {
    // Kinds 1 and 3 hold a language key and differ only in colour, while kind 2 holds the text
    // itself and is shown without a lookup.
    switch (segment.t) {
        case 1: addText(line, Util::getLan(segment.s), COLOR_BUTTON_NORMAL, kRuleSize); break;
        case 2: addText(line, segment.s, COLOR_GREEN, kRuleSize); break;
        case 3: addText(line, Util::getLan(segment.s), COLOR_GREEN, kRuleSize); break;
        default: break;
    }
}

Ref<Node> rule(const VipRule& segments) {
    auto line = makeNode<Stack>(Stack::kRow, Point{8, 0});
    line->add<Sprite>("key_point.png");
    auto& words = line->add<Stack>(Stack::kRow);
    for (const VipRuleSegment& segment : segments) addSegment(words, segment);
    return line;
}

Ref<Node> levelBlock(float width, int level, const std::vector<VipRule>& rules) {
    auto block = makeNode<Stack>(Stack::kColumn, Point{0, kLineGap});
    block->setSize({width, 0});
    block->addChild(titleBand(width, level));
    block->addChild(requirement(level));
    auto& list = block->add<Stack>(Stack::kColumn, Point{0, kLineGap});
    list.setAlignment({0, 1});
    for (const VipRule& segments : rules) list.addChild(rule(segments));
    // This arrangement gives the list its height, which is then kept while the width is set to 80
    // less than the block's: 520 in a block of 600.
    list.arrangeNow();
    list.setSize({width - 80, list.size().height});
    block->arrangeNow();
    return block;
}

}  // namespace

Ref<ScrollView> makeVipPrivileges(Size size, int playerVip) {
    auto view = makeNode<ScrollView>(size);
    auto& column = view->container().add<Stack>(Stack::kColumn, Point{0, kBlockGap});
    column.setSize({size.width, 0});
    const auto& levels = gameData().vipfunction;
    float above = 0;
    // Stays 0 when playerVip matches no level in the table, 0 for instance, so the view then opens
    // at the top.
    float playerBlockAt = 0;
    for (int level = 1; level <= std::ssize(levels); ++level) {
        const Ref<Node> block = levelBlock(size.width, level, levels[level - 1]);
        // Taken before this block's own height is added: after blocks 200 and 300 high, level 3
        // starts at 200 + 18 + 300 + 18 = 536.
        if (level == playerVip) playerBlockAt = above;
        above += block->size().height + kBlockGap;
        column.addChild(block);
    }
    column.arrangeNow();
    view->fitContent(column);
    view->scrollToTop();
    // The top of the player's own block at the top of the view, as far as the list reaches.
    const Point top = view->offset();
    view->setOffset({top.x, std::min(top.y + playerBlockAt, view->maxOffset().y)});
    return view;
}

}  // namespace velmora
