#pragma once

namespace velmora {

/// Presents the gift for the first purchase, and leads to the store.
void onFirstPayClicked();

/// Opens the weekly sign-in, or opens it anew with the player record's present `week`.
void onDailyMaketClicked();

}  // namespace velmora
