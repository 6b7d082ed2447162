/*
 * Gathers the names of what is on show into one growing set, from the open screens, the common
 * popup layer and two phone windows. A pass of look() restarts the place counter and hands names
 * to add(), which first compares each with the name kept at the same place and searches the set
 * only when they differ. Popups go by their class name, worked out once per type record.
 */
#include "drive/visits.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

#include "core/layers.h"
#include "core/screen.h"
#include "host/native/pretend_sdk.h"
#include "host/native_ui.h"

namespace velmora {
namespace {

// __cxa_demangle returns malloc memory, hence std::free. When it fails, the mangled name is used.
std::string demangled(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 ? name.get() : type.name();
}

}  // namespace

void ScreenVisits::add(std::string_view name) {
    const std::size_t at = _added++;
    if (at < _lastAdded.size() && _lastAdded[at] == name) return;
    if (!_seen.contains(name)) _seen.emplace(name);
    if (at < _lastAdded.size()) {
        // If A and B showed and now only B does, B meets A at place 0, is looked up in the set and
        // takes that place.
        _lastAdded[at] = name;
    } else {
        _lastAdded.emplace_back(name);
    }
}

// Each of those popups is a class of its own, private to its file: "velmora::(anonymous namespace)::NoticeView".
const std::string& ScreenVisits::popupClass(const std::type_info& type) {
    const auto [known, added] = _classes.try_emplace(&type);
    // A type without the marker keeps the empty string inserted above, so it isn't demangled again
    // either.
    if (!added) return known->second;
    constexpr std::string_view kPrivate = "(anonymous namespace)::";
    const std::string name = demangled(type);
    const auto at = name.find(kPrivate);
    if (at != std::string::npos) known->second = name.substr(at + kPrivate.size());
    return known->second;
}

void ScreenVisits::look() {
    _added = 0;
    for (const DrevokUIBase* screen : openScreens()) add(screen->getName());
    // The question and notice popups are built in code, on a popup level.
    for (const Ref<Node>& level : CommonPopupLayer().children()) {
        for (const Ref<Node>& content : level->children()) {
            const Node& node = *content;
            if (const std::string& name = popupClass(typeid(node)); !name.empty()) add(name);
        }
    }
    if (use<WebView>().isOpen()) add("WebView");
    if (use<PretendSdk>().payScreen().isOpen()) add("PayScreen");
}

}  // namespace velmora
