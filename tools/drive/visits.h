#pragma once

#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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
    /// What the looks added at each place, in order, the last look's first: most frames show what the one before
    /// showed. A shorter look leaves older names at the end; each is in `_seen` already, so skipping one loses nothing.
    std::vector<std::string> _lastAdded;
    std::size_t _added = 0;
    /// By the address of the type's record: a second record of one type only costs a second entry. A type's name
    /// compares as text, which is too slow to do for each node of each frame.
    std::unordered_map<const std::type_info*, std::string> _classes;
};

}  // namespace velmora
