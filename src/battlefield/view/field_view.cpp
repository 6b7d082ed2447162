/*
 * Turns the events of a fight into figures, sights, sounds and camera movement. Each event given
 * to show goes to the overload of `on` for its type; Entered creates the figure that later events
 * look up by fighter id, and events whose figure is missing are mostly passed over. Between
 * events, follow moves the figures and the speech bubble every frame. Backdrop and figures hang
 * from a camera node that can shake, while effects, words and speech sit in a separate layer lined
 * up with the same origin, so one set of coordinates serves both.
 */
#include "battlefield/view/field_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/scope.h"
#include "battlefield/sim/field.h"
#include "battlefield/view/effects.h"
#include "host/audio/audio.h"
#include "host/native/localization.h"
#include "host/scene/action.h"
#include "host/scene/color_layer.h"

namespace velmora::battlefield {
namespace {

/// The middle lane lies this far below the middle of the layer, clear of the skill buttons.
constexpr float kGroundDrop = 105;
/// The backdrop overhangs the window, so that a shake shows no edge.
constexpr float kOverhang = 1.03f;
/// However wild the fight, a frame draws no more numbers and sights than this.
constexpr std::size_t kMostWords = 24;
// Checked before marks, sparks and puffs. Shots and gathering light count towards it too, but are
// shown even when the layer is full.
constexpr std::size_t kMostEffects = 36;
// Measured from the middle of the field. A bubble reaches a quarter of its width to the left of
// its position, so one 268 wide ends at -527.
constexpr float kLeftmostBubble = -460;
constexpr Color kDimColour{8, 6, 24, 120};

// Children of the group count from `origin`, which lets field coordinates be used in it unchanged.
Node& groupAt(Node& parent, Point origin) {
    Node& group = parent.add();
    group.setPosition(origin);
    return group;
}

// Counts direct children only, finished or not, until they remove themselves.
bool hasRoom(const Node& layer, std::size_t most) { return layer.children().size() < most; }

}  // namespace

FieldView::FieldView(Node& fieldLayer, Node& effectLayer, Id backdrop, Side viewer)
    : _viewer(viewer),
      _origin(fieldLayer.size().centre() - Point{0, kGroundDrop}),
      _gestures(std::make_shared<const Gestures>()),
      _camera(fieldLayer.add()) {
    // The order of adding matters: backdrop, dimmer, ground, figures. The dimmer thus darkens the
    // backdrop and leaves the fighters bright.
    auto& picture = _camera->add<Sprite>(fmt::format("battle_{}.png", backdrop));
    picture.setScale(kOverhang);
    picture.setPosition(fieldLayer.size().centre());

    // Takes the size of the enlarged picture, overhang included, so that a shake shows no undimmed
    // strip.
    _dimmer = _camera->add<ColorLayer>(kDimColour, picture.boundingBox().size());
    _dimmer->setPosition(picture.boundingBox().origin());
    _dimmer->setVisible(false);
    _ground = groupAt(*_camera, _origin);
    _figures = groupAt(*_camera, _origin);

    // The effect layer is not scaled with the battlefield, so this group is.
    Node& above = groupAt(effectLayer, effectLayer.toLocal(fieldLayer.toWorld(_origin)));
    // With the field layer's world scale and the origin carried over through world coordinates, a
    // figure's chest or crown can be passed straight to a sight in this layer. The group is no
    // child of the camera, so shakes leave texts and effects still.
    above.setScale(fieldLayer.transformToWorld().a);
    _effects = above.add();
    _words = above.add();
    _speech = above.add();
}

// Empty both for an id that never entered and for a figure whose node is gone, so callers must
// check.
Figure* FieldView::figureOf(FighterId id) const {
    const auto found = _actors.find(id);
    return found == _actors.end() ? nullptr : found->second.figure.get();
}

void FieldView::follow(const Field& field, double blend, float seconds) {
    // Must come first, because the loop below uses each figure without a check.
    std::erase_if(_actors, [](const auto& entry) { return !entry.second.figure; });
    for (const auto& [id, actor] : _actors) actor.figure->follow(field[id], blend, seconds);

    if (!_bubble) return;
    // A speaker who is leaving takes the bubble along, which also frees the turn for the next
    // line.
    if (!_speaker || _speaker->isLeaving()) return _bubble->removeFromParent();
    const Point mouth = _speaker->crown() + Point{0, 8};
    _bubble->setPosition(std::max(mouth.x, kLeftmostBubble), mouth.y);
}

void FieldView::show(const Event& event, const Field& field) {
    std::visit(
        [&](const auto& happening) {
            // An event type without an overload is ignored without any error from the compiler. A
            // new overload, once declared in the class, is picked up here by itself.
            if constexpr (requires { on(happening, field); }) on(happening, field);
        },
        event);
}

void FieldView::on(const Entered& event, const Field& field) {
    const Fighter& fighter = field[event.fighter];
    // Assigning through the index replaces the entry if the same id enters again.
    _actors[fighter.id] = {_figures->add<Figure>(fighter, fighter.side == _viewer, _gestures), fighter.side,
                           fighter.kind == FighterKind::hero};
}

void FieldView::on(const Attacked& event, const Field& field) {
    Figure* attacker = figureOf(event.attacker);
    Figure* target = figureOf(event.target);
    if (!attacker || !target) return;
    const std::string_view projectile = field[event.attacker].projectile;
    // A fighter without a projectile strikes directly, and nothing is added to the effects.
    attacker->strike(projectile.empty());
    if (!projectile.empty())
        shoot(*_effects, projectile, *attacker, *target, static_cast<float>(event.ticks * kTickSeconds));
}

void FieldView::on(const SkillBegan& event, const Field& field) {
    Figure* caster = figureOf(event.caster);
    if (!caster) return;
    caster->cast();
    // Only skills from the tap slot and those of a boss get light and a darkened backdrop; others
    // show just the caster's gesture.
    if (event.slot == SkillSlot::tap || field[event.caster].kind == FighterKind::boss) {
        gather(*_effects, event.skill.effect, caster->chest());
        dim();
    }
}

void FieldView::on(const SkillLanded& event, const Field& field) {
    const bool large = event.slot == SkillSlot::tap || field[event.caster].kind == FighterKind::boss;
    if (event.skill.target == SkillTarget::area) {
        // Drawn in the ground group, beneath the figures, and once per skill however many targets
        // there are, so it needs no limit.
        shockwave(*_ground, event.skill.effect, pointOf(event.centre), static_cast<float>(event.skill.radius));
    }
    for (const FighterId id : event.targets) {
        const Figure* target = figureOf(id);
        if (target && hasRoom(*_effects, kMostEffects)) skillMark(*_effects, event.skill.effect, *target, large);
    }
    // Lesser skills end here, without sound or shake.
    if (!large) return;
    const bool harms = event.skill.action == SkillAction::damage;
    use<Audio>().playEffect(harms ? "sound/battle/impact.mp3" : "sound/battle/blessing.mp3");
    if (harms) shake(8);
}

void FieldView::on(const Hurt& event, const Field& field) {
    Figure* figure = figureOf(event.fighter);
    if (!figure) return;
    figure->flinch();
    // A skill's hit has its own mark from SkillLanded, so only plain blows spark.
    if (!event.bySkill && hasRoom(*_effects, kMostEffects)) spark(_motions, *_effects, figure->chest(), event.critical);

    const Fighter& fighter = field[event.fighter];
    if (fighter.kind == FighterKind::survivor || !hasRoom(*_words, kMostWords)) return;
    // The later tests win. A critical skill hit on the enemy shows as critical, while anything
    // that strikes the viewer's own side shows as suffered, critical or not.
    Figures kind = event.bySkill ? Figures::skillDamage : Figures::damage;
    if (event.critical) kind = Figures::critical;
    if (fighter.side == _viewer) kind = Figures::suffered;
    floatNumber(_motions, *_words, figure->crown(), event.amount, kind);
}

void FieldView::on(const Dodged& event, const Field& /*field*/) {
    Figure* figure = figureOf(event.fighter);
    if (!figure) return;
    figure->dodge();
    if (hasRoom(*_words, kMostWords))
        floatWord(_motions, *_words, figure->crown(), "battlefield_miss", {190, 205, 230});
}

void FieldView::on(const Healed& event, const Field& /*field*/) {
    Figure* figure = figureOf(event.fighter);
    if (figure && hasRoom(*_words, kMostWords))
        floatNumber(_motions, *_words, figure->crown(), event.amount, Figures::healing);
}

void FieldView::on(const Died& event, const Field& field) {
    Figure* figure = figureOf(event.fighter);
    if (!figure) return;
    figure->fall();
    if (hasRoom(*_effects, kMostEffects)) puff(*_effects, figure->position() + Point{0, 20});
    // The fighter is still read from the field after its death, so the field must keep the fallen.
    if (field[event.fighter].kind == FighterKind::boss) shake(10);
}

void FieldView::on(const SurvivorSaved& event, const Field& /*field*/) {
    Figure* figure = figureOf(event.survivor);
    if (!figure) return;
    figure->runOff();
    // Shown without asking for room under the limit on words, though it can still be left out if
    // no place around the head is free.
    floatWord(_motions, *_words, figure->crown(), "battlefield_saved", {140, 255, 160});
}

void FieldView::say(std::string_view textKey) {
    std::vector<Figure*> speakers;
    // The map is sorted by id, which gives the speakers a steady order from call to call.
    for (const auto& [id, actor] : _actors) {
        if (actor.isHero && actor.side == _viewer && actor.figure && !actor.figure->isLeaving())
            speakers.push_back(actor.figure.get());
    }
    // A line that comes while a bubble is up is dropped, not queued, and does not use up a turn.
    if (_bubble || speakers.empty()) return;
    _speaker = speakers[_linesSpoken++ % speakers.size()];
    _bubble = _speech->addChild(makeBubble(use<Localization>().getValueByKey(textKey)));
    // Holds until the next follow, which raises the bubble a little and keeps it from the left
    // edge.
    _bubble->setPosition(_speaker->crown());
}

void FieldView::cheer(Side side) {
    for (const auto& [id, actor] : _actors) {
        if (actor.side == side && actor.figure) actor.figure->cheer();
    }
}

void FieldView::dim() {
    _dimmer->stopAllActions();
    // A dimmer that is still visible keeps its opacity and darkens from there, so a second skill
    // soon after the first causes no flicker.
    if (!_dimmer->isVisible()) _dimmer->setOpacity(0);
    _dimmer->run(
        act::sequence({act::show(), act::fadeTo(0.12f, 255), act::delay(0.45f), act::fadeOut(0.25f), act::hide()}));
}

void FieldView::shake(float strength) {
    constexpr float kSeconds = 0.3f;
    constexpr float kRadians = 22;
    // Two shakes at once would both set the position. The new one replaces the old without adding
    // to it, since positions are absolute.
    _camera->stopAllActions();
    _camera->run(act::tween(kSeconds, [camera = _camera, strength](float progress) {
        // The factor falls to zero, so the camera ends at its resting place. With a strength of 8
        // it starts at {0, 8} and halfway strays by no more than 4 on either axis. Strength must
        // stay within the overhang: a picture 720 high at 1.03 has about 10.8 to spare above and
        // below.
        camera->setPosition(Point{std::sin(kRadians * progress), std::cos(1.3f * kRadians * progress)} *
                            (strength * (1 - progress)));
    }));
}

}  // namespace velmora::battlefield
