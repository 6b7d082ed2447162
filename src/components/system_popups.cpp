/*
 * Implements the standard popups for choosing a count, exchanging, paying a cost, reading a notice
 * and selling. Each view lays out its fixed parts in build and keeps handles to those that vary,
 * which apply then fills from the caller's record. Since a later call can reuse a view that is
 * still open, apply has to overwrite whatever the former call left. The views that offer a choice
 * keep the record, because their buttons read the callbacks and amounts from it only when pressed.
 */
#include "components/system_popups.h"

#include <fmt/core.h>

#include <limits>

#include "components/icons.h"
#include "core/node_util.h"
#include "core/popup_board.h"
#include "core/single_popup.h"
#include "core/util.h"
#include "host/layout/layout.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

using namespace PopupBoard;

constexpr float kRowFontSize = 26;

/// A caption, an icon at half its size and an amount, centred on the board.
class PriceRow : public Stack {
public:
    PriceRow(std::string_view captionKey, float y) : Stack(kRow, {8, 0}), _captionKey(captionKey) {
        setAnchor(kCentreAnchor);
        setPosition(kCentre.x, y);
    }

    /// The icon may be null.
    void show(const Ref<Sprite>& icon, const std::string& amount) {
        // The same row can be shown again for a later call, so the former caption, icon and amount
        // go first.
        removeAllChildren();
        add<Label>(Util::getLan(_captionKey), kRowFontSize);
        if (icon) addChild(icon).setScale(0.5f);
        addChild(makeLabel(amount, kRowFontSize));
    }

private:
    // A view and not a copy: the key must outlive the row, as the string literals passed in this
    // code do.
    std::string_view _captionKey;
};

/// The frame that the stepper and the exchange popup share: a text, and a count between minus and plus.
template <class Popup>
class CountingPopup : public SinglePopup<Popup> {
protected:
    // Fills the handles that the other methods use, so a derived build must call it before apply
    // runs.
    void buildFrame(float titleY, float countY, std::function<void()> onDone) {
        constexpr float SIGN_BTN_OFFSET = 130;
        // The text box reaches from here up to textTop and is placed by its middle. With countY at
        // 284 it runs from 324 to 400, so it is 76 high and centred at 362.
        const float textBottom = countY + 40;
        // The text hangs from the top of the box that the standard board gives it, clear of the title.
        const float textTop = 400;
        _title = addTitle(addBoard(*this), {}, titleY);
        _text = addText(*this, {kCentre.x, (textTop + textBottom) / 2}, {kBodySize.width, textTop - textBottom});
        _text->setAlignment(HAlign::centre, VAlign::top);

        Sprite& back = this->template add<Sprite>("checkpoint_energy01.png");
        back.setName("countBack");
        back.setScale(1.2f, 1.3f);
        back.setPosition(kCentre.x, countY);
        // A little below the middle of its plate.
        _count = this->addChild(makeLabel({}, kRowFontSize, COLOR_WHITE));
        _count->setName("count");
        _count->setPosition(kCentre.x, countY - 2);
        _minus = addStepButton("minus", "Minus_red.png", {kCentre.x - SIGN_BTN_OFFSET, countY}, -1);
        _plus = addStepButton("plus", "Add_red.png", {kCentre.x + SIGN_BTN_OFFSET, countY}, 1);

        addBackButton(*this, -BTN_OFFSET, [this] { this->close(); });
        addDoneButton(*this, BTN_OFFSET, std::move(onDone));
    }

    /// On a new call: each step button by the bounds.
    void enableSteps(int lowest, int highest) {
        // Sets the buttons only; later steps are tested against _lowest and _highest, which the
        // caller sets to match.
        setStepEnabled(*_minus, _steps > lowest);
        setStepEnabled(*_plus, _steps < highest);
    }

    void showCount(Amount shown) { _count->setText(std::to_string(shown)); }

    void showTexts(const std::string& title, const std::string& text) {
        setTitle(*_title, title);
        _text->setText(text);
    }

    // The handler gets the number of steps, not the count on show: 3 steps of 10 show as 30 but
    // pass 3.
    void closeAndTell(const std::function<void(int)>& handler) {
        this->close({[&] {
            if (handler) handler(_steps);
        }});
    }

