#pragma once

namespace velmora {

/// Opens the panel of that building's two daily copies, which leads on to a difficulty and to the stage panel.
void showDailyCopies(int building);

}  // namespace velmora
