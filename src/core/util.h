#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/types.h"

namespace velmora {

/// A text, or a number as players read it. Parameters of this type take either.
struct TextValue {
    TextValue() = default;
    TextValue(std::string value) : text(std::move(value)) {}
    TextValue(std::string_view value) : text(value) {}
    TextValue(const char* value) : text(value) {}
    TextValue(std::integral auto value) : text(std::to_string(value)) {}
    TextValue(std::floating_point auto value) : text(numberText(value)) {}

    std::string text;
};

struct CountdownParts {
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// All zero for a negative count.
    static CountdownParts of(std::int64_t seconds);
};

namespace Util {

/// Fills "{1}", "{2}" and so on, one after another.
std::string substitute(std::string text, std::initializer_list<TextValue> values);

std::string getLanWith(std::string_view key, std::initializer_list<TextValue> values);

/// The text of a key with its placeholders filled; the key itself when it has no text.
template <class... Values>
std::string getLan(std::string_view key, const Values&... values) {
    return getLanWith(key, {TextValue(values)...});
}

/// The time left until then, by the server's clock.
CountdownParts getCountdownTime(EpochSeconds endTime);

/// Each character of `separators` separates; there are no empty pieces.
std::vector<std::string> split(std::string_view text, std::string_view separators);

/// Writes a blank as "+".
std::string encodeURI(std::string_view text);
/// Leaves "+" as it is.
std::string decodeURI(std::string_view text);

/// Adds each attribute of `source` to `target`.
template <class Attributes>
Attributes& add(const Attributes& source, Attributes& target) {
    for (const auto& [key, value] : source) target[key] += value;
    return target;
}

/// Second minus first, for the attributes that both have.
template <class Attributes>
Attributes sub(const Attributes& first, const Attributes& second) {
    Attributes difference;
    for (const auto& [key, value] : first) {
        if (const auto other = second.find(key); other != second.end()) difference[key] = other->second - value;
    }
    return difference;
}

/// Second minus first, for the attributes that either has.
template <class Attributes>
Attributes sub1(const Attributes& first, Attributes second) {
    for (const auto& [key, value] : first) second[key] -= value;
    return second;
}

}  // namespace Util

/// Whether the key has a text of its own.
bool getLocalizationString(std::string_view key);

/// Counts characters by their lead bytes.
int GetUTF8LogicStrLen(std::string_view text);
/// The first `count` characters, and at least one.
std::string GetUTF8FrontStr(std::string_view text, int count);

/// 0 for a text that is no whole number.
std::int64_t stringToNum(std::string_view text);
/// At most the ten lowest digits.
std::string numToString(double number);

struct MapPosition {
    int x = 0;
    int y = 0;
};

/// Reads "2,1000". A single number stands for both.
MapPosition positionStringToTable(std::string_view text);

struct SingleAttr {
    int hp = 0;
    int attack = 0;
    int defence = 0;
};

/// Reads "2|1000": which of the three attributes, then its value.
SingleAttr attrStringToAttrTable(std::string_view text);
/// The attribute's name and value, joined by ": " in style 1 and by "+" in style 2.
std::string analysisEquipAttrWithLevel(const SingleAttr& attr, int style);

/// +1 or -1, by chance.
int getPOVSign();
/// One of `count` whole numbers from `start` on.
int getRandomByScape(int start, int count);

}  // namespace velmora
