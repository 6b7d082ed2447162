#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include "core/user_data.h"
#include "drive/bot/bot.h"

namespace velmora {
namespace {

TEST(FirstSitting, LeadsThroughTheGuideToLevelTenWithoutWaitingForEnergy) {
    Driver game(Start::fresh);
    Bot(game, Bot::Habit::upgrades, std::cout).playSitting(10);
    EXPECT_GE(userData().level, 10);
}

TEST(FirstSitting, ASquadThatIsNeverUpgradedIsStoppedInTheSecondCity) {
    constexpr Id kSecondBoss = 100215;
    Driver game(Start::fresh);
    Bot bot(game, Bot::Habit::neglects, std::cout);
    bot.playSitting(16);
    EXPECT_GE(userData().level, 16);
    EXPECT_GT(bot.defeats(), 0);
    EXPECT_LE(userData().pve_id, kSecondBoss);
}

/// Draws are luck, so the quests hand over the cards of one more hero before each opening. On this seed the draws
/// bring no hero before level 9.
TEST(FirstSitting, EveryPositionHasAHeroOnTheLevelOnWhichItOpens) {
    Driver game(DriverOptions{.start = Start::fresh, .seed = 13});
    Bot bot(game, Bot::Habit::upgrades, std::cout);
    bot.playTo(24);
    std::vector<std::pair<int, int>> shown;
    for (const Bot::Opening& opening : bot.openings()) {
        EXPECT_EQ(std::ssize(opening.fielded), opening.positions) << "at level " << opening.level;
        shown.emplace_back(opening.level, opening.positions);
    }
    EXPECT_THAT(shown, testing::ElementsAre(std::pair{9, 4}, std::pair{18, 5}, std::pair{24, 6}));
}

}  // namespace
}  // namespace velmora
