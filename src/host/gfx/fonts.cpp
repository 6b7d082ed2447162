#include "host/gfx/fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "host/gfx/text_lines.h"
#include "host/gfx/typefaces.h"

namespace velmora {
namespace {

// In type sizes: the side of an emoji among letters, and how far its middle is above the baseline.
constexpr float kEmojiSide = 1.08f;
constexpr float kEmojiRise = 0.35f;

void drawEmoji(Bitmap& target, const Bitmap& emoji, Point origin, float typeSize) {
    if (emoji.empty()) return;
    const float scale = kEmojiSide * typeSize / std::max(emoji.width(), emoji.height());
    const Bitmap small = emoji.resized(wholePixels(emoji.width() * scale), wholePixels(emoji.height() * scale));
    const Point corner = origin + Point{kEmojiWidth / 2, -kEmojiRise} * typeSize - small.size().centre();
    target.draw(small, std::lround(corner.x), std::lround(corner.y));
}

}  // namespace

struct Fonts::Impl {
    std::mutex lock;
    Typefaces typefaces;
};

Fonts::Fonts() : _impl(std::make_unique<Impl>()) {}

Fonts::~Fonts() = default;

ShapedText Fonts::shape(std::string_view text, const TextStyle& style) {
    const std::scoped_lock hold(_impl->lock);
    auto lines = std::make_shared<TextLines>(breakIntoLines(_impl->typefaces, text, style));
    return {std::string(text), style, lines->size, lines};
}

Bitmap Fonts::render(const ShapedText& text, Color color, float scale) {
    Bitmap target(wholePixels(text.size.width * scale), wholePixels(text.size.height * scale));
    const float typeSize = text.lines->typeSize * scale;
    for (const TextLines::Word& word : text.lines->words) {
        const Point origin = word.origin * scale;
        if (word.face == Face::emoji) {
            drawEmoji(target, emoji(word.text), origin, typeSize);
            continue;
        }
        const std::shared_ptr<Typefaces::Sized> font = [&] {
            const std::scoped_lock hold(_impl->lock);
            return _impl->typefaces.sized(word.face, typeSize);
        }();
        Typefaces::Letters letters = font->render(word.text);
        letters.bitmap.tint(color, color);
        target.draw(letters.bitmap, std::lround(origin.x), std::lround(origin.y) - letters.baseline);
    }
    if (text.style.outline > 0) target.outline(text.style.outline * scale, text.style.outlineColor);
    return target;
}

Bitmap Fonts::emoji(const std::string& text) {
    const std::scoped_lock hold(_impl->lock);
    return _impl->typefaces.emoji(text);
}

}  // namespace velmora
