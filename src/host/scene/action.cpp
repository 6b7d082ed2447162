#include "host/scene/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/scene/sprite.h"

namespace velmora {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Frames of a sixtieth must add up to a round duration in spite of rounding.
constexpr float kSlack = 1e-4f;

float bounceOut(float t) {
    constexpr float kSteepness = 7.5625f;
    const auto arc = [t](float centre, float floor) { return kSteepness * (t - centre) * (t - centre) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

using Apply = std::function<void(float)>;
/// Reads the node's starting state when the tween begins, and gives what sets it for each progress.
using Begin = std::function<Apply(Node&)>;

/// What a tween of no time gives the node as its action starts, before its first step.
enum class Posable {
    /// Nothing, nor what follows it: moves by an offset, calls and the like would happen twice.
    no,
    /// What it sets: values of its own whatever the node held, so that setting them twice does no harm.
    yes,
    /// Nothing, but what follows it: showing. A hidden node that an action is about to show has its pictures made off
    /// the frame, as it will first show, and the frame that shows it need not make them.
    passed,
};

/// What every run of one tween shares: the runs read it as they begin and pose, and copy only what each step reads.
struct TweenSpec {
    float duration;
    Ease ease;
    Begin begin;
    Posable posable;
};

class TweenRun final : public ActionRun {
public:
    explicit TweenRun(std::shared_ptr<const TweenSpec> spec)
        : _spec(std::move(spec)), _duration(_spec->duration), _ease(_spec->ease) {}

    std::optional<float> advance(Node& node, float seconds, const bool&) override {
        if (!_apply) _apply = _spec->begin(node);
        _elapsed += seconds;
        const bool finished = _elapsed + kSlack >= _duration;
        _apply(finished ? 1 : eased(_ease, _elapsed / _duration));
        return finished ? std::optional(std::max(0.f, _elapsed - _duration)) : std::nullopt;
    }

    // The starting state is read afresh by the first step, which may come after the node has changed. A tween that
    // takes time leaves the node as it is at its time 0.
    bool pose(Node& node) override {
        if (_spec->posable == Posable::no || _apply || kSlack < _spec->duration) return false;
        if (_spec->posable == Posable::yes) _spec->begin(node)(1);
        return true;
    }

private:
    std::shared_ptr<const TweenSpec> _spec;
    // Copied as the run starts: each step would otherwise read them from the tween's shared description.
    float _duration;
    Ease _ease;
    Apply _apply;
    float _elapsed = 0;
};

class SequenceRun final : public ActionRun {
public:
    static constexpr int kForever = -1;

    SequenceRun(std::shared_ptr<const std::vector<Action>> steps, int rounds)
        : _steps(std::move(steps)), _roundsLeft(rounds) {}

    std::optional<float> advance(Node& node, float seconds, const bool& stopped) override {
        bool wrapped = false;
        while (_roundsLeft != 0 && !_steps->empty()) {
            if (!_current) _current = (*_steps)[_index].start();
            const std::optional<float> rest = _current->advance(node, seconds, stopped);
            if (!rest || stopped) return std::nullopt;
            seconds = *rest;
            _current.reset();
            if (++_index < _steps->size()) continue;

            _index = 0;
            if (_roundsLeft != kForever) {
                --_roundsLeft;
            } else if (std::exchange(wrapped, true)) {
                return std::nullopt;  // A round that takes no time must not hold up the frame.
            }
        }
        return seconds;
    }

    // Each step is posed by a run of its own, so that its first step begins as if nothing had been posed.
    bool pose(Node& node) override {
        if (_roundsLeft == 0) return true;
        if (_current || _index != 0) return false;
        const bool whole =
            std::ranges::all_of(*_steps, [&node](const Action& step) { return step.start()->pose(node); });
        return whole && _roundsLeft != kForever;
    }

private:
    std::shared_ptr<const std::vector<Action>> _steps;
    int _roundsLeft;
    std::size_t _index = 0;
    std::unique_ptr<ActionRun> _current;
};

class SpawnRun final : public ActionRun {
public:
    explicit SpawnRun(const std::vector<Action>& actions) {
        for (const Action& action : actions) _runs.push_back(action.start());
    }

    std::optional<float> advance(Node& node, float seconds, const bool& stopped) override {
        float leastRest = seconds;
        for (auto& run : _runs) {
            if (stopped) break;
            if (const auto rest = run->advance(node, seconds, stopped)) {
                leastRest = std::min(leastRest, *rest);
                run.reset();
            }
        }
        std::erase(_runs, nullptr);
        return _runs.empty() ? std::optional(leastRest) : std::nullopt;
    }

    bool pose(Node& node) override {
        bool whole = true;
        for (const auto& run : _runs) whole = run->pose(node) && whole;
        return whole;
    }

private:
    std::vector<std::unique_ptr<ActionRun>> _runs;
};

Action tweenOf(float seconds, Ease ease, Begin begin, Posable posable = Posable::no) {
    auto spec = std::make_shared<const TweenSpec>(TweenSpec{seconds, ease, std::move(begin), posable});
    return Action([spec = std::move(spec)] { return std::make_unique<TweenRun>(spec); });
}

/// A tween that sets the node to values of its own.
Action setting(float seconds, Ease ease, Begin begin) { return tweenOf(seconds, ease, std::move(begin), Posable::yes); }

/// What starts the runs of a sequence and of its repeats.
struct Rounds {
    std::shared_ptr<const std::vector<Action>> steps;
    int count;

    std::unique_ptr<ActionRun> operator()() const { return std::make_unique<SequenceRun>(steps, count); }
};

Action rounds(std::vector<Action> steps, int count) {
    return Action(Rounds{std::make_shared<const std::vector<Action>>(std::move(steps)), count});
}

/// The rounds of a single sequence are the rounds of its steps: each frame then steps one run fewer. An empty one is
/// left as it is, as it ends at once while its repeats would not.
Action roundsOf(Action action, int count) {
    const Rounds* sequence = action.recipe().target<Rounds>();
    if (sequence && sequence->count == 1 && !sequence->steps->empty()) return Action(Rounds{sequence->steps, count});
    return rounds({std::move(action)}, count);
}

/// Moves by differences, so that two moves of one node add up.
Apply shifting(Node& node, std::function<Point(float)> offsetAt) {
    return [&node, offsetAt = std::move(offsetAt), from = node.position(), last = node.position()](float t) mutable {
        from = from + (node.position() - last);
        last = from + offsetAt(t);
        node.setPosition(last);
    };
}

Apply jumping(Node& node, Point offset, float height, int jumps) {
    return shifting(node, [=](float t) {
        const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
        return offset * t + Point{0, height * 4 * phase * (1 - phase)};
    });
}

int between(int from, int to, float t) {
    return std::clamp(static_cast<int>(std::lround(std::lerp(from, to, t))), 0, 255);
}

}  // namespace

float eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.70158f;
    constexpr float kElasticPeriod = 0.3f;
    switch (ease) {
        case Ease::linear: return t;
        case Ease::in: return t * t;
        case Ease::out: return 1 - (1 - t) * (1 - t);
        case Ease::inOut: return t * t * (3 - 2 * t);
        case Ease::sineIn: return 1 - std::cos(t * kPi / 2);
        case Ease::sineOut: return std::sin(t * kPi / 2);
        case Ease::sineInOut: return (1 - std::cos(t * kPi)) / 2;
        case Ease::backIn: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Ease::backOut: return 1 - eased(Ease::backIn, 1 - t);
        case Ease::elasticOut: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / kElasticPeriod);
        case Ease::bounceOut: return bounceOut(t);
    }
    return t;
}

