/*
 * Keeps each star chest of the shown city and tab locked, claimable or claimed, and draws it to
 * match. initSceneTreasure sets them all from the player's data and has to run again when the city
 * or tab changes, as the states are stored by chest number alone. A tap on a claimable chest sends
 * a request, and a tap on another shows what is inside. The chest is drawn as claimed once the
 * server has agreed.
 */
#include "modules/campaign/star_chests.h"

#include <fmt/core.h>

#include "components/goods_detail.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "data/campaign_state.h"
#include "data/pve_data.h"

namespace velmora {
namespace {

// Tags of the parts inside each chest's layer; the numbers have to match the layout.
enum ChestTag { kIcon = 1, kStar = 2, kThreshold = 3, kStateLabel = 4 };

constexpr float kShakeDegrees = 15;
constexpr float kShakeSeconds = 0.1f;

}  // namespace

void StarChests::initSceneTreasure() {
    const Id city = use<CampaignState>().CitySenceId;
    const int tab = use<CampaignState>().curEctype;
    const StarCount stars = PveData::getStar(city, tab);
    _screen.setText("mCityStars", fmt::format("{}/{}", stars.curStar, stars.totalStar));
    for (int chest = 1; chest <= kCount; ++chest) {
        const int threshold = PveData::getCityTreasureStar(city, tab, chest);
        Node& layer = layoutPart(_screen.getChild("mTreasureLayer"), chest);
        layoutPart<Label>(layer, kThreshold).setText(std::to_string(threshold));
        _chests.at(chest - 1).requesting = false;
        // A chest already taken stays claimed whatever the stars say. Otherwise reaching the
        // threshold is enough: for 10 stars, 10 opens it and 9 leaves it locked.
        show(chest, PveData::treasureHasGotten(city, tab, chest) ? State::claimed
                    : stars.curStar >= threshold                 ? State::claimable
                                                                 : State::locked);
    }
}

// Chests count from 1 and the array from 0. Stores the state as well as drawing it, since taps are
// judged by the stored one.
void StarChests::show(int chest, State state) {
    _chests.at(chest - 1).state = state;
    Node& layer = layoutPart(_screen.getChild("mTreasureLayer"), chest);
    layoutPart(layer, kStar).setVisible(state == State::locked);
    layoutPart(layer, kThreshold).setVisible(state == State::locked);
    layoutPart(layer, "mGlow").setVisible(state == State::claimable);

    const bool claimed = state == State::claimed;
    Label& label = layoutPart<Label>(layer, kStateLabel);
    label.setVisible(state != State::locked);
    label.setText(Util::getLan(claimed ? "Desc_StateRewarded" : "Desc_StateRewardAble"));
    label.setColor(claimed ? COLOR_WHITE : COLOR_GREEN);

    Sprite& icon = layoutPart<Sprite>(layer, kIcon);
    icon.setFrame(fmt::format("{}_prop_icon{}.png", kChestsAndKeys.at(chest - 1).first, claimed ? "_open" : ""));
    // A shake cut off midway would leave the icon tilted, and a second call would add another
    // shake to the first, so both are reset before a new one starts.
    icon.stopAllActions();
    icon.setRotation(0);
    if (state != State::claimable) return;
    // Both turns are relative and cancel out, so the icon is upright again after each 0.2 seconds.
    icon.run(act::forever(
        act::sequence({act::rotateBy(kShakeSeconds, kShakeDegrees), act::rotateBy(kShakeSeconds, -kShakeDegrees)})));
}

void StarChests::onPveTreasureClicked(int chest) {
    const Chest& tapped = _chests.at(chest - 1);
    if (tapped.state != State::claimable) return showContents(chest);
    // Further taps do nothing while a request is on its way, so one chest is not claimed twice.
    if (!tapped.requesting) claim(chest);
}

void StarChests::claim(int chest) {
    const Id city = use<CampaignState>().CitySenceId;
    const int tab = use<CampaignState>().curEctype;
    // City and tab are copied at the tap, as the player may have moved on before the answer comes;
    // the chest on show then belongs to another city and is not redrawn. After a refusal the chest
    // stays claimable and can be tapped again.
    const auto answered = [=, this](bool claimed) {
        _chests.at(chest - 1).requesting = false;
        const auto& shown = use<CampaignState>();
        if (claimed && shown.CitySenceId == city && shown.curEctype == tab) show(chest, State::claimed);
    };
    // Takes the request's own result, so a request that was not made leaves the chest free for
    // another tap.
    _chests.at(chest - 1).requesting = PveData::requestGetTreasure(city, tab, chest, {_screen, answered});
}

void StarChests::showContents(int chest) const {
    const auto& shown = use<CampaignState>();
    const auto goods = PveData::getCityTreasureRewards(shown.CitySenceId, shown.curEctype, chest);
    // A chest with no rewards listed opens no board.
    if (goods.empty()) return;
    Node& board = MallGoodsDetailLayer(goods);
    // A chest already claimed gets a line on the board to say so, centred 42 units below its top.
    if (_chests.at(chest - 1).state != State::claimed) return;
    board.addChild(makeLabel(Util::getLan("Desc_StateRewarded"), 24, COLOR_YELLOW))
        .setPosition(board.size().width / 2, board.size().height - 42);
}

}  // namespace velmora
