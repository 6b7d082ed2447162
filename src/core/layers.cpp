/*
 * Builds the scene's lasting layers and finds them again by tag. buildLayerStack has to run before
 * ClearUILayer and the other lookups, since sceneLayer throws for a missing layer.
 */
#include "core/layers.h"

#include <algorithm>

#include "base/error.h"
#include "base/scope.h"
#include "core/constants.h"

namespace velmora {
namespace {

constexpr Size kBattlefieldSize{1280, 720};

Node& addLayer(LayerTag tag) { return use<Director>().scene().addChild(makeNode(winSize()), tag, tag); }

}  // namespace

void buildLayerStack() {
    Node& battlefield = addLayer(BATTLE_LAYER_TAG);
    battlefield.setSize(kDesignSize);
    battlefield.setAnchor(kCentreAnchor);
    battlefield.setPosition(winSize().centre());
    // The larger ratio makes the battlefield cover the whole window, at the price of some
    // overhang. A 960 x 640 window gives max(0.75, 0.889) = 0.889, so the height fits and the
    // width of about 1138 runs past the sides.
    battlefield.setScale(
        std::max(winSize().width / kBattlefieldSize.width, winSize().height / kBattlefieldSize.height));

    for (const LayerTag tag :
         {EFFECT_LAYER_TAG, UI_LAYER_TAG, SYS_POPUP_LAYER_TAG, GOLD_HAND_LAYER_TAG, LOADING_LAYER_TAG}) {
        addLayer(tag);
    }

    Node& busy = addLayer(SYS_TOUCH_SWALLOW_LAYER_TAG);
    busy.setVisible(false);
    busy.swallowTouches(NETWORK_PRIORITY);
    keepBackKeyWhileShown(busy);
}

void keepBackKeyWhileShown(Node& shield) {
    use<Director>().addKeypadHandler(
        shield, [] { return true; }, BackKeyLevel::shield, shield);
}

Node& sceneLayer(LayerTag tag) {
    Node* layer = use<Director>().scene().childByTag(tag);
    if (!layer) throw Error("the scene has no layer " + std::to_string(tag));
    return *layer;
}

void ClearUILayer() {
    // Only the children go; the layers stay for later lookups.
    uiLayer().removeAllChildren();
    CommonPopupLayer().removeAllChildren();
}

void PurgeAllCachedData() { use<Director>().purgeCachedData(); }

}  // namespace velmora
