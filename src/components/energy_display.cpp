#include "components/energy_display.h"

#include <fmt/core.h>

#include "core/game_tables.h"
#include "core/node_util.h"
#include "core/time_format.h"
#include "core/user_data.h"
#include "data/game_clock.h"
#include "rules/constants.h"

namespace velmora {
namespace {

void setTagged(const Node& parent, int tag, const std::string& text) {
    if (Label* label = parent.childByTag<Label>(tag)) label->setText(text);
}

void setTimeForEnergy(Label& time, const Handle<ProgressBar>& bar) {
    const Amount energy = userData().energy;
    Node& layer = *time.parent();
    if (layer.parent()) setTagged(*layer.parent(), 1, fmt::format("{}/{}", energy, MAX_ENERGY_VALUE));
    if (bar) bar->setPercentage(percent(energy, MAX_ENERGY_VALUE));
    layer.setVisible(energy < MAX_ENERGY_VALUE);
    time.setText(GetLeftTimeFormat(use<GameClock>().secondsToNextEnergy()));
}

}  // namespace

float percent(Amount part, Amount whole) {
    return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 100;
}

void CreateEnergyTime(Node& countdownLayer, Handle<ProgressBar> energyProgressBar) {
    countdownLayer.removeAllChildren();
    Label& time = countdownLayer.addChild(makeLabel("00:00", 18));
    countdownLayer.setSize(time.size());
    time.centreInParent();

    const auto refresh = [&time, energyProgressBar] { setTimeForEnergy(time, energyProgressBar); };
    use<GameClock>().addObserver(time, GameClock::energy_display_changed, refresh);
    refresh();
}

void SetEquipLayerUserInfo(Node& panel) {
    const PlayerRecord& player = userData();
    const UserExpConfig* row = gameData().findUserExp(player.level);
    const Amount needed = row ? row->exp : 0;
    if (Node* back = panel.childByTag(1)) {
        ProgressBar& bar = back->add<ProgressBar>("main_interface_yellow.png");
        bar.setSize(back->size());
        bar.centreInParent();
        bar.setPercentage(percent(player.exp, needed));
    }
    setTagged(panel, 2, fmt::format("{}/{}", player.exp, needed));
    setTagged(panel, 3, std::to_string(player.level));
    setTagged(panel, 4, std::to_string(player.gold));
    setTagged(panel, 5, std::to_string(player.cash));
}

}  // namespace velmora
