#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <ranges>

#include "core/user_data.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "drive/bot/bot.h"
#include "drive/bot/errands.h"
#include "server/player.h"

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

/// A player fields their strongest heroes in the arena too, so that its fights say how strong the player is: the bot
/// swaps out a weak hero that the arena squad still holds from an earlier visit.
TEST(FirstSitting, TheArenaSquadIsMadeOfTheStrongestHeroes) {
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        const auto stationed = [&player](const HeroPtr& hero) {
            return std::ranges::any_of(player.position, [&hero](const SquadPtr& position) {
                return std::ranges::find(position->hero, hero->hero_id, &SquadHeroRef::id) != position->hero.end();
            });
        };
        const HeroPtr weakest =
            std::ranges::min(player.hero | std::views::filter(std::not_fn(stationed)), {}, &HeroRecord::level);
        for (const SquadPtr& position : player.position) {
            std::erase_if(position->hero, [](const SquadHeroRef& hero) { return hero.type == SquadData::TYPE_PVP; });
            const auto campaign = std::ranges::find(position->hero, SquadData::TYPE_PVE, &SquadHeroRef::type);
            const Id fielded = position->pos == 1 ? weakest->hero_id : campaign->id;
            position->hero.push_back({.id = fielded, .type = SquadData::TYPE_PVP});
        }
    }});
    bot::Tally tally;
    bot::fightInArena(game, tally);
    EXPECT_GT(tally.arenaFights, 0);

    std::vector<HeroPtr> heroes = use<HeroData>().getHeros();
    std::ranges::sort(heroes, std::greater{},
                      [](const HeroPtr& hero) { return use<HeroData>().getFightingValById(hero->hero_id); });
    std::vector<Id> strongest;
    for (const HeroPtr& hero : heroes | std::views::take(SquadData::GRID_CFG.size()))
        strongest.push_back(hero->hero_id);
    std::vector<Id> fielded;
    for (const auto& [position, hero] : SquadData::getStationedHeros(SquadData::TYPE_PVP)) fielded.push_back(hero.id);
    EXPECT_THAT(fielded, testing::UnorderedElementsAreArray(strongest));
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
