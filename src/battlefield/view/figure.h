#pragma once

#include "battlefield/sim/fighter.h"
#include "host/scene/node.h"
#include "host/scene/sprite.h"

namespace velmora::battlefield {

class HealthBar;

inline Point pointOf(Spot spot) { return {static_cast<float>(spot.x), static_cast<float>(spot.y)}; }

/// One fighter as seen: a cut-out that walks, strikes, flinches and falls. Its position is that of its feet.
class Figure : public Node {
public:
    Figure(const Fighter& fighter, bool friendly);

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
    void lean(const Action& action);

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
