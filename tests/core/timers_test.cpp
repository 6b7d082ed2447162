/*
 * Runs the timed parts of the core, such as countdowns, job queues, notes and the marquee, under a
 * Driver whose waits let the game's time pass. Many callbacks push numbers into seen, so the order
 * and number of calls are compared in one go. Waits such as 2.1 seconds end a little past the
 * event they test, so a frame more or less does not matter. The countdown registry is moved by
 * hand instead, through advance.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "core/countdown.h"
#include "core/countdown_registry.h"
#include "core/excute.h"
#include "core/items_creater.h"
#include "core/layers.h"
#include "core/marquee.h"
#include "core/node_effects.h"
#include "core/system_timer.h"
#include "core/timeout.h"
#include "core/toast.h"
#include "drive/driver.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

using testing::ElementsAre;

struct Timers : testing::Test {
    Driver game{Start::bare};
    std::vector<int> seen;
};

TEST_F(Timers, ACountdownRunsItsPeriodsAndMayBeDestroyedByItsEnd) {
    // Declared before it is made, as the finish callback captures this pointer and destroys the
    // countdown while its own call is still running.
    std::unique_ptr<Countdown> countdown;
    // Three seconds, run twice, tick 2, 1, 0 and again 2, 1, 0 within the 8 seconds waited.
    countdown = std::make_unique<Countdown>(
        3, CountdownParam{.count = 2,
                          .tickCallback = [&](double left) { seen.push_back(static_cast<int>(left)); },
                          .finishCallback = [&] { countdown.reset(); }});
    countdown->start();
    // Starting a running countdown must not double its ticks.
    countdown->start();
    game.wait(8);
    EXPECT_THAT(seen, ElementsAre(2, 1, 0, 2, 1, 0));
    EXPECT_FALSE(countdown);
}

TEST_F(Timers, ACountdownShowsTheTimeLeftOnTheClockInAPauseAtAnySpeedAndAfterAStall) {
    struct Case {
        const char* what;
        std::function<void()> pass;
    };
    // Each case lets 600 seconds pass on the clock, so 3600 goes down to 3000 whether the
    // scheduler stands still, runs threefold or misses 599 seconds between two frames.
    for (const Case& c : {Case{"paused",
                               [&] {
                                   use<Scheduler>().setPaused(true);
                                   game.wait(600);
                                   use<Scheduler>().setPaused(false);
                               }},
                          {"threefold",
                           [&] {
                               use<Scheduler>().setTimeScale(3);
                               game.wait(600);
                               use<Scheduler>().setTimeScale(1);
                           }},
                          {"a stalled frame", [&] {
                               game.advanceClock(599);
                               game.wait(1);
                           }}}) {
        SCOPED_TRACE(c.what);
        const auto label = makeNode<Label>();
        Countdown countdown(3600, {.ttfTime = *label, .timeFormatCallback = [](double left) {
                                       return std::to_string(static_cast<int>(left));
                                   }});
        countdown.start();
        c.pass();
        EXPECT_EQ(label->text(), "3000");
    }
}

TEST_F(Timers, ACreaterResumesWhereItStoppedAndEndsOnAnError) {
    ItemsCreater creater(
        {.count = 3, .createCallback = [&](int i) { seen.push_back(i); }, .okCallback = [&] { seen.push_back(0); }});
    creater.start();
    game.until([&] { return seen.size() == 2; }, "two items");
    // Stopping between items shows that the place is kept: the second start goes on with 3 and
    // does not repeat 1.
    creater.stop();
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre(1, 2));
    creater.start();
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 0));

    seen.clear();
    // The error ends the run: it is reported once, errorCallback adds a single -1, and items 2 and
    // 3 are not tried.
    ItemsCreater failing({.count = 3,
                          .createCallback = [](int) { throw Error("bad row"); },
                          .errorCallback = [&] { seen.push_back(-1); }});
    failing.start();
    EXPECT_THAT(game.errorsOf([&] { game.wait(1); }), ElementsAre("bad row"));
    EXPECT_THAT(seen, ElementsAre(-1));
}

TEST_F(Timers, AQueueRunsOneJobAtATimeByPriority) {
    ExcuteQueue queue;
    queue.addObserver(queue, IExcute::MSG_EXCUTE, [&](IExcute* job) { seen.push_back(job->getPriority()); });
    queue.addObserver(queue, IExcute::MSG_FINISH, [&] { seen.push_back(0); });
    bool ready = false;
    // This job is alone when pushed and is taken at once. Of the two that then wait, the lower
    // number goes first, so 1 runs before 3.
    queue.push(std::make_shared<ExcuteTime>(ExcuteParam{5}));
    queue.push(std::make_shared<ExcuteTime>(ExcuteParam{3}));
    queue.push(std::make_shared<ExcuteCustom>([&] { return ready; }, ExcuteParam{1}));
    game.wait(0.4);
    EXPECT_THAT(seen, ElementsAre(5));
    game.wait(2);
    EXPECT_THAT(seen, ElementsAre(5, 1));
    // The custom job holds the queue until its function returns true; only then does 3 run, and 0
    // marks the end of the queue.
    ready = true;
    game.wait(0.7);
    EXPECT_THAT(seen, ElementsAre(5, 1, 3, 0));
}

TEST_F(Timers, ARegisteredCountdownCallsBackOnceEachTimeItIsArmed) {
    auto& registry = use<CountdownRegistry>();
    const auto label = makeNode<Label>();
    const int id = registry.registTimer(65, label, wholeRun(), [&] { seen.push_back(1); });
    // 65 - 4 leaves 61 seconds, shown as 01:01.
    registry.advance(4);
    EXPECT_EQ(label->text(), "01:01");
    // Going far past zero calls back once and hides the label, and the further second adds no
    // second call.
    registry.advance(100);
    registry.advance(1);
    EXPECT_FALSE(label->isVisible());
    // A new time arms the same id again, and the callback still comes after removeFromParent on
    // the label.
    registry.setCountdownTimeById(id, 1);
    label->removeFromParent();
    registry.advance(1);
    EXPECT_THAT(seen, ElementsAre(1, 1));
    EXPECT_EQ(registry.getCountdownTimeById(id + 1), -1);
}

TEST_F(Timers, ARegisteredCountdownTakesANewLabelAndCallbackOrLetsGoOfTheLabel) {
    auto& registry = use<CountdownRegistry>();
    const auto first = makeNode<Label>(), second = makeNode<Label>();
    const int id = registry.registTimer(10, first, wholeRun(), [&] { seen.push_back(1); });
    registry.setCountdownLabelById(id, second);
    registry.setCountdownCallbackById(id, wholeRun(), [&] { seen.push_back(2); });
    registry.advance(5);
    EXPECT_EQ(second->text(), "00:05");
    EXPECT_EQ(first->text(), "");
    // An empty label detaches the countdown from the screen but does not stop it: the last five
    // seconds run out and reach the new callback.
    registry.setCountdownLabelById(id, {});
    registry.advance(5);
    EXPECT_EQ(second->text(), "00:05") << "a closed screen's label is left alone";
    EXPECT_THAT(seen, ElementsAre(2));
    registry.setCountdownLabelById(id + 1, first);
    registry.setCountdownCallbackById(id + 1, wholeRun(), [&] { seen.push_back(3); });
    EXPECT_EQ(registry.getCountdownTimeById(id + 1), -1) << "no countdown is made for an unknown id";
}

TEST_F(Timers, ATimeoutClearedBeforeItFiresNeverRunsAndClearingOneThatFiredDoesNothing) {
    const Lifetime owner;
    const TimerId cleared = Timeout::setTimeout(
        owner.owner(), [&] { seen.push_back(1); }, Timeout::frames(3));
    const TimerId fired = Timeout::setTimeout(
        owner.owner(), [&] { seen.push_back(2); }, Timeout::frames(3));
    // Both were due after three frames, so it is the clearing that keeps the first one silent.
    Timeout::clearTimeout(cleared);
    game.wait(0.2);
    Timeout::clearTimeout(fired);
    EXPECT_THAT(seen, ElementsAre(2));
}

TEST_F(Timers, ABlinkRunsUntilStoppedAndStoppingHidesTheNode) {
    const auto node = makeNode(Size{10, 10});
    CommonPopupLayer().addChild(node);
    NoteBlink(*node);
    // The node takes about 0.7 seconds to brighten and as long to fade, so the two samples fall
    // near the ends of the blink.
    game.wait(0.7);
    EXPECT_GT(node->opacity(), 200);
    game.wait(0.7);
    EXPECT_LT(node->opacity(), 55);
    game.wait(10);
    EXPECT_TRUE(node->hasActions()) << "for ever";
    // Despite its name, this call hides the node as well as stopping its actions.
    StopAndVisible(*node);
    EXPECT_FALSE(node->hasActions() || node->isVisible());
}

TEST_F(Timers, ATalentNoteRisesFromItsNodeAndGoes) {
    const auto anchor = makeNode(Size{100, 40});
    anchor->setPosition(200, 100);
    CommonPopupLayer().addChild(anchor);
    TalentChangeNote(*anchor, "+3 talent");
    game.step();
    game.expect("+3 talent");
    game.wait(2.1);
    EXPECT_FALSE(game.shows("+3 talent"));
}

TEST_F(Timers, TheFreeDrawFollowsRealSecondsAtAnyBattleSpeed) {
    sys_timer_start();
    sys_timer_scheduler_register(DecDiamCountDownTimerRAL);
    auto& draw = use<FreeDraw>();
    draw.setSecondsLeft(10);
    std::string line;
    draw.addObserver(draw, FreeDraw::ticked, [&] { line = draw.noticeText(); });
    use<Scheduler>().setTimeScale(3);
    // Four whole seconds have passed, so 6 of 10 are left; counted at threefold speed, the draw
    // would already be free.
    game.wait(4.5);
    EXPECT_EQ(line, "00:00:06 until free");
    use<Scheduler>().setPaused(true);
    // The count goes on while the scheduler is paused: 4.5 and 6 make 10.5 seconds, past the 10
    // set.
    game.wait(6);
    EXPECT_TRUE(draw.isReady());
}

TEST_F(Timers, BroadcastsCrossOneAtATimeByColour) {
    auto& marquee = use<Marquee>();
    marquee.AddNoticeMessage({"for nobody", 1}, 1);
    // Colour 3 is the first to arrive and starts at once; the two that wait are taken by the lower
    // number, 1 before 5.
    for (const int color : {3, 5, 1}) marquee.AddNoticeMessage({"colour " + std::to_string(color), color}, 2);
    // A crossing lasts 14 seconds, so after these 7 each check falls in the middle of one.
    game.wait(7);
    for (const std::string shown : {"colour 3", "colour 1", "colour 5"}) {
        game.expect(shown);
        game.wait(14);
        EXPECT_FALSE(game.shows(shown));
    }
    EXPECT_FALSE(game.shows("for nobody"));
}

TEST_F(Timers, ABroadcastEntersFromBeyondTheRightEdgeOnItsFramesAtTheirSize) {
    use<Marquee>().AddNoticeMessage({"Mara has taken first place in the arena!", 5}, 2);
    const Node& strip = game.node("marqueeStrip");
    const Node& ornament = game.node("marqueeOrnament");
    // No frame has passed yet, so the strip stands at its start: 1440 is half a width beyond the
    // right edge at 960.
    EXPECT_EQ(strip.position(), (Point{1440, 640.F * 6 / 7}));
    EXPECT_EQ(ornament.position(), (Point{1440, 640.F * 6 / 7 + 8}));
    EXPECT_EQ(strip.size(), Sprite("landing_startback2.png").size());
    EXPECT_EQ(ornament.size(), Sprite("landing_start.png").size());
    EXPECT_FLOAT_EQ(strip.scale(), COMMON_SCALE);
    const auto& text = game.node("marqueeText").as<Label>();
    EXPECT_EQ(text.style().size, 24);
    EXPECT_EQ(text.position(), strip.size().centre());
    EXPECT_LE(text.size().width, strip.size().width) << "the text stays on its strip";
    game.wait(7);
    // The way is two widths, from 1440 to -480, in 14 seconds, or about 2.3 a frame at 60 frames a
    // second. After 7 seconds 960 is covered, which puts the strip at 480.
    constexpr float kOneFramesWay = 2 * 960.F / 14 / 60;
    EXPECT_NEAR(game.node("marqueeStrip").worldBox().centre().x, 480, kOneFramesWay + 1)
        << "half way across in half its time";
}

TEST_F(Timers, AUniqueToastReplacesItsPredecessorWhateverEndedMeanwhile) {
    CommonNote("rising");
    game.wait(1.5);
    CommonNote("first", NoteType::unique);
    game.wait(0.5);
    // The rising note ends while first is on show, so the layer's children have changed by the
    // time second has to find the note it replaces.
    EXPECT_FALSE(game.shows("rising"));
    CommonNote("second", NoteType::unique);
    game.step();
    EXPECT_FALSE(game.shows("first"));
    game.expect("second");
    game.wait(2.1);
    EXPECT_FALSE(game.shows("second"));
}

TEST_F(Timers, EachToastStartsWhereItsKindPutsIt) {
    struct Row {
        NoteType type;
        float across, up;
        float sizeFactor;
    };
    constexpr float kTolerance = 1;
    // The slide, for one, stands at 960 * 0.3 + 90 = 378 across and 640 * 0.65 - 20 = 396 up.
    // sizeFactor changes the text size and leaves the offsets alone.
    for (const Row& row : {Row{NoteType::slide, 0.3F, 0.65F, 1}, Row{NoteType::rise, 0.5F, 0.5F, 1.5F},
                           Row{NoteType::unique, 0.5F, 0.5F, 1}}) {
        CommonNote("note", row.type, {.sizeFactor = row.sizeFactor, .offsetX = 90, .offsetY = -20});
        const Node& note = *CommonPopupLayer().children().back();
        const auto& label = dynamic_cast<const Label&>(note);
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_NEAR(label.position().x, 960 * row.across + 90, kTolerance);
        EXPECT_NEAR(label.position().y, 640 * row.up - 20, kTolerance);
        EXPECT_FLOAT_EQ(label.style().size, 26 * 1.3F * row.sizeFactor);
        EXPECT_EQ(label.zOrder(), 100);
        ClearUILayer();
    }

    // The backing of the one note at a time is its frame as drawn, at 1.3 times, centred behind the text.
    CommonNote("Not enough diamonds", NoteType::unique);
    const Node& note = *CommonPopupLayer().children().back();
    const Node& backing = *note.children().front();
    EXPECT_EQ(backing.size(), Sprite("landing_startback.png").size());
    EXPECT_FLOAT_EQ(backing.scale(), 1.3F);
    EXPECT_EQ(backing.zOrder(), -1);
    EXPECT_NEAR(backing.position().x, note.size().width / 2, kTolerance);
    EXPECT_NEAR(backing.position().y, note.size().height / 2, kTolerance);
    EXPECT_LE(note.size().width, backing.size().width * backing.scale()) << "the text stays on its backing";
    game.wait(2.1);
    EXPECT_TRUE(CommonPopupLayer().children().empty());
}

TEST_F(Timers, ADelayedToastStandsOpaqueWhereItStartsUntilItRises) {
    CommonNote("at once", NoteType::rise);
    // Both are made together, but the delay holds this one back: it has full opacity after 0.9
    // seconds and is fading just after 1.
    CommonNote("a second later", NoteType::rise, {.delay = 1});
    const auto opacityOf = [](std::string_view text) {
        for (const Ref<Node>& child : CommonPopupLayer().children()) {
            if (const auto* label = dynamic_cast<const Label*>(child.get()); label && label->text() == text)
                return label->opacity();
        }
        return -1;
    };
    game.step();
    EXPECT_LT(opacityOf("at once"), 255);
    game.wait(0.9);
    EXPECT_EQ(opacityOf("a second later"), 255);
    game.wait(0.2);
    EXPECT_LT(opacityOf("a second later"), 255);
}

}  // namespace
}  // namespace velmora
