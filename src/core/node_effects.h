#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

/// The scale at which a popup comes to rest.
enum PopupScale {
    /// The node's own.
    POPUP_SHOW_SCALE_REMEMBER = 1,
    POPUP_SHOW_SCALE_NOSCALE = 2,
    /// Stretched from the design size to the window.
    POPUP_SHOW_SCALE_FREEDOM = 3,
};

/// How long PopubShow takes.
inline constexpr double kPopInMilliseconds = 220;

/// Pops a hidden node in. Nothing happens, and no callback runs, when it is visible.
void PopubShow(Node& node, PopupScale type = POPUP_SHOW_SCALE_NOSCALE, std::function<void()> callback = {});
/// Pops a node out, and leaves it hidden at its resting scale.
void PopubBack(Node& node, PopupScale type = POPUP_SHOW_SCALE_NOSCALE, std::function<void()> callback = {});
/// The node takes no more touches, pops out and is removed after the callback.
void popOutAndRemove(Node& node, std::function<void()> callback = {});

/// The pop of a red dot or a badge as it is shown.
void CommonGaiZhangEffect(Node& node);
/// Scales and fades at once, then removes the node.
void ScaleAndFadeoutEffect(Node& node, float scale, float scaleSeconds, float fadeSeconds);
/// Scales, then fades while turning, then removes the node.
void ScaleAndFadeoutAndRotaEffect(Node& node, float scale, float scaleSeconds, float fadeSeconds);
/// A burst of light behind the container's content, and of that frame over it.
void HeroUnlockEffect(Node& container, std::string_view frame);
void NoteBlink(Node& node);
void StopAndVisible(Node& node);

/// From 0 to 1 as t goes, overshooting and swinging back in smaller and smaller waves of that period.
float elasticOut(float t, float period);

struct SlideIn {
    bool elastic = false;
    float period = 1;
    float moveTime = 0.8f;
    float interval = 0.1f;
    /// How far each node travels along x; by default one window's width to the left.
    std::optional<float> distance;
};

/// Slides the nodes to where they stand, one after another.
void ButtonInActionNew(const std::vector<Node*>& nodes, const SlideIn& slide = {});

}  // namespace velmora
