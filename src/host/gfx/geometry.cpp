/*
 * Corner, overlap and matrix arithmetic behind the shapes that the header declares, with flat or
 * disjoint input given an answer, not an error.
 */
#include "host/gfx/geometry.h"

#include <algorithm>
#include <cmath>

namespace velmora {

float Point::length() const { return std::hypot(x, y); }

void Extent::add(Point p) {
    _low = {std::min(_low.x, p.x), std::min(_low.y, p.y)};
    _high = {std::max(_high.x, p.x), std::max(_high.y, p.y)};
}

void Extent::add(const Rect& r) {
    // Two opposite corners are enough, as the sides are upright.
    add(r.origin());
    add(Point{r.right(), r.top()});
}

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Rectangles that lie apart would give a negative size; held at nought, it makes `empty()`
    // true.
    return {left, bottom, std::max(0.f, std::min(right(), other.right()) - left),
            std::max(0.f, std::min(top(), other.top()) - bottom)};
}

Rect Transform::bounds(const Rect& rect) const {
    const Point centre = apply(rect.centre());
    // Absolute values keep turns and flips positive: 10 by 4 under a = d = 0, b = -1, c = 1 gives
    // 4 by 10.
    const float width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const float height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Transform Transform::inverse() const {
    constexpr float kFarAway = 1e9f;
    const float det = a * d - b * c;
    // Avoids dividing by nought: every point maps to the same far one.
    if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace velmora
