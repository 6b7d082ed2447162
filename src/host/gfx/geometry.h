#pragma once

#include <cstdint>
#include <limits>

namespace velmora {

// The game measures in points, with y pointing up and angles in degrees, clockwise.

struct Point {
    float x = 0;
    float y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(Point, Point) = default;
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    Point centre() const { return {width / 2, height / 2}; }
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect of(Size size) { return {0, 0, size.width, size.height}; }
    float right() const { return x + width; }
    float top() const { return y + height; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    bool overlaps(const Rect& o) const { return x < o.right() && o.x < right() && y < o.top() && o.y < top(); }
    Rect intersection(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The least upright rectangle around all that is added to it.
class Extent {
public:
    void add(Point p);
    void add(const Rect& r);
    /// True until something is added.
    bool empty() const { return _low.x > _high.x; }
    Rect rect() const { return {_low.x, _low.y, _high.x - _low.x, _high.y - _low.y}; }

private:
    static constexpr float kFar = std::numeric_limits<float>::max();
    Point _low{kFar, kFar};
    Point _high{-kFar, -kFar};
};

/// The borders of a nine-slice picture that do not stretch.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// Multiplies channel by channel.
    friend Color operator*(Color p, Color q) {
        const auto mix = [](int u, int v) { return static_cast<std::uint8_t>(u * v / 255); };
        return {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
    }
    friend bool operator==(Color, Color) = default;
};

/// A colour along a gradient, at a place from 0 to 1.
struct GradientStop {
    float place = 0;
    Color color;

    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The smallest upright rectangle around the mapped one.
    Rect bounds(const Rect& rect) const;
    /// A transform that flattens everything has no inverse; its answer lies far outside any window.
    Transform inverse() const;
    bool isUpright() const { return b == 0 && c == 0; }

    friend bool operator==(const Transform&, const Transform&) = default;

    /// First `inner`, then `outer`.
    friend Transform operator*(const Transform& outer, const Transform& inner) {
        const Point origin = outer.apply({inner.tx, inner.ty});
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                origin.x,
                origin.y};
    }
};

}  // namespace velmora
