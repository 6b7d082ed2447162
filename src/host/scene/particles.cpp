/*
 * Simulates and draws short-lived specks in the node's box. An update first ages and moves the
 * living, then drops the expired, and only then lets new ones be born, so a newborn stays where it
 * was born until the next update. Births are counted through a fractional debt that `restart`
 * fills and `update` pays off. Drawing hands the canvas one batch that shares a picture and a
 * paint.
 */
#include "host/scene/particles.h"

#include <cmath>
#include <numbers>

#include "base/scope.h"
#include "host/gfx/art.h"
#include "host/scene/drawing.h"

namespace velmora {
namespace {

/// Apart from the game's own generator, so that decoration never changes what the game draws from that.
struct ParticleSeeds {
    // The seed is fixed, so emitters created in the same order draw the same seeds again.
    Random random{1};
};

}  // namespace

Particles::Particles(ParticleStyle style)
    : _style(std::move(style)), _frame(use<Art>().frame(_style.frame)), _random(use<ParticleSeeds>().random.next()) {
    setAnchor(kCentreAnchor);
    wantUpdates();
    restart();
}

void Particles::restart() {
    _emitting = true;
    _elapsed = 0;
    // The burst is only owed here; the next update gives birth to it. Particles still alive are
    // left alone.
    _owed = static_cast<float>(_style.burst);
}

void Particles::emit() {
    const auto between = [this](float low, float high) { return static_cast<float>(_random.real(low, high)); };
    // The angle counts from straight up, so sine gives x and cosine gives y: 0 degrees is (0, 1),
    // 90 is (1, 0).
    const float radians = (_style.angle + between(-_style.spread, _style.spread)) * std::numbers::pi_v<float> / 180;
    _particles.push_back({
        .position = {between(0, size().width), between(0, size().height)},
        .velocity = Point{std::sin(radians), std::cos(radians)} * (_style.speed * between(0.5f, 1)),
        .life = _style.life * between(0.5f, 1),
    });
}

void Particles::update(FrameTime time) {
    for (Particle& particle : _particles) {
        particle.age += time.game;
        // Velocity changes before position, so gravity already counts in this step.
        particle.velocity = particle.velocity + _style.gravity * time.game;
        particle.position = particle.position + particle.velocity * time.game;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });

    if (_emitting) {
        // The fraction carries over: a rate of 20 over 0.125 seconds owes 2.5, so two are born and
        // 0.5 waits.
        _owed += _style.rate * time.game;
        for (; _owed >= 1; _owed -= 1) emit();
        _elapsed += time.game;
        // Tested after the births, so a duration of 0 still lets the burst out.
        _emitting = !_style.duration || _elapsed < *_style.duration;
    } else if (_removesWhenDone && _particles.empty()) {
        removeFromParent();
    }
}

void Particles::draw(const Drawing& drawing) const {
    Paint paint = drawing.paint;
    paint.additive = _style.additive;
    const Color tint = drawing.paint.tint * _style.color;
    _specks.clear();
    for (const Particle& particle : _particles) {
        const float progress = particle.age / particle.life;
        // Even sizes only, so that a few cached pictures serve all particles.
        const float side = 2 * std::round(std::lerp(_style.startSize, _style.endSize, progress) / 2);
        // A size below 1 rounds to 0 and is skipped.
        if (side <= 0) continue;
        const Transform place{.tx = particle.position.x - side / 2, .ty = particle.position.y - side / 2};
        // Alpha falls with the square of progress: about 191 of 255 is left halfway, and most of
        // the fading comes late.
        _specks.push_back({.box = {side, side},
                           .transform = drawing.transform * place,
                           .tint = tint * Color{.a = static_cast<std::uint8_t>(255 * (1 - progress * progress))}});
    }
    drawing.canvas.drawSpecks(_frame, _specks, paint);
}

}  // namespace velmora