    virtual void refresh() = 0;

    int _steps = 1;
    // These defaults serve the exchange popup as they stand; only the stepper overwrites them.
    int _lowest = 1;
    int _highest = std::numeric_limits<int>::max();

private:
    /// The tint falls on the button alone: its sign lies over it, beside it in the tree.
    static void setStepEnabled(Button& button, bool enabled) {
        button.setEnabled(enabled);
        button.setColor(enabled ? COLOR_ENABLE : COLOR_DISABLE);
    }

    /// A step disables its own button at the bound and enables the other one.
    Button& addStepButton(const std::string& name, std::string_view sign, Point position, int step) {
        Button& button = this->template add<Button>("addback1.png");
        button.setName(name + "Button");
        button.setSize({58, 57});
        button.setPosition(position);
        this->template add<Sprite>(sign).setPosition(position);
        // The bound is tested after the step: with a highest of 5, going from 4 to 5 disables plus
        // at once, so no further click passes it. The other button needs no test, since a step
        // away from a bound leaves room to come back.
        button.onClick([this, step] {
            _steps += step;
            if (step > 0) {
                if (_steps >= _highest) setStepEnabled(*_plus, false);
                setStepEnabled(*_minus, true);
            } else {
                if (_steps <= _lowest) setStepEnabled(*_minus, false);
                setStepEnabled(*_plus, true);
            }
            refresh();
        });
        return button;
    }

    Handle<Label> _title;
    Handle<Label> _text;
    Handle<Label> _count;
    Handle<Button> _minus;
    Handle<Button> _plus;
};

class StepperView : public CountingPopup<StepperView> {
public:
    void build() {
        buildFrame(kTitleY, 284, [this] { closeAndTell(_call.onConfirm); });
    }

    // _steps starts at defaultCnt without clamping, so the caller must keep that between minCnt
    // and maxCnt. With all three at 1, both step buttons start disabled.
    void apply(StepperPopup call) {
        _call = std::move(call);
        _steps = _call.defaultCnt;
        _lowest = _call.minCnt;
        _highest = _call.maxCnt;
        showTexts(_call.title, _call.content);
        enableSteps(_lowest, _highest);
        refresh();
    }

private:
    void refresh() override { showCount(_steps * _call.stepCnt); }

    StepperPopup _call;
};

class ExchangeView : public CountingPopup<ExchangeView> {
public:
    void build() {
        constexpr float kPriceFontSize = 32;
        // The price is compared when the button is pressed, for the steps chosen by then. An exact
        // match is enough: 3 steps at 20 cost 60, so owning 60 picks onEnough and owning 59 picks
        // onInsufficient.
        buildFrame(440, 312, [this] { closeAndTell(price() <= _call.owned ? _call.onEnough : _call.onInsufficient); });
        // Caption, icon and total from left to right; the total grows to the right.
        Label& caption = addChild(makeLabel(Util::getLan("EXCHANGE_PRICE_CAPTION"), kPriceFontSize, COLOR_WHITE));
        caption.setName("priceCaption");
        caption.setPosition(394, 250);
        _price = addChild(makeLabel({}, kPriceFontSize, COLOR_WHITE));
        _price->setName("priceAmount");
        _price->setAnchor({0, 0.5f});
        _price->setPosition(520, 250);
    }

    void apply(ExchangePopup call) {
        _call = std::move(call);
        _steps = 1;
        showTexts(_call.title, _call.content);
        enableSteps(1, std::numeric_limits<int>::max());
        // The former call's icon goes even when the new ID has none, so a wrong currency never
        // stays beside the price.
        if (_icon) _icon->removeFromParent();
        if (const auto icon = createMaterialIconByID(_call.propID)) {
            _icon = addChild(icon);
            _icon->setName("priceIcon");
            _icon->setScale(0.5f);
            _icon->setPosition(488, 258);
        }
        refresh();
    }

private:
    Amount price() const { return _steps * _call.stepOriginCnt; }

