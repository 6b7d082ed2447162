/*
 * Opens two offers of the home screen: a popup with the first-purchase gifts from the game tables,
 * and the weekly sign-in, which the game clock can have opened again.
 */
#include "modules/home/gift_panels.h"

#include <ranges>

#include "components/boards.h"
#include "components/icons.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/shop.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "host/layout/layout.h"
#include "modules/home/screen_entries.h"

namespace velmora {

namespace {

/// The first purchase shows its gifts a little smaller within their backings than the shortage popups do.
constexpr float kGiftIconScale = 97.F / 113;

}  // namespace

void onFirstPayClicked() {
    const Layout panel = loadLayout("ccb/FirstPayGift.ccbi",
                                    {{"onBuyClicked", [](Button&) { onMainLayerShopClicked(); }}}, kGiftPopupSize);
    // Added from the table's last gift to its first, so the first one ends up as the last child.
    for (const PropAmount& gift : gameData().firstbuy | std::views::reverse) {
        layoutPart(panel, "mGifts")
            .addChild(makeNamedGift(gift.prop_id, gift.amount, "ccb/FirstPayGiftCell.ccbi", kGiftIconScale));
    }
    CreateCommonGiftPopup(Util::getLan("Desc_Gift13"), panel.root());
}

void onDailyMaketClicked() {
    if (!userData().week) return lwarn("onDailyMaketClicked the player has no week to sign in");
    // Clears the layer of an earlier call, so that a refresh replaces it and does not stack a
    // second one under the same tag.
    uiLayer().removeChildByTag(SIGNIN_LAYER_TAG);
    use<ShopRoutes>().SignInLayerEnter();
    if (Node* signIn = findLayoutPart(uiLayer(), SIGNIN_LAYER_TAG)) {
        // Registered for the new layer at each opening, so the next refresh comes back here.
        use<GameClock>().addCareRefreshFunc(*signIn, onDailyMaketClicked);
    }
}

}  // namespace velmora
