/*
 * Drives the engine frame by frame and checks when timers, notifications, actions, updates, stack
 * layout and the freeing of removed nodes take effect. A test sets up nodes or callbacks, steps
 * time with frames(n), where sixty frames make a second, and compares what happened. Callbacks
 * leave words through note() in a shared diary, so one string shows both order and count;
 * takeDiary() also empties it for the next check. The freeing tests instead watch nodes through
 * weak pointers, which addRows() collects and countFreed() counts, as a strong reference from
 * outside would keep the tree.
 */
#include <fmt/core.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "host/scene/stack.h"
#include "stage.h"

namespace velmora {
namespace {

using Time = StageTest;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Time, ATimerFollowsScaleAndPauseAndFiresAtMostOnceAFrame) {
    auto& scheduler = use<Scheduler>();
    int beats = 0;
    scheduler.every(wholeRun(), 1, [&] { ++beats; });
    frames(60 * 100);
    EXPECT_EQ(beats, 100);

    scheduler.setTimeScale(3);
    frames(60);
    EXPECT_EQ(beats, 103);

    // What is handed to nextFrame() runs even while the director is paused, though 600 frames, ten
    // seconds, add no beat to the timer.
    use<Director>().pause();
    use<Director>().nextFrame(wholeRun(), note("paused"));
    frames(600);
    EXPECT_EQ(beats, 103);
    EXPECT_EQ(diary, "paused ");

    use<Director>().resume();
    // Ten seconds at scale 3 cover thirty intervals, yet this long tick and the ordinary frame
    // after it bring the count from 103 to just 104: missed beats are dropped, not made up.
    use<Director>().tick(10);
    frames(1);
    EXPECT_EQ(beats, 104);
}

TEST_F(Time, TimersMayEndAndStartOneAnotherAndAnErrorEndsOnlyItsOwnCallback) {
    auto& scheduler = use<Scheduler>();
    Lifetime other;
    // Started first, so it runs ahead of the others due in the same frame and can end the lifetime
    // that "ended" hangs on. The timer it starts has no delay either, yet waits for a later frame.
    scheduler.after(wholeRun(), 0, [&] {
        other.end();
        scheduler.after(wholeRun(), 0, note("later"));
        // Thrown after both effects above it, which must stand all the same. The error reaches the
        // SCRIPT_ERROR observer before "next" runs, hence "broken next ", and is kept in
        // ScriptErrors as well.
        throw Error("broken");
    });
    scheduler.after(other, 0, note("ended"));
    scheduler.cancel(scheduler.after(wholeRun(), 0, note("cancelled")));
    scheduler.after(wholeRun(), 0, note("next"));
    use<NotificationCenter>().addObserver(wholeRun(), SCRIPT_ERROR, [&](const std::string& text) { note(text)(); });

    frames(1);
    EXPECT_EQ(takeDiary(), "broken next ");
    frames(5);
    EXPECT_EQ(takeDiary(), "later ");
    EXPECT_THAT(use<ScriptErrors>().take(), ElementsAre("broken"));
}

TEST_F(Time, NotificationsNestAndSkipWhoWasRemovedOrAddedMeanwhile) {
    constexpr Notification<> outer{"outer"};
    constexpr Notification<int> inner{"inner"};
    auto& centre = use<NotificationCenter>();
    const Lifetime second;
    // Changes the observers of outer while they are being gone through. The nested post is
    // delivered in full before the outer one goes on, "removed" is passed over, and "added" gets
    // nothing from a post that began before it was there: "5 last ".
    centre.addObserver(wholeRun(), outer, [&] {
        centre.removeObserver(second, outer);
        centre.addObserver(wholeRun(), outer, note("added"));
        centre.post(inner, 5);
    });
    centre.addObserver(second, outer, note("removed"));
    // Taking second off outer leaves this observer of inner in place, so the nested post still
    // finds it.
    centre.addObserver(second, inner, [&](int value) { note(std::to_string(value))(); });
    centre.addObserver(wholeRun(), outer, note("last"));
    centre.post(outer);
    EXPECT_EQ(diary, "5 last ");
}

TEST_F(Time, ASequenceCarriesLeftOverTimeAndEndsExactly) {
    Node& node = scene().add();
    // The lengths add up to 0.01 + 0.5 + 2 × 0.245 = 1 second, the spawn counting with its longer
    // part. The steps in between end inside frames, 0.245 s being 14.7 of them, so a step that
    // dropped its left-over time would push the callback past the 61st frame.
    node.run(act::sequence({act::delay(0.01f),
                            act::spawn({act::moveBy(0.5f, {100, 0}, Ease::elasticOut), act::fadeOut(0.2f)}),
                            act::repeat(act::moveBy(0.245f, {0, 10}), 2), act::call(note("done"))}));
    frames(60);
    EXPECT_EQ(diary, "");
    frames(1);
    EXPECT_EQ(diary, "done ");
    EXPECT_EQ(node.position(), (Point{100, 20}));
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_FALSE(node.hasActions());
}

/// A repeated sequence runs its steps round after round: each round carries its left-over time into the next, a repeat
/// of a repeat makes every round, and a loop of nothing goes on doing nothing, while repeats of nothing end at once.
TEST_F(Time, ARepeatedSequenceGoesThroughItsStepsRoundAfterRound) {
    using namespace act;
    struct Case {
        std::string_view what;
        Action action;
        std::string_view diary;
        Point place;
        bool goesOn;
    };
    // After 33 frames, 0.55 s, the endless wait of 0.1 s has come round five times and its sixth
    // is due at 0.6. The finite cases are over by then: three rounds of 0.1 s, and 3 × 2 rounds of
    // 0.05 s, which give six calls and a height of 6.
    const Case cases[] = {
        {"three rounds of a move and a call",
         repeat(sequence({moveBy(0.1f, {10, 0}), call(note("a"))}), 3),
         "a a a ",
         {30, 0},
         false},
        {"a loop of a wait and a call", forever(sequence({delay(0.1f), call(note("b"))})), "b b b b b ", {}, true},
        {"a repeat of a repeat",
         repeat(repeat(sequence({call(note("c")), moveBy(0.05f, {0, 1})}), 2), 3),
         "c c c c c c ",
         {0, 6},
         false},
        {"a loop of nothing", forever(sequence({})), "", {}, true},
        {"repeats of nothing", repeat(sequence({}), 2), "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = scene().add();
        node.run(c.action);
        frames(33);
        EXPECT_EQ(takeDiary(), c.diary);
        EXPECT_EQ(node.position(), c.place);
        EXPECT_EQ(node.hasActions(), c.goesOn);
        // An endless action would otherwise go on writing to the diary of the next case.
        node.removeFromParent();
    }
}

TEST_F(Time, EachRunOfOneActionKeepsItsOwnState) {
    // What a tween's function keeps belongs to one run: another node, or the next round, starts afresh.
    std::vector<int> stepsEachRun;
    // steps is held by value and so copied with the function, while stepsEachRun is a reference
    // that the copies share. A run adds one entry as it reaches progress 1: one comes from first,
    // two from the rounds of second.
    const Action counted = act::tween(0.1f, [steps = 0, &stepsEachRun](float progress) mutable {
        ++steps;
        if (progress >= 1) stepsEachRun.push_back(steps);
    });
    Node& first = scene().add();
    Node& second = scene().add();
    first.run(act::spawn({counted, act::moveBy(0.1f, {10, 0})}));
    second.run(act::repeat(act::spawn({counted, act::moveBy(0.1f, {0, 10})}), 2));
    frames(60);
    ASSERT_EQ(stepsEachRun.size(), 3u);
    // With a single step there would be little to carry over. Given more, equal entries show that
    // a run did not go on from another's count, which would have made the later ones higher.
    EXPECT_GT(stepsEachRun[0], 1);
    EXPECT_THAT(stepsEachRun, testing::Each(stepsEachRun[0]));
    EXPECT_EQ(first.position(), (Point{10, 0}));
    EXPECT_EQ(second.position(), (Point{0, 20}));
}

TEST_F(Time, EveryEasingRunsFromNothingToAll) {
    // The loop ends at bounceOut by name: an ease declared after it would not be covered.
    for (int ease = 0; ease <= static_cast<int>(Ease::bounceOut); ++ease) {
        EXPECT_NEAR(eased(Ease{ease}, 0), 0, 1e-3) << ease;
        EXPECT_NEAR(eased(Ease{ease}, 1), 1, 1e-3) << ease;
    }
}

// Detaching only suspends: the actions wait and the handle stays valid until the node is back in
// the tree. Removal is final, even for a node that somebody still holds.
TEST_F(Time, ActionsWaitWhileDetachedAndEndWithRemoval) {
    Node& group = scene().add();
    const Handle<> child = group.add();
    child->run(act::sequence({act::delay(0.1f), act::call(note("went on")),
                              act::call([&] { group.removeFromParent(); }), act::call(note("after removal"))}));
    child->run(act::forever(act::show()));
    child->onRemoved(note("removed"));
    // Due at 20 s, within the 30 s run below, so its silence shows that the timer ended with the
    // child it was bound to.
    use<Scheduler>().after(*child, 20, note("timer"));

    // Keeps the group alive to the end of the test, so the empty handle and the errors below come
    // from the removal and not from the nodes being freed.
    const Ref<Node> held = group.detach();
    frames(60);
    EXPECT_TRUE(child);
    scene().addChild(held);
    frames(60 * 30);

    EXPECT_EQ(diary, "went on removed ");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->setVisible(true), Error);
    EXPECT_THROW(scene().addChild(held), Error);
}

/// A frame passes over the branches in which nothing wants updates or runs an action. What comes to life in one, is
/// brought into one built apart, or moves from one to another is stepped all the same, from the next frame on.
TEST_F(Time, WhatComesToLifeOrIsBroughtIntoAQuietBranchIsStepped) {
    // Counts the frames that step it. It asks for updates only in start(), so until then it is one
    // more still node in a quiet branch.
    struct Ticking : Node {
        int updates = 0;
        void start() { wantUpdates(); }
        void update(FrameTime /*time*/) override { ++updates; }
    };
    Node& quiet = scene().add().add().add();
    Node& other = scene().add().add();
    auto& ticking = quiet.add<Ticking>();
    frames(3);
    EXPECT_EQ(ticking.updates, 0);
    ticking.start();
    frames(3);
    EXPECT_EQ(ticking.updates, 3);
    // The node still has a parent here: addChild() moves it, and its wish for updates goes along
    // without another start().
    other.addChild(ticking.shared_from_this());
    frames(2);
    EXPECT_EQ(ticking.updates, 5);

    // Built apart with its action, and then brought in below a node of its own.
    const Ref<Node> built = makeNode<Node>();
    built->add().run(act::sequence({act::delay(0.05f), act::call(note("built"))}));
    quiet.add().addChild(built);
    frames(6);
    EXPECT_EQ(takeDiary(), "built ");

    // Its action over, a node is quiet again, until another one's callback starts one on it.
    Node& sleeper = quiet.add();
    sleeper.run(act::call(note("once")));
    frames(2);
    // Starts the action from another branch and in the middle of a frame; two more frames are left
    // for "again" to come.
    other.run(act::call([&] { sleeper.run(act::call(note("again"))); }));
    frames(3);
    EXPECT_EQ(takeDiary(), "once again ");

    // Taken out with a node below it that runs an action, and put back below another branch.
    Node& branch = quiet.add();
    branch.add().add().run(act::sequence({act::delay(0.1f), act::call(note("moved"))}));
    const Ref<Node> held = branch.detach();
    other.add().addChild(held);
    frames(8);
    EXPECT_EQ(takeDiary(), "moved ");
    // The 5 counted above plus one for each of the 6, 2, 3 and 8 frames run since: none of the
    // changes around it cost or doubled an update.
    EXPECT_EQ(ticking.updates, 5 + 6 + 2 + 3 + 8);
}

/// The frame's end lines up a stack's children wherever in the shown tree it is, however it came there: made there,
/// brought in with the branch that holds it, or moved to another; and not while a node above it is hidden.
TEST_F(Time, AStackIsArrangedWhereverItIsBroughtIntoTheShownTree) {
    // Of a row of two whose first is that wide, the second.
    const auto lined = [](Stack& stack, float width) {
        while (stack.children().size() < 2) stack.add().setSize({10, 10});
        // On later calls the stack has its two children already, so this width is all that changes
        // and the second must move to match it.
        stack.children().front()->setSize({width, 10});
        return stack.children().back().get();
    };
    Node& deep = scene().add().add().add();
    Node* second = lined(deep.add<Stack>(), 10);
    frames(1);
    EXPECT_EQ(second->position().x, 10);

    const Ref<Node> branch = makeNode<Node>();
    Stack& stack = branch->add().add<Stack>();
    second = lined(stack, 20);
    scene().add().addChild(branch);
    frames(1);
    EXPECT_EQ(second->position().x, 20);

    Node& other = scene().add().add();
    // The reference that detach() returns keeps the stack alive between its two parents, so the
    // variable stack stays good.
    other.addChild(stack.detach());
    second = lined(stack, 30);
    frames(1);
    EXPECT_EQ(second->position().x, 30);

    other.setVisible(false);
    // Changed while hidden: the width of 40 must not be forgotten, though it shows only on the
    // frame after setVisible(true).
    second = lined(stack, 40);
    frames(1);
    EXPECT_EQ(second->position().x, 30);  // Where it was last lined up.
    other.setVisible(true);
    frames(1);
    EXPECT_EQ(second->position().x, 40);
}

/// Each frame steps what animates in the order of the tree, which it follows as nodes start animating, move among
/// their siblings, move elsewhere or go.
TEST_F(Time, WhatAnimatesIsSteppedInTheOrderOfTheTreeAsTheTreeChanges) {
    struct Ticking : Node {
        // Asks for updates while being constructed, so adding one is enough to have it stepped.
        // Within the initialiser's brackets, tick is the parameter and not the member it fills.
        explicit Ticking(std::function<void()> tick) : tick(std::move(tick)) { wantUpdates(); }
        void update(FrameTime /*time*/) override { tick(); }
        std::function<void()> tick;
    };
    Node& left = scene().add();
    Node& right = scene().add();
    Ticking& a = left.add<Ticking>(note("a"));
    Ticking& b = right.add().add<Ticking>(note("b"));
    frames(2);
    EXPECT_EQ(takeDiary(), "a b a b ");
    // Puts the whole branch behind that of right, and a with it, though a itself was not touched.
    left.setZOrder(1);
    frames(1);
    EXPECT_EQ(takeDiary(), "b a ");
    Ticking& c = right.add<Ticking>(note("c"));
    frames(1);
    EXPECT_EQ(takeDiary(), "b c a ");
    a.removeFromParent();
    frames(2);
    EXPECT_EQ(takeDiary(), "b c b c ");
    const Ref<Node> moved = b.detach();
    // A parent is stepped before its children, so b now comes after c. The call on the new last
    // child of right runs on the first frame only, hence "c b d c b ".
    c.addChild(moved);
    right.add().run(act::call(note("d")));
    frames(2);
    EXPECT_EQ(takeDiary(), "c b d c b ");
}

/// A grid of two columns holding a column of three, and a row beside it; each counts its arrangements.
struct Lines {
    // Counts the calls and leaves the layout itself to Stack.
    struct Counted : Stack {
        using Stack::Stack;
        void arrange() override {
            ++arranged;
            Stack::arrange();
        }
        int arranged = 0;
    };
    // Bare pointers into the parent's tree, which owns the stacks: they are good only until the
    // grid is removed and freed.
    Counted* grid;
    Counted* column;
    Counted* row;

