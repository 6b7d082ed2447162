/*
 * Builds text pages for the big popup: headings and numbered lines are made as separate blocks,
 * which showBigPage stacks in a scroll view and hands to the popup.
 */
#include "components/rules_page.h"

#include <fmt/core.h>

#include "components/boards.h"
#include "core/util.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr float kBlockGap = 4;
// Keeps the text 56 points narrower than the page.
constexpr float kRuleWidth = kBigPopupContentSize.width - 56;

}  // namespace

Ref<Node> makePageHeading(std::string_view key) {
    auto band = makeNode<Sprite>("strip.png", Size{kBigPopupContentSize.width, 38});
    Label& title = band->addChild(makeThemed<Label>("label", "heading"));
    title.setText(Util::getLan(key));
    title.centreInParent();
    return band;
}

// Numbers start at 1, so a prefix "RULE_" with a count of 3 joins RULE_1, RULE_2 and RULE_3. A
// count of 0 gives an empty label.
Ref<Node> makePageLines(std::string_view keyPrefix, int count) {
    std::string lines;
    for (int number = 1; number <= count; ++number)
        lines += Util::getLan(fmt::format("{}{}", keyPrefix, number)) + '\n';
    auto text = makeThemed<Label>("label", "body");
    text->setAlignment(HAlign::left);
    text->setSize({kRuleWidth, 0});
    text->setText(lines);
    return text;
}

void showBigPage(const std::string& title, const std::vector<Ref<Node>>& blocks, Size viewSize) {
    const auto view = makeNode<ScrollView>(viewSize);
    view->setName("bigPageView");
    auto& column = view->container().add<Stack>(Stack::kColumn, Point{0, kBlockGap});
    column.setSize({viewSize.width, 0});
    for (const Ref<Node>& block : blocks) column.addChild(block);
    // The column starts with height 0, so it must be arranged before its height is used to fit the
    // view and to decide on scrolling.
    column.arrangeNow();
    view->fitContent(column);
    view->scrollToTop();
    view->setTouchEnabled(column.size().height > view->size().height);
    CreateBigPopup(title, view);
}

}  // namespace velmora