    void refresh() override {
        // Goods and price grow with the same steps: at 3 steps, a stepTargetCnt of 10 and a
        // stepOriginCnt of 20 show 30 goods for 60.
        showCount(_steps * _call.stepTargetCnt);
        _price->setText(std::to_string(price()));
    }

    ExchangePopup _call;
    Handle<Label> _price;
    Handle<Sprite> _icon;
};

// The flag makes two distinct classes, each with its own SinglePopup base, so that the forms with
// one and two texts do not take each other's place.
template <bool twoTexts>
class CostView : public SinglePopup<CostView<twoTexts>> {
public:
    void build() {
        _title = addTitle(addBoard(*this));
        if constexpr (twoTexts) {
            _text = addText(*this, {kCentre.x, 382}, {kBodySize.width, 56});
            _cost = this->template add<PriceRow>("POPUP_DESC_NeedCost", 330);
            _text2 = addText(*this, {kCentre.x, 276}, {kBodySize.width, 56});
        } else {
            _text = addText(*this, {kCentre.x, 360}, {kBodySize.width, 100});
            _cost = this->template add<PriceRow>("POP_NED_PAY", 272);
        }
        // Backing out runs onBack alone; onDone belongs to the other button.
        addBackButton(*this, -BTN_OFFSET, [this] { this->close({_call.onBack}); });
        addDoneButton(*this, BTN_OFFSET, [this] {
            // Owning exactly the needed amount counts as enough.
            this->close({_call.owned >= _call.needed ? _call.onEnough : _call.onInsufficient, _call.onDone});
        });
    }

    void apply(CostPopup call) {
        _call = std::move(call);
        setTitle(*_title, _call.title);
        _text->setText(_call.content);
        // build makes this label in the two-text form only; in the other the handle stays null and
        // content2 is ignored.
        if (_text2) _text2->setText(_call.content2);
        _cost->show(createMaterialIconByID(_call.propID), std::to_string(_call.needed));
    }

private:
    CostPopup _call;
    Handle<Label> _title;
    Handle<Label> _text;
    Handle<Label> _text2;
    Handle<PriceRow> _cost;
};

class NoticeView : public SinglePopup<NoticeView> {
public:
    void build() {
        _title = addTitle(addBoard(*this), {}, 440);
        _title->setFontSize(kFontSize);
        _text = addText(*this, {kCentre.x, kFirstCentreY}, kBodySize);
        _text2 = addText(*this, {kCentre.x, kSecondCentreY}, kBodySize);
        for (Label* text : {_text.get(), _text2.get()}) {
            text->setFontSize(kFontSize);
            text->setAlignment(HAlign::centre, VAlign::top);
        }
        Button& done = addDoneButton(*this, 0, [this] { close(); });
        done.setTakesBackKey(true);
        done.titleLabel().setFontSize(kFontSize);
    }

    void apply(const std::string& title, const std::string& line1, const std::string& line2) {
        setTitle(*_title, title);
        // Must come before the layout below, which measures this text.
        _text->setText(line1);
        _text2->setText(line2);
        // A first text of more than one line pushes the second down, which then keeps clear of the button.
        // Otherwise the second box reaches behind the button, as the short texts leave room.
        constexpr float kGap = 4;
        constexpr float kFirstTop = kFirstCentreY + kBodySize.height / 2;
        constexpr float kSecondTop = kSecondCentreY + kBodySize.height / 2;
        constexpr float kButtonTop = kButtonY + kButtonSize.height / 2;
        // kFirstTop lies 56 above kSecondTop, so with the gap of 4 the second text moves once the
        // first is more than 52 high. A first text of 80 puts top 84 below kFirstTop, which is 28
        // lower than usual. Only then is the box shortened, where it would otherwise come too near
        // the button.
        const float top = std::min(kSecondTop, kFirstTop - _text->textBox().height - kGap);
        const float height = top < kSecondTop ? std::min(kBodySize.height, top - kButtonTop - kGap) : kBodySize.height;
        _text2->setSize({kBodySize.width, height});
        _text2->setPosition(kCentre.x, top - height / 2);
    }

private:
    /// One size for every text of the notice. The two boxes are alike and overlap; each text starts at its box's
    /// top, and the tops stand one line apart.
    static constexpr float kFontSize = 25;
    static constexpr float kFirstCentreY = 317;
    static constexpr float kSecondCentreY = 261;

