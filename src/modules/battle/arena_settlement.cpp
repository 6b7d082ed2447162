/*
 * Shows the result of a won arena fight and credits its items. Everything is read from
 * PvpCombatData while the layer is being built, so the reply must be stored there before
 * CombatPvpSettleLayerEnter is called. Crediting happens during building and not on the touch,
 * which only leads away.
 */
#include "modules/battle/arena_settlement.h"

#include <fmt/core.h>

#include "components/alert.h"
#include "core/colors.h"
#include "core/screen.h"
#include "data/player_data.h"
#include "data/pvp_data.h"
#include "data/rewards.h"
#include "host/ui.h"
#include "modules/battle/arena_screen.h"
#include "modules/battle/battle_context.h"
#include "modules/battle/battle_screen.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kRewardSlots = 2;
/// From the first slot to the middle, where a lone reward stands.
constexpr float kLoneRewardShift = 100;

class CombatPvpSettleLayer : public DrevokUIBase {
public:
    // With clearBattle as its exit, leaving this screen is also what empties the battlefield and
    // restores the normal game speed.
    CombatPvpSettleLayer()
        : DrevokUIBase("CombatPvpSettleLayer", {.ccbiPath = "ccb/CombatPvpSettleLayer.ccbi", .exit = clearBattle}) {}

private:
    void _initUI() override {
        const ArenaBattleRequest::Reply& result = use<PvpBattleContext>().PvpCombatData;
        for (const char* outlet : {"mConstStringCTC", "mCombatPvpSettleDescBooty"}) {
            getChild<Label>(outlet).setColor(COLOR_WHITE);
        }
        if (result.score) {
            // The total as the arena screen last loaded it, before this win, and beside it what the win brought.
            setText("mBattlePvpWinNum", fmt::format("{}     {}( +{} )", Util::getLan("BATTLE_SOCRE"),
                                                    use<PvpData>().getMyScore(), *result.score));
        }
        // Slots count from 1, as the outlet names do. With one item, slot 1 is filled and slot 2
        // hidden. Items beyond the second are not drawn, yet CommonAddProp below receives the
        // whole list.
        for (int slot = 1; slot <= kRewardSlots; ++slot) showReward(slot, atPosition(result.items, slot));
        if (!result.items.empty() && std::ssize(result.items) < kRewardSlots) {
            Node& first = getChild("mTrophyBg1");
            first.setX(first.position().x + kLoneRewardShift);
        }
        if (result.recruit_discount != 0) {
            Alert::show(Util::getLan("RECRUIT_DISCOUNT_REWARD_TITLE"), Util::getLan("RECRUIT_DISCOUNT_REWARD"));
            use<PlayerData>().updateDiscountTimes(result.recruit_discount);
        }
        CommonAddProp(result.items);

        Node& root = getChild("mCombatPvpSettleLayer");
        // Touch is switched off before the change of screen, so a second tap cannot call
        // returnToArena again.
        root.setTouchHandler({.began = [&root](const Touch&) {
            root.setTouchEnabled(false);
            returnToArena();
        }});
    }

    void showReward(int slot, const RewardItem* reward) const {
        getChild(fmt::format("mTrophyBg{}", slot)).setVisible(reward != nullptr);
        if (!reward) return;
        getChild<Sprite>(fmt::format("mTrophyIcon{}", slot)).setFrame(fmt::format("{}_prop_icon.png", reward->prop_id));
        setText(fmt::format("mTropLabel{}", slot), reward->num);
    }
};

}  // namespace

void CombatPvpSettleLayerEnter() { openScreen<CombatPvpSettleLayer>(); }

}  // namespace velmora
