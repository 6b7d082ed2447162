/*
 * Shows one fighter of a battle and plays what happens to it. Motion is split over nested nodes:
 * `follow` places the figure itself, gestures move `_pose` inside it, and the walk's bounce moves
 * `_body` inside the pose, so none overwrites another. Gestures are ready-made actions in a shared
 * `Gestures`, picked by facing and played through `lean`. Once `fall` or `runOff` sets `_leaving`,
 * `follow` and `lean` do nothing, and the figure's own actions fade it out and remove it.
 */
#include "battlefield/view/figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "battlefield/sim/events.h"
#include "host/gfx/canvas.h"
#include "host/scene/action.h"
#include "host/scene/drawing.h"

namespace velmora::battlefield {
namespace {

constexpr int kGestureTag = 1;
constexpr int kFlashTag = 2;
constexpr float kWindUpSeconds = kWindUpTicks * kTickSeconds;
constexpr float kCastSeconds = kCastTicks * kTickSeconds;
/// Radians of the walk's bounce for each point covered.
constexpr float kStridePerPoint = 0.06f;
/// Heroes are drawn as if they stood this much nearer, so that a crowd does not hide them.
constexpr int kHeroesInFront = 45;
constexpr float kBreathsPerSecond = 3;
constexpr Color kFriendlyBar{96, 214, 106};
constexpr Color kHostileBar{235, 72, 60};
constexpr Color kHurtTint{255, 165, 150};

float heightOf(FighterKind kind) {
    if (kind == FighterKind::boss) return 250;
    return kind == FighterKind::hero ? 146 : 130;
}

/// A gesture, then back upright.
Action leaning(const Action& gesture) {
    // Both parts aim at the pose's rest, no offset and no tilt, instead of moving back by some
    // amount. A gesture that cut another short therefore still ends upright.
    return act::sequence({gesture, act::spawn({act::moveTo(0.14f, {}, Ease::out), act::rotateTo(0.14f, 0)})});
}

// Reach and tilt are multiplied by the facing, so a negative number means backwards on either
// side. Hand to hand, 0.65 and 0.35 of the wind-up add up to the whole, so the lunge is at its
// furthest just as the wind-up ends. Otherwise the lean fills the wind-up and the recoil comes
// after it.
Action striking(bool handToHand, float facing) {
    const auto to = [facing](float seconds, float reach, float tilt) {
        return act::spawn({act::moveTo(seconds, {reach * facing, 0}), act::rotateTo(seconds, tilt * facing)});
    };
    return leaning(handToHand ? act::sequence({to(kWindUpSeconds * 0.65f, -9, -9), to(kWindUpSeconds * 0.35f, 42, 15)})
                              : act::sequence({to(kWindUpSeconds, 5, 0), to(0.05f, -11, -5)}));
}

Action casting(float facing) {
    return leaning(act::sequence({act::spawn({act::moveTo(kCastSeconds * 0.75f, {-8 * facing, 46}, Ease::out),
                                              act::rotateTo(kCastSeconds * 0.75f, -12 * facing)}),
                                  act::spawn({act::moveTo(kCastSeconds * 0.25f, {24 * facing, 0}, Ease::in),
                                              act::rotateTo(kCastSeconds * 0.25f, 14 * facing)}),
                                  act::delay(0.1f)}));
}

Action flinching(float facing) { return leaning(act::moveTo(0.05f, {-9 * facing, 0})); }

Action dodging(float facing) { return leaning(act::moveTo(0.08f, {-26 * facing, 6}, Ease::out)); }

}  // namespace

// Every figure strikes, flinches and dodges many times a fight; made for each, the gestures cost more than playing
// them.
Gestures::Gestures()
    : _strikes{{{striking(false, -1), striking(false, 1)}, {striking(true, -1), striking(true, 1)}}},
      _casts{{casting(-1), casting(1)}},
      _flinches{{flinching(-1), flinching(1)}},
      _dodges{{dodging(-1), dodging(1)}},
      _cheer(leaning(
          act::sequence({act::delay(0.25f), act::spawn({act::rotateTo(0.1f, 0), act::jumpTo(1.2f, {}, 30, 3)})}))) {}

/// Health, with a pale trail that shows what the last blows took.
class HealthBar : public Node {
public:
    HealthBar(Size size, Color colour) : Node(size), _colour(colour) { setAnchor(kCentreAnchor); }

