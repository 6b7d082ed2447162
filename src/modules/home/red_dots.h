#pragma once

// The red dots of the home screen. Each setter does nothing while the screen is not on show.

namespace velmora {

/// All but those of the warehouse, the mailbox and the activities.
void SetMainLayerNotice();
/// The same a moment later, so that the dots are seen to appear.
void MainDelayNotice();

/// Both quest dots, after bringing the main line's progress up to date.
void SetTaskNotice();
void SetSquadsNotice();
void SetWarehouseNotice();
void SetActivityNotice(bool visible);
void SetSummonHeroNotice();
void SetEmailNotice(bool bShow);

}  // namespace velmora
