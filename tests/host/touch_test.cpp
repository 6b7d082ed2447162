/*
 * Drives touches, drags, wheel turns and typing through a staged scene and checks who responds and
 * in what order. Handlers built with note write words into a shared diary, which the tests compare
 * as one string, so both a missing call and a wrong order show. Scrolling and text entry are
 * judged by the view's offset or the field's text instead. Drags that coast, bounce or snap need
 * frames run after them before the resting offset can be read.
 */
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"
#include "stage.h"

namespace velmora {
namespace {

class Touches : public StageTest {
protected:
    Node& addPad(Node& parent, const std::string& word, int priority, bool swallow = false) {
        Node& pad = parent.add(Size{100, 100});
        // Only the start of a touch is noted, so a tap leaves a pad's word once.
        pad.setTouchHandler({.priority = priority, .swallow = swallow, .began = note(word)});
        return pad;
    }

    Button& addButton(Node& parent, Point centre) {
        Button& button = parent.add<Button>();
        button.setSize({100, 100});
        button.setPosition(centre);
        button.on(ButtonEvent::upInside, note("click"));
        button.on(ButtonEvent::cancel, note("cancel"));
        return button;
    }

    /// 200 by 200 at the window's corner, at the top of 1000 points of content.
    static ScrollView& addList(Node& parent) {
        // With 200 of 1000 points in view, the top of the content is at offset -800 and its bottom
        // at 0.
        ScrollView& list = parent.add<ScrollView>(Size{200, 200});
        list.setContentSize({200, 1000});
        list.scrollToTop();
        return list;
    }
};

// Lower priorities are served first, and among equals the node added later, whatever its z order.
// The wall swallows at 1, so the pad at 5 hears nothing.
TEST_F(Touches, GoByPriorityThenToTheLaterUntilOneSwallows) {
    addPad(scene(), "beneath", 5);
    addPad(scene(), "wall", 1, true);
    Node& early = addPad(scene(), "early", -1);
    addPad(scene(), "late", -1).setZOrder(-5);
    // Asked before the others, but a handler that declines neither receives the touch nor holds it
    // back.
    scene().add(Size{100, 100}).setTouchHandler({.priority = -9, .accepts = [](const Touch&) { return false; }});
    tap({50, 50});
    EXPECT_EQ(takeDiary(), "late early wall ");

    early.setTouchPriority(-2);
    tap({50, 50});
    EXPECT_EQ(takeDiary(), "early late wall ");
}

TEST_F(Touches, NeedTheBoxTheClipAndVisibleAncestors) {
    Node& group = scene().add(Size{50, 100});
    group.setPosition(300, 300);
    group.setScale(2);
    group.setRotation(90);  // Its x axis now points down the window.
    addPad(group, "hit", 0);

    // 150 below the group's origin and 50 to its right is (75, 25) in its own scaled units: inside
    // the pad, 100 wide, but beyond the group, 50 wide. Clipping therefore loses this touch.
    tap({350, 150});
    tap({250, 150});
    EXPECT_EQ(takeDiary(), "hit ");
    group.setClips(true);
    tap({350, 150});
    EXPECT_EQ(takeDiary(), "");
    group.setVisible(false);
    // This point is (25, 25) within the group, so the clip would admit it and only the hidden
    // ancestor refuses it.
    tap({350, 250});
    EXPECT_EQ(takeDiary(), "");
}

// A map of the scene answers as the scene itself does, at every place: through turned, scaled and clipped groups, past
// hidden ones and what declines the touch, in the order served.
TEST_F(Touches, AMapOfTheSceneFindsWhoTakesATouchWhereverTheSceneDoes) {
    addPad(scene(), "beneath", 5);
    addPad(scene(), "wall", 1, true).setPosition(60, 0);
    addPad(scene(), "late", -1).setZOrder(-5);
    scene().add(Size{100, 100}).setTouchHandler({.priority = -9, .accepts = [](const Touch&) { return false; }});
    Node& group = scene().add(Size{50, 100});
    group.setPosition(300, 300);
    group.setScale(2);
    group.setRotation(90);
    addPad(group, "turned", 0);
    // Lies wholly outside its parent's box, yet can still be touched because that parent does not
    // clip.
    addPad(group, "outside", 0).setPosition(0, 120);
    Node& clipped = scene().add(Size{80, 80});
    clipped.setPosition(500, 100);
    clipped.setClips(true);
    addPad(clipped, "clipped", 0).setPosition(40, 40);
    // The clip belongs to the grandparent: it cuts this pad to 70 by 80 points, while the small
    // node between them cuts nothing.
    addPad(clipped.add(Size{10, 10}), "nested", 0).setPosition(-30, 0);
    addPad(scene().add(Size{400, 400}), "hidden", -3).parent()->setVisible(false);

    const auto pointers = [](const std::vector<Ref<Node>>& nodes) {
        std::vector<Node*> raw;
        for (const Ref<Node>& node : nodes) raw.push_back(node.get());
        return raw;
    };
    const TouchDispatcher::TouchMap touches = TouchDispatcher::mapTouches();
    const TouchDispatcher& dispatcher = use<TouchDispatcher>();
    int reached = 0;
    // Samples fall on 5, 15, 25 and so on, while the boxes' edges lie on multiples of ten, so
    // rounding at an edge cannot decide a result.
    for (float x = 5; x < 700; x += 10) {
        for (float y = 5; y < 700; y += 10) {
            const std::vector<Node*> expected = pointers(dispatcher.receiversAt({x, y}));
            EXPECT_EQ(pointers(dispatcher.receiversAt(touches, {x, y})), expected) << "at " << x << " " << y;
            reached += expected.empty() ? 0 : 1;
        }
    }
    // Guards against a comparison that passes because both sides found nobody.
    EXPECT_GT(reached, 100);
    EXPECT_THAT(pointers(dispatcher.receiversAt(touches, {95, 50})), testing::SizeIs(2));  // The late pad and the wall.
}

TEST_F(Touches, AHandlerMayRemoveItselfAndOthers) {
    Node& group = scene().add();
    addPad(group, "removed", 2);
    group.add(Size{100, 100})
        .setTouchHandler({.priority = 1,
                          .swallow = false,
                          .began =
                              [&](const Touch&) {
                                  // Takes away the running handler's own node and the pad due next
                                  // at priority 2. Neither that pad nor this node's ended is then
                                  // called, but the unrelated pad at 3 still is.
                                  group.removeFromParent();
                                  note("remover")();
                              },
                          .ended = note("ended")});
    addPad(scene(), "other", 3);
    tap({50, 50});
    EXPECT_EQ(diary, "remover other ");
}

TEST_F(Touches, AButtonTellsWhereTheFingerWent) {
    Button& button = addButton(scene(), {50, 50});
    button.on(ButtonEvent::down, note("down"));
    button.on(ButtonEvent::dragExit, note("exit"));
    button.on(ButtonEvent::upOutside, note("outside"));
    tap({50, 50});
    swipe({50, 50}, {300, 50});
    EXPECT_EQ(takeDiary(), "down click down exit outside ");

    // Beginning and ending the touch by hand leaves the press open while the button is disabled.
    // It then reports a cancel and no click, and later taps pass to the pad beneath.
    use<TouchDispatcher>().begin({50, 50});
    button.setEnabled(false);
    use<TouchDispatcher>().end({50, 50});
    addPad(scene(), "beneath", 1);
    tap({50, 50});
    EXPECT_EQ(takeDiary(), "down cancel beneath ");
}

TEST_F(Touches, ADragScrollsAndCancelsThePressWhicheverIsServedFirst) {
    for (const int priority : {-1, 1}) {
        ScrollView& list = addList(scene());
        // Content height 850 at offset -800 shows at 50 in the window, right where both swipes
        // start. The two priorities put the button on either side of zero.
        addButton(list.container(), {100, 850}).setTouchPriority(priority);
        // Five points of movement still count as a click; the hundred below become a drag, taking
        // the offset from -800 to about -700.
        swipe({100, 50}, {100, 55});
        EXPECT_EQ(takeDiary(), "click ");
        swipe({100, 50}, {100, 150});
        EXPECT_EQ(takeDiary(), "cancel ");
        EXPECT_NEAR(list.offset().y, -700, 1);
        list.removeFromParent();
    }
}

TEST_F(Touches, AListCoastsBouncesBackAndFollowsTheWheel) {
    ScrollView& list = addList(scene());
    swipe({100, 50}, {100, 150});
    frames(300);
    // The drag alone ends near -700, so passing -650 takes coasting after release.
    EXPECT_GT(list.offset().y, -650);

    list.scrollToTop();
    swipe({100, 150}, {100, 50});
    // Pulling on past the top overshoots -800, and the frames that follow bring it back exactly.
    EXPECT_LT(list.offset().y, -810);
    frames(120);
    EXPECT_EQ(list.offset().y, -800);

    use<TouchDispatcher>().turnWheel({100, 100}, -50);
    frames(30);
    EXPECT_EQ(list.offset().y, 0);
}

TEST_F(Touches, NestedViewsShareADragByItsDirectionAndPagesSnap) {
    ScrollView& pager = scene().add<ScrollView>(Size{200, 200}, ScrollView::Direction::horizontal);
    pager.setContentSize({600, 200});
    pager.setPageLength(200);
    ScrollView& list = addList(pager.container());

    // Mostly upward, so the inner list takes the whole drag and the pager does not move by the 10
    // points across.
    swipe({100, 50}, {90, 150});
    frames(300);
    EXPECT_EQ(pager.offset().x, 0);
    const Point rested = list.offset();
    EXPECT_GT(rested.y, -800);

    // Mostly sideways: 60 points, under half a page, still settle on the next page at -200.
    swipe({150, 50}, {90, 60});
    frames(60);
    EXPECT_EQ(pager.offset().x, -200);
    EXPECT_EQ(list.offset(), rested);
}

TEST_F(Touches, AFieldTakesWholeCharactersUpToItsLimitWhileItIsFocused) {
    TextField& field = scene().add<TextField>("field.png", Size{200, 50});
    field.setPosition(100, 25);
    field.setMaxLength(4);
    auto& keyboard = use<Keyboard>();
    tap({100, 25});
    keyboard.type("a\n生存者!");
    // The line break is dropped without using up the limit, which counts characters, not bytes:
    // the fifth, "!", no longer fits. Backspace likewise removes a whole multibyte character.
    EXPECT_EQ(field.text(), "a生存者");
    keyboard.backspace();
    // A tap elsewhere ends the focus, so the next key is ignored.
    tap({500, 500});
    keyboard.type("x");
    EXPECT_EQ(field.text(), "a生存");
}

TEST_F(Touches, AWrappingFieldKeepsItsLimitAndItsLastLinesInView) {
    TextField& field = scene().add<TextField>("field.png", Size{200, 80});
    field.setPosition(100, 40);
    field.setWraps(true);
    field.setMaxLength(50);
    tap({100, 40});
    use<Keyboard>().type(std::string(60, 'w'));
    EXPECT_EQ(field.text(), std::string(50, 'w'));
    // Its lines go below the field's top, and the last of them ends at its bottom.
    const auto* lines = dynamic_cast<const Label*>(field.children().at(0)->children().at(0).get());
    ASSERT_NE(lines, nullptr);
    EXPECT_GT(lines->size().height, 80);
    EXPECT_FLOAT_EQ(lines->position().y - lines->size().height, 0);
}

}  // namespace
}  // namespace velmora
