#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/colors.h"
#include "host/scene/button.h"

namespace velmora {

struct TipText {
    /// The lower line. Without it no tip shows.
    std::string text1;
    std::string text2;
    /// In place of the tip's `color1`.
    std::optional<Color> color1;
};

/// A box of one or two texts beside a button, for as long as the player holds the button down.
/// A Tip is only the box's look: it serves any number of buttons and need not be kept.
///
///     Tip{.align = Tip::ALIGN_LEFT}.regTip(button, name);
struct Tip {
    /// Automatic is above the button, or below where there is no room, and always inside the window.
    enum Align { ALIGN_AUTO, ALIGN_TOP, ALIGN_BOTTOM, ALIGN_LEFT, ALIGN_RIGHT };

    Align align = ALIGN_AUTO;
    /// Between the box's edges and the text.
    Insets offsets{5, 5, 5, 5};
    /// The texts wrap at a fixed width, in place of the box fitting them.
    bool fixedWidth = false;
    HAlign textAlign = HAlign::centre;
    float textVGap = 2;
    Color color1 = COLOR_BLUE;
    Color color2 = COLOR_YELLOW;
    /// The popup layer when empty.
    Handle<> parent;

    /// Takes over the button's press events, its click included. The source is asked at each press.
    void regTip(Button& button, std::function<TipText()> source) const;
    void regTip(Button& button, std::string text) const;
};

}  // namespace velmora
