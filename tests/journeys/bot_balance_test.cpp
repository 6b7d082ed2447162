/*
 * Checks the limits that Bot::balanceFaults puts on the figures of a run, from records written by
 * hand instead of a run that is played. A table row alters a balanced record and names the one
 * fault expected, or none. Rows sit in pairs on both sides of a limit where there is one, so a
 * limit that moves fails under the name of its row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drive/bot/bot.h"
#include "rules/constants.h"

namespace velmora {
namespace {

/// The figures of a run that holds: each case changes one or two of them.
Bot::Balance balancedRun() {
    // 20 of 400 first tries is 5% lost and 20 of 120 arena fights is 16.7%, both well inside their
    // limits. Fields not named here keep their defaults, and the first row proves that those raise
    // no fault either.
    return {.mainFirstTries = 400,
            .mainFirstTriesLost = 20,
            .arenaFights = 120,
            .arenaWins = 100,
            .roadEndLevel = 79,
            .longestMainWait = 20.0 * kSecondsPerHour,
            .citiesOpen = 20,
            .cities = 20};
}

struct BalanceCase {
    const char* what;
    std::function<void(Bot::Balance&)> change;
    /// Empty when the run holds.
    std::string fault;
};

TEST(BotBalance, HoldsTheRangesOfAKeenPlayerAndOfOneWhoNeverUpgrades) {
    // The shares are worked out from the base record: 12 of 400 is 3% and holds, 11 is 2.75% and
    // is reported as 2.8%. In the arena 114 wins of 120 is 5% lost and holds, 115 is 4.2%.
    // Changing balancedRun's totals therefore changes what these rows test.
    const std::vector<BalanceCase> cases{
        {"as it stands", [](Bot::Balance&) {}, ""},
        {"3% of the first tries lost", [](Bot::Balance& run) { run.mainFirstTriesLost = 12; }, ""},
        {"15% lost", [](Bot::Balance& run) { run.mainFirstTriesLost = 60; }, ""},
        {"too few lost", [](Bot::Balance& run) { run.mainFirstTriesLost = 11; },
         "2.8% of the main stages' first tries lost"},
        {"too many lost", [](Bot::Balance& run) { run.mainFirstTriesLost = 61; },
         "15.2% of the main stages' first tries lost"},
        {"none tried", [](Bot::Balance& run) { run.mainFirstTries = run.mainFirstTriesLost = 0; },
         "0.0% of the main stages' first tries lost"},
        {"a paying player who loses few first tries",
         [](Bot::Balance& run) {
             // 4 of 400 is 1%, which would be too few for the default purse, so the lower limit
             // must depend on the purse.
             run.purse = Bot::Purse::paysOnce;
             run.mainFirstTriesLost = 4;
         },
         ""},
        {"one arena fight lost in twenty", [](Bot::Balance& run) { run.arenaWins = 114; }, ""},
        {"one in three", [](Bot::Balance& run) { run.arenaWins = 80; }, ""},
        {"too few arena fights lost", [](Bot::Balance& run) { run.arenaWins = 115; }, "4.2% of the arena fights lost"},
        {"too many", [](Bot::Balance& run) { run.arenaWins = 79; }, "34.2% of the arena fights lost"},
        {"no arena fight", [](Bot::Balance& run) { run.arenaFights = run.arenaWins = 0; },
         "0.0% of the arena fights lost"},
        {"a stage never won", [](Bot::Balance& run) { run.stagesNeverWon = 1; }, "1 stages of the map never won"},
        {"the road ends two levels short of the cap", [](Bot::Balance& run) { run.roadEndLevel = HERO_MAX_LEVEL - 2; },
         ""},
        {"three levels short", [](Bot::Balance& run) { run.roadEndLevel = HERO_MAX_LEVEL - 3; },
         "the last city cleared at level 77"},
        {"the road not ended", [](Bot::Balance& run) { run.roadEndLevel = 0; }, "the last city not cleared"},
        {"a wait of a day", [](Bot::Balance& run) { run.longestMainWait = kSecondsPerDay; }, ""},
        {"a wait of a day and a second", [](Bot::Balance& run) { run.longestMainWait = kSecondsPerDay + 1; },
         "a game day and more without a new main stage"},
        {"a player who never upgrades, stuck in the first half of the road",
         [](Bot::Balance& run) {
             // Assigns the whole record, so roadEndLevel and longestMainWait fall back to their
             // defaults. 7 of 45 is 15.6% and 97 of 120 arena fights are lost: figures beyond the
             // usual limits that this habit is allowed.
             run = {.habit = Bot::Habit::neglects,
                    .mainFirstTries = 45,
                    .mainFirstTriesLost = 7,
                    .arenaFights = 120,
                    .arenaWins = 23,
                    .stagesNeverWon = 400,
                    .citiesOpen = 10,
                    .cities = 20};
         },
         ""},
        {"one who never upgrades and gets past it", [](Bot::Balance& run) { run.habit = Bot::Habit::neglects; },
         "20 of the 20 cities open without an upgrade"},
    };
    for (const BalanceCase& test : cases) {
        // A fresh record for each row keeps one row's change out of the next.
        Bot::Balance run = balancedRun();
        test.change(run);
        const std::vector<std::string> faults = Bot::balanceFaults(run);
        if (test.fault.empty()) {
            EXPECT_THAT(faults, testing::IsEmpty()) << test.what;
        } else {
            // Matches the complete list, so a second fault in the same run fails the row too.
            EXPECT_THAT(faults, testing::ElementsAre(test.fault)) << test.what;
        }
    }
}

}  // namespace
}  // namespace velmora
