#pragma once

#include <functional>
#include <string_view>

#include "core/colors.h"
#include "host/scene/button.h"
#include "host/scene/sprite.h"

/// The pieces of the standard board, from which every system popup is put together. Places are those of a content
/// layer.
namespace velmora::PopupBoard {

inline constexpr Point kCentre{480, 320};
inline constexpr Size kSize{600, 380};
inline constexpr Size kButtonSize{191, 70};
inline constexpr float kButtonY = 192;
/// From the centre to each of two buttons.
inline constexpr float BTN_OFFSET = 120;
/// Where the title stands, and the room between it and the buttons.
inline constexpr float kTitleY = 444;
inline constexpr Point kBodyCentre{480, 330};
inline constexpr Size kBodySize{450, 160};
inline constexpr float kTitleFontSize = 32;
inline constexpr float kButtonFontSize = 32;

Sprite& addBoard(Node& layer, Size size = kSize, std::string_view frame = "set_floor_v1.png");
/// In cyan on a plate centred at `y` of the layer, which shows only while the title is not blank.
Label& addTitle(Node& board, std::string_view title = {}, float y = kTitleY);
void setTitle(Label& label, std::string_view title);
/// White; wraps, and shrinks when it is too long for the box.
Label& addText(Node& layer, Point centre = kBodyCentre, Size box = kBodySize);

/// The two buttons of a popup, alike on "set_button2.png": "doneButton" and "backButton".
Button& addDoneButton(Node& layer, float offsetX, std::function<void()> onClick);
Button& addBackButton(Node& layer, float offsetX, std::function<void()> onClick);
/// The cross at a board's upper right corner, named "closeButton".
Button& addCloseButton(Node& layer, const Node& board, std::function<void()> onClick);

}  // namespace velmora::PopupBoard