    // The column's children are 20, 30 and 40 wide, so each counts differently when one of them
    // changes. The grid's third child is a plain node, so it lines up both stacks and a node
    // without a layout.
    explicit Lines(Node& parent) {
        grid = &parent.add<Counted>(2, Point{4, 6});
        column = &grid->add<Counted>(Stack::kColumn, Point{0, 3});
        for (int i = 0; i < 3; ++i) column->add().setSize({20.f + 10 * i, 12});
        row = &grid->add<Counted>(Stack::kRow, Point{5, 0});
        for (int i = 0; i < 2; ++i) row->add().setSize({16, 16});
        grid->add().setSize({30, 8});
    }
    int arranged() const { return grid->arranged + column->arranged + row->arranged; }
    /// Every box below the grid, and the grid's own size.
    std::vector<Rect> boxes() const {
        std::vector<Rect> boxes{Rect::of(grid->size())};
        // The lambda is passed to itself so that it can call itself. It lists a node before what
        // is below it and siblings in their order, so the lists of two equal trees match entry by
        // entry.
        const auto walk = [&](const auto& self, const Node& node) -> void {
            for (const Ref<Node>& child : node.children()) {
                boxes.push_back(child->boundingBox());
                self(self, *child);
            }
        };
        walk(walk, *grid);
        return boxes;
    }
};

/// A stack is arranged again only on a frame after something it lines up by changed, however deep in a still tree and
/// whoever changed it; the result is that of the same stacks built changed.
TEST_F(Time, AStillStackIsNotArrangedAgainButAnyChangeToWhatItLinesUpByIs) {
    struct Change {
        std::string_view what;
        std::function<void(Lines&)> make;
    };
    const Change changes[] = {
        {"a child of the column grows",
         [](Lines& lines) {
             lines.column->children()[1]->setSize({70, 12});
         }},
        {"a child of the row hides", [](Lines& lines) { lines.row->children().front()->setVisible(false); }},
        {"a child of the row scales", [](Lines& lines) { lines.row->children().back()->setScale(2); }},
        {"a child of the column turns", [](Lines& lines) { lines.column->children()[2]->setRotation(90); }},
        {"an anchor moves",
         [](Lines& lines) {
             lines.column->children()[0]->setAnchor({1, 1});
         }},
        {"a child is pushed out of place", [](Lines& lines) { lines.row->children()[1]->setPosition(300, 300); }},
        {"a child is added",
         [](Lines& lines) {
             lines.row->add().setSize({9, 40});
         }},
        {"a child is removed", [](Lines& lines) { lines.column->children()[0]->removeFromParent(); }},
        {"a child moves to another stack",
         [](Lines& lines) {
             // A reference of its own, not one into the child list, which the move changes.
             const Ref<Node> moved = lines.column->children()[2];
             lines.row->addChild(moved);
         }},
        {"a child goes to the front", [](Lines& lines) { lines.grid->children().front()->setZOrder(3); }},
        {"the row is given a width",
         [](Lines& lines) {
             lines.row->setSize({200, 0});
         }},
        {"the column aligns otherwise",
         [](Lines& lines) {
             lines.column->setAlignment({0, 0});
         }},
    };
    for (const Change& change : changes) {
        Lines changed(scene());
        frames(3);
        // Three stacks, one arrangement each; arranging on every one of the three frames would
        // give 9.
        EXPECT_EQ(changed.arranged(), 3) << change.what;
        change.make(changed);
        frames(2);

        // The yardstick: the change is made before the first frame, so no earlier arrangement can
        // have left a trace. Even the child pushed to 300, 300 has to end at the same place in
        // both.
        Lines built(scene());
        change.make(built);
        frames(1);
        EXPECT_EQ(changed.boxes(), built.boxes()) << change.what;
        changed.grid->removeFromParent();
        built.grid->removeFromParent();
    }
}

TEST_F(Time, AnActionStartedOrStoppedByAnotherTakesEffectFromTheNextFrame) {
    constexpr int kLater = 7;
    Node& node = scene().add();
    // The delay of 0.01 s is shorter than a frame, so "after its stop" would turn up in the second
    // diary if the stop had no effect.
    node.run(act::sequence({act::call(note("later")), act::delay(0.01f), act::call(note("after its stop"))}), kLater);
    node.run(act::call([&] {
        // Started in the middle of a step, so "started" is missing from the first frame's diary.
        // Its delay of 10 s is what keeps hasActions() true at the end.
        node.run(act::sequence({act::call(note("started")), act::delay(10)}));
        node.stopAction(kLater);
        note("first")();
    }));

    frames(1);
    EXPECT_EQ(takeDiary(), "later first ");
    frames(2);
    EXPECT_EQ(takeDiary(), "started ");
    EXPECT_FALSE(node.isRunningAction(kLater));
    EXPECT_TRUE(node.hasActions());
}

/// What of a node an action may change.
struct State {
    // The defaults are the state of a new node, so a case need name only what its action has set
    // by the first frame.
    Point place;
    Point scale{1, 1};
    float turn = 0;
    int opacity = 255;
    Color tint;
    bool visible = true;