    // The trail sinks by 0.7 of the full bar a second but never below the health. After a blow
    // from 1 to 0.4, a frame of 0.1 s leaves it at 0.93; healing above the trail lifts it at once.
    // With 0 seconds it stands still.
    void show(float share, float seconds) {
        changeTo(_share, share);
        changeTo(_trail, std::max(share, _trail - kTrailPerSecond * seconds));
    }

private:
    static constexpr float kTrailPerSecond = 0.7f;
    static constexpr float kBorder = 1.5f;

    void draw(const Drawing& drawing) const override {
        const auto fill = [&](Size box, float inset, Color colour) {
            const Color tinted = colour * drawing.paint.tint;
            drawing.canvas.fill(box, tinted, tinted, drawing.transform * Transform{.tx = inset, .ty = inset});
        };
        const Size inner{size().width - 2 * kBorder, size().height - 2 * kBorder};
        fill(size(), 0, {14, 12, 22});
        // The trail has to be filled before the health, which covers its left part; only the
        // stretch between the two stays pale.
        fill({inner.width * _trail, inner.height}, kBorder, {255, 236, 190});
        fill({inner.width * _share, inner.height}, kBorder, _colour);
    }

    Color _colour;
    float _share = 1;
    float _trail = 1;
};

// Members are initialised in the order of their declaration, so `_height` must stay declared above
// the sprites whose sizes use it. The stride starts from the fighter's id to keep figures from
// bobbing in step.
Figure::Figure(const Fighter& fighter, bool friendly, std::shared_ptr<const Gestures> gestures)
    : _gestures(std::move(gestures)),
      _height(heightOf(fighter.kind)),
      _stride(static_cast<float>(fighter.id)),
      _shadow(add<Sprite>(fighter.kind != FighterKind::hero ? "battle_shadow.png"
                          : friendly                        ? "battle_base_friend.png"
                                                            : "battle_base_foe.png",
                          Size{_height * 0.6f, _height * 0.18f})),
      _pose(add()),
      _body(_pose.add<Sprite>(fmt::format("{}_body.png", fighter.name), Size{_height, _height})),
      _bar(add<HealthBar>(fighter.kind == FighterKind::boss ? Size{130, 12} : Size{56, 9},
                          friendly ? kFriendlyBar : kHostileBar)),
      _ward(add<Sprite>("battle_ward.png", Size{_height * 0.85f, _height})),
      _boost(add<Sprite>("battle_boost.png")),
      _stars(add<Sprite>("battle_stunned.png")) {
    _body.setAnchor({0.5f, 0.03f});
    _bar.setY(_height + 2);
    _ward.setY(_height * 0.45f);
    _boost.setPosition(-42, _height + 2);
    _stars.setY(_height - 8);
    if (fighter.kind == FighterKind::survivor) add<Sprite>("battle_help.png").setY(_height + 28);
    // A blend of 1 puts the figure on its present spot, and 0 seconds sets facing, bar and marks
    // without advancing the walk.
    follow(fighter, 1, 0);
    run(act::fadeIn(0.25f));
    setOpacity(0);
}

void Figure::follow(const Fighter& fighter, double blend, float seconds) {
    // A leaving figure moves by its own actions; following on would pull it back and show the
    // marks that were hidden.
    if (_leaving) return;
    const Point from = pointOf(fighter.lastSpot);
    const Point step = pointOf(fighter.spot) - from;
    setPosition(from + step * static_cast<float>(blend));
    // A lower y stands nearer and is drawn later. A hero at y 200 gets 45 - 200 = -155, the same
    // depth as another fighter at y 155.
    const int depth = (fighter.kind == FighterKind::hero ? kHeroesInFront : 0) - static_cast<int>(position().y);
    if (depth != zOrder()) setZOrder(depth);
    _facing = static_cast<float>(fighter.facing);
    _body.setFlipX(_facing < 0);

    const float pace = step.length() * kTicksPerSecond;
    // Under half the fighter's speed a step counts as standing. A paused fight also counts as
    // standing, though the last two spots may still differ.
    const bool walking = pace > fighter.speed / 2 && seconds > 0;
    // At a pace of 100 points a second the stride grows by 100 * 0.06 + 3 = 9 radians a second.
    // The walk takes the sine's absolute value, so each pi of stride is one hop, nearly three a
    // second here.
    _stride += seconds * (walking ? pace * kStridePerPoint + kBreathsPerSecond : kBreathsPerSecond);
    _body.setY(walking ? 8 * std::abs(std::sin(_stride)) : 1.5f * std::sin(_stride));

    _bar.show(static_cast<float>(fighter.health / fighter.stats.health), seconds);
    showMarks(fighter);
}

void Figure::showMarks(const Fighter& fighter) {
    // Heroes and bosses always show their bar, the others only once they have lost health.
    _bar.setVisible(fighter.kind == FighterKind::hero || fighter.kind == FighterKind::boss ||
                    fighter.health < fighter.stats.health);
    _ward.setVisible(fighter.ward.now() > 0);
    _boost.setVisible(fighter.fury.now() > 0 || fighter.haste.now() > 0);
    _stars.setVisible(fighter.stunTicks > 0);
    _stars.setX(8 * std::sin(3 * _stride));
}

/// Plays a gesture in place of the last one.
void Figure::lean(const Action& gesture) {
    if (_leaving) return;
    _pose.stopAction(kGestureTag);
    _pose.run(gesture, kGestureTag);
}

void Figure::strike(bool handToHand) { lean(_gestures->strike(handToHand, _facing)); }

void Figure::cast() { lean(_gestures->cast(_facing)); }

void Figure::flinch() {
    _body.stopAction(kFlashTag);
    _body.setColor(kHurtTint);
    _body.run(act::tintTo(0.12f, Color{}), kFlashTag);
    // The flash restarts with every hit, but the flinch must not cut short a strike or cast, so it
    // plays only on an idle pose. `dodge` keeps the same rule.
    if (!_pose.hasActions()) lean(_gestures->flinch(_facing));
}

void Figure::dodge() {
    if (!_pose.hasActions()) lean(_gestures->dodge(_facing));
}

void Figure::fall() {
    // Set before anything else, so that no later `follow` or `lean` disturbs the exit.
    _leaving = true;
    for (const auto& child : children()) child->setVisible(child.get() == &_pose);
    _pose.stopAllActions();
    // Thrown back against its facing, the body lands after 0.32 s, before the fade begins at 0.4
    // s. The figure removes itself at 0.7 s, and references to it end there.
    _pose.run(
        act::spawn({act::jumpTo(0.32f, {-34 * _facing, 10}, 26), act::rotateTo(0.32f, -85 * _facing, Ease::out)}));
    run(act::sequence({act::delay(0.4f), act::fadeOut(0.3f), act::removeSelf()}));
}

void Figure::runOff() {
    _leaving = true;
    for (const auto& child : children()) child->setVisible(child.get() == &_pose || child.get() == &_shadow);
    _pose.run(act::jumpBy(1.2f, {}, 16, 4));
    // The fade waits 0.7 s and lasts 0.5 s, so it ends together with the 1.2 s run and the four
    // hops of the pose. Moving the figure rather than the pose takes the shadow along.
    run(act::sequence(
        {act::spawn({act::moveBy(1.2f, {-260, 0}), act::sequence({act::delay(0.7f), act::fadeOut(0.5f)})}),
         act::removeSelf()}));
}

void Figure::cheer() { lean(_gestures->cheer()); }

}  // namespace velmora::battlefield
