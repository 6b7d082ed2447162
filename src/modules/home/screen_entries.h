#pragma once

// The ways from the home screen to the others. A locked one names its level in a toast, and does nothing more.

namespace velmora {

// The campaign: where the player last acted, and at the newest elite stage.
void onPveEnterClicked();
void onPve2EnterClicked();
void onDailyPassClicked();
void OpenPlunder();

// The heroes: the first page, and the skills.
void onMainLayerHeroClicked();
void onMainLayerHeroClicked_1();
/// The squads.
void onMainLayerFabricateClicked();
/// Recruitment.
void main2RaffLayer();

/// The warehouse.
void onMainLayerEnterpotClicked();
/// The forge.
void onIntensifyClicked();
void OpenBookIntensify();

// The arena: from its building, and from a quest.
void OpenPvp();
void onMainLayerRobWarClicked();
void onRankintList();

void onMainLayerEmailClicked();
void onMainLayerFriendClicked();

/// The mall.
void onMainAchieveClicked();
/// The recharge store.
void onMainLayerShopClicked();
/// Past the popup's pop-out.
inline constexpr double kAfterPopupMilliseconds = 800;
void afterPopupClosed(void (*step)());
inline void onDimondAddClicked() { onMainLayerShopClicked(); }

}  // namespace velmora
