/*
 * Builds the brief sights of a fight as nodes in a layer the caller passes in. Texts go through
 * floatText, which looks for a free spot among the layer's children and drops the text when there
 * is none; pictures go through place, and particle bursts through scatter. Skill sights look up
 * their colour and motion by effect name in one table, and an unknown name throws. Once started, a
 * sight needs no further call: its own actions, or the particle node's setting, remove it. Only a
 * shot goes on reading its target while it flies.
 */
#include "battlefield/view/effects.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

#include "base/error.h"
#include "base/scope.h"
#include "battlefield/sim/events.h"
#include "host/native/localization.h"
#include "host/scene/action.h"
#include "host/scene/label.h"
#include "host/scene/particles.h"

namespace velmora::battlefield {
namespace {

enum class Motion { burst, drop, beam, rise };

/// A skill's `effect` names one of these, and the frame "skill_<effect>.png".
struct Look {
    std::string_view effect;
    Color colour;
    Motion motion;
};

constexpr std::array kLooks{
    Look{"sound", {255, 110, 220}, Motion::burst},    Look{"fire", {255, 150, 50}, Motion::burst},
    Look{"quake", {240, 200, 130}, Motion::burst},    Look{"slash", {225, 240, 255}, Motion::burst},
    Look{"bullets", {255, 220, 110}, Motion::burst},  Look{"acid", {160, 240, 70}, Motion::burst},
    Look{"arrows", {190, 240, 170}, Motion::drop},    Look{"shadow", {190, 90, 255}, Motion::drop},
    Look{"lightning", {130, 210, 255}, Motion::beam}, Look{"light", {255, 240, 170}, Motion::beam},
    Look{"heal", {120, 255, 150}, Motion::rise},      Look{"aura", {255, 215, 100}, Motion::rise},
};

// The result refers into the constant table, so it may be kept. An effect added to the game's data
// needs a row there, or the first sight that asks for it throws.
const Look& lookOf(std::string_view effect) {
    const auto found = std::ranges::find(kLooks, effect, &Look::effect);
    if (found == kLooks.end()) throw Error(fmt::format("no skill effect is called \"{}\"", effect));
    return *found;
}

struct NumberStyle {
    float size;
    Color colour;
    std::string_view prefix;
    std::string_view suffix;
};

/// In the order of Figures.
constexpr std::array kNumberStyles{
    NumberStyle{24, {255, 255, 255}, "", ""},  NumberStyle{29, {255, 226, 110}, "", ""},
    NumberStyle{34, {255, 150, 40}, "", "!"},  NumberStyle{24, {255, 130, 120}, "", ""},
    NumberStyle{26, {125, 255, 140}, "+", ""},
};

// Projectiles named here fly in an arc and stay upright. Others fly straight and are turned
// towards their target.
constexpr std::array<std::string_view, 3> kLobbed{"flask", "bomb", "acid"};
/// A label has this much air above and below its figures.
constexpr float kLineGap = 5;
constexpr float kLobHeight = 60;
constexpr float kBubbleTextWidth = 240;

// The node lives for `after` plus `seconds`. Removal comes last, so other motions on the same node
// must end by then or be cut off.
Action fadeAway(float after, float seconds) {
    return act::sequence({act::delay(after), act::fadeOut(seconds), act::removeSelf()});
}

// The layer owns the sprite. The reference is for setting it up, and does not keep it alive.
Sprite& place(Node& layer, std::string_view frame, Point at) {
    auto& sprite = layer.add<Sprite>(frame);
    sprite.setPosition(at);
    return sprite;
}

/// The nearest of a few places around a head where a text would lie on no other.
std::optional<Point> freePlace(const Node& layer, Point crown, Size size) {
    // The first free offset wins, so the order of the list is the order of preference: just below
    // the crown, then just above it, then further down, up and to the sides.
    constexpr std::array<Point, 7> kPlaces{{{0, -24}, {0, 8}, {0, -56}, {0, 40}, {-46, -8}, {46, -40}, {0, -88}}};
    for (const Point offset : kPlaces) {
        const Point corner = crown + offset - size.centre();
        // Only the new text's box is trimmed, by 5 at top and bottom, so a label 30 high is tested
        // as 20 high and lines may sit close together.
        const Rect box{corner.x, corner.y + kLineGap, size.width, size.height - 2 * kLineGap};
        const auto inTheWay = [&box](const auto& other) { return other->boundingBox().overlaps(box); };
        if (std::ranges::none_of(layer.children(), inTheWay)) return crown + offset;
    }
    return std::nullopt;
}

/// All texts rise at one pace, so those that start apart stay apart. One that finds no room is left out. A fight's
/// numbers seldom come again, unlike its words, so each number is shown briefly.
void floatText(const Motions& motions, Node& layer, Point crown, std::string_view text, float size, Color colour,
               bool isNumber) {
    // The label must exist before a place is sought, because its size decides what fits. It joins
    // the layer only afterwards, since freePlace checks every child and would otherwise find the
    // label in its own way.
    const auto label = makeNode<Label>(
        text, Label::Setup{.style = {.size = size, .bold = true, .outline = 2}, .shownBriefly = isNumber});
    const std::optional<Point> at = freePlace(layer, crown, label->size());
    if (!at) return;
    layer.addChild(label).setPosition(*at);
    label->setColor(colour);
    label->run(motions.textRise);
    label->run(motions.textFade);
}

// Rate and duration are zeroed whatever the caller set, which leaves the style's burst as the
// source of particles. The node then goes once they have died out.
void scatter(Node& layer, Point at, ParticleStyle style) {
    style.rate = 0;
    style.duration = 0;
    auto& particles = layer.add<Particles>(std::move(style));
    particles.setPosition(at);
    particles.setRemovesWhenDone(true);
}

void embers(Node& layer, Point at, Color colour, int count) {
    ParticleStyle style;
    style.frame = "particle_spark.png";
    style.burst = count;
    style.life = 0.5f;
    style.speed = 260;
    style.gravity = {0, -420};
    style.startSize = 20;
    style.color = colour;
    scatter(layer, at, std::move(style));
}

}  // namespace

// The times are tied together. The text fade ends at 0.5 + 0.15 = 0.65 seconds, just as the rise
// does, and the spark's fade ends at 0.16, shortly after its growth at 0.14. Lengthen a movement
// alone and the removal at the end of the fade cuts it short.
Motions::Motions()
    : textRise(act::moveBy(0.65f, {0, 46})),
      textFade(fadeAway(0.5f, 0.15f)),
      sparkGrowth{{act::scaleTo(0.14f, 0.9f, Ease::out), act::scaleTo(0.14f, 1.5f, Ease::out)}},
      sparkFade(fadeAway(0.06f, 0.1f)) {}

// The kind is used as an index into the styles, so the two lists must keep the same order; a kind
// beyond the table throws. Amounts are rounded to whole numbers: 12.6 shows as "13!" for a
// critical hit and as "+13" for healing.
void floatNumber(const Motions& motions, Node& layer, Point crown, double amount, Figures kind) {
    const NumberStyle& style = kNumberStyles.at(static_cast<std::size_t>(kind));
    floatText(motions, layer, crown, fmt::format("{}{:.0f}{}", style.prefix, amount, style.suffix), style.size,
              style.colour, true);
}

void floatWord(const Motions& motions, Node& layer, Point crown, std::string_view textKey, Color colour) {
    floatText(motions, layer, crown, use<Localization>().getValueByKey(textKey), 22, colour, false);
}

void shoot(Node& layer, std::string_view projectile, const Figure& from, Figure& to, float seconds) {
    // The shot exists from the start but stays hidden for the wind-up, and flies in what is left
    // of `seconds`. If the wind-up is the longer, the flight takes no time and the shot arrives
    // when the wind-up ends.
    constexpr float kWindUp = kWindUpTicks * kTickSeconds;
    const Point start = from.chest() + Point{48 * from.facing(), 0};
    const Point aim = to.chest() - start;
    const bool lobbed = std::ranges::find(kLobbed, projectile) != kLobbed.end();

    Sprite& shot = place(layer, fmt::format("shot_{}.png", projectile), start);
    shot.setVisible(false);
    shot.setFlipX(aim.x < 0);
    // The flip already handles left and right, so the angle comes from the plain ratio and stays
    // within 90 degrees either way. An aim of {-100, 100} gives a ratio of -1 and a rotation of 45
    // on a flipped picture. A vertical aim is skipped, as it would divide by zero.
    if (!lobbed && aim.x != 0) shot.setRotation(-std::atan(aim.y / aim.x) * 180 / std::numbers::pi_v<float>);
    // The end point is refreshed while the target exists, so the shot follows a moving figure.
    // Once the handle is empty, the last known chest remains the goal.
    auto fly = [&shot, start, lobbed, end = to.chest(), target = Handle<Figure>(to)](float progress) mutable {
        if (target) end = target->chest();
        // Zero at both ends and highest halfway: 4 * 60 * 0.5 * 0.5 = 60, and 45 at a quarter of
        // the way.
        const float arc = lobbed ? 4 * kLobHeight * progress * (1 - progress) : 0;
        shot.setPosition(start + (end - start) * progress + Point{0, arc});
    };
    shot.run(act::sequence(
        {act::delay(kWindUp), act::show(), act::tween(std::max(0.0f, seconds - kWindUp), fly), act::removeSelf()}));
}

void spark(const Motions& motions, Node& layer, Point at, bool large) {
    Sprite& flash = place(layer, "battle_hit.png", at);
    flash.setScale(large ? 0.9f : 0.5f);
    // The flag serves as the index: false grows from 0.5 to 0.9, true from 0.9 to 1.5.
    flash.run(motions.sparkGrowth[large]);
    flash.run(motions.sparkFade);
}

void puff(Node& layer, Point at) {
    ParticleStyle style;
    style.frame = "particle_smoke.png";
    style.burst = 4;
    style.life = 0.6f;
    style.speed = 70;
    style.spread = 90;
    style.startSize = 28;
    style.endSize = 52;
    style.color = {150, 170, 140};
    style.additive = false;
    scatter(layer, at, std::move(style));
}

void gather(Node& layer, std::string_view effect, Point at) {
    // The ring closes in exactly the time of a cast, so a change to the cast's ticks carries over
    // to the picture.
    constexpr float kSeconds = kCastTicks * kTickSeconds;
    const Color colour = lookOf(effect).colour;
    Sprite& ring = place(layer, "battle_gather.png", at);
    ring.setColor(colour);
    ring.setAdditive(true);
    ring.run(act::sequence({act::scaleTo(kSeconds, 0.3f, Ease::in), act::removeSelf()}));
    embers(layer, at, colour, 8);
}

void shockwave(Node& layer, std::string_view effect, Point at, float radius) {
    Sprite& wave = place(layer, "battle_shockwave.png", at);
    // The scale at which the picture is as wide as the area. With a radius of 150 and a picture
    // 200 wide it is 1.5, and the wave starts at a quarter of that, 0.375.
    const float fullScale = 2 * radius / wave.size().width;
    wave.setColor(lookOf(effect).colour);
    wave.setScale(fullScale / 4);
    wave.run(act::scaleTo(0.3f, fullScale, Ease::out));
    wave.run(fadeAway(0.2f, 0.25f));
}

// The target is read only now, so the mark stays where it was put if the figure moves on.
void skillMark(Node& layer, std::string_view effect, const Figure& target, bool large) {
    const Look& look = lookOf(effect);
    const float scale = large ? 0.85f : 0.6f;
    Sprite& mark = place(layer, fmt::format("skill_{}.png", effect), target.chest());
    mark.setScale(scale);
    switch (look.motion) {
        case Motion::burst:
            mark.setScale(scale / 2);
            mark.run(act::scaleTo(0.16f, scale, Ease::backOut));
            break;
        case Motion::drop:
            mark.setPosition(target.chest() + Point{-50, 170});
            mark.run(act::moveTo(0.1f, target.chest()));
            break;
        case Motion::beam:
            // Anchored near its lower edge and put at the figure's position instead of its chest,
            // so that the beam stands on the spot and reaches upwards.
            mark.setAnchor({0.5f, 0.04f});
            mark.setPosition(target.position());
            break;
        case Motion::rise: mark.run(act::moveBy(0.6f, {0, 44}, Ease::out)); break;
    }
    mark.run(look.motion == Motion::rise ? fadeAway(0.35f, 0.3f) : fadeAway(0.2f, 0.2f));
    if (large) embers(layer, target.chest(), look.colour, 4);
}

Ref<Node> makeBubble(std::string_view text) {
    constexpr Size kPadding{28, 20};
    constexpr float kTailHeight = 13;
    auto words = makeNode<Label>(text, TextStyle{.size = 21, .bold = true, .wrapWidth = kBubbleTextWidth});
    words->setColor({40, 32, 44});
    const Size size{words->size().width + kPadding.width, words->size().height + kPadding.height};
    // The node's origin is the tip of the tail, a quarter of the width in from the left edge. A
    // bubble 268 wide reaches from -67 to 201, so it extends mostly to the right of its speaker.
    const Point centre{size.width / 4, kTailHeight + size.height / 2};

    auto bubble = makeNode();
    bubble->add<Sprite>("battle_bubble.png", size).setPosition(centre);
    bubble->add<Sprite>("battle_bubble_tail.png").setY(kTailHeight / 2 + 2);
    bubble->addChild(words).setPosition(centre);
    bubble->run(fadeAway(2.2f, 0.25f));
    return bubble;
}

}  // namespace velmora::battlefield
