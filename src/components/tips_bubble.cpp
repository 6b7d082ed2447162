#include "components/tips_bubble.h"

#include <algorithm>
#include <optional>

#include "core/colors.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/util.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

constexpr float kTextWidth = 240;
constexpr float kPadding = 14;
constexpr float kBubbleWidth = kTextWidth + 2 * kPadding;

Ref<Node> makeBubble(const std::string& line1, const std::string& line2, const std::string& line3) {
    std::string text = line1;
    for (const std::string* line : {&line2, &line3}) {
        if (!line->empty()) text += "\n" + *line;
    }
    text += "\n";
    const TextStyle style{.size = 18, .align = HAlign::left, .wrapWidth = kTextWidth};
    auto label = makeNode<Label>(text, style);
    label->setColor(COLOR_BUTTON_NORMAL);
    label->setAnchor({0, 0});

    auto bubble = makeNode<Sprite>("integration_describe.png", Size{kBubbleWidth, label->size().height + 2 * kPadding});
    bubble->addChild(label).setPosition(kPadding, kPadding);
    return bubble;
}

/// Where the last bubble stood across, which a node with room on neither side keeps.
struct TipsPlace {
    std::optional<float> x;
};

/// The bubble's upper left corner: left of the node when one and a half bubbles fit there, else right of it when
/// one does, else where the last one stood.
Point cornerBeside(const Rect& box, Size bubble) {
    const float width = kTextWidth * ResolutionScaleX();
    std::optional<float>& last = use<TipsPlace>().x;
    if (box.x >= 1.5f * width) {
        last = box.x - bubble.width;
    } else if (box.right() + width <= winSize().width) {
        last = box.right();
    }
    const float x = last.value_or((winSize().width - bubble.width) / 2);
    return {x, std::min(std::max(box.top(), bubble.height), winSize().height)};
}

}  // namespace

void initTipsLayer() {
    use<Director>().scene().addChild(makeNode(winSize()), SYS_TIPS_LAYER_TAG, SYS_TIPS_LAYER_TAG).setVisible(false);
}

void sysShowTips(Node& node, const std::string& line1, const std::string& line2, const std::string& line3) {
    Node& layer = sceneLayer(SYS_TIPS_LAYER_TAG);
    layer.removeAllChildren();
    layer.setVisible(true);
    Node& bubble = layer.addChild(makeBubble(line1, line2, line3));
    bubble.setAnchor({0, 1});
    bubble.setPosition(cornerBeside(node.worldBox(), bubble.size()));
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
