/*
 * Builds the prompts that open when a player is short of diamonds or gold, and carries out the
 * answer. The diamond prompts share one route to the store, goToStore, whose result tells them
 * whether the player is on the way there. Payment history decides which prompt DiamondNeedPopup
 * shows, while DiamondNeedPopup1 asks the plain question whatever the history. The gold prompt
 * hands over to the home routes instead.
 */
#include "components/shortage_popups.h"

#include "components/icons.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/source_markers.h"
#include "core/user_data.h"
#include "host/layout/layout.h"
#include "rules/constants.h"

namespace velmora {
namespace {

/// Closes the popup. False when there is no store to go to.
bool goToStore(ExitFunc exit) {
    CommonPopupBack();
    const ScreenRecord store = use<ShopRoutes>().ShopMainLayer.getPopupParam();
    if (!store.available()) {
        showNotAvailable();
        return false;
    }
    // Both resets wait until the store is known to be available, so a refusal leaves the markers
    // and the shown UI as they were.
    use<SourceMarkers>() = {};
    use<DialogManager>().removeShownUI();
    const auto leave = [exit] {
        // May be null, as DiamondNeedPopup passes it.
        if (exit) exit();
        leaveCurrentScreen();
    };
    UILayerSwitch(leave, [store] { store.enter(); });
    return true;
}

void ask(std::string_view titleKey, std::string_view textKey, std::function<void()> back, std::function<void()> done) {
    createPopupExt7(Util::getLan(titleKey), CreateMultiLabelLayer({Util::getLan(textKey)}), std::move(back),
                    std::move(done));
}

void askForDiamonds(std::function<void()> back, std::function<void()> done) {
    ask("Desc_TitleDiamondNeed", "Desc_SureGotoDiamond", std::move(back), std::move(done));
}

void remindOfFirstCharge(const std::function<void()>& go) {
    const Layout panel = loadLayout("ccb/ChargeRemind.ccbi", {{"onStoreClicked", [go](Button&) { go(); }}});
    // Without a matching gift entry the panel still opens, just with no rewards added.
    if (const GiftConfig* gift = gameData().findGift(ActivityType::TYPE_FIRST_CHARGE, 0)) {
        for (auto reward = gift->prop.rbegin(); reward != gift->prop.rend(); ++reward) {
            layoutPart(panel, "gifts").addChild(makeNamedGift(reward->prop_id, reward->num, "ccb/ShortageGift.ccbi"));
        }
    }
    createPopupExt7(std::nullopt, panel.root());
}

}  // namespace

void DiamondNeedPopup(std::function<void()> okCallback) {
    const auto go = [okCallback = std::move(okCallback)] {
        if (goToStore(nullptr) && okCallback) okCallback();
    };
    if (userData().pay_cash_count > 0) {
        askForDiamonds({}, go);
    } else {
        remindOfFirstCharge(go);
    }
}

void DiamondNeedPopup1(ExitFunc exit, std::function<void()> cancel) {
    if (!cancel) return;
    const auto decline = [cancel] {
        CommonPopupBack();
        cancel();
    };
    askForDiamonds(decline, [exit, cancel] {
        // goToStore has already closed the popup when it returns false, so this calls cancel
        // itself and not decline, which would close once more.
        if (!goToStore(exit)) cancel();
    });
}

void GoldNeedPopup() {
    ask("Desc_TitleGoldNeed", "Desc_SureGotoGoldHand", {}, [] {
        CommonPopupBack();
        use<HomeRoutes>().onGoldHandClicked();
    });
}

}  // namespace velmora
