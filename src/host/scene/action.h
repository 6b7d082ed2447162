#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/gfx/geometry.h"

namespace velmora {

class Node;

/// One performance of an Action by one node.
class ActionRun {
public:
    virtual ~ActionRun() = default;
    /// Answers, once it has finished, with the seconds that it did not need.
    virtual std::optional<float> advance(Node& node, float seconds, const bool& stopped) = 0;
    /// Gives the node at once what the first step will set at time 0, as far as that is settings of the node that the
    /// step makes again to the same values: no callback runs and no time passes. The first step still comes as ever,
    /// and it alone shows a hidden node. Answers whether the whole run is such settings, so that what follows it at
    /// time 0 may be posed too.
    virtual bool pose(Node&) { return false; }
};

/// A recipe for changing a node over time, made by the functions of `act`. Any number of nodes may run one.
class Action {
public:
    explicit Action(std::function<std::unique_ptr<ActionRun>()> start) : _start(std::move(start)) {}
    std::unique_ptr<ActionRun> start() const { return _start(); }
    /// What starts its runs, so that an action made of others can see what they are.
    const std::function<std::unique_ptr<ActionRun>()>& recipe() const { return _start; }

private:
    std::function<std::unique_ptr<ActionRun>()> _start;
};

enum class Ease { linear, in, out, inOut, sineIn, sineOut, sineInOut, backIn, backOut, elasticOut, bounceOut };

/// Maps progress from 0 to 1 through the curve.
float eased(Ease ease, float progress);

namespace act {

Action moveTo(float seconds, Point position, Ease ease = Ease::linear);
Action moveBy(float seconds, Point offset, Ease ease = Ease::linear);
Action jumpTo(float seconds, Point position, float height, int jumps = 1);
Action jumpBy(float seconds, Point offset, float height, int jumps = 1);
Action scaleTo(float seconds, float scale, Ease ease = Ease::linear);
Action scaleTo(float seconds, float scaleX, float scaleY, Ease ease = Ease::linear);
Action rotateTo(float seconds, float degrees, Ease ease = Ease::linear);
Action rotateBy(float seconds, float degrees, Ease ease = Ease::linear);
Action fadeTo(float seconds, int opacity, Ease ease = Ease::linear);
/// From transparent to opaque.
Action fadeIn(float seconds);
/// From the present opacity to transparent.
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
Action blink(float seconds, int times);
/// Shows the frames one after another on a Sprite.
Action animate(std::vector<std::string> frames, float secondsEach);
/// Calls `apply` each frame with the eased progress, ending on exactly 1.
Action tween(float seconds, std::function<void(float)> apply, Ease ease = Ease::linear);

Action delay(float seconds);
Action call(std::function<void()> callback);
Action callWithNode(std::function<void(Node&)> callback);
Action show();
Action hide();
Action removeSelf();

Action sequence(std::vector<Action> steps);
/// All at once; it ends with the longest.
Action spawn(std::vector<Action> actions);
Action repeat(Action action, int times);
Action forever(Action action);

}  // namespace act
}  // namespace velmora
