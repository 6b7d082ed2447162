#pragma once

#include <functional>

namespace velmora {

/// Covers the UI layer with the start-up logos, and calls back once they have gone.
void addLogo(std::function<void()> onGone);

}  // namespace velmora
