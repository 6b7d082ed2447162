#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gfx/geometry.h"
#include "host/gfx/unfilled.h"

struct SDL_Surface;

namespace velmora {

class Workers;

/// Whole pixels, from the top left.
struct PixelArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

/// Pixels in memory, top row first, with the colours premultiplied by their alpha.
class Bitmap {
public:
    Bitmap() = default;
    /// All transparent.
    Bitmap(int width, int height);
    /// Copies the surface and frees it. A null surface is an Error with SDL's message.
    static Bitmap take(SDL_Surface* surface);
    /// As `take`, but lays the surface over this one, with its top left corner there, and its colours multiplied by
    /// `tint`'s as `tint` would.
    void drawTaken(SDL_Surface* surface, int left, int top, Color tint = {});

    int width() const { return _width; }
    int height() const { return _height; }
    Size size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    bool empty() const { return _pixels.empty(); }
    Color& at(int x, int y) { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    Color at(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    bool opaque() const;
    /// 0xAARRGGBB, not premultiplied, as textures want them.
    std::vector<std::uint32_t> straightPixels() const;
    /// Those of an area that lies within the bitmap.
    std::vector<std::uint32_t> straightPixels(const PixelArea& area) const;
    /// The same, into room for them that need not be cleared; a large area in bands of rows side by side on the
    /// workers.
    void straightPixels(const PixelArea& area, std::span<std::uint32_t> into, Workers* workers) const;

    /// Lays `source` over this one, with its top left corner there.
    void draw(const Bitmap& source, int left, int top);
    /// The same through any transform from the source's pixels to these.
    void draw(const Bitmap& source, const Transform& placement);
    /// Lays a rectangle over the pixels `within`, with straight colours that change from its top to its bottom, each at
    /// its place. Pixels on its edges are blended by how much of them it covers.
    void fill(const Rect& area, std::span<const GradientStop> stops, const PixelArea& within);

    /// Multiplies the rows by a colour that fades from the first to the last.
    void tint(Color top, Color bottom);
    void desaturate();
    void flip(bool horizontally, bool vertically);
    /// Erases what lies outside a rounded box, which `placement` maps to the pixels.
    void clip(Size box, float radius, const Transform& placement);
    /// Puts a band of that width around and behind everything visible.
    void outline(float width, Color color);
    void dropShadow(int drop);

    Bitmap resized(int width, int height) const;
    /// Stretches only what lies between the insets, which are in pixels; a large one in bands of rows side by side on
    /// the workers, each of which touches the pages of its own rows first.
    Bitmap sliced(int width, int height, const Insets& insets, Workers* workers = nullptr) const;
    /// Without its transparent margins.
    Bitmap trimmed() const { return cropped(visibleArea()); }
    /// The least area that holds every pixel that is not wholly transparent; empty if there is none.
    PixelArea visibleArea() const;
    Bitmap cropped(const PixelArea& area) const;

private:
    struct Unwritten {};
    /// For a writer that writes every pixel.
    Bitmap(int width, int height, Unwritten);

    Color sample(Point position) const;
    bool onEdge(int x, int y) const;
    Bitmap resizedAndTransposed(int width) const;

    int _width = 0;
    int _height = 0;
    /// Made or grown without a value, its pixels are left unwritten: give one wherever they are not all written.
    UnfilledVector<Color> _pixels;
};

/// A length as a whole number of pixels, at least one.
int wholePixels(float length);

}  // namespace velmora
