#pragma once

namespace velmora {

/// Opens the popup that redeems a gift code.
void onConfigExchangeClick();
/// Opens the popup that sells a new name, or says that diamonds are short.
void onConfigChangeNameBtnClick();

}  // namespace velmora
