#include "host/gfx/text_lines.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "base/text.h"
#include "host/gfx/typefaces.h"

namespace velmora {
namespace {

// In type sizes.
constexpr float kLineHeight = 1.22f;
constexpr float kBaseline = 0.96f;
constexpr float kSpaceWidth = 0.26f;

constexpr float kShrinkStep = 0.95f;
/// Wrapped text that still does not fit at this size overflows: nobody could read it smaller.
constexpr float kSmallestType = 6;
constexpr float kSlack = 0.01f;

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kAsEmoji = 0xFE0F;
constexpr char32_t kFirstSymbol = 0x2190;
constexpr std::u32string_view kNeverStartALine = U",.!?:;)]%，。、！？：；）」』》】…";

bool isIdeograph(char32_t c) { return (c >= 0x2E80 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFFEF); }
bool isFlagHalf(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool modifiesEmoji(char32_t c) {
    return c == kAsEmoji || c == kJoiner || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF);
}

/// Characters of one face that stay together, kept as the text that is measured and drawn.
struct Piece {
    std::string text;
    Face face;
    int spacesBefore = 0;
    bool mayStartLine = true;
    float width = 0;
    /// Its first character, and how many it has.
    char32_t first = 0;
    std::size_t letters = 0;
};
using Paragraph = std::vector<Piece>;

std::size_t emojiLength(std::u32string_view text) {
    std::size_t length = text.size() > 1 && isFlagHalf(text[0]) && isFlagHalf(text[1]) ? 2 : 1;
    while (length < text.size() && (modifiesEmoji(text[length]) || text[length - 1] == kJoiner)) ++length;
    return length;
}

class LineBreaker {
public:
    LineBreaker(Typefaces& typefaces, std::string_view text, const TextStyle& style)
        : _typefaces(typefaces), _style(style), _margin(std::ceil(style.outline)) {
        // A paragraph for each line, an empty one after a last newline too.
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            _paragraphs.push_back(cut(toCodePoints(text.substr(0, end))));
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
            if (text.empty()) _paragraphs.emplace_back();
        }
        if (_paragraphs.empty()) _paragraphs.emplace_back();
    }

    TextLines fit() {
        TextLines lines = set(_style.size);
        while (lines.typeSize > kSmallestType) {
            const float room =
                std::min(share(_style.limit.width, lines.size.width), share(_style.limit.height, lines.size.height));
            if (room >= 1) break;
            // Wrapped text breaks anew at each size, so it is tried step by step; other text just scales.
            lines = set(std::max(kSmallestType, lines.typeSize * (_style.wrapWidth > 0 ? kShrinkStep : room - kSlack)));
        }
        return lines;
    }

private:
    /// Its words are those of the text's from `first` on, up to the next line's first.
    struct Line {
        std::size_t first = 0;
        float width = 0;
    };

    static float share(float limit, float length) { return limit > 0 && length > limit + kSlack ? limit / length : 1; }

    Face faceOf(std::u32string_view text) const {
        const Face own = _style.bold ? Face::bold : Face::regular;
        const char32_t c = text[0];
        if (text.size() > 1 && text[1] == kAsEmoji) return Face::emoji;
        if (c < 0x80 || _typefaces.provides(own, c)) return own;
        if (c >= kFirstSymbol && _typefaces.provides(Face::emoji, c)) return Face::emoji;
        return Face::fallback;
    }

    void measure(Piece& piece) {
        piece.width = piece.face == Face::emoji ? kEmojiWidth : _typefaces.width(piece.face, piece.text);
    }

    Paragraph cut(std::u32string_view text) {
        Paragraph pieces;
        // A piece for each word of a text in letters; texts in ideographs have more.
        pieces.reserve(1 + static_cast<std::size_t>(std::ranges::count(text, U' ')));
        int spaces = 0;
        for (std::size_t length = 1; !text.empty(); text.remove_prefix(length)) {
            const char32_t c = text[0];
            const Face face = faceOf(text);
            length = face == Face::emoji ? emojiLength(text) : 1;
            if (c <= ' ') {
                spaces += c == ' ' || c == '\t';
                continue;
            }
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            const auto standsAlone = [](Face f, char32_t first) { return f == Face::emoji || isIdeograph(first); };
            const bool apart = last && (standsAlone(face, c) || standsAlone(last->face, last->first));
            if (last && spaces == 0 && !apart && last->face == face) {
                appendUtf8(last->text, text.substr(0, 1));
                ++last->letters;
                continue;
            }
            const bool mayBreak = spaces > 0 || (apart && kNeverStartALine.find(c) == std::u32string_view::npos);
            Piece& piece = pieces.emplace_back(Piece{{}, face, std::exchange(spaces, 0), mayBreak, 0, c, length});
            appendUtf8(piece.text, text.substr(0, length));
        }
        // Trailing spaces count, so that labels set side by side keep the gap between them.
        if (spaces > 0) pieces.push_back({{}, Face::regular, spaces, false});
        for (Piece& piece : pieces) measure(piece);
        _pieces += pieces.size();
        return pieces;
    }

