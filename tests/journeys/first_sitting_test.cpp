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

}  // namespace
}  // namespace velmora
