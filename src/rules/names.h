#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// Whether a name may hold the character. Control, format and separator characters of every plane are refused, the
/// plain space alone excepted: they would let one name pass for another, turn the text around it, or break its line.
bool isNameCharacter(char32_t character);

/// What two names that look the same have in common: the name without the characters above, its letters folded to
/// lower case. Two players may not have names with one key.
std::string nameKey(std::string_view name);

}  // namespace velmora
