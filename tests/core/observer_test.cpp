/*
 * Sends events through an Observer and messages through a Logger and compares what the listeners
 * left behind. In ObserverTest they append to one shared string, whose final text shows who was
 * called, in what order and how often. A listener ends with the Lifetime it was registered with,
 * or sooner by its count or a removal. LoggerTest collects log lines through a Log provided in its
 * scope.
 */
#include "core/observer.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "core/logger.h"

namespace velmora {
namespace {

using testing::ElementsAre;

constexpr Event<int> counted{"counted"};
constexpr Event<> pinged{"pinged"};

struct ObserverTest : testing::Test {
    auto says(std::string word) {
        // The word is copied into the listener, which runs after this call has returned.
        return [this, word] { heard += word; };
    }

    Observer source;
    Lifetime life;
    std::string heard;
};

TEST_F(ObserverTest, CallsNewestFirstWithTheDataUntilTheOwnerOrTheCountEnds) {
    Lifetime brief;
    // The first send calls the newest listener first: o, b, then the number 1. That uses up the
    // count of o, so the second send gives b2, and once brief has ended the third gives 3.
    source.addObserver(life, counted, [this](int n) { heard += std::to_string(n); });
    source.addObserver(brief, counted, says("b"));
    source.addObserver(life, counted, says("o"), {.count = 1});
    source.send(counted, 1);
    source.send(counted, 2);
    brief.end();
    source.send(counted, 3);
    source.send(pinged);
    EXPECT_EQ(heard, "ob1b23");
}

TEST_F(ObserverTest, AKeyIsTakenOnlyWhileItsListenerLives) {
    Lifetime first;
    source.addObserver(first, pinged, says("a"), {.key = "k"});
    // While a lives, b is refused and does not replace it; after first ends, the key is free for
    // c.
    source.addObserver(life, pinged, says("b"), {.key = "k"});
    source.send(pinged);
    first.end();
    source.addObserver(life, pinged, says("c"), {.key = "k"});
    source.send(pinged);
    source.removeObserver("k", pinged);
    source.send(pinged);
    EXPECT_EQ(heard, "ac");
}

TEST_F(ObserverTest, ASendSkipsListenersRemovedOrAddedDuringIt) {
    Lifetime victim;
    source.addObserver(life, pinged, says("a"));
    source.addObserver(victim, pinged, says("x"));
    const auto meddle = [&] {
        source.removeObserver(victim, pinged);
        source.addObserver(life, pinged, says("n"));
    };
    // As the newest listener it runs first: x is removed before its turn, and n, added in
    // mid-send, waits for the second send. That gives a, then n and a.
    source.addObserver(life, pinged, meddle, {.count = 1});
    source.send(pinged);
    source.send(pinged);
    EXPECT_EQ(heard, "ana");
}

TEST_F(ObserverTest, AListenerMayDestroyTheDispatcher) {
    auto doomed = std::make_unique<Observer>();
    doomed->addObserver(life, pinged, says("x"));
    // send is still running when its dispatcher goes, so it must not touch it afterwards; life too
    // ends later than the dispatcher.
    doomed->addObserver(life, pinged, [&] { doomed.reset(); });
    doomed->send(pinged);
    EXPECT_EQ(heard, "");
}

TEST_F(ObserverTest, ClearKeepsTheNamedTypesAndATypeCanBeDroppedWhole) {
    source.addObserver(life, pinged, says("p"));
    source.addObserver(life, counted, says("c"));
    // The list names the types to keep, not those to drop.
    source.clear({counted.type});
    source.send(pinged);
    source.send(counted, 0);
    EXPECT_EQ(heard, "c");

    source.addObserver(life, pinged, says("p"));
    source.addObserver(life, counted, says("d"), {.key = "k"});
    source.removeObserverWithType(counted);
    source.send(pinged);
    source.send(counted, 0);
    EXPECT_EQ(heard, "cp");
}

struct LoggerTest : testing::Test {
    LoggerTest() {
        scope.provide<Log>(LogLevel::debug, [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    std::vector<std::string> lines;
    // Declared after lines and so destroyed before it, as the log's callback writes there.
    Scope scope;
};

TEST_F(LoggerTest, EncodesValuesToAFixedDepth) {
    // false and the unset optional leave no trace in the line, not even a gap.
    ldebug("x", 3, true, false, std::optional<int>(), std::vector{1, 2}, 6.5);
    ldebug(Json::parse(R"({"a":{"b":{"c":1}}})"));
    EXPECT_THAT(lines, ElementsAre(R"("x" 3 true [1,2] 6.5)", "{a:{b:{c:{1}}}}"));
}

TEST_F(LoggerTest, ASystemLevelIsAFloorAndACustomOneLetsOnlyItselfThrough) {
    for (const LoggerLevel level : {LogLevels::WARN, LogLevels::CUSTOM, LogLevels::OFF}) {
        use<Logger>().setLogLevel(level);
        linfo(1);
        lwarn(2);
        slog(3);
    }
    EXPECT_THAT(lines, ElementsAre("2", "3", "3"));
}

TEST_F(LoggerTest, ATracerHearsEachPassingMessageWithItsValuesAndAFatalOneAlwaysPasses) {
    struct Recorder : Tracer {
        void trace(const LogData& data) override { heard.emplace_back(data.getLogLevel().name, data.getMsgs()); }
        std::vector<std::pair<std::string_view, std::vector<Json>>> heard;
    };
    const auto recorder = std::make_shared<Recorder>();
    use<Logger>().addTracer(recorder);
    use<Logger>().setLogLevel(LogLevels::ERROR);
    lwarn("quiet");
    lfatal("lost", 7);
    ASSERT_EQ(recorder->heard.size(), 1U);
    EXPECT_EQ(recorder->heard[0].first, "FATAL");
    EXPECT_EQ(recorder->heard[0].second, (std::vector<Json>{Json::ofText("lost"), Json::ofInteger(7)}));
}

}  // namespace
}  // namespace velmora