    Handle<Label> _title;
    Handle<Label> _text;
    Handle<Label> _text2;
};

// A currency outside the cases gives null, and PriceRow::show then leaves the icon out.
Ref<Sprite> currencyIcon(PriceCurrency currency) {
    switch (currency) {
        case CURRENCY_TYPE_G: return makeNode<Sprite>("main_interface_money.png");
        case CURRENCY_TYPE_C: return makeNode<Sprite>("diamond.png");
        case CURRENCY_TYPE_F: return makeNode<Sprite>("sharing_shengwang.png");
    }
    return nullptr;
}

class SaleView : public SinglePopup<SaleView> {
public:
    void build() {
        Sprite& board = addBoard(*this, {460, 420}, "Popupwindow_back.png");
        // An empty holder with a fixed place, so that apply can swap the icon and its frame
        // without positioning them on the board.
        _icon = add(Size{88, 88});
        _icon->setName("saleIcon");
        _icon->setPosition(284, 408);
        _name = addLine(474, 56, 26);
        _owned = addLine(426, 28, 20);
        add<Sprite>("inset.png", Size{400, 130}).setPosition(kCentre.x, 328);
        _intro = addText(*this, {kCentre.x, 328}, {375, 130});
        _intro->setName("saleIntro");
        _intro->setFontSize(21);
        _price = add<PriceRow>("DESC_PRICE", 232);
        addCloseButton(*this, board, [this] { close({_call.closeHandler}); });
        addDoneButton(*this, 0, [this] { close({_call.sureHandler}); }).setY(168);
    }

    void apply(SalePopup call) {
        _call = std::move(call);
        // One item shows its bare name, while 5 of them show the name followed by "x 5".
        _name->setText(_call.propCnt > 1 ? fmt::format("{} x {}", _call.propName, _call.propCnt) : _call.propName);
        _owned->setText(Util::getLan("POP_OWNED_CNT") + std::to_string(_call.curOwnedCnt));
        _intro->setText(_call.propIntro);
        _price->show(currencyIcon(_call.sellType), fmt::format("x {}", _call.sellValue));

        _icon->removeAllChildren();
        if (const auto icon = createMaterialIconByID(_call.propID)) _icon->addChild(icon).centreInParent();
        if (_call.propQua) {
            // A little wider than the icon, and beneath it.
            Sprite& frame = _icon->addChild(makeNode<Sprite>(equipQualityFrame(*_call.propQua)), -1);
            frame.setName("saleFrame");
            frame.setScale(123.F / 113);
            frame.centreInParent();
        }
    }

private:
    Label& addLine(float y, float height, float fontSize) {
        Label& line = addChild(makeLabel({}, fontSize, COLOR_BUTTON_NORMAL));
        line.setSize({280, height});
        line.setWraps(true);
        line.setAlignment(HAlign::left);
        // Anchored by the left edge, so the name and the owned count start at the same x.
        line.setAnchor({0, 0.5f});
        line.setPosition(388, y);
        return line;
    }

    SalePopup _call;
    Handle<> _icon;
    Handle<Label> _name;
    Handle<Label> _owned;
    Handle<Label> _intro;
    Handle<PriceRow> _price;
};

}  // namespace

// The record is moved into the view, which keeps it for its buttons to use after this call has
// returned.
void createPopupExt1(StepperPopup popup) { StepperView::show().apply(std::move(popup)); }
void createPopupExt2(ExchangePopup popup) { ExchangeView::show().apply(std::move(popup)); }
void createPopupExt3(CostPopup popup) { CostView<false>::show().apply(std::move(popup)); }
void createPopupExt5(SalePopup popup) { SaleView::show().apply(std::move(popup)); }
void createPopupExt6(CostPopup popup) { CostView<true>::show().apply(std::move(popup)); }

void createPopupExt4(const std::string& title, const std::string& line1, const std::string& line2) {
    NoticeView::show().apply(title, line1, line2);
}

}  // namespace velmora
