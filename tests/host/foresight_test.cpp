#include "host/gfx/foresight.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "host/gfx/bitmap.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

TextureKey keyOf(std::size_t source) { return {.source = source, .width = 4, .height = 4}; }

Bitmap filled(int width, int height, std::uint8_t red) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bitmap.at(x, y) = {red, 0, 0, 255};
    }
    return bitmap;
}

/// Several pictures wanted at once are made side by side, and each is answered to the key that asked for it.
TEST(Foresight, MakesSeveralPicturesSideBySide) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "needs three threads at once";
    Foresight foresight(3);
    std::atomic<int> making = 0;
    std::atomic<int> started = 0;
    std::atomic<bool> allAtOnce = false;
    for (std::size_t source = 1; source <= 3; ++source) {
        foresight.add(keyOf(source), [&, source](int width, int height) {
            ++making;
            ++started;
            // Each waits a while for the others to start, which with one thread alone never happens.
            const auto end = std::chrono::steady_clock::now() + 2s;
            while (started < 3 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
            if (making == 3) allAtOnce = true;
            --making;
            return filled(width, height, static_cast<std::uint8_t>(source));
        });
    }
    // Taking drops what has not started, so all three are let start first; with one thread they never would.
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (started < 3 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    const TextureKey keys[] = {keyOf(3), keyOf(1), keyOf(2)};
    const auto taken = foresight.take(keys);
    ASSERT_EQ(taken.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(taken[i].has_value()) << i;
        ASSERT_FALSE(taken[i]->straight.empty());
        EXPECT_EQ(taken[i]->straight.front() >> 16 & 0xff, keys[i].source) << i;
    }
    EXPECT_TRUE(allAtOnce);
}

/// Taking pictures drops those not started before it waits for the one being made, so that the thread does not go on
/// to make them while the frame waits: the frame makes them itself, side by side.
TEST(Foresight, TakingDropsWhatIsNotStartedBeforeWaiting) {
    Foresight foresight(1);
    std::promise<void> started;
    std::atomic<int> laterMade = 0;
    foresight.add(keyOf(1), [&](int width, int height) {
        started.set_value();
        std::this_thread::sleep_for(30ms);
        return Bitmap(width, height);
    });
    started.get_future().wait();
    foresight.add(keyOf(2), [&](int width, int height) {
        ++laterMade;
        return Bitmap(width, height);
    });
    const TextureKey keys[] = {keyOf(1), keyOf(2), keyOf(3)};
    const auto taken = foresight.take(keys);
    EXPECT_TRUE(taken[0].has_value());
    EXPECT_FALSE(taken[1].has_value());
    EXPECT_FALSE(taken[2].has_value());  // Never asked for.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(laterMade, 0);
    EXPECT_FALSE(foresight.has(keyOf(2)));
}

/// Dropping lets go of what is finished and of what is not started; the picture being made is let go as it finishes,
/// unless it is asked for again meanwhile.
TEST(Foresight, DroppingLetsGoOfEveryPictureNotTakenYet) {
    for (const bool askedAgain : {false, true}) {
        Foresight foresight(1);
        const auto made = [](int width, int height) { return Bitmap(width, height); };
        std::promise<void> started;
        std::promise<void> release;
        foresight.add(keyOf(1), made);  // Finished before the next starts on the one thread.
        foresight.add(keyOf(2), [&](int width, int height) {
            started.set_value();
            release.get_future().wait();
            return Bitmap(width, height);
        });
        started.get_future().wait();
        foresight.add(keyOf(3), made);
        for (const std::size_t source : {1, 2, 3}) ASSERT_TRUE(foresight.has(keyOf(source))) << source;
        foresight.drop();
        for (const std::size_t source : {1, 2, 3}) EXPECT_FALSE(foresight.has(keyOf(source))) << source;
        if (askedAgain) foresight.add(keyOf(2), made);
        release.set_value();
        const TextureKey kept = keyOf(2);
        EXPECT_EQ(foresight.take(std::span(&kept, 1)).front().has_value(), askedAgain);
        EXPECT_TRUE(foresight.takeFinished().empty()) << askedAgain;
    }
}

}  // namespace
}  // namespace velmora
