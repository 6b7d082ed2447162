/*
 * Shows one or two logos in turn on a plain layer above the UI. Each sprite gets its whole
 * sequence at once, its first delay setting its turn, while a single timer set to the end of the
 * last logo removes the layer and calls back.
 */
#include "app/logo.h"

#include "core/layers.h"
#include "host/native/device_platform.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr Color kBackground{40, 40, 40};
constexpr int kLogoZOrder = 100;
constexpr float kLogoScale = 1.4F;
constexpr float kFadeSeconds = 0.5F;
constexpr float kStaySeconds = 2;
// Half a second in, 2 of stay and half a second out make 3; with an edition logo the layer goes
// after 6.
constexpr float kSecondsEach = 2 * kFadeSeconds + kStaySeconds;

void showAfter(float delay, Node& layer, std::string_view frame) {
    auto& logo = layer.add<Sprite>(frame);
    logo.centreInParent();
    logo.setScale(kLogoScale);
    logo.setOpacity(0);
    logo.run(act::sequence({act::delay(delay), act::fadeIn(kFadeSeconds), act::delay(kStaySeconds),
                            act::fadeOut(kFadeSeconds), act::removeSelf()}));
}

}  // namespace

void addLogo(std::function<void()> onGone) {
    auto& layer = uiLayer().addChild(makeNode<ColorLayer>(kBackground), kLogoZOrder);
    const bool hasEditionLogo = currentEdition() == Edition::nusk;
    const float editionDelay = hasEditionLogo ? kSecondsEach : 0;
    if (hasEditionLogo) showAfter(0, layer, "nusk_logo.png");
    showAfter(editionDelay, layer, "companylogo.png");
    use<Scheduler>().after(layer, editionDelay + kSecondsEach, [&layer, onGone = std::move(onGone)] {
        layer.removeFromParent();
        onGone();
    });
}

}  // namespace velmora
