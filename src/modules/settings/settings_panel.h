#pragma once

namespace velmora {

void ConfigLayerEnter();
/// Removes the panel at once.
void ConfigLayerExit();
/// Closes the panel, if it is open, and reports the push switches that were changed.
void onConfigExitClick();

/// Opens the announcement page.
void onConfigNoticeClick();

void wireSettingsRoutes();

}  // namespace velmora
