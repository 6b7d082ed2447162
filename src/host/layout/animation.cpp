/*
 * Turns the child elements of an animation into a single Action that plays them in order. Each
 * child goes through readStep, which wraps it in an Attributes reader, lets readAction choose the
 * action by the element's kind, and then refuses attributes that nothing asked for. Steps that
 * hold other steps come back here by recursion, so nesting in the markup becomes nesting of
 * actions.
 */
#include "host/layout/animation.h"

#include "base/scope.h"
#include "host/audio/audio.h"
#include "host/layout/attributes.h"

namespace velmora {
namespace {

// Declared ahead because the reading is circular: readSteps calls this, which through readAction
// calls readSteps again for nested steps.
Action readStep(const Element& element);

std::vector<Action> readSteps(const Element& element) {
    std::vector<Action> steps;
    for (const Element& child : element.children) steps.push_back(readStep(child));
    return steps;
}

Ease readEase(Attributes& step) {
    using enum Ease;
    return step
        .choice<Ease>("ease", {{"linear", linear},
                               {"in", in},
                               {"out", out},
                               {"inOut", inOut},
                               {"sineIn", sineIn},
                               {"sineOut", sineOut},
                               {"sineInOut", sineInOut},
                               {"backIn", backIn},
                               {"backOut", backOut},
                               {"elasticOut", elasticOut},
                               {"bounceOut", bounceOut}})
        .value_or(linear);
}

Action readAction(Attributes& in) {
    const std::string& kind = in.element().kind;
    // Duration and ease are read before the kind is known, which marks them as read. A step that
    // uses neither, such as show, therefore still accepts them.
    const float seconds = in.number("t").value_or(0);
    const Ease ease = readEase(in);
    if (kind == "wait") return act::delay(seconds);
    if (kind == "move") return act::moveBy(seconds, {in.number("x").value_or(0), in.number("y").value_or(0)}, ease);
    if (kind == "rotate") return act::rotateBy(seconds, in.number("by").value_or(0), ease);
    if (kind == "tint") return act::tintTo(seconds, in.color("to").value_or(Color{}));
    if (kind == "scale") {
        // A single number stands for both axes: to="1.5" scales to 1.5 by 1.5. With `from`, a
        // change of zero seconds sets the starting scale first; without it, the scaling begins
        // from whatever the node has by then.
        const Point to = in.pair("to").value_or(Point{1, 1});
        const Action change = act::scaleTo(seconds, to.x, to.y, ease);
        const auto from = in.pair("from");
        return from ? act::sequence({act::scaleTo(0, from->x, from->y), change}) : change;
    }
    if (kind == "fade") {
        const Action change = act::fadeTo(seconds, in.integer("to").value_or(0), ease);
        const auto from = in.integer("from");
        return from ? act::sequence({act::fadeTo(0, *from), change}) : change;
    }
    if (kind == "frame") return act::animate({in.text("to").value_or("")}, seconds);
    // The name is copied into the closure, which runs long after `in` is gone. Audio is looked up
    // when the step plays, not when it is read.
    if (kind == "sound") return act::call([name = in.text("name").value_or("")] { use<Audio>().playEffect(name); });
    if (kind == "show") return act::show();
    if (kind == "hide") return act::hide();
    if (kind == "remove") return act::removeSelf();
    if (kind == "together") return act::spawn(readSteps(in.element()));
    if (kind == "steps") return act::repeat(readAnimation(in.element()), in.integer("times").value_or(1));
    in.element().fail("there is no such step of an animation");
}

Action readStep(const Element& element) {
    Attributes in(element);
    Action action = readAction(in);
    // Must follow readAction, since only its reads mark attributes as known. Nested steps are
    // checked by their own readStep.
    in.requireAllRead();
    return action;
}

}  // namespace

Action readAnimation(const Element& element) { return act::sequence(readSteps(element)); }

}  // namespace velmora
