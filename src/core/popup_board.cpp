/*
 * Builds the pieces of a popup and hangs each on the layer or board passed in, returning a
 * reference for further changes. The title and the close button are placed from the board's own
 * bounds, so the board must have its size and position before either is added.
 */
#include "core/popup_board.h"

#include <algorithm>

#include "core/node_util.h"
#include "core/util.h"
#include "host/layout/layout.h"

namespace velmora::PopupBoard {
namespace {

constexpr Size kPlateSize{320, 56};
constexpr float kPlateEnd = 48;

Button& addButton(Node& layer, std::string_view style, std::string name, std::string_view titleKey, float offsetX,
                  std::function<void()> onClick) {
    Button& button = layer.addChild(makeThemed<Button>("button", style));
    button.setName(std::move(name));
    button.setFrame("set_button2.png");
    button.setFrame("set_button2.png", ButtonState::pressed);
    button.setSize(kButtonSize);
    button.setTitle(Util::getLan(titleKey));
    button.setTitleColor(COLOR_BUTTON_NORMAL);
    button.setTitleColor(COLOR_BUTTON_NORMAL, ButtonState::pressed);
    button.titleLabel().setFontSize(kButtonFontSize);
    button.setPosition(kCentre.x + offsetX, kButtonY);
    button.onClick(std::move(onClick));
    return button;
}

}  // namespace

Sprite& addBoard(Node& layer, Size size, std::string_view frame) {
    Sprite& board = layer.add<Sprite>(frame, size);
    board.setPosition(kCentre);
    return board;
}

Label& addTitle(Node& board, std::string_view title, float y) {
    Sprite& plate = board.add<Sprite>("title_plate.png");
    // The plate is a child of the board, so `y` is turned from the layer's terms into the board's
    // by taking off the board's lower edge. A board 380 high and centred at 320 begins at 130, so
    // a title at 444 stands at 314 within it.
    plate.setPosition(board.size().width / 2, y - board.boundingBox().y);
    Label& label = plate.addChild(makeThemed<Label>("label", "title"));
    label.setFontSize(kTitleFontSize);
    label.setColor(COLOR_CYAN);
    label.setMaxWidth(board.size().width - 2 * kPlateEnd - 80);
    setTitle(label, title);
    return label;
}

void setTitle(Label& label, std::string_view title) {
    label.setText(title);
    // The label's parent is taken to be its plate and gets resized, so only labels from addTitle
    // belong here.
    Node& plate = *label.parent();
    plate.setVisible(!trim(title).empty());
    // A text 200 wide needs 296 and leaves the plate at 320; one 300 wide stretches it to 396.
    plate.setSize({std::max(kPlateSize.width, label.size().width + 2 * kPlateEnd), kPlateSize.height});
    // Comes after the resize, which moves the middle of the plate.
    label.centreInParent();
}

Label& addText(Node& layer, Point centre, Size box) {
    Label& label = layer.addChild(makeThemed<Label>("label", "body"));
    label.setFontSize(26);
    label.setColor(COLOR_WHITE);
    label.setSize(box);
    label.setPosition(centre);
    return label;
}

Button& addDoneButton(Node& layer, float offsetX, std::function<void()> onClick) {
    return addButton(layer, "main", "doneButton", "BUTTON_DONE", offsetX, std::move(onClick));
}

Button& addBackButton(Node& layer, float offsetX, std::function<void()> onClick) {
    Button& button = addButton(layer, "secondary", "backButton", "BUTTON_BACK", offsetX, std::move(onClick));
    button.setTakesBackKey(true);
    return button;
}

Button& addCloseButton(Node& layer, const Node& board, std::function<void()> onClick) {
    Button& button = layer.add<Button>("choose_close01.png");
    button.setName("closeButton");
    button.setSize({56, 56});
    // Worked out once: the cross belongs to the layer and does not follow a board that is moved
    // later.
    button.setPosition(CCNodeUtil::pointOf(board, {1, 1}) - Point{16, 16});
    button.setTouchSound("sound/other/click_special.mp3");
    button.setTakesBackKey(true);
    button.onClick(std::move(onClick));
    return button;
}

}  // namespace velmora::PopupBoard
