/*
 * Runs a popup for choosing a quantity: it fills the layout from the offer, turns button presses
 * into a new count and leaves the confirmation to the derived class. Changes of the count go
 * through setCount, which applies the upper limit and redraws the number, the total and the state
 * of the plus and minus buttons. A press of the plus button starts a timer in beginHold and
 * finishes in releaseHold or endHold, depending on where and how the finger leaves.
 */
#include "components/quantity_board.h"

#include <algorithm>

#include "core/node_util.h"
#include "host/audio/audio.h"
#include "rules/constants.h"

namespace velmora {
namespace {

// A held plus button waits this long before it starts to repeat, and then adds about ten steps a
// second.
constexpr double kHoldWaitSeconds = 1;
constexpr double kHoldRepeatSeconds = 0.1;

std::string currencyIcon(Id currency) {
    switch (currency) {
        case CurrencyTypeConstants::DIAMOND: return "diamond.png";
        case CurrencyTypeConstants::GOLD: return "main_interface_money.png";
        case CurrencyTypeConstants::GARNET: return "main_interface_dayima.png";
        // Other currencies are items themselves, so their id also finds the icon.
        default: return propIconFrame(currency);
    }
}

/// Diamonds and plunder coins are drawn larger and shown at a scale, as large as the others; the diamond sits a
/// little below the row's line.
void showCurrency(Sprite& icon, Id currency) {
    constexpr float kDiamondDrop = 3;
    const float scale = currency == CurrencyTypeConstants::DIAMOND   ? 0.7f
                        : currency == CurrencyTypeConstants::PLUNDER ? 0.5f
                                                                     : 1;
    // Keeps the size on screen: an icon 42 wide at scale 1 becomes 60 wide at 0.7. The old scale
    // must be read before setScale replaces it, and with the same scale again the size stays put.
    const float shown = icon.scale() / scale;
    icon.setFrame(currencyIcon(currency));
    icon.setSize({icon.size().width * shown, icon.size().height * shown});
    icon.setScale(scale);
    icon.centreInParent();
    if (currency == CurrencyTypeConstants::DIAMOND) icon.setPosition(icon.position() - Point{0, kDiamondDrop});
}

}  // namespace

// Takes over neither the strengthen level nor a price, so a caller that wants them sets them on
// the result.
QuantityOffer QuantityOffer::of(const PropInfo& item) {
    return {.icon = item.icon(),
            .qualityIcon = item.qualityIcon(),
            .name = item.name(),
            .ownCount = item.amount(),
            .desc = item.desc(),
            .maximum = item.amount()};
}

QuantityBoard::QuantityBoard(std::string name, QuantityOffer offer)
    : DrevokUIBase(std::move(name), {.ccbiPath = "items/QuantityBoard", .presentation = Presentation::popup}),
      _offer(std::move(offer)),
      _count(_offer.step) {}

void QuantityBoard::_addListeners() {
    addListener("onMultiBoardClicked", [this] { close(); });
    // There is no lower limit here: setCount enables the minus button only above one step, which
    // keeps the result above 0.
    addListener("onMultiSubClicked", [this] { setCount(_count - _offer.step); });
    addListener("onMultiAddClicked", [this] { releaseHold(); });
    addListener("onMultiMaxClicked", [this] {
        // The big step may overshoot, as setCount cuts the result down to the maximum.
        setCount(_offer.picker == QuantityOffer::Picker::withMax ? _offer.maximum : _count + _offer.bigStep);
    });
    addListener("onSureHandler", [this] { onSureHandler(); });
}

void QuantityBoard::_initUI() {
    fillHeader();
    wireBackdrop();
    wirePlusButton();

    const bool picks = _offer.picker != QuantityOffer::Picker::none;
    getChild("mPicker").setVisible(picks);
    if (_offer.picker == QuantityOffer::Picker::withBigStep) showBigStep();
    getChild("mTotalRow").setVisible(_offer.price.has_value());
    if (_offer.price) showCurrency(getChild<Sprite>("mTotalIcon"), _offer.price->currency);
    setLang("mSureButton", _offer.okKey);

    // Not even one step is available, as with a maximum of 0 and a step of 1, so the count starts
    // at 0 and cannot be confirmed.
    if (picks && _offer.maximum < _offer.step) {
        _count = 0;
        for (const char* outlet : {"mMaxButton", "mSureButton"}) getChild<Button>(outlet).setEnabled(false);
    }
    // Draws the number and total for the first time and sets the plus and minus buttons to match.
    setCount(_count);
}

void QuantityBoard::showBigStep() {
    auto& words = getChild<Sprite>("mMaxWords");
    // A step of 10 has a picture of its own; another step, such as 50, hides the picture and
    // writes "+50" on the button.
    if (_offer.bigStep == 10) return words.setFrame("10_words.png");
    words.setVisible(false);
    setText("mMaxButton", "+" + std::to_string(_offer.bigStep));
}

void QuantityBoard::fillHeader() {
    getChild<Sprite>("mIcon").setFrame(_offer.icon);
    getChild<Sprite>("mQuality").setFrame(_offer.qualityIcon);
    setText("mName", _offer.name);
    setText("mOwned", Util::getLan("POP_OWNED_CNT") + std::to_string(_offer.ownCount));
    if (_offer.strengthen > 0) setText("mStrengthen", "+" + std::to_string(_offer.strengthen));
    auto& desc = getChild<Label>("mDesc");
    desc.setText(_offer.desc);
    // Without a picker or a total, the description takes their room too.
    if (_offer.tallDesc) {
        desc.setSize({365, 200});
        desc.setPosition({210, 212});
    }
}

void QuantityBoard::wireBackdrop() {
    Node& backdrop = getChild("mBackdrop");
    TouchHandler handler;
    if (_offer.closesAtTouch) {
        handler.began = [this](const Touch&) { close(); };
    } else {
        handler.ended = [this](const Touch&) { closeWithClick(); };
    }
    // Touches on the board are refused here, so neither handler above runs for them.
    handler.accepts = [this](const Touch& touch) { return !getChild("mBoard").containsWorldPoint(touch.location); };
    backdrop.setTouchHandler(std::move(handler));
    // Registered anew, so that the close button, which stands out over the board's edge, comes before the backdrop.
    getChild("mBoard").setTreeTouchPriority(0);
}

void QuantityBoard::wirePlusButton() {
    auto& plus = getChild<Button>("mAddButton");
    plus.on(ButtonEvent::down, [this](Button&) { beginHold(); });
    // These ways of leaving the button add no step. A lift on the button arrives as
    // onMultiAddClicked instead.
    for (const ButtonEvent event : {ButtonEvent::dragExit, ButtonEvent::upOutside, ButtonEvent::cancel}) {
        plus.on(event, [this](Button&) { endHold(); });
    }
}

// With a maximum of 25 and a step of 10, going up from 20 gives 25, and at a price of 3 each the
// total reads 75. Without a picker the maximum does not limit the count.
void QuantityBoard::setCount(Amount count) {
    _count = _offer.picker == QuantityOffer::Picker::none ? count : std::min(count, _offer.maximum);
    setText("mCount", _count);
    if (_offer.price) setText("mTotal", _count * _offer.price->each);
    setButtonEnable(getChild<Button>("mAddButton"), _count < _offer.maximum);
    setButtonEnable(getChild<Button>("mSubButton"), _count > _offer.step);
}

void QuantityBoard::beginHold() {
    endHold();
    // The wait and the repeat share _hold, so endHold stops whichever of them is running. Calling
    // it first keeps a second press from adding another timer.
    use<Scheduler>().after(_hold, kHoldWaitSeconds, [this] {
        _repeating = true;
        use<Scheduler>().every(_hold, kHoldRepeatSeconds, [this] {
            setCount(_count + _offer.step);
            if (_count >= _offer.maximum) endHold();
        });
    });
}

// A short press adds its one step here, at the lift. After a repeat the steps are already counted,
// so _repeating must be read before endHold clears it.
void QuantityBoard::releaseHold() {
    if (!_repeating) setCount(_count + _offer.step);
    endHold();
}

void QuantityBoard::endHold() {
    _hold.restart();
    _repeating = false;
}

void QuantityBoard::closeWithClick(std::function<void()> afterwards) {
    use<Audio>().playEffect("sound/other/click_special.mp3");
    close(std::move(afterwards));
}

}  // namespace velmora
