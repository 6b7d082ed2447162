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

}  // namespace
}  // namespace velmora
