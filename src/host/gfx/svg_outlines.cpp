#include "host/gfx/svg_outlines.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {
namespace {

/// The reader's share of a radius at which the control points of a quarter of a circle lie.
constexpr float kKappa = 0.5522847493f;
/// More digits than this and the reader's way of reading a number is not followed here.
constexpr int kMostDigits = 15;

struct Attribute {
    std::string_view name;
    std::string_view value;
};

struct Tag {
    std::string_view name;
    std::vector<Attribute> attributes;
    bool closing = false;
    bool empty = false;

    std::optional<std::string_view> value(std::string_view wanted) const {
        for (const Attribute& attribute : attributes) {
            if (attribute.name == wanted) return attribute.value;
        }
        return std::nullopt;
    }
    bool mayStroke() const {
        for (const Attribute& attribute : attributes) {
            if (attribute.name.starts_with("stroke") || attribute.name == "style" || attribute.name == "class") {
                return true;
            }
        }
        return false;
    }
};

/// The tag that starts at `at`, which ends up after it; none when the markup is not as the frame builder writes it.
std::optional<Tag> readTag(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '<') return std::nullopt;
    Tag tag;
    ++at;
    tag.closing = at < text.size() && text[at] == '/';
    if (tag.closing) ++at;
    const std::size_t nameEnd = text.find_first_of(" />", at);
    if (nameEnd == std::string_view::npos) return std::nullopt;
    tag.name = text.substr(at, nameEnd - at);
    at = nameEnd;
    while (at < text.size() && text[at] == ' ') {
        const std::size_t equals = text.find("=\"", at);
        const std::size_t close = equals == std::string_view::npos ? equals : text.find('"', equals + 2);
        if (close == std::string_view::npos) return std::nullopt;
        tag.attributes.push_back({text.substr(at + 1, equals - at - 1), text.substr(equals + 2, close - equals - 2)});
        at = close + 1;
    }
    tag.empty = text.substr(at).starts_with("/>");
    if (tag.empty) ++at;
    if (at >= text.size() || text[at] != '>') return std::nullopt;
    ++at;
    return tag;
}

/// A plain number, worked out step by step as the reader works it out, down to its rounding.
std::optional<float> readerNumber(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++wholeDigits) {
        whole = whole * 10 + (text[at] - '0');
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++fractionDigits) {
            fraction = fraction * 10 + (text[at] - '0');
        }
    }
    const int digits = wholeDigits + fractionDigits;
    if (at != text.size() || digits == 0 || digits > kMostDigits) return std::nullopt;
    double value = static_cast<double>(whole);
    if (fractionDigits > 0) value += static_cast<double>(fraction) / std::pow(10.0, fractionDigits);
    return static_cast<float>(value * sign);
}

std::optional<float> readerNumber(const Tag& tag, std::string_view name, std::optional<float> absent) {
    const auto value = tag.value(name);
    return value ? readerNumber(*value) : absent;
}

/// The four quarters through which the reader draws an ellipse, as path data; none when a number would not read back
/// as the same number.
std::optional<std::string> ellipseData(float cx, float cy, float rx, float ry) {
    const float across = rx * kKappa;
    const float down = ry * kKappa;
    const std::array<std::array<float, 2>, 13> points = {{{cx + rx, cy},
                                                          {cx + rx, cy + down},
                                                          {cx + across, cy + ry},
                                                          {cx, cy + ry},
                                                          {cx - across, cy + ry},
                                                          {cx - rx, cy + down},
                                                          {cx - rx, cy},
                                                          {cx - rx, cy - down},
                                                          {cx - across, cy - ry},
                                                          {cx, cy - ry},
                                                          {cx + across, cy - ry},
                                                          {cx + rx, cy - down},
                                                          {cx + rx, cy}}};
    std::string data;
    for (std::size_t i = 0; i < points.size(); ++i) {
        data += i == 0 ? "M" : i % 3 == 1 ? "C" : " ";
        // Nine digits read back as the same float.
        const std::string x = fmt::format("{:.9g}", points[i][0]);
        const std::string y = fmt::format("{:.9g}", points[i][1]);
        if ((x + y).find_first_not_of("0123456789.-") != std::string::npos) return std::nullopt;
        data.append(x).append(" ").append(y);
    }
    return data;
}

/// The path data that draws an unstroked circle or ellipse so; none for any other tag.
std::optional<std::string> openEllipse(const Tag& tag) {
    const bool circle = tag.name == "circle";
    if (!circle && tag.name != "ellipse") return std::nullopt;
    const auto cx = readerNumber(tag, "cx", 0.f);
    const auto cy = readerNumber(tag, "cy", 0.f);
    const auto rx = readerNumber(tag, circle ? "r" : "rx", std::nullopt);
    const auto ry = circle ? rx : readerNumber(tag, "ry", std::nullopt);
    if (!cx || !cy || !rx || !ry) return std::nullopt;
    // The reader draws nothing for an empty one.
    if (std::abs(*rx) <= 0 || std::abs(*ry) <= 0) return std::nullopt;
    return ellipseData(*cx, *cy, std::abs(*rx), std::abs(*ry));
}

void write(std::string& out, std::string_view name, const std::vector<Attribute>& attributes, bool empty) {
    out.append("<").append(name);
    for (const Attribute& attribute : attributes) {
        out.append(" ").append(attribute.name).append("=\"").append(attribute.value).append("\"");
    }
    out += empty ? "/>" : ">";
}

/// Writes the tag open where it may be; answers with the name that its end tag then takes.
std::string_view writeOpen(std::string& out, const Tag& tag) {
    if (const auto data = openEllipse(tag)) {
        std::vector<Attribute> attributes{{"d", *data}};
        for (const Attribute& attribute : tag.attributes) {
            const bool drawn = attribute.name == "cx" || attribute.name == "cy" || attribute.name == "r" ||
                               attribute.name == "rx" || attribute.name == "ry";
            if (!drawn) attributes.push_back(attribute);
        }
        write(out, "path", attributes, tag.empty);
        return "path";
    }
    std::vector<Attribute> attributes = tag.attributes;
    if (tag.name == "path") {
        for (Attribute& attribute : attributes) {
            if (attribute.name != "d") continue;
            std::string_view& data = attribute.value;
            while (data.ends_with(' ')) data.remove_suffix(1);
            if (data.ends_with('Z') || data.ends_with('z')) data.remove_suffix(1);
        }
    }
    write(out, tag.name, attributes, tag.empty);
    return tag.name;
}

}  // namespace

std::string withOpenOutlines(std::string_view element) {
    struct Open {
        std::string_view endName;
        bool mayStroke = false;
    };
    std::string out;
    out.reserve(element.size());
    std::vector<Open> open;
    for (std::size_t at = 0; at < element.size();) {
        const std::optional<Tag> tag = readTag(element, at);
        if (!tag) return std::string(element);
        if (tag->closing) {
            if (open.empty()) return std::string(element);
            out.append("</").append(open.back().endName).append(">");
            open.pop_back();
            continue;
        }
        const bool mayStroke = (!open.empty() && open.back().mayStroke) || tag->mayStroke();
        std::string_view endName = tag->name;
        if (mayStroke) {
            write(out, tag->name, tag->attributes, tag->empty);
        } else {
            endName = writeOpen(out, *tag);
        }
        if (!tag->empty) open.push_back({endName, mayStroke});
    }
    return open.empty() ? out : std::string(element);
}

}  // namespace velmora
