#include "components/alert.h"

#include <algorithm>

#include "core/node_effects.h"
#include "core/popup_board.h"
#include "core/popup_stack.h"
#include "core/util.h"

namespace velmora {
namespace {

using namespace PopupBoard;

constexpr float kButtonGap = 20;
constexpr Size kAlertButton{191, 70};
constexpr int kFirstButtonTag = 11;
constexpr float kAlertTitleY = 485;
constexpr Size kAlertBody{450, 250};

/// An alert lies under the busy layer, unless that would leave it behind a popup that it is drawn over.
int basePriority() {
    const Node* beneath = topPopupLevel();
    return beneath && beneath->touchPriority() <= ALERT_PRIORITY ? ALERT_PRIORITY : COMPOPUP_PRIORITY;
}

void addButtons(Node& layer, const Alert& alert, const AlertParam& param) {
    const int count = static_cast<int>(param.buttons.size());
    const float pitch =
        std::min(kAlertButton.width + kButtonGap, (kSize.width - kButtonGap) / static_cast<float>(count));
    const float width = pitch - kButtonGap;
    // The row starts where a row one gap wider would be centred, so a single button stands a little left.
    const float firstX = -(width * static_cast<float>(count) + kButtonGap) / 2 + width / 2;
    // Buttons stand on their lower left corners, half a button above the board's lower edge.
    const float bottom = kCentre.y - kSize.height / 2 + kAlertButton.height / 2;
    // The way back is the Cancel button wherever it stands, else every button but the last.
    const auto cancel = std::ranges::find(param.buttons, "BUTTON_CANCEL");
    const auto isWayBack = [&](int i) {
        return cancel != param.buttons.end() ? i == cancel - param.buttons.begin() : i + 1 != count;
    };
    for (int i = 0; i < count; ++i) {
        const auto callback = i < std::ssize(param.callbacks) ? param.callbacks[i] : nullptr;
        const auto add = isWayBack(i) ? addBackButton : addDoneButton;
        Button& button = add(layer, firstX + pitch * static_cast<float>(i), [alert, callback] {
            alert.close();
            if (callback) callback();
        });
        const std::string& text = param.buttons[i];
        button.setSize({width, kAlertButton.height});
        button.setAnchor({0, 0});
        button.setPosition(button.position().x - width / 2, bottom);
        button.titleLabel().setFontSize(20);
        button.setTitle(getLocalizationString(text) ? Util::getLan(text) : text);
        button.setName("alertButton" + std::to_string(i + 1));
        if (count == 1) button.setTakesBackKey(true);
        button.setTag(kFirstButtonTag + i);
    }
}

}  // namespace

Alert Alert::show(const std::string& title, const std::string& content, const AlertParam& param) {
    const int base = basePriority();
    AddCommonPopupSwallowLayer(kPopupDim, base);
    Node& layer = AddCommonPopupContentLayer(base);
    Alert alert;
    alert._content = layer;

    Sprite& board = addBoard(layer);
    Label& heading = addTitle(board, title);
    heading.setName("alertTitle");
    heading.setColor(COLOR_CYAN);
    heading.setFontSize(20);
    setTitle(heading, title);
    Node& plate = *heading.parent();
    plate.setPosition(plate.position().x, kAlertTitleY - (kCentre.y - kSize.height / 2));
    Label& body = addText(layer, kCentre, kAlertBody);
    body.setName("alertText");
    body.setColor(COLOR_WHITE);
    body.setFontSize(param.fontSize);
    body.setAlignment(param.alignment);
    body.setText(content);
    addButtons(layer, alert, param);
    PopubShow(layer);
    return alert;
}

void Alert::close() const {
    if (_content) closePopup(*_content);
}

}  // namespace velmora
