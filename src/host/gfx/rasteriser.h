#pragma once

#include "host/gfx/bitmap.h"

namespace velmora {

class Fonts;
class Workers;
struct Frame;

/// The whole frame, scaled to that many pixels. A large one is rasterised in bands of rows, side by side with workers.
Bitmap rasterise(Fonts& fonts, const Frame& frame, int width, int height, Workers* workers = nullptr);
/// The frame as a nine-slice that fills `box` points, in that many pixels. Corners too large for the box shrink.
Bitmap rasteriseSliced(Fonts& fonts, const Frame& frame, const Insets& insets, Size box, int width, int height,
                       Workers* workers = nullptr);

}  // namespace velmora