    // Compares member by member: a wrong value in one of them is enough to fail a case.
    friend bool operator==(const State&, const State&) = default;
    // GoogleTest prints a State through this when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const State& s) {
        return out << fmt::format("at {},{} scaled {},{} turned {} opacity {} tint {},{},{}{}", s.place.x, s.place.y,
                                  s.scale.x, s.scale.y, s.turn, s.opacity, s.tint.r, s.tint.g, s.tint.b,
                                  s.visible ? "" : " hidden");
    }
};

State stateOf(const Node& node) {
    return {node.position(), {node.scaleX(), node.scaleY()}, node.rotation(), node.opacity(), node.color(),
            node.isVisible()};
}

/// An action started by another one's callback, as a screen is built by the one that switches screens, misses that
/// frame's step. That frame shows the node nonetheless, so it must show what the action sets at its time 0; and from
/// then on the node goes through the same states as one whose action was started before the frame, one frame later.
/// So too for a node that runs it before it is in the tree, as a layout starts its own animations while it is built.
TEST_F(Time, AnActionStartedByAnotherShowsItsStartOnThatFrameAndThenKeepsItsTiming) {
    using namespace act;
    struct Case {
        std::string_view what;
        Action action;
        State firstFrame;
    };
    // The first frame shows the settings that come before a step that takes time or a callback:
    // the scale of 0.5 ahead of the callback, not the 0.25 behind it. A spawn does so for its
    // parts side by side, place 10, 20 from one and opacity 100 from the other. A moveBy() of 0 s
    // is left to the real step, as doing it twice would shift the node by 10. In the reveal,
    // show() is held back while the scale and opacity after it are taken.
    const Case cases[] = {
        {"a zoom from a scale", sequence({scaleTo(0, 0.5f), scaleTo(0.3f, 1, Ease::backOut)}), {.scale = {.5f, .5f}}},
        {"a fade in", fadeIn(0.25f), {.opacity = 0}},
        {"settings side by side, up to a move that takes time",
         spawn({sequence({moveTo(0, {10, 20}), moveBy(0.2f, {5, 0}), moveTo(0, {0, 0})}), fadeTo(0, 100)}),
         {.place = {10, 20}, .opacity = 100}},
        {"a turn and a tint, up to a turn that takes time",
         sequence({rotateTo(0, 30), tintTo(0, {200, 100, 50}), rotateBy(0.2f, 10), rotateTo(0, 0)}),
         {.turn = 30, .tint = {200, 100, 50}}},
        {"a hidden start",
         sequence({delay(0), hide(), scaleTo(0, 2, 3), delay(0.1f), show(), scaleTo(0.2f, 1)}),
         {.scale = {2, 3}, .visible = false}},
        {"a reveal, hidden until the first step, as it starts from then",
         sequence({hide(), show(), scaleTo(0, 0.5f), fadeTo(0, 100), scaleTo(0.1f, 1)}),
         {.scale = {.5f, .5f}, .opacity = 100, .visible = false}},
        {"settings up to a callback",
         sequence({scaleTo(0, 0.5f), call([] {}), scaleTo(0, 0.25f), delay(0.1f)}),
         {.scale = {.5f, .5f}}},
        {"a move by an offset, which moves once", sequence({moveBy(0, {5, 0}), moveBy(0.1f, {0, 5})}), {}},
        {"a repeated zoom", repeat(sequence({scaleTo(0, 0.5f), scaleTo(0.1f, 1)}), 2), {.scale = {.5f, .5f}}},
        {"a blink forever", forever(sequence({fadeTo(0, 0), fadeTo(0.2f, 255)})), {.opacity = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference: started before the frame, so that frame already steps it.
        Node& early = scene().add();
        early.run(c.action);
        std::vector<Node*> late;
        // Both late nodes start within the frame, one running the action once it is in the scene,
        // the other before it is added.
        scene().add().run(call([&] {
            late.push_back(&scene().add());
            late.back()->run(c.action);
            const Ref<Node> built = makeNode<Node>();
            built->run(c.action);
            late.push_back(&scene().addChild(built));
        }));
        frames(1);
        ASSERT_EQ(late.size(), 2u);
        for (const Node* node : late) EXPECT_EQ(stateOf(*node), c.firstFrame);
        // Forty frames, two thirds of a second, outlast the longest finite case of 0.3 s. The
        // state of early is taken before the step because the late nodes are one frame behind it.
        // The message adds 2 since frame 1 has been run above.
        for (int frame = 0; frame < 40; ++frame) {
            const auto before = stateOf(early);
            frames(1);
            for (const Node* node : late) ASSERT_EQ(stateOf(*node), before) << "frame " << frame + 2;
        }
    }
}

TEST_F(Time, AStartShownAheadRunsNoCallbackEarlyOrTwice) {
    constexpr int kStopped = 3;
    Node& node = scene().add();
    Node& stopped = scene().add();
    node.run(act::call([&] {
        node.run(act::sequence(
            {act::fadeTo(0, 0), act::call(note("called")), act::fadeTo(0.5f, 255), act::call(note("ended"))}));
        // Stopped by the same callback that starts it, so neither its call nor removeSelf() may
        // run; isRemoved() checks the latter at the end.
        stopped.run(act::sequence({act::fadeTo(0, 0), act::call(note("stopped")), act::removeSelf()}), kStopped);
        stopped.stopAction(kStopped);
    }));
    frames(1);
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_EQ(takeDiary(), "");
    frames(1);
    EXPECT_EQ(takeDiary(), "called ");
    // "called" came on frame 2 and a fade of 0.5 s takes thirty frames, so "ended" is due on frame
    // 32: 29 quiet frames and one more.
    frames(29);
    EXPECT_EQ(takeDiary(), "");
    frames(1);
    EXPECT_EQ(takeDiary(), "ended ");
    EXPECT_EQ(node.opacity(), 255);
    EXPECT_FALSE(stopped.isRemoved());
}

TEST_F(Time, ARemovedNodeIsFreedThoughItsCallbacksHoldIt) {
    std::weak_ptr<Button> watched;
    {
        const auto button = makeNode<Button>();
        // The button comes to own itself in three ways: through its click handler, its action and
        // its user data. Removal has to lead to all three being dropped, or the last reference
        // would never go.
        button->onClick([button] {});
        button->run(act::forever(act::call([button] {})));
        button->userData() = button;
        scene().addChild(button).removeFromParent();
        watched = button;
    }
    // No outside reference is left, yet the button is still there: the freeing is left to the next
    // frame and not done in removeFromParent().
    EXPECT_FALSE(watched.expired());
    frames(1);
    EXPECT_TRUE(watched.expired());
}

/// Rows of cells, each of which runs an action that holds it; answers every node made, the group first.
std::vector<std::weak_ptr<Node>> addRows(Node& group, int rows, int cells) {
    // Entries follow the tree: the group at 0, the first row at 1, its first cell at 2, the last
    // row's last cell at the back. Twenty rows of nine cells make 1 + 20 × 10 = 201 entries. The
    // group must already be owned by a shared pointer.
    std::vector<std::weak_ptr<Node>> nodes{group.shared_from_this()};
    for (int row = 0; row < rows; ++row) {
        Node& rowNode = group.add();
        nodes.push_back(rowNode.shared_from_this());
        for (int cell = 0; cell < cells; ++cell) {
            const Ref<Node> cellNode = makeNode();
            // The action owns the very cell that runs it, so losing its row does not free a cell;
            // its action has to be dropped too.
            cellNode->run(act::forever(act::call([cellNode] {})));
            nodes.push_back(rowNode.addChild(cellNode).shared_from_this());
        }
    }
    return nodes;
}

// A node counts as freed once its last strong reference is gone. The result is signed to compare
// with std::ssize().
std::ptrdiff_t countFreed(const std::vector<std::weak_ptr<Node>>& nodes) {
    return std::ranges::count_if(nodes, [](const auto& node) { return node.expired(); });
}

TEST_F(Time, ALargeTreeIsFreedAFewNodesAFrameFromTheFrameAfterTheOneThatRemovedIt) {
    for (const bool betweenFrames : {false, true}) {
        SCOPED_TRACE(betweenFrames ? "removed between frames, as by a tap" : "removed within a frame");
        Node& screen = scene().add();
        const auto nodes = addRows(screen, 100, 9);
        Node& spark = scene().add();
        const std::weak_ptr<Node> sparkFreed = spark.shared_from_this();
        // A handle empties with the removal and not with the freeing: it is false below while
        // countFreed() is still 0.
        const Handle<> cell = nodes.back().lock().get();
        const auto remove = [&] {
            screen.removeFromParent();
            spark.removeFromParent();
        };

        if (betweenFrames) {
            remove();
        } else {
            // Puts the removal inside the coming frame, where the other case has it done before
            // that frame begins. The figures below must hold for both.
            use<Director>().nextFrame(wholeRun(), remove);
        }
        frames(1);
        EXPECT_FALSE(cell);
        EXPECT_TRUE(scene().children().empty());
        EXPECT_TRUE(sparkFreed.expired()) << "a small tree is freed as the frame that removes it ends";
        EXPECT_EQ(countFreed(nodes), 0) << "the frame that leaves a screen does not also free it";
        frames(1);
        // The second frame takes some of the 1001 nodes but not all, which spreads the work.
        EXPECT_GT(countFreed(nodes), 0);
        EXPECT_LT(countFreed(nodes), std::ssize(nodes));
        frames(60);
        EXPECT_EQ(countFreed(nodes), std::ssize(nodes));
    }
}

TEST_F(Time, ARemovedTreeWaitingToBeFreedRunsNothingOfItsOwn) {
    constexpr Notification<> pinged{"pinged"};
    Node& screen = scene().add();
    const auto nodes = addRows(screen, 20, 9);
    // In the first row, which is freed last.
    const std::weak_ptr<Node> watched = nodes[2];
    Node& cell = *watched.lock();
    cell.run(act::forever(act::call(note("action"))));
    use<Scheduler>().every(cell, 0, note("timer"));
    use<NotificationCenter>().addObserver(cell, pinged, note("observer"));
    frames(1);
    ASSERT_THAT(takeDiary(), AllOf(HasSubstr("action"), HasSubstr("timer")));

    use<Director>().nextFrame(wholeRun(), [&] { screen.removeFromParent(); });
    frames(1);
    use<NotificationCenter>().post(pinged);
    frames(2);
    // The cell must still exist for its silence to mean something; had it been freed, the empty
    // diary would prove nothing.
    ASSERT_FALSE(watched.expired()) << "the cell still waits to be freed";
    EXPECT_EQ(takeDiary(), "");
}

TEST_F(Time, WhatWaitsToBeFreedStaysBoundedThoughTheScreenChangesEveryFrame) {
    std::vector<std::vector<std::weak_ptr<Node>>> screens;
    Node* shown = &scene().add();
    screens.push_back(addRows(*shown, 20, 9));
    const auto switchScreens = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            // Each round removes 201 nodes and brings in as many, so freeing fewer than that on
            // every frame would let the backlog grow without end.
            use<Director>().nextFrame(wholeRun(), [&] {
                shown->removeFromParent();
                shown = &scene().add();
                screens.push_back(addRows(*shown, 20, 9));
            });
            frames(1);
        }
    };
    const auto waiting = [&] {
        std::ptrdiff_t nodes = 0;
        // Counts nodes still alive, those of the screen on show among them.
        for (const auto& screen : screens) nodes += std::ssize(screen) - countFreed(screen);
        return nodes;
    };

    switchScreens(100);
    EXPECT_EQ(countFreed(screens.front()), std::ssize(screens.front())) << "the oldest screens go first";
    const std::ptrdiff_t afterAHundred = waiting();
    switchScreens(200);
    EXPECT_LE(waiting(), afterAHundred);

    shown->removeFromParent();
    frames(60);
    EXPECT_EQ(waiting(), 0);
}

