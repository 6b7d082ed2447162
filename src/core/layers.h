#pragma once

#include "host/director.h"

namespace velmora {

/// The layers of the one scene. A layer's tag is also its z-order.
enum LayerTag {
    BATTLE_LAYER_TAG = 0,
    EFFECT_LAYER_TAG = 1,
    UI_LAYER_TAG = 2,
    SYS_POPUP_LAYER_TAG = 3,
    /// The marquee.
    GOLD_HAND_LAYER_TAG = 4,
    /// The battle's loading door, which adds and removes the layer itself.
    LOADING_BG_LAYER_TAG = 5,
    /// The guide.
    LOADING_LAYER_TAG = 6,
    /// The network notice, which adds the layer when it is first shown.
    SYS_LOADING_LAYER_TAG = 7,
    /// The tips bubble, which adds the layer at start-up.
    SYS_TIPS_LAYER_TAG = 8,
    /// The busy layer.
    SYS_TOUCH_SWALLOW_LAYER_TAG = 9,
};

/// Adds the lasting layers to the scene. The busy layer starts hidden, and swallows every touch while shown.
void buildLayerStack();
/// While that layer shows (the busy layer, the guide's mask, a dialogue), the back key does nothing.
void keepBackKeyWhileShown(Node& shield);

/// Throws when the scene has no such layer.
Node& sceneLayer(LayerTag tag);
inline Node& uiLayer() { return sceneLayer(UI_LAYER_TAG); }
inline Node& CommonPopupLayer() { return sceneLayer(SYS_POPUP_LAYER_TAG); }
inline Node& sysTouchSwallowLayer() { return sceneLayer(SYS_TOUCH_SWALLOW_LAYER_TAG); }

inline float ResolutionScaleX() { return winSize().width / kDesignSize.width; }
inline float ResolutionScaleY() { return winSize().height / kDesignSize.height; }
/// The window is measured in points so that the design size always just fits it.
inline constexpr float COMMON_SCALE = 1;

/// Removes every screen, popup and toast. Each screen among them is destroyed.
void ClearUILayer();
void PurgeAllCachedData();

}  // namespace velmora
