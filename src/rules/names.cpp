/*
 * Decides which characters a name may hold and reduces a name to the key by which lookalikes are
 * compared. `nameKey` drops what `isNameCharacter` refuses.
 */
#include "rules/names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text.h"

namespace velmora {
namespace {

using Range = std::pair<char32_t, char32_t>;

/// The control (Cc), format (Cf), line and paragraph (Zl, Zp) and space (Zs) characters, by first and last.
constexpr std::array kRefused = {
    Range{0x0000, 0x001F},   Range{0x007F, 0x00A0},   Range{0x00AD, 0x00AD},   Range{0x0600, 0x0605},
    Range{0x061C, 0x061C},   Range{0x06DD, 0x06DD},   Range{0x070F, 0x070F},   Range{0x0890, 0x0891},
    Range{0x08E2, 0x08E2},   Range{0x1680, 0x1680},   Range{0x180E, 0x180E},   Range{0x2000, 0x200F},
    Range{0x2028, 0x202F},   Range{0x205F, 0x2064},   Range{0x2066, 0x206F},   Range{0x3000, 0x3000},
    Range{0xFEFF, 0xFEFF},   Range{0xFFF9, 0xFFFB},   Range{0x110BD, 0x110BD}, Range{0x110CD, 0x110CD},
    Range{0x13430, 0x1343F}, Range{0x1BCA0, 0x1BCA3}, Range{0x1D173, 0x1D17A}, Range{0xE0001, 0xE0001},
    Range{0xE0020, 0xE007F},
};

}  // namespace

bool isNameCharacter(char32_t character) {
    // Only the last range that starts at or before the character can hold it, so `kRefused` must
    // stay sorted and free of overlaps. For U+200B that is 2000 to 200F, which refuses it; the
    // plain space lies just past 001F and passes.
    const auto after = std::ranges::upper_bound(kRefused, character, {}, &Range::first);
    return after == kRefused.begin() || character > std::prev(after)->second;
}

std::string nameKey(std::string_view name) {
    std::u32string kept;
    for (const char32_t character : toCodePoints(name)) {
        if (!isNameCharacter(character)) continue;
        // Folds A to Z alone; other letters stay as they are.
        kept.push_back(character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character);
    }
    return toUtf8(kept);
}

}  // namespace velmora
