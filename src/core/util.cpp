/*
 * Text, number and localization helpers that keep no state of their own; the clock, the random
 * source and the texts come from shared objects. Localized texts pass from the key lookup through
 * placeholder filling to line-break conversion. The parsers for positions and attributes build on
 * stringToNum, so unreadable parts become 0 instead of an error. UTF-8 helpers step from one lead
 * byte to the next.
 */
#include "core/util.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>

#include "base/clock.h"
#include "base/form.h"
#include "base/random.h"
#include "base/scope.h"
#include "core/server_time.h"
#include "host/native/localization.h"

namespace velmora {
namespace {

// The leading one bits of a UTF-8 lead byte give the length: 0xE4 is 11100100, so 3. ASCII has
// none, and the minimum of 1 keeps the callers' loops moving.
std::size_t characterLength(char lead) { return std::max(1, std::countl_one(static_cast<unsigned char>(lead))); }

int smallNumber(std::string_view text) { return static_cast<int>(stringToNum(text)); }

/// The whole text when it has no separator.
std::string_view after(std::string_view text, char separator) { return text.substr(text.find(separator) + 1); }

}  // namespace

// With 90061 seconds, one day leaves 3661, which splits into 1 hour, 1 minute and 1 second.
CountdownParts CountdownParts::of(std::int64_t seconds) {
    if (seconds <= 0) return {};
    const int ofDay = static_cast<int>(seconds % kSecondsPerDay);
    return {static_cast<int>(seconds / kSecondsPerDay), ofDay / kSecondsPerHour,
            ofDay % kSecondsPerHour / kSecondsPerMinute, ofDay % kSecondsPerMinute};
}

namespace Util {

// Values go in one after another over the whole text, so a value that itself contains "{2}" is
// filled by the second value.
std::string substitute(std::string text, std::initializer_list<TextValue> values) {
    int number = 0;
    for (const TextValue& value : values)
        text = replaceAll(std::move(text), fmt::format("{{{}}}", ++number), value.text);
    return text;
}

std::string getLanWith(std::string_view key, std::initializer_list<TextValue> values) {
    if (key.empty()) return {};
    // Tables hold a line break as a backslash and an "n". Converting after the filling covers such
    // pairs in the values too.
    return replaceAll(substitute(use<Localization>().getValueByKey(key), values), "\\n", "\n");
}

CountdownParts getCountdownTime(EpochSeconds endTime) { return CountdownParts::of(endTime - use<ServerTime>().now()); }

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        // At the last piece `end` is npos; substr then cuts at the text's end, and the next search
        // also gives npos, which ends the loop.
        const auto end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string encodeURI(std::string_view text) {
    std::string encoded;
    // Bytes are taken as unsigned because isalnum is undefined for negative values. Each byte of a
    // multi-byte character is escaped by itself, so C3 A9 becomes "%C3%A9".
    for (const unsigned char c : text) {
        if (c == ' ') {
            encoded += '+';
        } else if (std::isalnum(c) || c == '.' || c == '-') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

std::string decodeURI(std::string_view text) { return percentDecode(text); }

}  // namespace Util

bool getLocalizationString(std::string_view key) { return use<Localization>().findText(key) != nullptr; }

int GetUTF8LogicStrLen(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text[at])) ++count;
    return count;
}

std::string GetUTF8FrontStr(std::string_view text, int count) {
    std::size_t end = 0;
    // A character cut off at the end can push `end` past the text; substr limits it to what is
    // there.
    for (int taken = 0; taken < std::max(count, 1) && end < text.size(); ++taken) end += characterLength(text[end]);
    return std::string(text.substr(0, end));
}

std::int64_t stringToNum(std::string_view text) { return parseInteger(text).value_or(0); }

// The fraction is dropped first, then characters are cut from the front: 12345678901.5 gives
// "2345678901".
std::string numToString(double number) {
    constexpr std::size_t kMostDigits = 10;
    const std::string digits = std::to_string(static_cast<std::int64_t>(number));
    return digits.substr(digits.size() - std::min(digits.size(), kMostDigits));
}

MapPosition positionStringToTable(std::string_view text) {
    return {smallNumber(text.substr(0, text.find(','))), smallNumber(after(text, ','))};
}

// Just the first character selects the attribute, so "2|1000" gives an attack of 1000. An unknown
// selector gives all zeros.
SingleAttr attrStringToAttrTable(std::string_view text) {
    const int value = smallNumber(after(text, '|'));
    switch (stringToNum(text.substr(0, 1))) {
        case 1: return {.hp = value};
        case 2: return {.attack = value};
        case 3: return {.defence = value};
        default: return {};
    }
}

// Shows one attribute: the first that is not zero, in the order hp, attack, defence. With all
// three at zero the text is empty.
std::string analysisEquipAttrWithLevel(const SingleAttr& attr, int style) {
    const char* joint = style == 1 ? ": " : style == 2 ? "+" : "";
    for (const auto& [key, value] :
         {std::pair{"DESC_HP", attr.hp}, {"DESC_ATK", attr.attack}, {"DESC_DEF", attr.defence}}) {
        if (value != 0) return Util::getLan(key) + joint + std::to_string(value);
    }
    return {};
}

int getPOVSign() { return use<Random>().chance(0.5) ? 1 : -1; }

int getRandomByScape(int start, int count) { return use<Random>().between(start, start + count - 1); }

}  // namespace velmora
