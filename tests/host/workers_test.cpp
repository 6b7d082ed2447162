#include "host/gfx/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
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

}  // namespace
}  // namespace velmora
