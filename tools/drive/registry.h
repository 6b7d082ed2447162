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

/// Whether the name contains `only`, or one of its parts between commas.
inline bool isNamedLike(std::string_view name, std::string_view only) {
    for (std::size_t from = 0;;) {
        const std::size_t comma = only.find(',', from);
        if (name.find(only.substr(from, comma - from)) != std::string_view::npos) return true;
        if (comma == std::string_view::npos) return false;
        from = comma + 1;
    }
}

/// Runs those named like `only`, by name. Answers whether there were any and none failed.
template <class Entry, class Run>
bool runRegistered(std::string_view only, const Run& run) {
    std::vector<const Entry*> entries = registered<Entry>();
    std::erase_if(entries, [only](const Entry* entry) { return !isNamedLike(entry->name, only); });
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
