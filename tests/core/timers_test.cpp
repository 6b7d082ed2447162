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
#include "host/scheduler.h"

namespace velmora {
namespace {

using testing::ElementsAre;

struct Timers : testing::Test {
    Driver game{Start::bare};
    std::vector<int> seen;
};

TEST_F(Timers, ACountdownRunsItsPeriodsAndMayBeDestroyedByItsEnd) {
    std::unique_ptr<Countdown> countdown;
    countdown = std::make_unique<Countdown>(
        3, CountdownParam{.count = 2,
                          .tickCallback = [&](double left) { seen.push_back(static_cast<int>(left)); },
                          .finishCallback = [&] { countdown.reset(); }});
    countdown->start();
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
    creater.stop();
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre(1, 2));
    creater.start();
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 0));

    seen.clear();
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
    queue.push(std::make_shared<ExcuteTime>(ExcuteParam{5}));
    queue.push(std::make_shared<ExcuteTime>(ExcuteParam{3}));
    queue.push(std::make_shared<ExcuteCustom>([&] { return ready; }, ExcuteParam{1}));
    game.wait(0.4);
    EXPECT_THAT(seen, ElementsAre(5));
    game.wait(2);
    EXPECT_THAT(seen, ElementsAre(5, 1));
    ready = true;
    game.wait(0.7);
    EXPECT_THAT(seen, ElementsAre(5, 1, 3, 0));
}

TEST_F(Timers, ARegisteredCountdownCallsBackOnceEachTimeItIsArmed) {
    auto& registry = use<CountdownRegistry>();
    const auto label = makeNode<Label>();
    const int id = registry.registTimer(65, label, wholeRun(), [&] { seen.push_back(1); });
    registry.advance(4);
    EXPECT_EQ(label->text(), "01:01");
    registry.advance(100);
    registry.advance(1);
    EXPECT_FALSE(label->isVisible());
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
    Timeout::clearTimeout(cleared);
    game.wait(0.2);
    Timeout::clearTimeout(fired);
    EXPECT_THAT(seen, ElementsAre(2));
}

TEST_F(Timers, ABlinkRunsUntilStoppedAndStoppingHidesTheNode) {
    const auto node = makeNode(Size{10, 10});
    CommonPopupLayer().addChild(node);
    NoteBlink(*node);
    game.wait(0.7);
    EXPECT_GT(node->opacity(), 200);
    game.wait(0.7);
    EXPECT_LT(node->opacity(), 55);
    game.wait(10);
    EXPECT_TRUE(node->hasActions()) << "for ever";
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
    game.wait(4.5);
    EXPECT_EQ(line, "00:00:06 until free");
    use<Scheduler>().setPaused(true);
    game.wait(6);
    EXPECT_TRUE(draw.isReady());
}

TEST_F(Timers, BroadcastsCrossOneAtATimeByColour) {
    auto& marquee = use<Marquee>();
    marquee.AddNoticeMessage({"for nobody", 1}, 1);
    for (const int color : {3, 5, 1}) marquee.AddNoticeMessage({"colour " + std::to_string(color), color}, 2);
    game.wait(7);
    for (const std::string shown : {"colour 3", "colour 1", "colour 5"}) {
        game.expect(shown);
        game.wait(14);
        EXPECT_FALSE(game.shows(shown));
    }
    EXPECT_FALSE(game.shows("for nobody"));
}

TEST_F(Timers, AUniqueToastReplacesItsPredecessorWhateverEndedMeanwhile) {
    CommonNote("rising");
    game.wait(1.5);
    CommonNote("first", NoteType::unique);
    game.wait(0.5);
    EXPECT_FALSE(game.shows("rising"));
    CommonNote("second", NoteType::unique);
    game.step();
    EXPECT_FALSE(game.shows("first"));
    game.expect("second");
    game.wait(2.1);
    EXPECT_FALSE(game.shows("second"));
}

TEST_F(Timers, ADelayedToastStandsOpaqueWhereItStartsUntilItRises) {
    CommonNote("at once", NoteType::rise);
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
