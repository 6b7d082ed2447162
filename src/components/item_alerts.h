#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/ware_house_data.h"

namespace velmora {

struct UsePropParam {
    /// The owned id.
    Id propId = 0;
    /// The most that may be used; by default all that are owned.
    std::optional<Amount> amount;
    ChestEffect effect = ChestEffect::list;
};

/// Lets the player use some of a chest, key, gold card, energy potion or gift bag.
void UsePropAlert(const UsePropParam& param);

struct BuyPropParam {
    /// Handed back to `okCallback`.
    Id id = 0;
    /// The item whose owned count is shown; `id` when it is 0.
    Id prop_id = 0;
    std::string name;
    /// The purchases left.
    Amount amount = 0;
    std::optional<Amount> ownCount;
    std::string icon;
    /// Empty for no frame.
    std::string qualityIcon;
    Id currencyType = CurrencyTypeConstants::DIAMOND;
    Amount price = 0;
    std::string desc;
    /// Without the picker the count is one step.
    bool canChgAmount = true;
    Amount inc = 1;
    Amount maxInc = 10;
    /// Called once the popup has closed, when the player can pay; it sends the purchase.
    std::function<void(Id id, Amount count, Amount price)> okCallback;
};

/// Lets the player choose how many of an offer to buy.
void BuyPropAlert(const BuyPropParam& param);

}  // namespace velmora
