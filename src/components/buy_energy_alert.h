#pragma once

#include <functional>
#include <optional>

#include "data/callback.h"

namespace velmora {

struct BuyEnergyParam {
    /// After every reply, with whether the purchase was made.
    Callback<bool> buyOKCallback;
    /// Right after the confirming tap.
    std::function<void()> okCallback;
    /// Of the popup's buttons.
    std::optional<int> priority;
};

/// Offers energy for diamonds at today's next price. The daily limit and the ceiling are left to the server.
void BuyEnergyAlert(const BuyEnergyParam& param = {});

}  // namespace velmora
