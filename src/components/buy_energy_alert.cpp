/*
 * Asks whether to buy energy for diamonds and sends the request once confirmed. The body shows the
 * purchase count and the price, while the confirming tap looks the price up anew and leads either
 * to the purchase or to the shortage popup.
 */
#include "components/buy_energy_alert.h"

#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/node_util.h"
#include "core/popup_stack.h"
#include "core/util.h"
#include "data/energy_purchase.h"
#include "data/player_data.h"
#include "host/scene/label.h"

namespace velmora {
namespace {

constexpr float kLineFontSize = 32;

Ref<Node> makeBody() {
    std::vector<Ref<Node>> lines{
        makeNode<Label>(Util::getLan("Desc_BuyTimes_u", userData().limit.buy_energy), kLineFontSize)};
    // With no next price the cost line is left out.
    if (const auto price = nextEnergyPrice()) {
        lines.push_back(
            CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "diamond.png", std::to_string(*price)));
    }
    lines.push_back(makeNode<Label>(Util::getLan("Desc_SureForEnergy"), kLineFontSize));
    return CreateMultiLayer(lines);
}

}  // namespace

void BuyEnergyAlert(const BuyEnergyParam& param) {
    const auto confirm = [done = param.buyOKCallback] {
        // This popup goes first, so that the shortage popup opens after it and is not the one
        // closed.
        CommonPopupBack();
        const auto price = nextEnergyPrice();
        if (!price || !use<PlayerData>().cashIsEnough(*price)) return DiamondNeedPopup();
        requestBuyEnergy(*price, done);
    };
    createPopupExt7(Util::getLan("Worldmap_PopupTitle_BuyEnergy"), makeBody(), {}, confirm,
                    {.priority = param.priority, .okCallback = param.okCallback});
}

}  // namespace velmora