namespace act {

Action moveTo(float seconds, Point position, Ease ease) {
    return setting(seconds, ease, [position](Node& node) -> Apply {
        return [&node, position, from = node.position()](float t) {
            node.setPosition(std::lerp(from.x, position.x, t), std::lerp(from.y, position.y, t));
        };
    });
}

Action moveBy(float seconds, Point offset, Ease ease) {
    return tweenOf(seconds, ease,
                   [offset](Node& node) { return shifting(node, [offset](float t) { return offset * t; }); });
}

Action jumpTo(float seconds, Point position, float height, int jumps) {
    return tweenOf(seconds, Ease::linear,
                   [=](Node& node) { return jumping(node, position - node.position(), height, jumps); });
}

Action jumpBy(float seconds, Point offset, float height, int jumps) {
    return tweenOf(seconds, Ease::linear, [=](Node& node) { return jumping(node, offset, height, jumps); });
}

Action scaleTo(float seconds, float scale, Ease ease) { return scaleTo(seconds, scale, scale, ease); }

Action scaleTo(float seconds, float scaleX, float scaleY, Ease ease) {
    return setting(seconds, ease, [=](Node& node) -> Apply {
        return [&node, scaleX, scaleY, x = node.scaleX(), y = node.scaleY()](float t) {
            node.setScale(std::lerp(x, scaleX, t), std::lerp(y, scaleY, t));
        };
    });
}

Action rotateTo(float seconds, float degrees, Ease ease) {
    return setting(seconds, ease, [degrees](Node& node) -> Apply {
        return [&node, degrees, from = node.rotation()](float t) { node.setRotation(std::lerp(from, degrees, t)); };
    });
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    return tweenOf(seconds, ease, [degrees](Node& node) -> Apply {
        return [&node, degrees, from = node.rotation()](float t) { node.setRotation(from + degrees * t); };
    });
}

Action fadeTo(float seconds, int opacity, Ease ease) {
    return setting(seconds, ease, [opacity](Node& node) -> Apply {
        return [&node, opacity, from = node.opacity()](float t) { node.setOpacity(between(from, opacity, t)); };
    });
}

Action fadeIn(float seconds) { return sequence({fadeTo(0, 0), fadeTo(seconds, 255)}); }

Action fadeOut(float seconds) { return fadeTo(seconds, 0); }

Action tintTo(float seconds, Color color) {
    return setting(seconds, Ease::linear, [color](Node& node) -> Apply {
        return [&node, color, from = node.color()](float t) {
            const auto channel = [t](int a, int b) { return static_cast<std::uint8_t>(between(a, b, t)); };
            node.setColor({channel(from.r, color.r), channel(from.g, color.g), channel(from.b, color.b), from.a});
        };
    });
}

Action blink(float seconds, int times) {
    return tweenOf(seconds, Ease::linear, [times](Node& node) -> Apply {
        return [&node, times, wasVisible = node.isVisible()](float t) {
            node.setVisible(t >= 1 ? wasVisible : std::fmod(t * static_cast<float>(times), 1.f) > 0.5f);
        };
    });
}

Action animate(std::vector<std::string> frames, float secondsEach) {
    // Each frame readies the next ones, so that an animation never waits for a picture after its first.
    constexpr std::size_t kFramesAhead = 2;
    std::vector<Action> steps;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::vector<std::string> next(
            frames.begin() + static_cast<std::ptrdiff_t>(i + 1),
            frames.begin() + static_cast<std::ptrdiff_t>(std::min(frames.size(), i + 1 + kFramesAhead)));
        // Held once and shared by every run of the step, which would otherwise copy the names each time.
        struct Shown {
            std::string frame;
            std::vector<std::string> next;
        };
        steps.push_back(
            callWithNode([shown = std::make_shared<const Shown>(Shown{frames[i], std::move(next)})](Node& node) {
                auto& sprite = node.as<Sprite>();
                sprite.setFrame(shown->frame);
                sprite.foresee(shown->next);
            }));
        steps.push_back(delay(secondsEach));
    }
    return sequence(std::move(steps));
}

