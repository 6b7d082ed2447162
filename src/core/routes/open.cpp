/*
 * Maps screen names to plain functions that open them, filled through `add` before a name is asked
 * for.
 */
#include "core/routes/open.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/error.h"
#include "base/scope.h"
#include "base/settings.h"

namespace velmora {

// A name added again takes the new opener.
void OpenRoutes::add(std::string name, Opener open) { _openers.insert_or_assign(std::move(name), open); }

void OpenRoutes::open(std::string_view name) const {
    const auto found = _openers.find(name);
    if (found == _openers.end())
        throw Error(fmt::format("--open knows no screen \"{}\"; it knows {}", name, fmt::join(names(), ", ")));
    found->second();
}

std::vector<std::string> OpenRoutes::names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, open] : _openers) names.push_back(name);
    return names;
}

void OpenRoutes::openAsked() {
    if (_asked) return;
    // Set before opening, so a failed or nested call does not try again.
    _asked = true;
    const std::string asked = use<Settings>().text("open");
    if (!asked.empty()) open(asked);
}

}  // namespace velmora
