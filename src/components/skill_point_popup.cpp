/*
 * Asks for confirmation before a skill point is bought, stacking today's purchase count, the
 * diamond cost and the question in one body, and leaves the purchase itself to the callback.
 */
#include "components/skill_point_popup.h"

#include "core/dialogs.h"
#include "core/node_util.h"

namespace velmora {
namespace {

constexpr float kTextSize = 32;

}  // namespace

void askToBuySkillPoint(int boughtToday, Amount diamonds, void (*confirmed)()) {
    const std::string bought = Util::getLan("Desc_BuyTimes_u", boughtToday);
    const auto body = CreateMultiLayer(
        {makeLabel(bought, kTextSize),
         CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "diamond.png", std::to_string(diamonds)),
         makeLabel(Util::getLan("Desc_SureBuyTalent"), kTextSize)});
    createPopupExt7(Util::getLan("Desc_BuyTalentPoint"), body, {}, [confirmed] {
        CommonPopupBack();
        // Called unchecked, so it must not be null.
        confirmed();
    });
}

}  // namespace velmora
