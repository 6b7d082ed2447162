/*
 * Shows a change of the fight value as a signed number over a row of flames, then animates it
 * away. The layout is filled first, its root is added to the given parent or the popup layer, and
 * it is placed once both sizes can be read. From there the action sequence owns its end, so a
 * caller has nothing to clean up.
 */
#include "components/fighting_effect.h"

#include <fmt/core.h>

#include <cmath>

#include "core/layers.h"
#include "core/layout_parts.h"
#include "host/layout/layout.h"
#include "host/scene/label.h"

namespace velmora {
namespace {

/// The flames fade by their own timeline after the same time.
constexpr float kHoldSeconds = 1;
constexpr float kRiseSeconds = 0.4f;
constexpr float kRiseHeight = 200;
constexpr float kFlameHeightScale = 0.85f;
constexpr float kFlameOverlap = 12;
constexpr float kFlameInset = 7;
constexpr float kFlameDrop = -15;

/// One under each character but the sign, spaced by the flame's own width.
void addFlames(Node& fireLayer, std::size_t characters) {
    // Starting at 1 leaves the sign without a flame: "+57" has three characters and gets two
    // flames.
    for (std::size_t k = 1; k < characters; ++k) {
        Node& flame = fireLayer.addChild(loadLayout("ccb/Fire.ccbi").root());
        flame.setAnchor({0, 0});
        flame.setScale(1, kFlameHeightScale);
        flame.setPosition(static_cast<float>(k) * (flame.size().width - kFlameOverlap) - kFlameInset, kFlameDrop);
    }
}

}  // namespace

Node& FightingEffect::create(std::int64_t change, const FightingEffectParam& param) {
    const Layout layout = loadLayout("ccb/zhandouli.ccbi");
    auto& number = layoutPart<Label>(layout, "number");
    number.setText(fmt::format("{:+}", change));
    addFlames(layoutPart(layout, "flames"), number.text().size());

    Node& parent = param.parent ? *param.parent : CommonPopupLayer();
    Node& effect = parent.addChild(layout.root());
    // Half the difference of the two sizes, as the effect is anchored at its lower left corner. It
    // stands in for x and y separately, so a caller may fix just one.
    const Point centred = parent.size().centre() - effect.size().centre();
    effect.setAnchor({0, 0});
    effect.setPosition(param.x.value_or(centred.x) + param.xOffset, param.y.value_or(centred.y) + param.yOffset);

    using namespace act;
    effect.run(sequence(
        {delay(kHoldSeconds), spawn({moveBy(kRiseSeconds, {0, kRiseHeight}), fadeOut(kRiseSeconds)}), removeSelf()}));
    return effect;
}

void ShowFightValEffect(double change, float xOffset) {
    // The value is rounded first, so a rise of 0.4 shows nothing and one of 0.5 shows "+1".
    if (const auto gain = std::llround(change); gain > 0) FightingEffect::create(gain, {.xOffset = xOffset});
}

}  // namespace velmora
