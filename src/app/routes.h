#pragma once

#include <string>
#include <vector>

namespace velmora {

/// Fills the route tables of core/routes for this run.
void wireRoutes();

/// The names that `--open` takes, read from routes wired in a scope of their own before any run.
std::vector<std::string> openableScreens();

}  // namespace velmora
