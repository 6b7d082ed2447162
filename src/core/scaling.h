#pragma once

#include "host/scene/node.h"

// For nodes placed by hand for 960 by 640 points. Layouts follow the window by themselves and need none of this.

namespace velmora {

/// The tags by which a node chooses how ScaleAdjust scales it. Any other fits it to the window.
enum ScaleTag {
    kScaleWidthFollows = -5,
    kScaleHeightFollows = -6,
    kScaleByWidth = -7,
    kScaleByHeight = -8,
    kScaleStretch = -9,
    kScaleCover = -10,
    kScaleNone = -20,
};

/// Scales each direct child by the rule of its tag; `fx` and `fy` are the window's ratios to the design size.
void ScaleAdjust(Node& node, float fx, float fy);
/// Gives a node back its proportions inside a parent that is stretched by those ratios.
void ScalePreAdjust(Node& node, float fx, float fy);
void ScalePreAdjustAll(Node& node, float fx, float fy);

namespace AdapterManager {
/// Undoes the view's scaling on its side decoration (the child tagged 1), and keeps that from getting too small.
void adapterLeftSkin(Node& view);
}  // namespace AdapterManager

}  // namespace velmora
