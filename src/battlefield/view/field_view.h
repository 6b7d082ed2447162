#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "battlefield/sim/events.h"
#include "battlefield/view/effects.h"
#include "battlefield/view/figure.h"

namespace velmora::battlefield {

class Field;

/// Draws a field: the backdrop, the figures, and a sight for everything that happens. It changes nothing of the fight.
class FieldView {
public:
    /// The field layer is one that shows a battlefield of 1280 by 720 about its centre, cropped to the window.
    FieldView(Node& fieldLayer, Node& effectLayer, Id backdrop, Side viewer);

    void show(const Event& event, const Field& field);
    /// Called each frame; see Figure::follow.
    void follow(const Field& field, double blend, float seconds);
    /// The viewer's heroes take turns to speak, and never cut one another short.
    void say(std::string_view textKey);
    void cheer(Side side);
    Point layerPoint(Spot spot) const { return _origin + pointOf(spot); }

private:
    struct Actor {
        Handle<Figure> figure;
        Side side = Side::left;
        bool isHero = false;
    };

    void on(const Entered& event, const Field& field);
    void on(const Attacked& event, const Field& field);
    void on(const SkillBegan& event, const Field& field);
    void on(const SkillLanded& event, const Field& field);
    void on(const Hurt& event, const Field& field);
    void on(const Dodged& event, const Field& field);
    void on(const Healed& event, const Field& field);
    void on(const Died& event, const Field& field);
    void on(const SurvivorSaved& event, const Field& field);

    /// Null once the figure has left the field.
    Figure* figureOf(FighterId id) const;
    void dim();
    void shake(float strength);

    Side _viewer;
    /// The middle of the field, in the field layer.
    Point _origin;
    std::shared_ptr<const Gestures> _gestures;
    Motions _motions;
    Handle<> _camera;
    Handle<> _dimmer;
    Handle<> _ground;
    Handle<> _figures;
    Handle<> _effects;
    Handle<> _words;
    Handle<> _speech;
    std::map<FighterId, Actor> _actors;
    Handle<> _bubble;
    Handle<Figure> _speaker;
    std::size_t _linesSpoken = 0;
};

}  // namespace velmora::battlefield
