#pragma once

#include <cstdint>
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
    explicit ArtScope(const ArtScope* outer = nullptr, ArtParameters values = {});

    void set(const std::string& name, std::string value);
    void setSize(Size size);
    /// Replaces each `{expression}` by its value. An unknown name or a bad operand is an Error.
    std::string expand(std::string_view text) const;

private:
    /// A name, a colour or a number, with the operation that takes it in ('\0' for the first).
    struct Operand {
        std::string_view word;
        /// When it is a number written in the expression.
        std::optional<double> number;
        char operation = 0;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    /// Those of the expression, in turn.
    static const std::vector<Operand>& operandsOf(std::string_view expression);
    std::string_view operand(std::string_view word) const;
    double valueOf(const Operand& operand) const;
    std::string evaluate(std::string_view expression) const;

    const ArtScope* _outer;
    ArtParameters _values;
    /// A bit for each name that it holds (see `signOf`), so that a name is looked up only in the scopes that may hold
    /// it: scopes nest deeply, and most names are found far out.
    std::uint64_t _signs = 0;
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
