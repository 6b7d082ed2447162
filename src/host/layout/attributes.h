#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/gfx/geometry.h"
#include "host/layout/markup.h"

namespace velmora {

/// Reads an element's attributes as typed values. An empty one counts as absent; a malformed one is an Error.
class Attributes {
public:
    explicit Attributes(const Element& element);

    const Element& element() const { return _element; }

    std::optional<std::string> text(std::string_view name);
    std::optional<float> number(std::string_view name);
    std::optional<int> integer(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    /// Points, a share of `whole`, or both: "20", "50%", "100%-40".
    std::optional<float> length(std::string_view name, float whole);
    /// "x,y", or one number for both.
    std::optional<Point> pair(std::string_view name);
    /// A point of a box as fractions: "top-left", "centre" or "0.25,1".
    std::optional<Point> place(std::string_view name);
    std::optional<Color> color(std::string_view name);

    template <class T>
    std::optional<T> choice(std::string_view name, std::initializer_list<std::pair<std::string_view, T>> choices) {
        const std::string* value = read(name);
        if (!value) return std::nullopt;
        for (const auto& [word, meaning] : choices) {
            if (word == *value) return meaning;
        }
        reject(name, "one of the words that it takes");
    }

    /// Fails on an attribute that nobody asked for.
    void requireAllRead() const;

private:
    /// What `text` gives, without a copy; null for an absent or empty attribute.
    const std::string* read(std::string_view name);
    [[noreturn]] void reject(std::string_view name, std::string_view wanted) const;

    const Element& _element;
    std::vector<bool> _read;
    /// A bit for each name that the element has (`nameBit`): most names asked for are absent, and are then told
    /// without comparing them with each attribute.
    std::uint64_t _names = 0;
};

}  // namespace velmora
