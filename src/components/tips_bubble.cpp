#include "components/tips_bubble.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/colors.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/util.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

/// The bubble's design width; its height follows the text.
constexpr Size kBubbleSize{240, 184};
constexpr float kFontSize = 18;
/// The text stands in from the bubble's corner by this share of its size.
constexpr float kInset = 0.05f;
/// So that a full line stays inside the bubble, the text wraps that much in from each side.
constexpr float kTextWidth = kBubbleSize.width * (1 - 2 * kInset);

std::string joined(const std::string& line1, const std::string& line2, const std::string& line3) {
    std::string text = line1;
    for (const std::string* line : {&line2, &line3}) {
        if (!line->empty()) text += "\n" + *line;
    }
    return text + "\n";
}

/// The height in design units: a third of the unwrapped text's height for each of its lines once wrapped at the
/// bubble's width, and two more, with a margin.
float bubbleHeight(const std::string& text) {
    const Size measured = makeNode<Label>(text, TextStyle{.size = kFontSize})->size();
    return measured.height / 3 * (2 + std::ceil(measured.width / kBubbleSize.width)) + 20;
}

/// The side the bubble hangs from: down and left of the node's upper left corner, or down and right of its upper
/// right one. A node with room on neither side keeps the side and place of the bubble before it.
struct TipsPlace {
    bool left = true;
    Point corner = kDesignSize.centre();
    bool placed = false;
};

void chooseSide(const Node& node) {
    const Node* parent = node.parent();
    const Point anchor = node.anchor();
    const Size size = node.size();
    const Point top{node.position().x, node.position().y + anchor.y * size.height};
    const Point a = parent ? parent->toWorld(top - Point{anchor.x * size.width, 0}) : top;
    const Point b = parent ? parent->toWorld(top + Point{anchor.x * size.width, 0}) : top;
    const float width = kBubbleSize.width * ResolutionScaleX();
    TipsPlace& place = use<TipsPlace>();
    if (a.x - width * 1.5f >= 0) {
        place = {true, a, true};
    } else if (b.x + width <= winSize().width) {
        place = {false, b, true};
    }
}

}  // namespace

void initTipsLayer() {
    use<Director>().scene().addChild(makeNode(winSize()), SYS_TIPS_LAYER_TAG, SYS_TIPS_LAYER_TAG).setVisible(false);
}

void sysShowTips(Node& node, const std::string& line1, const std::string& line2, const std::string& line3) {
    Node& layer = sceneLayer(SYS_TIPS_LAYER_TAG);
    layer.removeAllChildren();
    layer.setVisible(true);
    const std::string text = joined(line1, line2, line3);
    const float height = bubbleHeight(text);
    const float scale = ResolutionScaleX();
    chooseSide(node);
    const TipsPlace& place = use<TipsPlace>();
    const float side = place.left ? 1 : 0;
    // Kept on the screen, should the node stand too near its top or bottom.
    const Point corner{place.corner.x, std::clamp(place.corner.y, height * scale, winSize().height)};

    Sprite& bubble = layer.add<Sprite>("integration_describe.png", Size{kBubbleSize.width, height});
    bubble.setName("tipsBubble");
    bubble.setAnchor({side, 1});
    bubble.setScale(scale);
    bubble.setPosition(corner);

    Node& holder = layer.add(kBubbleSize);
    holder.setName("tipsTextLayer");
    holder.setAnchor({place.left ? 1 + kInset : -kInset, 1 + kInset});
    holder.setScale(scale);
    holder.setPosition(corner);
    auto& label = holder.add<Label>(text, TextStyle{.size = kFontSize, .align = HAlign::left});
    label.setName("tipsText");
    label.setColor(COLOR_BUTTON_NORMAL);
    label.setAlignment(HAlign::left, VAlign::top);
    label.setWraps(true);
    label.setSize({kTextWidth, height});
    label.setAnchor({side, 1});
    label.setPosition(side * kBubbleSize.width, kBubbleSize.height);

    use<Scheduler>().eachFrame(bubble, [pressed = Handle<>(node)](float) {
        if (!pressed) hideTips();
    });
}

void hideTips() {
    Node& layer = sceneLayer(SYS_TIPS_LAYER_TAG);
    layer.removeAllChildren();
    layer.setVisible(false);
}

void onPressEnded(Button& button, const Button::Handler& handler) {
    for (const auto event :
         {ButtonEvent::upInside, ButtonEvent::upOutside, ButtonEvent::cancel, ButtonEvent::dragExit}) {
        button.on(event, handler);
    }
}

void sysRegisterTips(Button& button, Button::Handler show) {
    if (show) button.on(ButtonEvent::down, std::move(show));
    onPressEnded(button, [](Button&) { hideTips(); });
}

void ShowPropTips(Node& icon) {
    if (const PropConfig* item = gameData().findProp(icon.tag())) {
        sysShowTips(icon, Util::getLan(item->name), Util::getLan(item->desc),
                    Util::getLan("DESC_SOURCE") + Util::getLan(item->source));
    }
}

void ShowPropTipsNoSource(Node& icon) {
    if (const PropConfig* item = gameData().findProp(icon.tag())) {
        sysShowTips(icon, Util::getLan(item->name), Util::getLan(item->desc));
    }
}

void ShowDrevokTips(Node& icon) {
    if (const MonsterConfig* monster = gameData().findMonster(icon.tag())) {
        sysShowTips(icon, Util::getLan(monster->name), Util::getLan(monster->desc));
    }
}

}  // namespace velmora
