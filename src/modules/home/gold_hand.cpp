/*
 * Sells gold for diamonds in a popup, as often a day as the player's VIP data allows. A tap checks
 * the limit and then the diamonds before it sends the request; the reply announces the gold and
 * brings the diamonds, the popup and the quests up to date. The popup keeps no figures of its own:
 * limit, price and yield are worked out from the player's record whenever they are needed.
 */
#include "modules/home/gold_hand.h"

#include <fmt/core.h>

#include <algorithm>

#include "components/shortage_popups.h"
#include "core/global_events.h"
#include "core/screen.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "host/audio/audio.h"
#include "modules/home/quest_panel.h"
#include "rules/api/home.h"
#include "rules/gold_hand.h"

namespace velmora {
namespace {

constexpr double kGoldNoteSeconds = 0.5;

/// A count out of all reason, as from a damaged reply, is held to what the day allows, so that no figure overflows.
int boughtToday() { return std::clamp(userData().limit.buy_gold, 0, std::max(0, userVipData().gold_buy_num)); }

// With 10 allowed and 3 bought, 7 are left; a recorded 12 is held to 10 and leaves 0.
int purchasesLeft() { return std::max(0, userVipData().gold_buy_num - boughtToday()); }

// The table is keyed by the number of the purchase, counted from 1: after 3 purchases it is asked
// for the fourth. Callers must be ready for null.
const ConsumeConfig* nextPrice() { return ConsumeData::getCfgData(boughtToday() + 1); }

void showGold(Amount gold) { CommonHuobiNote("main_interface_money.png", gold, true); }

/// The gold is booked already, so its note comes even when the popup has been closed meanwhile.
void delayGoldNote(Amount gold) {
    use<Scheduler>().after(wholeRun(), kGoldNoteSeconds, [gold] { showGold(gold); });
}

// Declared ahead because it needs the `GoldHand` class, whose button in turn leads to it.
void GoldHandCallBack(const BuyGoldRequest::Reply& bought);

void onGoldHandSureClicked() {
    const ConsumeConfig* price = nextPrice();
    // A missing price counts as sold out, which also keeps null from the lines below.
    if (purchasesLeft() == 0 || !price) return CommonNote(Util::getLan("Desc_BuyMaxByVip"), NoteType::unique);
    if (!use<PlayerData>().cashIsEnough(price->gold)) return DiamondNeedPopup();
    // Bound to the whole run and not to the popup, so the reply is handled even after the popup
    // has closed.
    use<PlayerData>().requestBuyGold({wholeRun(), GoldHandCallBack});
}

class GoldHand : public DrevokUIBase {
public:
    GoldHand()
        : DrevokUIBase("GoldHand", {.ccbiPath = "ccb/GoldHand.ccbi",
                                    .presentation = Presentation::popup,
                                    .closeBeside = "GoldHandContentLayer",
                                    .closeBesideSound = "sound/other/click_special.mp3"}) {}

    void UpdateGoldHandShow() {
        const ConsumeConfig* price = nextPrice();
        setText("mGoldHandLeft",
                fmt::format("{}{}/{}", Util::getLan("Desc_GoldHandLeft"), purchasesLeft(), userVipData().gold_buy_num));
        setText("mGoldHandPrice", price ? price->gold : 0);
        setText("mGoldHandGold", goldHandYield(userData().level, boughtToday()));
    }

private:
    void _addListeners() override {
        addListener("onGoldHandSureClicked", onGoldHandSureClicked);
        addListener("onGoldHandChachaClicked", [this] { close(); });
        // A refresh goes through `onGoldHandClicked`, which finds this popup open and just updates
        // it.
        use<GameClock>().addCareRefreshFunc(*this, onGoldHandClicked);
    }

    void _initUI() override { UpdateGoldHandShow(); }
};

void GoldHandCallBack(const BuyGoldRequest::Reply& bought) {
    if (bought.multiple == 1) {
        showGold(bought.gold);
    } else {
        // The note grows with the multiple: 5 gives a size of 1 + 5 / 10 = 1.5. The gold's own
        // note follows half a second later.
        CommonNote(Util::getLan("Desc_GoldHandMulti") + std::to_string(bought.multiple), NoteType::rise,
                   {.color = COLOR_ORANGE, .sizeFactor = 1 + static_cast<float>(bought.multiple) / 10});
        delayGoldNote(bought.gold);
    }
    CommonDiamondRefreshFuc();
    // The player may have closed the popup before the reply, so it is looked up here.
    if (GoldHand* board = findScreen<GoldHand>()) board->UpdateGoldHandShow();
    RefreshMainLayerQuest();
    use<Audio>().playEffect("sound/other/success1.mp3");
}

}  // namespace

void onGoldHandClicked() {
    if (GoldHand* board = findScreen<GoldHand>()) return board->UpdateGoldHandShow();
    openScreen<GoldHand>();
}

}  // namespace velmora
