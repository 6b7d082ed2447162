#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

namespace velmora {

/// The gallery pages or the benchmarks; filled before `main` and only read after.
template <class Entry>
std::vector<const Entry*>& registered() {
    static std::vector<const Entry*> entries;
    return entries;
}

/// Runs those whose name contains `only`, by name. Answers whether there were any and none failed.
template <class Entry, class Run>
bool runRegistered(std::string_view only, const Run& run) {
    std::vector<const Entry*> entries = registered<Entry>();
    std::erase_if(entries, [only](const Entry* entry) { return entry->name.find(only) == std::string_view::npos; });
    std::ranges::sort(entries, {}, &Entry::name);
    if (entries.empty()) fmt::print(stderr, "nothing is named like \"{}\"\n", only);

    bool allWell = !entries.empty();
    for (const Entry* entry : entries) {
        try {
            run(*entry);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", entry->name, error.what());
            allWell = false;
        }
    }
    return allWell;
}

}  // namespace velmora
