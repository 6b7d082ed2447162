#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// A number as players read it: "6", "6.5"; 14 significant digits at most.
std::string numberText(double value);

/// The whole text must be the number.
std::optional<std::int64_t> parseInteger(std::string_view text);
/// The whole text must be the number, and it must be finite.
std::optional<double> parseNumber(std::string_view text);

/// Keeps empty pieces: "a,,b" gives three, and "" gives none.
std::vector<std::string> splitText(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view trim(std::string_view text);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

bool isValidUtf8(std::string_view text);
/// Invalid bytes become U+FFFD.
std::u32string toCodePoints(std::string_view text);
std::string toUtf8(std::u32string_view codePoints);
/// As `toUtf8`, onto the end of `out`.
void appendUtf8(std::string& out, std::u32string_view codePoints);
std::size_t characterCount(std::string_view text);

}  // namespace velmora
