/*
 * Writes skill levels as text and reads that text back, in the same order. Reading shortens the
 * view from the front, one number and its follower at a time, until nothing is left.
 */
#include "rules/battle_contract.h"

#include <fmt/format.h>

#include <charconv>

#include "base/error.h"

namespace velmora {
namespace {

/// Takes a number, and the text that must follow it, off the front.
template <class Number>
bool take(std::string_view& text, Number& number, std::string_view follower) {
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(static_cast<std::size_t>(read.ptr - text.data()));
    if (read.ec != std::errc{} || !text.starts_with(follower)) return false;
    text.remove_prefix(follower.size());
    return true;
}

}  // namespace

std::string skillLevelText(const SkillLevels& skills) {
    std::string text;
    for (const auto& [id, level] : skills) text += fmt::format("{} = {},", id, level);
    return text;
}

SkillLevels parseSkillLevels(std::string_view text) {
    SkillLevels skills;
    while (!text.empty()) {
        auto& [id, level] = skills.emplace_back();
        // The last pair needs its comma too: "11 = 3" without one throws. Empty text never gets
        // here and gives an empty list.
        if (!take(text, id, " = ") || !take(text, level, ",")) throw Error("a hero's skill levels cannot be read");
    }
    return skills;
}

}  // namespace velmora
