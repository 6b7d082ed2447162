/*
 * Shows the first recharge's reward as a panel over the home screen, with a button to the store
 * and one to claim. The claim button follows the model's status, read once in `_initUI` and then
 * updated by its signals. The reward strip is filled later, after the panel has popped in.
 * `ActivityFirstChargeLayerEnter` hides the home screen, and both the exit function and
 * `_onDestroy` show it again.
 */
#include "modules/activities/first_charge_layer.h"

#include <fmt/format.h>

#include "core/node_effects.h"
#include "core/routes/home.h"
#include "data/activities/first_charge_model.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/reward_strip.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr double kRewardSeconds = 0.1;
constexpr float kLineGap = 5;

// The children of the panel by tag.
constexpr int kTitleTag = 1;
constexpr int kDescriptionTag = 2;
constexpr int kClaimTag = 3;
constexpr int kRechargeTag = 4;
constexpr int kRewardsTag = 6;
constexpr int kNoteTag = 10;

void ShowMainLayer(bool visible) { use<HomeRoutes>().ShowMainLayer(visible); }

void openStore() { use<HomeRoutes>().onMainLayerShopClicked(); }

// Labels 1 to 8 take the texts of the same number, while label 9 repeats text 5 to close the
// second line. The texts must be set before `lineUp`, which arranges labels 1 to 4 and 5 to 9 as
// two lines.
void describe(Node& description) {
    for (int label = 1; label <= 8; ++label) {
        layoutPart<Label>(description, label).setText(Util::getLan(fmt::format("FIRST_CHARGE_DESC{}", label)));
    }
    layoutPart<Label>(description, 9).setText(Util::getLan("FIRST_CHARGE_DESC5"));
    lineUp(description, kLineGap, {1, 2, 3, 4});
    lineUp(description, kLineGap, {5, 6, 7, 8, 9});
}

}  // namespace

ActivityFirstChargeLayer::ActivityFirstChargeLayer()
    : DrevokUIBase("ActivityFirstChargeLayer", {.ccbiPath = "ccb/ActivityFirstChargeLayer.ccbi",
                                                .presentation = Presentation::panel,
                                                .closeBeside = "mMainLayer",
                                                .priority = MIDLAYER_PRIORITY}) {}

void ActivityFirstChargeLayer::_initUI() {
    Node& panel = getChild("mMainLayer");
    panel.swallowTouches(MIDLAYER_PRIORITY - 1);
    layoutPart<Label>(panel, kTitleTag).setText(Util::getLan("ACTIVITY_NAME_11"));
    describe(layoutPart(panel, kDescriptionTag));
    layoutPart<Label>(panel, kNoteTag).setText(Util::getLan("FIRST_CHARGE_DESC9"));
    getChild<Sprite>("HeroIcon").setFrame("dracula_head_l.png");

    auto& recharge = layoutPart<Button>(panel, kRechargeTag);
    recharge.setTitle(Util::getLan("Desc_Gift6"), ButtonState::normal);
    recharge.setName("mRechargeButton");
    recharge.setTouchPriority(MIDLAYER_PRIORITY - 1);
    recharge.onClick([] {
        // The panel closes first and the store waits for `afterPopupClosed`, so the two do not
        // overlap. The handler captures nothing of the layer, which is on its way out by then.
        ActivityFirstChargeLayerExit();
        use<HomeRoutes>().afterPopupClosed(openStore);
    });

    auto& claim = layoutPart<Button>(panel, kClaimTag);
    claim.setTitle(Util::getLan("FIRST_CHARGE_FETCH"), ButtonState::normal);
    claim.setTitle(Util::getLan("FIRST_CHARGE_FETCH"), ButtonState::disabled);
    claim.setName("mFetchButton");
    claim.setTouchPriority(MIDLAYER_PRIORITY - 1);
    claim.onClick([] { use<FirstChargeModel>().fetchGift(); });
    // Uses the status the model has now, so the button is right before the answer to `requestInit`
    // arrives.
    setClaimButton(use<FirstChargeModel>().getFirstChargeState());
}

void ActivityFirstChargeLayer::_initComplete() {
    auto& model = use<FirstChargeModel>();
    observe(model, FirstChargeModel::inited, [this](int status) { setClaimButton(status); });
    observe(model, FirstChargeModel::status_changed, [this](int status) { setClaimButton(status); });
    // The model has credited the rewards already.
    observe(model, FirstChargeModel::fetch_success, [] { CommonNote(Util::getLan("Desc_RewardSuccess")); });
    // Waits for the pop-in to end, so that making the cells does not compete with the animation.
    setTimeout([this] { fillRewards(); }, kPopInMilliseconds);
    // Comes after the observers are set, so that `inited` finds them in place however soon it is
    // sent.
    model.requestInit();
}

void ActivityFirstChargeLayer::_onDestroy() {
    // The cells are made over time by this layer, which may go before its view has popped out.
    if (_rewards) _rewards->removeFromParent();
    ShowMainLayer(true);
}

void ActivityFirstChargeLayer::setClaimButton(int status) {
    // Status 1 alone enables the claim; every other value, before or after it, leaves the button
    // disabled.
    layoutPart<Button>(getChild("mMainLayer"), kClaimTag).setEnabled(status == 1);
}

// The strip makes its cells through a callback into this layer, which is why `_onDestroy` has to
// remove it.
void ActivityFirstChargeLayer::fillRewards() {
    _rewards = createRewardStrip(layoutPart(getChild("mMainLayer"), kRewardsTag), kRewardSeconds,
                                 [this] { return loadPart("ccb/SingleItem.ccbi"); });
    _rewards->setData(FirstChargeModel::getList());
}

void ActivityFirstChargeLayerEnter() {
    // A second call while the panel is open changes nothing.
    if (findScreen<ActivityFirstChargeLayer>()) return;
    ShowMainLayer(false);
    openScreen<ActivityFirstChargeLayer>();
}

// Returns true and shows the home screen whether or not a panel was open, so the result does not
// tell if anything was closed.
bool ActivityFirstChargeLayerExit() {
    if (ActivityFirstChargeLayer* popup = findScreen<ActivityFirstChargeLayer>()) popup->close();
    ShowMainLayer(true);
    return true;
}

}  // namespace velmora
