/*
 * Converts between text and numbers, splits and edits strings, and moves between UTF-8 and code
 * points. Number parsing is strict, giving nothing unless the whole text is used; parseNumber
 * tries a quick path for short decimals and leaves what that declines to from_chars. UTF-8
 * decoding never fails on bad bytes but replaces them, and characterCount rests on it.
 */
#include "base/text.h"

#include <fmt/core.h>
#include <utf8cpp/utf8.h>

#include <charconv>
#include <cmath>
#include <iterator>

namespace velmora {
namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error;
    // comparing the end is what rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A number written with at most fifteen digits and no exponent, as "-12.75", read quicker by hand than by from_chars
/// and as it reads it: its digits as a whole number and the power of ten beneath them are both exact as doubles, so
/// their quotient is the double nearest to it.
bool readShortNumber(std::string_view text, double& value) {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const bool whole = point == std::string_view::npos;
    // False only means "not handled here": ".5" and "5." go on to from_chars. Without a point,
    // point + 1 wraps to 0, which cannot equal the size because empty text is ruled out first.
    if (text.empty() || text.size() > (whole ? 15 : 16) || point == 0 || point + 1 == text.size()) return false;
    std::int64_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (text[i] < '0' || text[i] > '9') return false;
        digits = digits * 10 + (text[i] - '0');
    }
    value = static_cast<double>(digits);
    // For "12.75" the size is 5 and the point is at 2, so 1275 is divided by kPowers[2], giving
    // 12.75.
    if (!whole) value /= kPowers[text.size() - point - 1];
    // "-0" keeps its sign.
    if (negative) value = -value;
    return true;
}

}  // namespace

// Negative zero also equals 0, so it prints as "0" and not "-0".
std::string numberText(double value) { return value == 0 ? "0" : fmt::format("{:.14g}", value); }

std::optional<std::int64_t> parseInteger(std::string_view text) { return parseWhole<std::int64_t>(text); }

std::optional<double> parseNumber(std::string_view text) {
    if (double quick = 0; readShortNumber(text, quick)) return quick;
    const auto value = parseWhole<double>(text);
    // from_chars accepts "inf" and "nan", which are turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // After the last piece, end is npos and end + 1 wraps to 0, so the final remove_prefix takes
    // nothing. "a," gives "a" and then an empty piece.
    for (std::size_t end = 0; end != std::string_view::npos; text.remove_prefix(end + 1)) {
        end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
    }
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

std::string_view trim(std::string_view text) {
    const auto isBlank = [](char letter) {
        return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n';
    };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text, so replacing "a" with "aa" ends rather than
    // matching its own output.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool isValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

std::u32string toCodePoints(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // No more characters than bytes: one allocation rather than one for each doubling.
    out.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        // Each round decodes the valid run up to the first bad byte, then replaces that one byte
        // and goes on after it. A three-byte sequence cut to two bytes therefore gives two
        // replacements.
        const auto invalid = utf8::find_invalid(at, text.end());
        utf8::unchecked::utf8to32(at, invalid, std::back_inserter(out));
        if (invalid == text.end()) break;
        out += kReplacement;
        at = invalid + 1;
    }
    return out;
}

std::string toUtf8(std::u32string_view codePoints) {
    std::string out;
    appendUtf8(out, codePoints);
    return out;
}

void appendUtf8(std::string& out, std::u32string_view codePoints) {
    utf8::unchecked::utf32to8(codePoints.begin(), codePoints.end(), std::back_inserter(out));
}

// Counts code points, so a letter followed by a combining accent is two.
std::size_t characterCount(std::string_view text) { return toCodePoints(text).size(); }

}  // namespace velmora
