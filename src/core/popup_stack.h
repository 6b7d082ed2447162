#pragma once

#include <functional>

#include "core/colors.h"
#include "core/constants.h"
#include "host/scene/node.h"

// A popup is a pair of levels on the popup layer: a swallow layer and, above it, a content layer. A level's z-order
// and tag are its depth, and its touch priority is `basePriority` less that depth. The depth is read off the levels
// that are still there, so a level is given back simply by removing its layer.

namespace velmora {

/// 0 while no popup is open.
int Current_popup_layer();
/// The layer of the topmost level; null while no popup is open.
Node* topPopupLevel();

/// Pushes a level that covers the window and takes every touch.
Node& AddCommonPopupSwallowLayer(Color color = kPopupDim, int basePriority = ALERT_PRIORITY);
/// The same, and a tap on it closes the topmost popup.
Node& AddCommonFreePopupSwallowLayer();
/// Pushes a level of the design size, centred and hidden until PopubShow. The controls on it take its touchPriority().
Node& AddCommonPopupContentLayer(int basePriority = ALERT_PRIORITY);

/// Closes the topmost popup: its levels are given back at once, while the content pops out and takes no more touches.
void CommonPopupBack();
/// `callBack` runs when the pop-out has ended.
void CommonPopupBackThen(std::function<void()> callBack);
/// Closes the popup with that content layer wherever it lies in the stack; nothing when it is closed already.
void closePopup(Node& content, std::function<void()> callBack = {});
/// False from the moment the popup starts to close or is removed.
bool isPopupOpen(const Node* content);
/// Calls back when that popup starts to close, whoever closes it.
void onPopupClosing(Node& content, Owner owner, std::function<void()> callback);

/// The two layers of a popup, for one that stands outside the stack.
Ref<Node> makeSwallowLayer(int priority, Color color = kPopupDim);
Ref<Node> makeContentLayer(int priority);
/// Makes a swallow layer call back for a tap that neither begins nor ends on the board, or, `asTouchBegins`, as soon as
/// a touch begins beside it.
void onTapBeside(Node& swallowLayer, Node& board, std::function<void()> callback, bool asTouchBegins = false);

}  // namespace velmora
