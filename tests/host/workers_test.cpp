#include "host/gfx/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {
namespace {

TEST(Workers, RunEachCallOnceAlsoWhenCallsHandOutWorkOfTheirOwn) {
    Workers workers(4);
    std::vector<std::atomic<int>> runs(40);
    workers.forEach(
        4, [&](std::size_t outer) { workers.forEach(10, [&](std::size_t inner) { ++runs[outer * 10 + inner]; }); });
    for (const std::atomic<int>& count : runs) EXPECT_EQ(count, 1);
}

/// Bands cover every row once, the last one short where the rows do not divide evenly, and no rows call nothing.
TEST(Workers, BandsCoverEveryRowOnce) {
    Workers workers(4);
    for (const auto& [rows, bandRows] : {std::pair{130, 64}, {128, 64}, {5, 48}, {0, 48}}) {
        std::vector<std::atomic<int>> laid(static_cast<std::size_t>(rows));
        std::atomic<int> bands = 0;
        workers.forEachBand(rows, bandRows, [&](int first, int count) {
            EXPECT_EQ(first % bandRows, 0);
            EXPECT_LE(count, bandRows);
            for (int row = first; row < first + count; ++row) ++laid[static_cast<std::size_t>(row)];
            ++bands;
        });
        for (const std::atomic<int>& count : laid) EXPECT_EQ(count, 1) << rows;
        EXPECT_EQ(bands, (rows + bandRows - 1) / bandRows) << rows;
    }
}

TEST(Workers, AFailedCallIsThrownOnceTheOthersHaveEnded) {
    Workers workers(4);
    std::atomic<int> ended = 0;
    const auto run = [&](std::size_t i) {
        if (i == 3) throw std::runtime_error("the fourth");
        ++ended;
    };
    EXPECT_THROW(workers.forEach(20, run), std::runtime_error);
    EXPECT_EQ(ended, 19);
    workers.forEach(0, run);
}

/// Bands that are started run while the caller goes on, with work of its own on the same threads, and are all over once
/// it finishes them or lets them go; the first that failed is thrown then.
TEST(Workers, StartedBandsRunBesideTheCallerAndEndWithIt) {
    Workers workers(4);
    for (const bool finished : {true, false}) {
        std::vector<std::atomic<int>> laid(130);
        std::mutex lock;
        std::condition_variable changed;
        bool callerWentOn = false;
        std::atomic<int> waitedInVain = 0;
        {
            Workers::Started started = workers.startBands(130, 16, [&](int first, int count) {
                std::unique_lock hold(lock);
                if (!changed.wait_for(hold, std::chrono::seconds(10), [&] { return callerWentOn; })) ++waitedInVain;
                for (int row = first; row < first + count; ++row) ++laid[static_cast<std::size_t>(row)];
            });
            std::atomic<int> own = 0;
            workers.forEach(8, [&](std::size_t) { ++own; });
            EXPECT_EQ(own, 8);
            {
                const std::scoped_lock hold(lock);
                callerWentOn = true;
            }
            changed.notify_all();
            if (finished) started.finish();
        }
        EXPECT_EQ(waitedInVain, 0);
        for (const std::atomic<int>& count : laid) EXPECT_EQ(count, 1) << finished;
    }

    std::atomic<int> ended = 0;
    Workers::Started failing = workers.startBands(20, 1, [&](int first, int /*count*/) {
        if (first == 3) throw std::runtime_error("the fourth");
        ++ended;
    });
    EXPECT_THROW(failing.finish(), std::runtime_error);
    EXPECT_EQ(ended, 19);
    workers.startBands(0, 16, [](int, int) { FAIL() << "no rows, no calls"; }).finish();
}

/// A caller that waits for the last calls of its own that others run does not take up work handed out before, which
/// would hold it up: here bands started beside it, of which it runs none until it finishes them.
TEST(Workers, ACallerWaitsForItsOwnCallsWithoutTakingUpEarlierWork) {
    using namespace std::chrono_literals;
    Workers workers(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> returned = false;
    std::atomic<int> takenUp = 0;
    Workers::Started started = workers.startBands(100, 1, [&](int /*first*/, int /*count*/) {
        if (std::this_thread::get_id() == caller && !returned) ++takenUp;
        std::this_thread::sleep_for(1ms);
    });
    // The caller runs the first call, a worker the second, which the caller waits for.
    workers.forEach(2, [](std::size_t call) { std::this_thread::sleep_for(call == 0 ? 5ms : 20ms); });
    returned = true;
    started.finish();
    EXPECT_EQ(takenUp, 0);
}

}  // namespace
}  // namespace velmora
