#include "host/gfx/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace velmora {
namespace {

TEST(Workers, RunEachCallOnceAlsoWhenCallsHandOutWorkOfTheirOwn) {
    Workers workers(4);
    std::vector<std::atomic<int>> runs(40);
    workers.forEach(
        4, [&](std::size_t outer) { workers.forEach(10, [&](std::size_t inner) { ++runs[outer * 10 + inner]; }); });
    for (const std::atomic<int>& count : runs) EXPECT_EQ(count, 1);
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
