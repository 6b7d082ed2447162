#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/scene/node.h"
#include "rules/records.h"

namespace velmora {

inline constexpr int HERO_RANK_MIN = 1;
inline constexpr int HERO_RANK_MAX = 9;
inline constexpr float kHeroRevealSeconds = 5;

/// What the reveals share with the recruitment screen: `use<NewHeroReveals>()`.
struct NewHeroReveals {
    /// The heroes that the latest draw has granted.
    std::vector<HeroRecord> EL_TEN_NEW_HERO_INFO;
    /// Set during the guide's draws, whose reveals no tap closes.
    bool NEW_PLAYER_RAFFLE = false;
    /// The reveal that was built last.
    Handle<> NEW_HERO_LAYER_NODE;
};

/// The window-sized card that presents a hero, anchored at its centre and in no parent yet. Building it is what adds
/// the first of `newHeros` to the roster, unless the hero is owned. Null for an unknown hero or rank.
Ref<Node> GetNewHeroLayerEnter(Id heroId, int rank, const std::vector<HeroRecord>& newHeros);

/// Shows that card until a tap or for five seconds, then runs the callback and moves an early guide on.
/// `newHeros` is EL_TEN_NEW_HERO_INFO when not given.
void PlayGetNewHeroAnimationETRL(Id heroId, int rank, Node& parent, std::function<void()> callback = {},
                                 const std::optional<std::vector<HeroRecord>>& newHeros = {});

/// The guide's plainer reveal, which changes no hero and takes no tap. After `action` the guide's second part begins.
void PlayGetNewHeroAnimation(Id heroId, int rank, Node& parent, std::function<void()> action = {});

}  // namespace velmora
