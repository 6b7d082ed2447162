#pragma once

#include <array>
#include <memory>

#include "battlefield/sim/fighter.h"
#include "host/scene/action.h"
#include "host/scene/node.h"
#include "host/scene/sprite.h"

namespace velmora::battlefield {

class HealthBar;

inline Point pointOf(Spot spot) { return {static_cast<float>(spot.x), static_cast<float>(spot.y)}; }

/// The gestures that figures play over and over, each ending upright, made once for a field and shared by its
/// figures. A figure faces -1 (left) or 1 (right).
class Gestures {
public:
    Gestures();

    const Action& strike(bool handToHand, float facing) const { return _strikes[handToHand][index(facing)]; }
    const Action& cast(float facing) const { return _casts[index(facing)]; }
    const Action& flinch(float facing) const { return _flinches[index(facing)]; }
    const Action& dodge(float facing) const { return _dodges[index(facing)]; }
    const Action& cheer() const { return _cheer; }

private:
    using Facings = std::array<Action, 2>;
    static std::size_t index(float facing) { return facing < 0 ? 0 : 1; }

    std::array<Facings, 2> _strikes;
    Facings _casts;
    Facings _flinches;
    Facings _dodges;
    Action _cheer;
};

/// One fighter as seen: a cut-out that walks, strikes, flinches and falls. Its position is that of its feet.
class Figure : public Node {
public:
    Figure(const Fighter& fighter, bool friendly, std::shared_ptr<const Gestures> gestures);

    /// `blend` is how far the present lies between the last two ticks; `seconds` is 0 while the fight stands still.
    void follow(const Fighter& fighter, double blend, float seconds);
    void strike(bool handToHand);
    void cast();
    void flinch();
    void dodge();
    /// These two remove the figure when they are done.
    void fall();
    void runOff();
    void cheer();

    bool isLeaving() const { return _leaving; }
    float facing() const { return _facing; }
    Point chest() const { return position() + Point{0, _height * 0.45f}; }
    Point crown() const { return position() + Point{0, _height}; }

private:
    void showMarks(const Fighter& fighter);
    void lean(const Action& gesture);

    std::shared_ptr<const Gestures> _gestures;
    float _height;
    float _facing = 1;
    float _stride = 0;
    bool _leaving = false;
    Sprite& _shadow;
    /// Moved by gestures, while the body inside it is moved by the walk.
    Node& _pose;
    Sprite& _body;
    HealthBar& _bar;
    Sprite& _ward;
    Sprite& _boost;
    Sprite& _stars;
};

}  // namespace velmora::battlefield
