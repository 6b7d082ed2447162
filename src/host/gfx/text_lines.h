#pragma once

#include <vector>

#include "host/gfx/fonts.h"
#include "host/gfx/geometry.h"

namespace velmora {

enum class Face;
class Typefaces;

/// Where each word of a text goes, in points from the top left corner of the text's box.
struct TextLines {
    struct Word {
        std::string text;
        Face face;
        /// The left end of its baseline.
        Point origin;
    };

    std::vector<Word> words;
    /// The type size, after any shrinking.
    float typeSize = 0;
    Size size;
    /// The same for texts that look the same.
    std::size_t fingerprint = 0;
};

/// An emoji takes a square of this many type sizes.
constexpr float kEmojiWidth = 1.2f;

TextLines breakIntoLines(Typefaces& typefaces, std::string_view text, const TextStyle& style);

}  // namespace velmora
