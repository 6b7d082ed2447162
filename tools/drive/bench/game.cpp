// The whole game as a player meets it: frames, screen changes and memory.
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>

#include "core/game_tables.h"
#include "core/routes/recruit.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "drive/battles.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"
#include "rules/constants.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr int kFramesToOpen = 30;

struct Destination {
    std::string_view name;
    /// The button of the home screen that opens it; empty for a screen that only a route opens.
    std::string_view button;
    void (*route)() = nullptr;
};
constexpr Destination kDestinations[] = {
    {"heroes", "mMainHeroButton"},         {"squads", "mMainFabricate"},    {"warehouse", "mMainWarehouse"},
    {"campaign", "main_helicopterButton"}, {"recruit", "main_radarButton"}, {"daily", "main_aliveButton"},
    {"plunder", "main_prisonButton"},      {"quests", "mTaskButton"},       {"settings", "headClickLayer"},
};
/// The screens that came after the first ones; the growth figure keeps to the first, which it was set for.
const Destination kLaterDestinations[] = {
    {"forge", "mMainIntensify"},
    {"library", "main_bookButton"},
    {"arena", "main_robButton"},
    {"leaderboards", "main_rankButton"},
    {"mall", "mMainShop"},
    {"recharge", "mChargeButton"},
    {"friends", "mMainFriend"},
    {"mailbox", "main_mailButton"},
    {"activities", "mActivityButton"},
    {"explore", "", [] { use<RecruitRoutes>().openExplore(); }},
};

/// Drags the home screen, one way and then the other, until the button is in reach.
Point placeOf(Driver& game, std::string_view button) {
    for (const float towards : {-600.F, 600.F}) {
        if (game.canTap(button)) break;
        game.drag({480 - towards / 2, 420}, {480 + towards / 2, 420});
    }
    return sight::tapPlace(game.node(button)).value();
}

/// Opens a screen from the home screen and goes home again; answers with the slowest frame of its opening.
double visit(Driver& game, const Destination& destination) {
    std::function<void()> open = destination.route;
    if (!open) {
        open = [place = placeOf(game, destination.button)] {
            use<TouchDispatcher>().begin(place);
            use<TouchDispatcher>().end(place);
        };
    }
    game.screen().draw();
    const double tap = millisecondsOf(open);
    std::vector<double> frames = sampleFrames(game, kFramesToOpen);
    frames.front() += tap;
    switchToScreen({});
    game.settle();
    return percentile(frames, 100);
}

/// The latest stage that the player has won and may fight again.
Id repeatableStage() {
    Id latest = 0;
    for (const PassPtr& pass : userData().pve_pass) {
        const PassConfig& stage = *gameData().findPass(pass->id);
        const bool repeats = stage.pve_type == kNormalStages && stage.size != kOneTimeStage;
        if (repeats && pass->state == PVE_STAGE_STATE_FINISH) latest = std::max(latest, stage.id);
    }
    return latest;
}

/// From the doors to the home screen; answers with the frames of the fight itself. The stage is one that the squad
/// has won, but a fight is chance, and one of many is now and then lost: that one ends on its advice.
std::vector<double> fight(Driver& game, int frameCount) {
    startStage(game, repeatableStage());
    std::vector<double> frames = sampleFrames(game, frameCount);
    castSkillsUntilTheEnd(game);
    sampleFrames(game, kFramesToOpen);
    switchToScreen({});
    game.settle();
    readDialogues(game);
    return frames;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void measureOpenings(Driver& game) {
    double slowestFirst = 0;
    double slowestAgain = 0;
    const auto measure = [&](const Destination& destination) {
        const double first = visit(game, destination);
        const double again =
            percentile({visit(game, destination), visit(game, destination), visit(game, destination)}, 50);
        reportFigure(fmt::format("open_{}_first_ms", destination.name), first);
        reportFigure(fmt::format("open_{}_again_ms", destination.name), again);
        slowestFirst = std::max(slowestFirst, first);
        slowestAgain = std::max(slowestAgain, again);
    };
    std::ranges::for_each(kDestinations, measure);
    std::ranges::for_each(kLaterDestinations, measure);
    reportFigure("screen_open_first_ms", slowestFirst);
    reportFigure("screen_open_again_ms", slowestAgain);
}

/// With no textures at hand but those of the screen that shows: how many the cache keeps besides depends on what was
/// shown last, up to its budget.
double settledMegabytes(Driver& game) {
    game.screen().draw();
    game.screen().canvas().purge();
    return residentMegabytes();
}

void measureGrowth(Driver& game) {
    constexpr int kBattles = 20;
    constexpr std::size_t kVisitsBetween = 5;  // Two screen changes each.
    // Both readings are taken on the home screen just after a battle, so that they differ by what stays behind and not
    // by what the caches hold.
    const double before = settledMegabytes(game);
    for (std::size_t visits = 1; visits <= kBattles * kVisitsBetween; ++visits) {
        visit(game, kDestinations[visits % std::size(kDestinations)]);
        if (visits % kVisitsBetween == 0) fight(game, kFramesToOpen);
    }
    reportFigure("rss_growth_mb", settledMegabytes(game) - before);
}

// Named to come first, as the peak of memory is that of the whole process.
const Benchmark wholeGame("all-screens", [] {
    Driver game;
    game.editPlayer([](server::Player& player) { player.energy = MAX_FINAL_ENERGY_VALUE; });
    sampleFrames(game, 120);  // Fills the caches.
    reportFigure("home_frame_p99_ms", percentile(sampleFrames(game, 600), 99));
    const FloorComparison home = compareWithFloor(game);
    reportFigure("frame_over_floor", home.whole / home.bare);

    measureOpenings(game);
    reportFigure("battle_frame_p99_ms", percentile(fight(game, 600), 99));
    reportFigure("peak_rss_mb", peakMegabytes());
    measureGrowth(game);
});

/// The home frame against its floor alone, several times over, as a quick reading of the figure that all-screens
/// gives once.
const Benchmark homeFloor("home-floor", [] {
    constexpr int kRounds = 5;
    Driver game;
    sampleFrames(game, 120);  // Fills the caches, as all-screens does.
    std::vector<double> ratios;
    std::vector<double> wholes;
    std::vector<double> excesses;
    for (int round = 0; round < kRounds; ++round) {
        const FloorComparison home = compareWithFloor(game);
        ratios.push_back(home.whole / home.bare);
        wholes.push_back(home.whole);
        excesses.push_back(home.whole - home.bare);
    }
    reportFigure("home_frame_over_floor", percentile(ratios, 50));
    reportFigure("home_frame_median_ms", percentile(wholes, 50));
    // What the frame spends beside its draw calls, steadier from run to run than the ratio, whose floor moves with
    // the machine's memory traffic.
    reportFigure("home_frame_beside_floor_ms", percentile(excesses, 50));
});

}  // namespace
}  // namespace velmora