TEST_F(Time, WhatWaitsToBeFreedGoesWithTheDirector) {
    std::vector<std::weak_ptr<Node>> nodes;
    {
        Scope run;
        // A Director that lasts as long as this block. No frame runs after it, so what still waits
        // has to be freed as the scope ends.
        run.provide<Director>();
        Node& screen = scene().add();
        nodes = addRows(screen, 20, 9);
        use<Director>().nextFrame(wholeRun(), [&] { screen.removeFromParent(); });
        frames(2);
        ASSERT_LT(countFreed(nodes), std::ssize(nodes));
    }
    EXPECT_EQ(countFreed(nodes), std::ssize(nodes));
}

TEST_F(Time, ARemovedTreeThatIsHeldStaysWholeUntilLetGo) {
    Ref<Node> held = scene().add().shared_from_this();
    const auto nodes = addRows(*held, 20, 9);

    // held is an owner outside the tree, so for sixty frames nothing is freed, and the rows keep
    // both their place and their parent.
    use<Director>().nextFrame(wholeRun(), [&] { held->removeFromParent(); });
    frames(60);
    EXPECT_EQ(countFreed(nodes), 0);
    ASSERT_EQ(held->children().size(), 20U);
    EXPECT_EQ(held->children().front()->parent(), held.get());
    // No frame follows: the whole tree goes within this call, cells included, though their actions
    // once held them.
    held.reset();
    EXPECT_EQ(countFreed(nodes), std::ssize(nodes)) << "the actions of its cells held them";
}