Action tween(float seconds, std::function<void(float)> apply, Ease ease) {
    return tweenOf(seconds, ease, [apply = std::move(apply)](Node&) { return apply; });
}

Action delay(float seconds) {
    return setting(seconds, Ease::linear, [](Node&) -> Apply { return [](float) {}; });
}

Action call(std::function<void()> callback) {
    return tween(0, [callback = std::move(callback)](float) { callback(); });
}

Action callWithNode(std::function<void(Node&)> callback) {
    return tweenOf(0, Ease::linear, [callback = std::move(callback)](Node& node) -> Apply {
        return [&node, callback](float) { callback(node); };
    });
}

Action show() {
    return tweenOf(
        0, Ease::linear, [](Node& node) -> Apply { return [&node](float) { node.setVisible(true); }; },
        Posable::passed);
}

Action hide() {
    return setting(0, Ease::linear, [](Node& node) -> Apply { return [&node](float) { node.setVisible(false); }; });
}

Action removeSelf() {
    return callWithNode([](Node& node) { node.removeFromParent(); });
}

Action sequence(std::vector<Action> steps) { return rounds(std::move(steps), 1); }

Action spawn(std::vector<Action> actions) {
    return Action([actions = std::move(actions)] { return std::make_unique<SpawnRun>(actions); });
}

Action repeat(Action action, int times) { return roundsOf(std::move(action), std::max(times, 0)); }

Action forever(Action action) { return roundsOf(std::move(action), SequenceRun::kForever); }

}  // namespace act
}  // namespace velmora
