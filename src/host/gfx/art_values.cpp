#include "host/gfx/art_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace velmora {
namespace {

/// One of 64 bits, picked by the name's length and its ends.
std::uint64_t signOf(std::string_view name) {
    const std::size_t pick = name.empty() ? 0 : name.size() * 7 + name.front() * 3 + name.back();
    return std::uint64_t{1} << (pick % 64);
}

bool isOperator(char letter) {
    return letter == '+' || letter == '-' || letter == '*' || letter == '/' || letter == '%';
}

double number(std::string_view text) {
    const auto value = parseNumber(trim(text));
    if (!value) throw Error(fmt::format("\"{}\" is not a number", text));
    return *value;
}

/// Whole numbers that six digits write exactly, as most are, take a quicker way.
bool isSmallWhole(double value) {
    return value == std::trunc(value) && std::abs(value) < 1e6 && !(value == 0 && std::signbit(value));
}

/// Six significant digits, as printf's "%g" writes them, in `room`.
std::string_view shortText(double value, std::array<char, 32>& room) {
    char* const first = room.data();
    char* const last = first + room.size();
    if (isSmallWhole(value)) return {first, std::to_chars(first, last, static_cast<int>(value)).ptr};
    return {first, std::to_chars(first, last, value, std::chars_format::general, 6).ptr};
}

std::string shortText(double value) {
    std::array<char, 32> room;
    return std::string(shortText(value, room));
}

/// A number as `shortText` writes it, and as it reads again so.
struct Written {
    std::uint64_t bits = 0;
    double value = 0;
    std::array<char, 32> room{};
    std::size_t length = 0;

    std::string_view text() const { return {room.data(), length}; }
};

/// Writing a number to six digits and reading it back is the dearest step of a sum, and the same few results recur
/// in every turn of a repeat and in every frame built from one template. So each thread keeps the last that it wrote
/// in each of a thousand places, which the number's bits pick (and which tell -0 from 0).
const Written& written(double value) {
    constexpr int kPlaceBits = 10;
    thread_local std::vector<Written> kept(std::size_t{1} << kPlaceBits);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Written& place = kept[(bits * 0x9E3779B97F4A7C15U) >> (64 - kPlaceBits)];
    if (place.length == 0 || place.bits != bits) {
        Written fresh{.bits = bits};
        fresh.length = shortText(value, fresh.room).size();
        fresh.value = number(fresh.text());
        place = fresh;
    }
    return place;
}

Color color(std::string_view text) {
    const auto value = parseHexColor(text);
    if (!value) throw Error(fmt::format("\"{}\" is not a colour", text));
    return *value;
}

/// "#rrggbb".
std::string rgbText(Color c) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t channel : {c.r, c.g, c.b}) {
        text += kDigits[channel >> 4];
        text += kDigits[channel & 15];
    }
    return text;
}

/// An alpha as an opacity with three decimals, as every plain paint writes it.
std::string_view opacityText(std::uint8_t alpha) {
    static const auto kTexts = [] {
        std::array<std::string, 256> texts;
        for (std::size_t a = 0; a < texts.size(); ++a) texts[a] = fmt::format("{:.3f}", a / 255.0);
        return texts;
    }();
    return kTexts[alpha];
}

double calculate(double left, char operation, double right) {
    if (right == 0 && (operation == '/' || operation == '%')) throw Error("division by zero");
    switch (operation) {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        case '/': return left / right;
        default: return std::fmod(left, right);
    }
}

Color shade(Color base, char operation, double amount) {
    const auto towards = [](std::uint8_t& channel, int goal, double share) {
        channel = static_cast<std::uint8_t>(std::lround(std::lerp(channel, goal, std::clamp(share, 0.0, 1.0))));
    };
    if (operation == '*') {
        towards(base.a, 0, 1 - amount);
    } else if (operation == '+' || operation == '-') {
        for (auto* channel : {&base.r, &base.g, &base.b}) towards(*channel, operation == '+' ? 255 : 0, amount / 100);
    } else {
        throw Error(fmt::format("a colour does not take \"{}\"", operation));
    }
    return base;
}