TEST_F(Time, ARemovedTreeHeldOnlyByActionsBelowItIsStillFreedAFewNodesAFrame) {
    Node& screen = scene().add();
    const auto nodes = addRows(screen, 20, 9);
    // The tree's own last cell now holds its root. This must not pass for an owner outside, as
    // held was in the test before, or the tree would stay for good.
    nodes.back().lock()->run(act::forever(act::call([view = screen.shared_from_this()] {})));

    use<Director>().nextFrame(wholeRun(), [&] { screen.removeFromParent(); });
    frames(2);
    EXPECT_GT(countFreed(nodes), 0);
    EXPECT_LT(countFreed(nodes), std::ssize(nodes));
    frames(60);
    EXPECT_EQ(countFreed(nodes), std::ssize(nodes));
}

TEST_F(Time, ANodeDetachedFromARemovedTreeIsFreedWhenLetGo) {
    Node& screen = scene().add();
    const auto nodes = addRows(screen, 20, 9);
    Ref<Node> row = nodes[1].lock();

    use<Director>().nextFrame(wholeRun(), [&] { screen.removeFromParent(); });
    frames(1);
    // The returned reference is dropped at once, which leaves row as the owner. Detaching does not
    // undo the removal: adding the row to the scene still throws.
    row->detach();
    EXPECT_THROW(scene().addChild(row), Error);
    const std::weak_ptr<Node> detached = row;
    row.reset();
    EXPECT_TRUE(detached.expired()) << "the actions of its cells held them";
    frames(60);
    EXPECT_EQ(countFreed(nodes), std::ssize(nodes));
}

