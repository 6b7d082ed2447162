/*
 * Text becomes a picture in two stages: shaping breaks and measures it and keeps the lines by text
 * and style, and rendering draws those lines' words into a bitmap at a given scale. One lock
 * guards both the typefaces and the store of shaped texts. Shaping holds it throughout, while
 * rendering takes it only to fetch a font or an emoji and draws outside it.
 */
#include "host/gfx/fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "base/while_held.h"
#include "host/gfx/text_lines.h"
#include "host/gfx/typefaces.h"

namespace velmora {
namespace {

// In type sizes: the side of an emoji among letters, and how far its middle is above the baseline.
constexpr float kEmojiSide = 1.08f;
constexpr float kEmojiRise = 0.35f;

// Scales the longer side to 1.08 type sizes: at a type size of 50 pixels, a picture of 108 by 54
// comes to about 54 by 27. Its middle lands 17.5 pixels above the baseline.
void drawEmoji(Bitmap& target, const Bitmap& emoji, Point origin, float typeSize) {
    // An empty picture would have the division below divide by a side of zero.
    if (emoji.empty()) return;
    const float scale = kEmojiSide * typeSize / std::max(emoji.width(), emoji.height());
    const Bitmap small = emoji.resized(wholePixels(emoji.width() * scale), wholePixels(emoji.height() * scale));
    const Point corner = origin + Point{kEmojiWidth / 2, -kEmojiRise} * typeSize - small.size().centre();
    target.draw(small, std::lround(corner.x), std::lround(corner.y));
}

/// How many texts shaped lately are kept, in each of two generations.
constexpr std::size_t kShapesKept = 2048;

}  // namespace

/// A screen shapes the same texts each time it opens, and a label shapes its text again as each of its settings is
/// made, so texts shaped lately are kept. Those not asked for during a whole generation are dropped with it.
class Fonts::Shapes {
public:
    struct Key {
        std::string text;
        TextStyle style;

        friend bool operator==(const Key&, const Key&) = default;
    };

    std::shared_ptr<const TextLines> find(const Key& key) {
        if (const auto found = _recent.find(key); found != _recent.end()) return found->second;
        const auto found = _older.find(key);
        if (found == _older.end()) return nullptr;
        // Copied before `keep`, which may replace `_older` and so destroy the entry that `found`
        // points to.
        auto lines = found->second;
        keep(key, lines);
        return lines;
    }

    // When `_recent` holds 2048 texts it becomes `_older`, and the previous `_older` goes.
    // `emplace` leaves an existing entry alone, so this is for keys that `find` missed in
    // `_recent`.
    void keep(const Key& key, std::shared_ptr<const TextLines> lines) {
        if (_recent.size() >= kShapesKept) _older = std::exchange(_recent, {});
        _recent.emplace(key, std::move(lines));
    }

    // A text carried over from `_older` counts twice until that generation goes.
    std::size_t size() const { return _recent.size() + _older.size(); }

private:
    // The outline's colour is not mixed in: styles that differ in it alone share a hash and are
    // told apart by `==`.
    struct Hash {
        std::size_t operator()(const Key& key) const {
            const TextStyle& style = key.style;
            std::size_t hash = std::hash<std::string>()(key.text);
            const auto mix = [&hash](auto value) { hash = hash * 31 + std::hash<decltype(value)>()(value); };
            mix(style.size);
            mix(style.bold);
            mix(style.outline);
            mix(static_cast<int>(style.align));
            mix(style.wrapWidth);
            mix(style.limit.width);
            mix(style.limit.height);
            return hash;
        }
    };
    using Map = std::unordered_map<Key, std::shared_ptr<const TextLines>, Hash>;
    Map _recent;
    Map _older;
};

struct Fonts::Impl {
    std::mutex lock;
    Typefaces typefaces;
    Shapes shapes;
};

Fonts::Fonts() : _impl(std::make_unique<Impl>()) {}

// Defaulted here, where `Impl` is complete, as `unique_ptr` needs to delete it.
Fonts::~Fonts() = default;

/// Made when a device first asks, so that a test program that makes none opens no font.
struct Fonts::Sharing {
    // Held while `fonts` is made, so that two threads asking first get the same one.
    std::mutex lock;
    std::shared_ptr<Fonts> fonts;

    static SharedWhileHeld<Sharing>& whileHeld() {
        static SharedWhileHeld<Sharing> sharing;
        return sharing;
    }
};

std::shared_ptr<Fonts::Sharing> Fonts::shareWhileHeld() { return Sharing::whileHeld().hold(); }

std::shared_ptr<Fonts> Fonts::shared() {
    const auto held = Sharing::whileHeld().held();
    if (!held) return nullptr;
    const std::scoped_lock hold(held->lock);
    if (!held->fonts) held->fonts = std::make_shared<Fonts>();
    return held->fonts;
}

ShapedText Fonts::shape(std::string_view text, const TextStyle& style) { return shape(text, style, true); }

ShapedText Fonts::shapeBriefly(std::string_view text, const TextStyle& style) { return shape(text, style, false); }

// Without `keep` a newly shaped text is not stored, but one found in the older generation still
// moves to the recent one.
ShapedText Fonts::shape(std::string_view text, const TextStyle& style, bool keep) {
    Shapes::Key key{std::string(text), style};
    const std::scoped_lock hold(_impl->lock);
    std::shared_ptr<const TextLines> lines = _impl->shapes.find(key);
    if (!lines) {
        lines = std::make_shared<const TextLines>(breakIntoLines(_impl->typefaces, text, style));
        if (keep) _impl->shapes.keep(key, lines);
    }
    return {std::move(key.text), style, lines->size, lines};
}

std::size_t Fonts::shapesKept() const {
    const std::scoped_lock hold(_impl->lock);
    return _impl->shapes.size();
}

// Sizes, origins and outline are in points, so each is multiplied by `scale`: type of 20 at a
// scale of 1.5 is drawn at 30 pixels.
Bitmap Fonts::render(const ShapedText& text, Color color, float scale) {
    Bitmap target(wholePixels(text.size.width * scale), wholePixels(text.size.height * scale));
    const float typeSize = text.lines->typeSize * scale;
    for (const TextLines::Word& word : text.lines->words) {
        const Point origin = word.origin * scale;
        if (word.face == Face::emoji) {
            // `emoji` takes the lock itself, so it must not be held here.
            drawEmoji(target, emoji(word.text), origin, typeSize);
            continue;
        }
        // The lock ends with the lambda; the shared pointer keeps the font alive while it draws.
        const std::shared_ptr<Typefaces::Sized> font = [&] {
            const std::scoped_lock hold(_impl->lock);
            return _impl->typefaces.sized(word.face, typeSize);
        }();
        font->draw(word.text, color, target, std::lround(origin.x), std::lround(origin.y));
    }
    if (text.style.outline > 0) target.outline(text.style.outline * scale, text.style.outlineColor);
    return target;
}

Bitmap Fonts::emoji(const std::string& text) {
    const std::scoped_lock hold(_impl->lock);
    return _impl->typefaces.emoji(text);
}

}  // namespace velmora
