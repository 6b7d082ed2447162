#pragma once

#include <string>

#include "host/scene/button.h"

namespace velmora {

/// Adds the hidden layer of the one tips bubble to the scene. It takes no touches.
void initTipsLayer();

/// Shows the lines that are not empty beside the node: on its left where there is ample room, else on its right.
/// The bubble stays until it is hidden or the node is removed.
void sysShowTips(Node& node, const std::string& line1, const std::string& line2 = {}, const std::string& line3 = {});
void hideTips();

/// Makes the end of a press hide the bubble, and its start run `show` when that is given:
/// `sysRegisterTips(icon, ShowPropTips)`.
void sysRegisterTips(Button& button, Button::Handler show = {});

// The icon's tag is the id of an item or a monster. An id without a row shows nothing.
void ShowPropTips(Node& icon);
void ShowPropTipsNoSource(Node& icon);
void ShowDrevokTips(Node& icon);

/// Runs the handler however a press of the button ends, in place of its handlers for those events.
void onPressEnded(Button& button, const Button::Handler& handler);

}  // namespace velmora
