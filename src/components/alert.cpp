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
constexpr int kFirstButtonTag = 11;

/// An alert lies under the busy layer, unless that would leave it behind a popup that it is drawn over.
int basePriority() {
    const Node* beneath = topPopupLevel();
    return beneath && beneath->touchPriority() <= ALERT_PRIORITY ? ALERT_PRIORITY : COMPOPUP_PRIORITY;
}

void addButtons(Node& layer, const Alert& alert, const AlertParam& param) {
    const int count = static_cast<int>(param.buttons.size());
    const float pitch =
        std::min(kButtonSize.width + kButtonGap, (kBodySize.width + kButtonGap) / static_cast<float>(count));
    // The way back is the Cancel button wherever it stands, else every button but the last.
    const auto cancel = std::ranges::find(param.buttons, "BUTTON_CANCEL");
    const auto isWayBack = [&](int i) {
        return cancel != param.buttons.end() ? i == cancel - param.buttons.begin() : i + 1 != count;
    };
    for (int i = 0; i < count; ++i) {
        const auto callback = i < std::ssize(param.callbacks) ? param.callbacks[i] : nullptr;
        const auto add = isWayBack(i) ? addBackButton : addDoneButton;
        Button& button = add(layer, pitch * (static_cast<float>(2 * i + 1 - count) / 2), [alert, callback] {
            alert.close();
            if (callback) callback();
        });
        const std::string& text = param.buttons[i];
        button.setSize({pitch - kButtonGap, kButtonSize.height});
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

    addTitle(addBoard(layer), title);
    Label& body = addText(layer);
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
