#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

/// The room for a big board's content, and for that of a gift popup.
inline constexpr Size kBigPopupContentSize{720, 400};
/// The scrolling list of records, rules or ranks that a big board holds, its rows as wide as the list.
inline constexpr Size kBigPopupListSize{808, 440};
inline constexpr Size kGiftPopupSize{670, 540};

/// A large board over the screen and under every popup, for rules, ranks and records. The content is placed by its
/// anchor a little above the board's centre. Answers with the function that its close button runs: `closeCallback`,
/// then the close. While one is open a second is refused, and the answer is empty.
std::function<void()> CreateBigPopup(const std::string& title, const Ref<Node>& content,
                                     std::function<void()> closeCallback = {});
/// Closes the big board without its callback.
void onCommonBigPopupChachaClicked();

/// A popup whose content is placed from the board's lower left corner. A tap beside the board closes it.
void CreateCommonGiftPopup(const std::string& title, const Ref<Node>& content);

/// One button for each of up to four difficulties, showing its suggested level. The callback gets the number of the
/// chosen one, from 1, and closes the popup itself; a tap beside the buttons closes it too.
void CreateMultiHardLevelPopup(const std::vector<int>& levelTable, const std::function<void(int difficulty)>& callBack);

}  // namespace velmora
