#pragma once

#include <optional>

#include "base/random.h"
#include "host/scene/node.h"

namespace velmora {

struct Frame;

struct ParticleStyle {
    std::string frame;
    /// Born each second, and all at once at the start.
    float rate = 20;
    int burst = 0;
    /// How long they are born for; without it, until `stop`.
    std::optional<float> duration;
    /// Seconds and points a second; each particle gets between half and the whole of them.
    float life = 1;
    float speed = 60;
    /// Clockwise from straight up, and how far to either side of that.
    float angle = 0;
    float spread = 180;
    Point gravity;
    float startSize = 16;
    float endSize = 4;
    /// Each fades out over its life.
    Color color;
    bool additive = true;
};

/// Sparks, embers and the like. They are born anywhere in the node's box and move with the node.
class Particles : public Node {
public:
    explicit Particles(ParticleStyle style);

    /// No more are born; those alive fly on.
    void stop() { _emitting = false; }
    void restart();
    /// Whether the node removes itself when the last particle has gone.
    void setRemovesWhenDone(bool removes) { _removesWhenDone = removes; }

protected:
    void update(FrameTime time) override;
    void draw(const Drawing& drawing) const override;

private:
    struct Particle {
        Point position;
        Point velocity;
        float life = 0;
        float age = 0;
    };

    void emit();

    ParticleStyle _style;
    const Frame& _frame;
    Random _random;
    std::vector<Particle> _particles;
    /// What a frame draws of them, kept for the room.
    mutable std::vector<Speck> _specks;
    float _elapsed = 0;
    float _owed = 0;
    bool _emitting = true;
    bool _removesWhenDone = false;
};

}  // namespace velmora