/// Removes its tree as it is let go of.
struct RemovesOnDrop {
    Ref<Node> tree;
    // Runs before the member is let go, so the tree is still there to be removed; tree must not be
    // null.
    ~RemovesOnDrop() { tree->removeFromParent(); }
};

TEST_F(Time, ATreeRemovedAsTheDirectorLetsGoOfWhatWaitsGoesToo) {
    std::vector<std::weak_ptr<Node>> nodes;
    {
        Scope run;
        run.provide<Director>();
        Node& screen = scene().add();
        nodes = addRows(screen, 20, 9);
        // A page that is not on show, removed by what a cell of the first row, freed last, holds.
        const Ref<Node> page = makeNode();
        const auto pageNodes = addRows(*page, 20, 9);
        nodes.insert(nodes.end(), pageNodes.begin(), pageNodes.end());
        // Copies of the callback share one dropper, so the page is removed once, as the last copy
        // goes.
        nodes[2].lock()->run(act::forever(act::call([dropper = std::make_shared<RemovesOnDrop>(page)] {})));
        use<Director>().nextFrame(wholeRun(), [&] { screen.removeFromParent(); });
        frames(2);
        ASSERT_FALSE(nodes[2].expired());
    }
    // Both trees, 201 nodes each: the page is removed only while the waiting nodes are being let
    // go, and still has to be freed by the end of the scope.
    EXPECT_EQ(countFreed(nodes), std::ssize(nodes));
}

}  // namespace
}  // namespace velmora
