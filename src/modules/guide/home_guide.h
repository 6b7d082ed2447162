#pragma once

#include "base/lifetime.h"

namespace velmora {

/// Plays the steps of the new-player guide that happen on the home screen.
class HomeGuide {
public:
    /// Starts it in place of a running one. It ends with the home screen, and does not start without it.
    void callGuideUpdata();
    void stop() { _driver.restart(); }

private:
    Lifetime _driver;
};

}  // namespace velmora
