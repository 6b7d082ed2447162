/*
 * Runs the short animations of popups, badges, highlights and rows of sliding nodes by putting
 * action sequences on the nodes. The pops and the stamp first settle the scale to end at, then
 * stop what is running, then start a new action under their tag. That order matters for remembered
 * scales, which are held only while the tagged action runs. The burst effects remove their nodes
 * at the end, so they suit nodes made for the occasion.
 */
#include "core/node_effects.h"

#include <cmath>
#include <numbers>

#include "base/scope.h"
#include "core/layers.h"
#include "core/node_util.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

using namespace act;

constexpr int kPopAction = 0x706F70;
constexpr int kStampAction = kPopAction + 1;
constexpr float kSwell = 1.08f;
constexpr float kShrunk = 0.1f;

/// The scales that nodes return to, kept while an animation has taken them away from it.
class RestingScales {
public:
    /// The scale from before the action with that tag began; the present one when it is not running.
    Point of(Node& node, int actionTag) {
        // Entries are dropped here, on the next call, once their node is gone or their action has
        // ended. So ask for the scale before stopping the action: afterwards the entry is lost,
        // and a half-shrunk scale would be taken for the resting one.
        std::erase_if(_entries, [](const Entry& e) { return !e.node || !e.node->isRunningAction(e.actionTag); });
        for (const Entry& entry : _entries) {
            if (entry.node.get() == &node && entry.actionTag == actionTag) return entry.scale;
        }
        return _entries.emplace_back(Entry{node, actionTag, {node.scaleX(), node.scaleY()}}).scale;
    }

private:
    struct Entry {
        Handle<> node;
        int actionTag;
        Point scale;
    };
    std::vector<Entry> _entries;
};

Point restingScale(Node& node, PopupScale type) {
    if (type == POPUP_SHOW_SCALE_REMEMBER) return use<RestingScales>().of(node, kPopAction);
    if (type == POPUP_SHOW_SCALE_FREEDOM) return {ResolutionScaleX(), ResolutionScaleY()};
    return {COMMON_SCALE, COMMON_SCALE};
}

Action scaleToPoint(float seconds, Point scale) { return scaleTo(seconds, scale.x, scale.y); }

// Calling an empty std::function throws, so a delay of zero takes its place in the sequence.
Action callIfGiven(std::function<void()> callback) { return callback ? call(std::move(callback)) : delay(0); }

}  // namespace

float elasticOut(float t, float period) {
    // The ends are returned exactly, since at t = 1 and period 1 the formula falls short by
    // 1/1024. In between it can pass 1: t = 0.5 with period 1 gives 1.03125. The period must not
    // be zero.
    if (t <= 0 || t >= 1) return t;
    return std::exp2(-10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi_v<float> / period) + 1;
}

void PopubShow(Node& node, PopupScale type, std::function<void()> callback) {
    // A node that is still popping out counts as visible until its `hide` step, so showing it
    // again in that time does nothing.
    if (node.isVisible()) return;
    const Point rest = restingScale(node, type);
    node.stopAllActions();
    node.drawWholeWhile(kPopAction, rest);
    node.setScale(kShrunk);
    node.setVisible(true);
    // The steps add up to 0.22 seconds; keep kPopInMilliseconds in step with them.
    node.run(sequence({scaleToPoint(0.12f, rest * kSwell), delay(0.05f), scaleToPoint(0.05f, rest),
                       callIfGiven(std::move(callback))}),
             kPopAction);
}

void PopubBack(Node& node, PopupScale type, std::function<void()> callback) {
    if (node.isRemoved()) return;
    const Point rest = restingScale(node, type);
    node.stopAllActions();
    node.drawWholeWhile(kPopAction, rest);
    // The resting scale is restored after hiding, so the jump is not seen. Without it a later
    // PopubShow with POPUP_SHOW_SCALE_REMEMBER would take 0.1 for the node's own scale.
    node.run(sequence({scaleToPoint(0.05f, rest * kSwell), delay(0.05f), scaleTo(0.12f, kShrunk), hide(),
                       scaleToPoint(0, rest), callIfGiven(std::move(callback))}),
             kPopAction);
}

void popOutAndRemove(Node& node, std::function<void()> callback) {
    disableTouches(node);
    // The callback runs while the node is still in place. If the node was already removed,
    // PopubBack returns at once and the callback does not run.
    PopubBack(node, POPUP_SHOW_SCALE_NOSCALE, [&node, callback = std::move(callback)] {
        if (callback) callback();
        node.removeFromParent();
    });
}

void CommonGaiZhangEffect(Node& node) {
    // Read before the stop, so a stamp repeated midway starts again from the same resting scale
    // instead of growing each time. At rest 1 the node jumps to 1.3 and shrinks back.
    const Point rest = use<RestingScales>().of(node, kStampAction);
    node.stopAction(kStampAction);
    node.setScale(rest.x + 0.3f, rest.y + 0.3f);
    node.setVisible(true);
    node.run(scaleToPoint(0.3f, rest), kStampAction);
}

void ScaleAndFadeoutEffect(Node& node, float scale, float scaleSeconds, float fadeSeconds) {
    node.run(sequence({spawn({scaleTo(scaleSeconds, scale), fadeOut(fadeSeconds)}), removeSelf()}));
}

void ScaleAndFadeoutAndRotaEffect(Node& node, float scale, float scaleSeconds, float fadeSeconds) {
    node.run(sequence(
        {scaleTo(scaleSeconds, scale), spawn({fadeOut(fadeSeconds), rotateBy(fadeSeconds, -30)}), removeSelf()}));
}

void HeroUnlockEffect(Node& container, std::string_view frame) {
    Sprite& light = container.addChild(makeNode<Sprite>("victory_light.png"), -1);
    light.centreInParent();
    light.setScale(0.2f);
    ScaleAndFadeoutAndRotaEffect(light, 1.3f, 0.17f, 0.67f);

    Sprite& echo = container.add<Sprite>(frame);
    echo.centreInParent();
    ScaleAndFadeoutEffect(echo, 2, 0.15f, 0.18f);
}

void NoteBlink(Node& node) {
    node.stopAllActions();
    node.run(forever(sequence({fadeIn(0.7f), fadeOut(0.7f)})));
}

// Leaves the node hidden, and ends a NoteBlink, which would otherwise repeat forever.
void StopAndVisible(Node& node) {
    node.stopAllActions();
    node.setVisible(false);
}

void ButtonInActionNew(const std::vector<Node*>& nodes, const SlideIn& slide) {
    const float distance = slide.distance.value_or(-winSize().width);
    float wait = 0.01f;
    for (Node* node : nodes) {
        // The present x is taken as the goal, so the nodes must stand at their final places when
        // this is called. With x = 300 and distance -960 a node starts at 1260 and travels left to
        // 300.
        const float start = node->position().x - distance;
        // Captures copies, because the tween runs after this function has returned and `slide` may
        // be a temporary.
        const auto place = [=](float t) {
            node->setX(start + distance * (slide.elastic ? elasticOut(t, slide.period) : t));
        };
        // Moves the node to its start at once; otherwise it would show at its goal while it waits
        // its turn.
        place(0);
        node->run(sequence({delay(wait), tween(slide.moveTime, place)}));
        wait += slide.interval;
    }
}

}  // namespace velmora
