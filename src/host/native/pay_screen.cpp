#include "host/native/pay_screen.h"

#include <limits>

#include "base/scope.h"
#include "host/director.h"
#include "host/layout/layout.h"
#include "host/native/localization.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

/// As high as the browser panel: both stand for the phone's own windows.
constexpr int kPayScreenPriority = std::numeric_limits<int>::min();

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

}  // namespace

void PayScreen::open(const PaySheet& sheet, std::function<void(bool pay)> choose) {
    close();
    _choose = std::move(choose);
    const Layout layout = loadLayout("host/PayScreen", {{"onPay", [this](Button&) { this->choose(true); }},
                                                        {"onCancel", [this](Button&) { this->choose(false); }},
                                                        {"onDone", [this](Button&) { finish(); }}});
    auto& director = use<Director>();
    _panel = director.overlay().addChild(layout.root());
    _panel->swallowTouches(kPayScreenPriority);
    _panel->setTreeTouchPriority(kPayScreenPriority);
    director.addKeypadHandler(*_panel, [this] {
        if (_choose) return this->choose(false);
        if (_then) finish();
    });

    layout.get<Sprite>("mPayHeader").setFrame("pay_header_" + sheet.edition + ".png");
    layout.get<Button>("mPayButton").setFrame("pay_button_" + sheet.edition + ".png");
    layout.setText("mPayEdition", text("PayScreen_" + sheet.edition));
    layout.setText("mPayAccount", use<Localization>().getValueByKey("PayScreen_Account") + sheet.account);
    layout.setText("mPayProduct", sheet.product);
    layout.setText("mPayPrice", sheet.price);
}

void PayScreen::choose(bool pay) {
    if (!_choose) return;
    showWaiting();
    std::exchange(_choose, {})(pay);
}

void PayScreen::showWaiting() {
    if (!_panel) return;
    for (const char* button : {"mPayButton", "mPayCancel"}) _panel->named<Button>(button).setVisible(false);
    auto& notice = _panel->named<Label>("mPayNotice");
    notice.setText(text("PayScreen_Waiting"));
    notice.setVisible(true);
}

void PayScreen::showNotCharged(std::function<void()> then) {
    if (!_panel) return then();
    _then = std::move(then);
    showWaiting();
    _panel->named<Label>("mPayNotice").setText(text("PayScreen_NotCharged"));
    _panel->named<Button>("mPayDone").setVisible(true);
}

void PayScreen::finish() {
    auto then = std::exchange(_then, {});
    close();
    if (then) then();
}

bool PayScreen::isOpen() const { return static_cast<bool>(_panel); }

void PayScreen::close() {
    _choose = {};
    if (_panel) _panel->removeFromParent();
}

}  // namespace velmora
