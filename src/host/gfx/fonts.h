#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/gfx/geometry.h"

namespace velmora {

enum class HAlign { left, centre, right };
enum class VAlign { top, centre, bottom };

struct TextStyle {
    float size = 20;
    bool bold = false;
    /// Width in points; 0 for none.
    float outline = 0;
    Color outlineColor{16, 12, 20};
    HAlign align = HAlign::centre;
    /// Lines wrap at this width; 0 for no wrapping.
    float wrapWidth = 0;
    /// The type shrinks until the text fits; a side of 0 sets no limit.
    Size limit;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Bitmap;
struct TextLines;

/// A text broken into lines and measured, but not yet rasterised.
struct ShapedText {
    std::string text;
    TextStyle style;
    /// Around the lines as set, outline included.
    Size size;
    std::shared_ptr<const TextLines> lines;
};

/// The game's typefaces with their fallbacks. A missing font file is an Error that names its package. Pictures are
/// rasterised on several threads at once: each call holds the fonts for itself, but only while it finds a font of the
/// size that it needs, which then draws for one thread at a time.
class Fonts {
public:
    Fonts();
    ~Fonts();

    ShapedText shape(std::string_view text, const TextStyle& style);
    /// As `shape`, but a text that is not among those shaped lately is not kept among them: for a text that shows for
    /// a moment and does not come again, as a counter's next number, which would push out texts that do come again.
    ShapedText shapeBriefly(std::string_view text, const TextStyle& style);
    /// How many texts shaped lately are kept.
    std::size_t shapesKept() const;
    /// The text's box at `scale` pixels to the point.
    Bitmap render(const ShapedText& text, Color color, float scale);
    /// One emoji without margins.
    Bitmap emoji(const std::string& text);

    /// While the result is held (a test program's main holds it; the game never does), `shared` gives one Fonts for
    /// the process, made when first asked for: they are made from the installed font files alone, and the devices
    /// that a test program makes one after another then find the fonts open and their texts measured and shaped.
    struct Sharing;
    static std::shared_ptr<Sharing> shareWhileHeld();
    /// The Fonts shared while someone holds `shareWhileHeld`, else none.
    static std::shared_ptr<Fonts> shared();

private:
    class Shapes;
    struct Impl;
    ShapedText shape(std::string_view text, const TextStyle& style, bool keep);
    std::unique_ptr<Impl> _impl;
};

}  // namespace velmora
