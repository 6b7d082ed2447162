#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/gfx/geometry.h"

namespace velmora {

/// What is done to a layer's pixels once they are drawn, in this order.
struct LayerEffects {
    std::optional<float> clipRadius;
    float outline = 0;
    Color outlineColor;
    float shadow = 0;
    bool grey = false;
    Color tint;

    friend bool operator==(const LayerEffects&, const LayerEffects&) = default;
};

/// A rectangle of one colour, or of colours that change from its top to its bottom, with its opacity.
struct PlainFill {
    Rect area;
    std::vector<GradientStop> stops;

    friend bool operator==(const PlainFill&, const PlainFill&) = default;
};

/// One layer of a frame, with every parameter filled in. Here y points down, as it does in SVG.
struct ArtLayer {
    enum class Kind { group, svg, emoji, text, image };

    Kind kind = Kind::group;
    /// The markup, the characters or the file's path.
    std::string source;
    /// Of markup: one for each element, in turn.
    struct Element {
        /// Where its markup in `source` ends.
        std::uint32_t end = 0;
        /// Where, in the coordinates around it, it may paint; none if that is not known.
        std::optional<Rect> reach;
        /// Of a rectangle that only fills, which is drawn without the SVG reader, as that is slow at large areas.
        std::optional<PlainFill> fill;

        friend bool operator==(const Element&, const Element&) = default;
    };
    std::vector<Element> elements;
    Color topColor;
    Color bottomColor;

    Size box;
    /// From the box to the coordinates of the layer around it.
    Transform placement;
    LayerEffects effects;

    std::vector<ArtLayer> children;
    /// The part of the children's coordinates that fills the box.
    Rect view;
    /// Unless all zero, the view is sliced to fill the box instead of scaled.
    Insets insets;

    friend bool operator==(const ArtLayer&, const ArtLayer&) = default;
};

/// How to draw a frame at any size.
struct FrameRecipe {
    std::vector<ArtLayer> layers;
    /// The SVG definitions that the layers' markup refers to: "url(#paintN)" is the Nth.
    std::vector<std::string> gradients;

    friend bool operator==(const FrameRecipe&, const FrameRecipe&) = default;
};

}  // namespace velmora
