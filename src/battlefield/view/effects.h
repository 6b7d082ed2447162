#pragma once

#include <array>
#include <string_view>

#include "battlefield/view/figure.h"

// Short-lived sights. Each adds nodes to a layer, and they remove themselves.
namespace velmora::battlefield {

enum class Figures { damage, skillDamage, critical, suffered, healing };

/// The motions of the sights that come with nearly every blow, made once for a field and played by each sight.
struct Motions {
    Motions();

    Action textRise;
    Action textFade;
    /// Small, then large.
    std::array<Action, 2> sparkGrowth;
    Action sparkFade;
};

// Texts rise from the top of a figure, and keep clear of all else in their layer.
void floatNumber(const Motions& motions, Node& layer, Point crown, double amount, Figures kind);
void floatWord(const Motions& motions, Node& layer, Point crown, std::string_view textKey, Color colour);

/// Leaves the shooter after the wind-up, and arrives when `seconds` have passed.
void shoot(Node& layer, std::string_view projectile, const Figure& from, Figure& to, float seconds);
void spark(const Motions& motions, Node& layer, Point at, bool large);
void puff(Node& layer, Point at);

/// The light that gathers around a caster.
void gather(Node& layer, std::string_view effect, Point at);
/// A wave that runs over the ground to the edge of an area.
void shockwave(Node& layer, std::string_view effect, Point at, float radius);
/// What a skill looks like on one of its targets.
void skillMark(Node& layer, std::string_view effect, const Figure& target, bool large);

/// A speech bubble, whose tail points at the node's position.
Ref<Node> makeBubble(std::string_view text);

}  // namespace velmora::battlefield
