/*
 * Adds the strengthen score, five more texts and two buttons to the tier page it derives from. The
 * base class gets kEquipStrengthen, which tells it the layout, the tier titles and the model to
 * read; this code touches no tier row itself. The score is written while the page is built and
 * again at each `inited` of the model.
 */
#include "modules/activities/activity_equip_strengthen_layer.h"

#include <fmt/format.h>

#include "components/reward_popups.h"
#include "core/routes/home.h"
#include "core/util.h"
#include "data/activities/equip_strengthen_model.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "modules/activities/activity_center_layer.h"
#include "modules/activities/strengthen_rank_list_layer.h"

namespace velmora {
namespace {

EquipStrengthenModel& strengthenModel() { return use<EquipStrengthenModel>(); }

RewardTierModel& tierModel() { return strengthenModel(); }

/// The forge's strengthening opens a little later over the home screen, which below its level only says when.
void leaveCentreForTheForge() {
    ActivityCenterLayerExit();
    // The callback captures nothing, so it does not depend on the page, which is on its way out
    // when the callback is queued.
    use<HomeRoutes>().afterPopupClosed([] { use<HomeRoutes>().onIntensifyClicked(); });
}

const TierPageKind kEquipStrengthen{
    "ccb/ActivityEquipStrengthenLayer.ccbi", "EQUIP_STRENGTHEN_DESC1",
    [](const TierItem& tier) { return std::to_string(tier.key) + Util::getLan("BATTLE_SOCRE"); }, "chicken",
    // A claimed tier moves to the end of the list.
    false, tierModel};

}  // namespace

ActivityEquipStrengthenLayer::ActivityEquipStrengthenLayer() : ActivityChargeFeedbackLayer(kEquipStrengthen) {}

void ActivityEquipStrengthenLayer::_initComplete() {
    ActivityChargeFeedbackLayer::_initComplete();
    for (int line = 2; line <= 6; ++line)
        setLang(fmt::format("mDesc{}", line), fmt::format("EQUIP_STRENGTHEN_DESC{}", line));
    showScore();

    auto& forge = getChild<Button>("mGotoStrengthen");
    forge.setTitle(Util::getLan("EQUIP_STRENGTHEN_GOTO_STRENGTHEN"));
    forge.setTouchPriority(getPriority());
    forge.onClick([] { leaveCentreForTheForge(); });
    auto& ranking = getChild<Button>("mShowRank");
    ranking.setTitle(Util::getLan("EQUIP_STRENGTHEN_SHOW_RANK"));
    ranking.setTouchPriority(getPriority());
    ranking.onClick([] { StrengthenRankListLayerEntry(); });

    observe(strengthenModel(), RewardTierModel::inited, [this] { showScore(); });
}

void ActivityEquipStrengthenLayer::showScore() {
    setText("mScore", Util::getLan("EQUIP_STRENGTHEN_DESC7") + std::to_string(strengthenModel().getStrengthenNum()));
}

void ActivityEquipStrengthenLayer::fetchSuccess(const RewardList& rewards) const {
    PropRewardNewLayerEntry(rewards, {.priority = COMPOPUP_PRIORITY});
}

}  // namespace velmora
