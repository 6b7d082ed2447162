#pragma once

namespace velmora {

/// Opens, over any screen, the popup in which diamonds buy gold; when it is open, brings its figures up to date.
void onGoldHandClicked();

}  // namespace velmora
