#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/types.h"
#include "core/constants.h"

// At most one of each of these popups is open: a further call takes the open one over, and the earlier call's actions
// never run. A button closes its popup before any action runs. Every action may be left empty.

namespace velmora {

struct StepperPopup {
    std::string title;
    std::string content;
    std::function<void(int steps)> onConfirm;
    int minCnt = 1;
    int maxCnt = 1;
    int defaultCnt = 1;
    /// What one step shows as.
    Amount stepCnt = 1;
};
/// Lets the player choose a count with minus and plus.
void createPopupExt1(StepperPopup popup);

struct ExchangePopup {
    std::string title;
    std::string content;
    /// Which one runs depends on whether `owned` covers the price.
    std::function<void(int steps)> onEnough;
    std::function<void(int steps)> onInsufficient;
    /// The currency.
    Id propID = 0;
    /// The goods and the price of one step.
    Amount stepTargetCnt = 1;
    Amount stepOriginCnt = 1;
    Amount owned = 0;
};
/// Lets the player choose how many steps of goods to buy.
void createPopupExt2(ExchangePopup popup);

struct CostPopup {
    std::string title;
    std::string content;
    /// Beneath the cost; only `createPopupExt6` shows it.
    std::string content2;
    /// Which one runs depends on whether `owned` covers `needed`.
    std::function<void()> onEnough;
    std::function<void()> onInsufficient;
    Id propID = 0;
    Amount needed = 0;
    Amount owned = 0;
    std::function<void()> onBack;
    /// After either of the first two.
    std::function<void()> onDone;
};
/// Asks the player to confirm a cost paid in one item.
void createPopupExt3(CostPopup popup);
/// The same with a text on both sides of the cost. One of each may be open together.
void createPopupExt6(CostPopup popup);

/// A notice of two texts and one button.
void createPopupExt4(const std::string& title, const std::string& line1, const std::string& line2);

struct SalePopup {
    Id propID = 0;
    std::string propName;
    std::optional<int> propQua;
    Amount propCnt = 1;
    std::string propIntro;
    Amount curOwnedCnt = 0;
    PriceCurrency sellType = CURRENCY_TYPE_G;
    /// The whole price, whatever the count.
    Amount sellValue = 0;
    std::function<void()> sureHandler;
    std::function<void()> closeHandler;
};
/// Presents one item with its price.
void createPopupExt5(SalePopup popup);

/// Asks a new player for a name. It closes only when the server has accepted one, and then moves the guide on.
void createPopupExt8();

}  // namespace velmora