    /// The width of the first piece and of those that cannot be parted from it.
    static float unbrokenWidth(std::span<const Piece> pieces) {
        float width = pieces[0].width;
        for (std::size_t i = 1; i < pieces.size() && !pieces[i].mayStartLine; ++i) width += pieces[i].width;
        return width;
    }

    /// Widths are in type sizes here.
    void wrap(std::span<const Piece> pieces, float room, std::vector<Line>& lines,
              std::vector<TextLines::Word>& words) {
        for (; !pieces.empty(); pieces = pieces.subspan(1)) {
            const Piece& piece = pieces[0];
            float left = lines.back().width + piece.spacesBefore * kSpaceWidth;
            if (piece.text.empty()) left = std::min(left, std::max(room, lines.back().width));
            const float needed = piece.mayStartLine ? unbrokenWidth(pieces) : piece.width;
            if (words.size() > lines.back().first && !piece.text.empty() && left + needed > room) {
                lines.push_back({words.size()});
                left = 0;
            }
            if (piece.width > room && piece.face != Face::emoji && piece.letters > 1) {
                wrap(letters(piece), room, lines, words);
                continue;
            }
            if (!piece.text.empty()) words.push_back({piece.text, piece.face, {left, 0}});
            lines.back().width = left + piece.width;
        }
    }

    /// A word longer than a line breaks anywhere.
    Paragraph letters(const Piece& word) {
        Paragraph pieces;
        for (const char32_t c : toCodePoints(word.text)) {
            Piece& piece = pieces.emplace_back(Piece{{}, word.face, 0, true, 0, c, 1});
            appendUtf8(piece.text, {&c, 1});
            measure(piece);
        }
        return pieces;
    }

    TextLines set(float typeSize) {
        const float room = _style.wrapWidth > 0 ? (_style.wrapWidth - 2 * _margin) / typeSize : INFINITY;
        TextLines result{.typeSize = typeSize};
        result.words.reserve(_pieces);
        std::vector<Line> lines;
        for (const Paragraph& paragraph : _paragraphs) {
            lines.push_back({result.words.size()});
            wrap(paragraph, room, lines, result.words);
        }

        const float widest = std::ranges::max(lines, {}, &Line::width).width;
        const float alignment = _style.align == HAlign::left ? 0 : _style.align == HAlign::centre ? 0.5f : 1;
        float top = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : result.words.size();
            for (std::size_t w = lines[i].first; w < end; ++w) {
                TextLines::Word& word = result.words[w];
                const Point origin{word.origin.x + (widest - lines[i].width) * alignment, top + kBaseline};
                word.origin = origin * typeSize + Point{_margin, _margin};
            }
            top += kLineHeight;
        }
        result.size = {widest > 0 ? widest * typeSize + 2 * _margin : 0, top * typeSize + 2 * _margin};
        return result;
    }

    Typefaces& _typefaces;
    const TextStyle& _style;
    float _margin;
    std::vector<Paragraph> _paragraphs;
    /// Of all paragraphs: the words of a text set with no word broken into letters.
    std::size_t _pieces = 0;
};

/// Of what decides how a text looks once set: mixed rather than printed together, which took longer than setting it.
std::size_t fingerprintOf(const TextLines& lines, std::string_view text, const TextStyle& style) {
    std::size_t hash = std::hash<std::string_view>()(text);
    const auto mix = [&hash](auto value) {
        hash ^= std::hash<decltype(value)>()(value) + 0x9E3779B97F4A7C15u + (hash << 6) + (hash >> 2);
    };
    const Color edge = style.outlineColor;
    mix(lines.typeSize);
    mix(style.bold);
    mix(static_cast<int>(style.align));
    mix(style.wrapWidth);
    mix(style.outline);
    mix(std::uint32_t{edge.r} << 24 | std::uint32_t{edge.g} << 16 | std::uint32_t{edge.b} << 8 | edge.a);
    return hash;
}

}  // namespace

TextLines breakIntoLines(Typefaces& typefaces, std::string_view text, const TextStyle& style) {
    TextLines lines = LineBreaker(typefaces, text, style).fit();
    lines.fingerprint = fingerprintOf(lines, text, style);
    return lines;
}

}  // namespace velmora
