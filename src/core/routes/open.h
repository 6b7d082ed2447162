#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Screens that the developer flag `--open NAME` opens, most of them screens that no button leads to. Each area adds
/// its own in its `wire...Routes()`; the home screen opens the one asked for when it first shows in a run.
class OpenRoutes {
public:
    using Opener = void (*)();

    void add(std::string name, Opener open);
    /// Opens the named screen; an unknown name is an error that lists the known ones.
    void open(std::string_view name) const;
    std::vector<std::string> names() const;

    /// Opens the screen of the setting "open", once a run; nothing when it is empty.
    void openAsked();

private:
    std::map<std::string, Opener, std::less<>> _openers;
    bool _asked = false;
};

}  // namespace velmora
