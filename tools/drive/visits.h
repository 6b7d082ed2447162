#pragma once

#include <map>
#include <set>
#include <string>
#include <typeindex>

namespace velmora {

/// The names of the screens, panels and popups that have been on show, and of the phone's own windows.
class ScreenVisits {
public:
    /// Adds what shows now. Each frame, so that a popup that shows for a moment counts too.
    void look();
    const std::set<std::string, std::less<>>& seen() const { return _seen; }
    void addAll(const ScreenVisits& other) { _seen.insert(other._seen.begin(), other._seen.end()); }

private:
    void add(std::string_view name);
    /// The name of a popup's class, or nothing for a node that is no popup.
    const std::string& popupClass(const std::type_info& type);

    std::set<std::string, std::less<>> _seen;
    std::map<std::type_index, std::string> _classes;
};

}  // namespace velmora
