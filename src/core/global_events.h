#pragma once

#include <memory>

#include "core/observer.h"

// What screens tell each other through globalDispatcher().

namespace velmora {

struct HeroRecord;

inline constexpr Event<> sweep_success{"sweep_success"};
inline constexpr Event<> begin_entry_battle{"begin_entry_battle"};
inline constexpr Event<std::shared_ptr<HeroRecord>> hero_adv_panel_closed{"hero_adv_panel_closed"};
inline constexpr Event<std::shared_ptr<HeroRecord>> hero_star_panel_closed{"hero_star_panel_closed"};
inline constexpr Event<> activity_center_closed{"activity_center_closed"};

struct ActivityStatus {
    int status = 0;
    int type = 0;
};
inline constexpr Event<ActivityStatus> activity_status_changed{"activity_status_changed"};

/// A screen that shows the player's name, level or money observes this.
inline constexpr Event<> top_bar_stale{"top_bar_stale"};
/// For code that has changed one of those without an event of the models.
inline void CommonDiamondRefreshFuc() { globalDispatcher().send(top_bar_stale); }

}  // namespace velmora
