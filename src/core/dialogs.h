#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/popup_stack.h"
#include "core/util.h"

namespace velmora {

struct PopupExt7Param {
    /// In place of the touch priority of the buttons.
    std::optional<int> priority;
    /// Runs after `callBack2`.
    std::function<void()> okCallback;
};

/// The standard popup; the content is centred on it. Answers with its content layer, for `closePopup`.
///
/// With a title (an empty one counts) it has one button, which closes it or else runs `callBack1`. With `callBack2`
/// that button becomes Back, and Done runs `callBack2`. A callback closes the popup itself, with CommonPopupBack.
/// With no title there are no buttons, and a tap beside the board closes it.
Node& createPopupExt7(const std::optional<std::string>& title, const Ref<Node>& content,
                      std::function<void()> callBack1 = {}, std::function<void()> callBack2 = {},
                      const PopupExt7Param& param = {});

/// The two-button dialog. Either button closes it; Done then runs `done`, and `after` runs in both cases.
/// Without `done` it has one button. A call while it is open takes it over, and the earlier actions never run.
void createPopup(const std::string& title, const std::string& text, std::function<void()> done = {},
                 std::function<void()> after = {}, bool withoutPopupShow = false);
/// The same with a cost in diamonds above Done.
void createPopupWithDiamon(const std::string& title, const std::string& text, Amount diamonds,
                           std::function<void()> done, std::function<void()> after = {}, bool withoutPopupShow = false);
/// For the back key's question, which can come at any moment: it shows at once, and when it takes over another
/// caller's dialog that one's `after` still runs.
void createExitPopup(const std::string& title, const std::string& text, std::function<void()> done,
                     std::function<void()> after);

// Contents for the standard popup, each anchored at its centre. The stacked ones begin at the bottom.

/// Long lines wrap to the board's width.
Ref<Node> CreateMultiLabelLayer(const std::vector<TextValue>& lines);
Ref<Node> CreateMultiLayer(const std::vector<Ref<Node>>& nodes);

struct TextSegment {
    std::string str;
    Color color = COLOR_WHITE;
};
Ref<Node> CreateMultiLabelOneLine(const std::vector<TextSegment>& segments);

}  // namespace velmora