std::vector<GradientStop> stopsOf(std::string_view list) {
    const std::vector<std::string> stops = splitText(list, ',');
    if (stops.size() < 2) throw Error("a gradient needs two colours");
    std::vector<GradientStop> read;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const std::vector<std::string> words = splitText(trim(stops[i]), ' ');
        const Color stop = color(words.empty() ? "" : words[0]);
        const double place = words.size() > 1 ? number(replaceAll(words[1], "%", "")) / 100 : i / (stops.size() - 1.0);
        read.push_back({static_cast<float>(place), stop});
    }
    return read;
}

std::string gradientStops(std::string_view list) {
    std::string markup;
    for (const auto& [place, stop] : stopsOf(list)) {
        markup += fmt::format(R"(<stop offset="{:.3f}" stop-color="{}" stop-opacity="{:.3f}"/>)", place, rgbText(stop),
                              stop.a / 255.0);
    }
    return markup;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    const std::size_t digits = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;

    std::uint8_t channels[] = {255, 255, 255, 255};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
        if (digits == 1) channels[i] *= 17;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<float> parseFloats(std::string_view text, char separator, std::size_t count) {
    std::vector<float> values;
    for (const std::string& piece : splitText(text, separator)) values.push_back(static_cast<float>(number(piece)));
    if (values.size() != count) throw Error(fmt::format("\"{}\" should be {} numbers", text, count));
    return values;
}

ArtScope::ArtScope(const ArtScope* outer, ArtParameters values) : _outer(outer), _values(std::move(values)) {
    for (const auto& [name, value] : _values) _signs |= signOf(name);
}

void ArtScope::set(const std::string& name, std::string value) {
    _signs |= signOf(name);
    _values[name] = std::move(value);
}

void ArtScope::setSize(Size size) {
    set("w", shortText(size.width));
    set("h", shortText(size.height));
}

std::string ArtScope::expand(std::string_view text) const {
    std::string result;
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const auto close = text.find('}', open);
        if (close == std::string_view::npos) throw Error(fmt::format("\"{}\" lacks a closing brace", text));
        result += text.substr(0, open);
        result += evaluate(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    return result += text;
}

std::string_view ArtScope::operand(std::string_view word) const {
    if (!word.empty() && (word[0] == '#' || (word[0] >= '0' && word[0] <= '9'))) return word;
    const std::uint64_t sign = signOf(word);
    for (const ArtScope* scope = this; scope; scope = scope->_outer) {
        if ((scope->_signs & sign) == 0) continue;
        if (const auto found = scope->_values.find(word); found != scope->_values.end()) return found->second;
    }
    throw Error(fmt::format("no parameter or colour \"{}\"", word));
}

std::string ArtScope::evaluate(std::string_view expression) const {
    // Left to right, without precedence: "a-b*c" is (a-b)*c. Each step goes on from its result as written.
    const std::vector<Operand>& operands = operandsOf(expression);
    const std::string_view first = operand(operands.front().word);
    if (operands.size() == 1) return std::string(first);

    std::optional<Color> base = operands.front().number ? std::nullopt : parseHexColor(first);
    double value = base ? 0 : valueOf(operands.front());
    // Of the last step, unless it came out whole.
    std::string_view text;
    for (auto step = operands.begin() + 1; step != operands.end(); ++step) {
        const double right = valueOf(*step);
        if (base) {
            base = shade(*base, step->operation, right);
            continue;
        }
        value = calculate(value, step->operation, right);
        text = {};
        if (!isSmallWhole(value)) {
            const Written& result = written(value);
            value = result.value;
            text = result.text();
        }
    }
    if (base) return fmt::format("{}{:02x}", rgbText(*base), base->a);
    // Written once more, the result would read the same.
    return text.empty() ? shortText(value) : std::string(text);
}

double ArtScope::valueOf(const Operand& operand) const {
    return operand.number ? *operand.number : number(this->operand(operand.word));
}

const std::vector<ArtScope::Operand>& ArtScope::operandsOf(std::string_view expression) {
    // The catalogue's expressions are few and each is worked out again and again, in every turn of a repeat and in
    // every frame built from one template. So each thread keeps them cut into operands, with their written numbers
    // read, by their text.
    thread_local std::unordered_map<std::string, std::vector<Operand>, TextHash, std::equal_to<>> kept;
    if (const auto found = kept.find(expression); found != kept.end()) return found->second;
    const auto entry = kept.try_emplace(std::string(expression)).first;
    // Of the key, which stays where it is.
    const std::string_view text = entry->first;
    char operation = 0;
    auto start = text.begin();
    while (true) {
        const auto end = std::find_if(start, text.end(), isOperator);
        Operand& read = entry->second.emplace_back(Operand{.word = {start, end}, .operation = operation});
        // A written number stands for itself; a colour or a name waits for the scope.
        const bool written = !read.word.empty() && read.word[0] >= '0' && read.word[0] <= '9';
        if (written) read.number = parseNumber(trim(read.word));
        if (end == text.end()) break;
        operation = *end;
        start = end + 1;
    }
    return entry->second;
}

std::optional<std::vector<GradientStop>> verticalStops(std::string_view paint) {
    if (paint.starts_with('#')) {
        const auto plain = parseHexColor(paint);
        if (!plain) return std::nullopt;
        return std::vector<GradientStop>{{0, *plain}};
    }
    if (!paint.starts_with("v(") || !paint.ends_with(')')) return std::nullopt;
    std::vector<GradientStop> stops = stopsOf(paint.substr(2, paint.size() - 3));
    // The SVG reader puts stops in order and within the gradient; these are left to it.
    const bool inTurn = std::ranges::is_sorted(stops, {}, &GradientStop::place);
    if (!inTurn || stops.front().place < 0 || stops.back().place > 1) return std::nullopt;
    return stops;
}

std::string SvgPaints::attributes(std::string_view property, const std::string& paint) {
    if (paint.starts_with('#')) {
        const Color plain = color(paint);
        std::string attributes;
        attributes.append(" ").append(property).append("=\"").append(rgbText(plain)).append("\" ");
        return attributes.append(property).append("-opacity=\"").append(opacityText(plain.a)).append("\"");
    }
    const bool gradient = paint.size() > 3 && paint[1] == '(' && paint.back() == ')';
    const std::string value = gradient ? fmt::format("url(#paint{})", gradientId(paint)) : paint;
    return fmt::format(R"( {0}="{1}" {0}-opacity="1")", property, value);
}

std::size_t SvgPaints::gradientId(const std::string& paint) {
    const auto [entry, isNew] = _ids.try_emplace(paint, _ids.size());
    if (!isNew) return entry->second;

    const std::string stops = gradientStops(std::string_view(paint).substr(2, paint.size() - 3));
    const char kind = paint[0];
    if (kind == 'r') {
        _definitions.push_back(fmt::format(
            R"(<radialGradient id="paint{}" cx="50%" cy="50%" r="50%">{}</radialGradient>)", entry->second, stops));
    } else if (kind == 'v' || kind == 'h') {
        _definitions.push_back(
            fmt::format(R"(<linearGradient id="paint{}" x1="0%" y1="0%" x2="{}%" y2="{}%">{}</linearGradient>)",
                        entry->second, kind == 'h' ? 100 : 0, kind == 'v' ? 100 : 0, stops));
    } else {
        throw Error(fmt::format("\"{}\" is not a gradient: they start with v, h or r", paint));
    }
    return entry->second;
}

}  // namespace velmora
