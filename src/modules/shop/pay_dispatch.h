#pragma once

#include "rules/api/payment.h"

namespace velmora {

/// A pack's buy button: starts the payment of this run's edition.
void onBuyBtnClicked(const CashPack& pack);

// One for each edition that pays through its helper class.
void shopBuyDiamondTavro_SDK(const CashPack& pack);
void shopBuyDiamondGeld_CB(const CashPack& pack);
void shopBuyDiamondLorvik(const CashPack& pack);

}  // namespace velmora
