#pragma once

#include "core/screen.h"
#include "data/prop_info.h"

namespace velmora {

/// What a QuantityBoard shows.
struct QuantityOffer {
    enum class Picker { none, withMax, withBigStep };
    struct Price {
        Amount each = 0;
        Id currency = 0;
    };

    /// The header and description of an owned item, of which all may be picked.
    static QuantityOffer of(const PropInfo& item);

    std::string icon;
    /// Empty for no frame.
    std::string qualityIcon;
    std::string name;
    Amount ownCount = 0;
    int strengthen = 0;
    std::string desc;
    /// A description in a box as tall as the picker and the total rows together.
    bool tallDesc = false;

    Picker picker = Picker::withMax;
    Amount step = 1;
    Amount bigStep = 10;
    Amount maximum = 1;
    /// Without it there is no total.
    std::optional<Price> price;
    std::string okKey = "BUTTON_DONE";
    /// Closes, silently, as soon as a finger lands beside the board; otherwise with a click when it lifts.
    bool closesAtTouch = false;
};

/// The popup in which the player picks how many of an item to use, buy, sell or decompose.
class QuantityBoard : public DrevokUIBase {
public:
    Amount getCount() const { return _count; }

protected:
    QuantityBoard(std::string name, QuantityOffer offer);

    /// The OK button. It closes the popup itself.
    virtual void onSureHandler() = 0;
    void closeWithClick(std::function<void()> afterwards = {});

private:
    void _addListeners() override;
    void _initUI() override;
    void fillHeader();
    void showBigStep();
    void wireBackdrop();
    void wirePlusButton();

    void setCount(Amount count);
    void beginHold();
    void releaseHold();
    void endHold();

    QuantityOffer _offer;
    Amount _count;
    /// The wait and the repeat of a held plus button.
    Lifetime _hold;
    bool _repeating = false;
};

}  // namespace velmora
