#pragma once

#include "host/layout/layout.h"

namespace velmora {

/// The row of feature buttons that slides out of the window and back. It starts shown.
class Drawer {
public:
    /// Slides the other way, from wherever it stands.
    void toggle(const Layout& home);

private:
    bool _shown = true;
};

}  // namespace velmora
