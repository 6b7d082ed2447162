#include "components/tip.h"

#include <algorithm>

#include "components/tips_bubble.h"
#include "core/layers.h"
#include "host/scene/sprite.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

constexpr float kFixedWidth = 263;
constexpr float kWidest = 420;
/// Above every level of the popup stack.
constexpr int kZOrder = 99;

Ref<Node> makeBox(const Tip& tip, const TipText& text) {
    auto lines = makeNode<Stack>(Stack::kColumn, Point{0, tip.textVGap});
    if (tip.fixedWidth) lines->setSize({kFixedWidth, 0});
    lines->setAlignment({tip.textAlign == HAlign::left ? 0 : tip.textAlign == HAlign::right ? 1 : 0.5f, 1});
    const TextStyle style{.size = 18, .align = tip.textAlign, .wrapWidth = tip.fixedWidth ? kFixedWidth : kWidest};
    if (!text.text2.empty()) lines->add<Label>(text.text2, style).setColor(tip.color2);
    lines->add<Label>(text.text1, style).setColor(text.color1.value_or(tip.color1));
    lines->arrangeNow();

    const Insets& margin = tip.offsets;
    auto box = makeNode<Sprite>("integration_describe.png", Size{margin.left + lines->size().width + margin.right,
                                                                 margin.top + lines->size().height + margin.bottom});
    box->addChild(lines).setPosition(margin.left, margin.bottom);
    return box;
}

/// In the window.
Point centreBeside(const Rect& button, Size box, Tip::Align align) {
    const Point half = box.centre();
    const Point above{button.centre().x, button.top() + half.y};
    const Point below{button.centre().x, button.y - half.y};
    switch (align) {
        case Tip::ALIGN_TOP: return above;
        case Tip::ALIGN_BOTTOM: return below;
        case Tip::ALIGN_LEFT: return {button.x - half.x, button.centre().y};
        case Tip::ALIGN_RIGHT: return {button.right() + half.x, button.centre().y};
        case Tip::ALIGN_AUTO: break;
    }
    const Point centre = above.y + half.y <= winSize().height ? above : below;
    return {std::max(half.x, std::min(centre.x, winSize().width - half.x)), std::max(centre.y, half.y)};
}

}  // namespace

void Tip::regTip(Button& button, std::function<TipText()> source) const {
    const auto shown = std::make_shared<Handle<>>();
    const auto hide = [shown] {
        if (*shown) (*shown)->removeFromParent();
    };
    button.setTouchEnabled(true);
    button.on(ButtonEvent::down, [tip = *this, source = std::move(source), shown, hide](Button& pressed) {
        hide();
        const TipText text = source();
        if (text.text1.empty()) return;
        Node& holder = tip.parent ? *tip.parent : CommonPopupLayer();
        Node& box = holder.addChild(makeBox(tip, text), kZOrder);
        box.setPosition(holder.toLocal(centreBeside(pressed.worldBox(), box.size(), tip.align)));
        *shown = box;
    });
    onPressEnded(button, [hide](Button&) { hide(); });
    button.onRemoved(hide);
}

void Tip::regTip(Button& button, std::string text) const {
    regTip(button, [text = std::move(text)] { return TipText{text}; });
}

}  // namespace velmora
