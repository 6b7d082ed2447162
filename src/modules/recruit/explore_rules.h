#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/gfx/geometry.h"
#include "rules/api/explore.h"

namespace velmora {

/// Walk directions.
enum DrevokDirection : int { DICT_UP_L = 1, DICT_UP_R = 2, DICT_DW_L = 3, DICT_DW_R = 4 };

inline constexpr float DREVOK_WALK_ACTION_INTERVAL = 0.05f;
inline constexpr float ACTION_INTERVAL_DREVOK_WALK = 0.05f;
inline constexpr float ZOOM_INTERVAL = 0.1f;
inline constexpr float kCompassRange = 300;
inline constexpr float JUMP_STEP_EL = 25;
inline constexpr float offsetStep = 40;
/// Points of field per point of finger.
inline constexpr float MOVE_RATE = 1;
/// Creatures are placed over this much of the field, less a window.
inline constexpr float kFieldSide = 4096;
inline constexpr int kBurnFrames = 20;
inline constexpr int kExplodeFrames = 12;

/// The rectangle that the reticle centre keeps strictly inside, and the walks too.
struct ReticleBounds {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

/// What the game knows of each kind: its first frame, its aim box, where its bar sits and how it walks and dies.
struct DrevokKind {
    Id code;
    const char* name;  // The prefix of its frames.
    Size aimBox;       // Half width and half height.
    Point hpBar;
    int walkFrames;
    int deathFrames;
};
/// Null for a kind of which the game knows nothing.
const DrevokKind* drevokKind(Id code);

/// "prefix01.png" to the count.
std::vector<std::string> framesOf(std::string_view prefix, int count);
/// The north-east frames for the up directions, the south-east ones for the down directions.
std::vector<std::string> walkFrames(const DrevokKind& kind, int direction);
/// Those of a shot death.
std::vector<std::string> deathFrames(const DrevokKind& kind);
bool goesUp(int direction);
bool goesLeft(int direction);

/// Whether a creature there is held by the reticle.
bool inAimBox(const DrevokKind& kind, Point reticle, Point creature);

/// How far the field moves for a drag step: against the finger, and on neither axis that would bring the reticle onto
/// or past a bound.
Point fieldShiftForDrag(Point reticle, Point fingerStep, const ReticleBounds& bounds);

/// The move of one walk step in that direction.
Point walkStep(const DrevokKind& kind, int direction);
/// The direction of a step from there, turned back where it would cross a bound. Its test is looser than the step.
int turnAtEdge(const DrevokKind& kind, int direction, Point from, const ReticleBounds& bounds);

/// The twelve points around the bomb, three in each quarter, clockwise from the top.
extern const std::array<Point, 12> offsetTbl;

struct GatherPlace {
    Point offset;
    int direction;
};
/// The slot of its quarter nearest to a creature at `at` around `centre`, the later one on a tie, and the way there.
GatherPlace gatherPlace(Point at, Point centre);

}  // namespace velmora
