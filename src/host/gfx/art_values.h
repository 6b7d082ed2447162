#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/gfx/geometry.h"

namespace velmora {

/// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseHexColor(std::string_view text);
/// Numbers between separators. Throws an Error unless there are `count` of them.
std::vector<float> parseFloats(std::string_view text, char separator, std::size_t count);

/// The colours of a plain paint ("#rgb" and the like), which is one stop, or of a vertical gradient ("v(...)"), from
/// the top down. None for any other paint.
std::optional<std::vector<GradientStop>> verticalStops(std::string_view paint);

using ArtParameters = std::map<std::string, std::string, std::less<>>;

/// The values that `{name}` can stand for in a catalogue entry. What one scope lacks, the scope around it supplies.
class ArtScope {
public:
    explicit ArtScope(const ArtScope* outer = nullptr, ArtParameters values = {})
        : _outer(outer), _values(std::move(values)) {}

    void set(const std::string& name, std::string value) { _values[name] = std::move(value); }
    void setSize(Size size);
    /// Replaces each `{expression}` by its value. An unknown name or a bad operand is an Error.
    std::string expand(std::string_view text) const;

private:
    std::string_view operand(std::string_view word) const;
    std::string evaluate(std::string_view expression) const;

    const ArtScope* _outer;
    ArtParameters _values;
};

/// Turns the catalogue's short paints into SVG, and gathers the gradients that they need.
class SvgPaints {
public:
    /// The attributes that paint `property` ("fill" or "stroke") so.
    std::string attributes(std::string_view property, const std::string& paint);
    /// The gradient that "url(#paintN)" refers to is the Nth.
    const std::vector<std::string>& definitions() const { return _definitions; }

private:
    std::size_t gradientId(const std::string& paint);

    std::map<std::string, std::size_t> _ids;
    std::vector<std::string> _definitions;
};

}  // namespace velmora
