#include "components/energy_display.h"

#include <fmt/core.h>

#include <cmath>
#include <tuple>

#include "core/layout_parts.h"
#include "core/node_util.h"
#include "core/user_data.h"
#include "data/game_clock.h"
#include "rules/constants.h"

namespace velmora {
namespace {

void setTagged(const Node& parent, int tag, const std::string& text) {
    if (auto* label = findLayoutPart<Label>(parent, tag)) label->setText(text);
}

/// The countdown's labels, by tag.
enum { kMinutes = 1, kColon = 2, kSeconds = 3 };
/// The label beside the countdown's layer that counts the energy.
constexpr int kEnergyCountTag = 1;

void setTimeForEnergy(Node& layer, const Handle<ProgressBar>& bar) {
    const Amount energy = userData().energy;
    if (layer.parent()) setTagged(*layer.parent(), kEnergyCountTag, fmt::format("{}/{}", energy, MAX_ENERGY_VALUE));
    if (bar) bar->setPercentage(percent(energy, MAX_ENERGY_VALUE));
    layer.setVisible(energy < MAX_ENERGY_VALUE);
    if (energy >= MAX_ENERGY_VALUE) return;
    const std::int64_t left = use<GameClock>().secondsToNextEnergy();
    setTagged(layer, kMinutes, fmt::format("{:02}", left / 60));
    setTagged(layer, kSeconds, fmt::format("{:02}", left % 60));
}

}  // namespace

float percent(Amount part, Amount whole) {
    return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 100;
}

void CreateEnergyTime(Node& countdownLayer, Handle<ProgressBar> energyProgressBar) {
    countdownLayer.removeAllChildren();
    // Minutes, colon and seconds side by side on the bottom line, the seconds 2 points after the colon. Letters stand
    // next to letters: each label's outline margin lies under its neighbour's.
    float x = 0;
    float margin = 0;
    for (const auto& [tag, text, gap] :
         {std::tuple{kMinutes, "00", 0.0F}, {kColon, ":", 0.0F}, {kSeconds, "00", 2.0F}}) {
        Label& label = countdownLayer.addChild(makeLabel(text, 18), 0, tag);
        margin = std::ceil(label.style().outline);
        label.setAnchor({0, 0});
        label.setPosition(x == 0 ? 0 : x + gap - margin, 0);
        x = label.boundingBox().right() - margin;
    }
    countdownLayer.setSize({x + margin, layoutPart(countdownLayer, kMinutes).size().height});

    const auto refresh = [&countdownLayer, energyProgressBar] { setTimeForEnergy(countdownLayer, energyProgressBar); };
    // Ends with the labels, which the next countdown built in this layer replaces.
    use<GameClock>().addObserver(layoutPart(countdownLayer, kMinutes), GameClock::energy_display_changed, refresh);
    refresh();
}

}  // namespace velmora
