#pragma once

#include <cstdint>
#include <optional>

#include "host/scene/node.h"

namespace velmora {

struct FightingEffectParam {
    /// The popup layer when empty.
    Handle<> parent;
    /// Of the effect's lower left corner; by default it is centred on the parent.
    std::optional<float> x;
    std::optional<float> y;
    float xOffset = 0;
    float yOffset = 20;
};

namespace FightingEffect {

/// Shows a change of the fight value as a burning number, which holds for a second, rises and removes itself.
Node& create(std::int64_t change, const FightingEffectParam& param = {});

}  // namespace FightingEffect

/// Shows the effect for a rise, and nothing otherwise.
void ShowFightValEffect(double change, float xOffset = 60);

}  // namespace velmora
