/*
 * Holds the field's rules as functions of their arguments: how far a step goes, when a walker
 * turns, what the reticle covers and where to stand around a bomb. Nothing here touches a sprite
 * or the game's state; callers pass in positions and bounds and apply the result themselves.
 */
#include "modules/recruit/explore_rules.h"

#include <fmt/format.h>

#include <cmath>

namespace velmora {
namespace {

constexpr std::array kKinds = {
    DrevokKind{DREVOK_TYPE_1, "tank", {40, 39}, {159, 224}, 20, 10},
    DrevokKind{DREVOK_TYPE_2, "kid", {25, 34}, {40, 117}, 8, 8},
    DrevokKind{DREVOK_TYPE_3, "drevok01", {30, 39}, {66, 162}, 11, 10},
};

/// The looser test of a walk step: its length along the diagonal.
constexpr float kEdgeTestDivisor = 1.414f;

// The distance on each axis, not along the diagonal: 8 walkFrames give 40.
float stepLength(const DrevokKind& kind) { return 5.0f * kind.walkFrames; }

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Twelve places around the centre, whole steps apart, a quarter at a time.
const std::array<Point, 12> offsetTbl = {{
    {offsetStep, 3 * offsetStep},
    {2 * offsetStep, 2 * offsetStep},
    {3 * offsetStep, offsetStep},  // Up and right.
    {3 * offsetStep, -offsetStep},
    {2 * offsetStep, -2 * offsetStep},
    {offsetStep, -3 * offsetStep},  // Down and right.
    {-offsetStep, -3 * offsetStep},
    {-2 * offsetStep, -2 * offsetStep},
    {-3 * offsetStep, -offsetStep},  // Down and left.
    {-3 * offsetStep, offsetStep},
    {-2 * offsetStep, 2 * offsetStep},
    {-offsetStep, 3 * offsetStep},  // Up and left.
}};

std::vector<std::string> framesOf(std::string_view prefix, int count) {
    std::vector<std::string> frames;
    // Numbers start at 1 and have at least two digits, as in burns_01.png. A count of zero gives
    // an empty list.
    for (int i = 1; i <= count; ++i) frames.push_back(fmt::format("{}{:02}.png", prefix, i));
    return frames;
}

bool goesUp(int direction) { return direction == DICT_UP_L || direction == DICT_UP_R; }

bool goesLeft(int direction) { return direction == DICT_UP_L || direction == DICT_DW_L; }

std::vector<std::string> walkFrames(const DrevokKind& kind, int direction) {
    return framesOf(fmt::format("{}_walk_{}_", kind.name, goesUp(direction) ? "ne" : "se"), kind.walkFrames);
}

std::vector<std::string> deathFrames(const DrevokKind& kind) {
    return framesOf(fmt::format("{}_dead_", kind.name), kind.deathFrames);
}

// The result points into a constant table, so it may be kept. It is null for an unknown code.
const DrevokKind* drevokKind(Id code) {
    for (const DrevokKind& kind : kKinds) {
        if (kind.code == code) return &kind;
    }
    return nullptr;
}

bool inAimBox(const DrevokKind& kind, Point reticle, Point creature) {
    // The box reaches this far to each side, so a width of 40 covers 80 across, and a distance of
    // exactly 40 misses.
    return std::abs(reticle.x - creature.x) < kind.aimBox.width &&
           std::abs(reticle.y - creature.y) < kind.aimBox.height;
}

Point fieldShiftForDrag(Point reticle, Point fingerStep, const ReticleBounds& bounds) {
    const Point d{fingerStep.x * MOVE_RATE, fingerStep.y * MOVE_RATE};
    // An axis that would reach its bound is dropped whole while the other still moves: d = (10, 4)
    // with x blocked gives (0, -4).
    const bool xBlocked = reticle.x + d.x <= bounds.xMin || reticle.x + d.x >= bounds.xMax;
    const bool yBlocked = reticle.y + d.y <= bounds.yMin || reticle.y + d.y >= bounds.yMax;
    return {xBlocked ? 0 : -d.x, yBlocked ? 0 : -d.y};
}

Point walkStep(const DrevokKind& kind, int direction) {
    const float s = stepLength(kind);
    switch (direction) {
        case DICT_UP_L: return {-s, s};
        case DICT_UP_R: return {s, s};
        case DICT_DW_L: return {-s, -s};
        case DICT_DW_R: return {s, -s};
        default: return {};
    }
}

int turnAtEdge(const DrevokKind& kind, int direction, Point from, const ReticleBounds& bounds) {
    // With 8 walkFrames the step is 40 but the test 28.3. If xMin is 100, a walker going left from
    // 125 turns back, while one at 130 goes on and ends at 90.
    const float v = stepLength(kind) / kEdgeTestDivisor;
    const bool pastLeft = from.x - v < bounds.xMin;
    const bool pastRight = from.x + v > bounds.xMax;
    const bool pastTop = from.y + v > bounds.yMax;
    const bool pastBottom = from.y - v < bounds.yMin;
    switch (direction) {
        case DICT_UP_L: return pastLeft || pastTop ? DICT_DW_R : direction;
        case DICT_UP_R: return pastRight || pastTop ? DICT_DW_L : direction;
        case DICT_DW_L: return pastLeft || pastBottom ? DICT_UP_R : direction;
        case DICT_DW_R: return pastRight || pastBottom ? DICT_UP_L : direction;
        default: return direction;
    }
}

GatherPlace gatherPlace(Point at, Point centre) {
    const bool right = at.x >= centre.x;
    const bool up = at.y >= centre.y;
    // The threes in offsetTbl run up right, down right, down left, up left, and first must match
    // that order. The direction leads back towards the centre.
    int first = 0;
    int direction = DICT_DW_L;
    if (right && !up) first = 3, direction = DICT_UP_L;
    if (!right && !up) first = 6, direction = DICT_UP_R;
    if (!right && up) first = 9, direction = DICT_DW_R;
    int best = first;
    for (int slot = first; slot < first + 3; ++slot) {
        const Point point{centre.x + offsetTbl[slot].x, centre.y + offsetTbl[slot].y};
        const Point kept{centre.x + offsetTbl[best].x, centre.y + offsetTbl[best].y};
        // A tie goes to the later slot. From 5 steps right and 1 up, the slots are about 4.5, 3.2
        // and 2 steps away, so the third is taken.
        if (distance(point, at) <= distance(kept, at)) best = slot;
    }
    return {offsetTbl[best], direction};
}

}  // namespace velmora
