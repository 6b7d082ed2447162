// The activity centre: how long its opening takes with every activity listed, and what fifty openings leave behind.
#include <algorithm>

#include "base/fields.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "rules/api/activities.h"
#include "rules/api/recruit.h"

namespace velmora {
namespace {

constexpr int kTiers = 10;
/// A second of frames: the home screen readies what opens from it on the frames that it stands alone, one layout for
/// each frame drawn, and a window draws every frame.
constexpr int kFramesBackHome = 60;

/// Every activity of the centre, those with tiers with ten of them, besides what the server lists.
void holdEveryActivity(Driver& game) {
    game.settle();
    const auto& held = use<ActivityCenterData>().getUData();
    std::vector<ActivityEntry> entries;
    if (held) {
        for (const ActivityPtr& entry : *held) entries.push_back(*entry);
    }
    const EpochSeconds now = use<ServerTime>().now();
    const auto add = [&](int type, const Json& data) {
        if (std::ranges::find(entries, type, &ActivityEntry::type) != entries.end()) return;
        entries.push_back({.type = type,
                           .start = now - kSecondsPerDay,
                           .end = now + kSecondsPerDay,
                           .data = data,
                           .name = "ACTIVITY_NAME_" + std::to_string(type)});
    };
    LevelRushState levels;
    GrandTotalState grands{.total = 350};
    RechargeFeedbackState grades{.total = 35};
    TimedRecruitState recruits{.total = 25};
    StrengthenScoreState stones{.score = 120};
    for (int tier = 1; tier <= kTiers; ++tier) {
        levels.info.push_back({tier * 5, 0});
        grands.info.push_back({tier * 100, 0});
        grades.info.push_back({tier * 10, 0});
        recruits.info.push_back({tier * 10, 0});
        stones.info.push_back({tier * 50, 0});
    }
    add(ActivityType::TYPE_LIMIT_GRADE, encode(levels));
    add(ActivityType::TYPE_TOTAL_CONSUMPTION, encode(grands));
    add(ActivityType::TYPE_TOTAL_CHARGE, encode(grands));
    add(ActivityType::TYPE_CHARGE_FEEDBACK, encode(grades));
    add(ActivityType::TYPE_LIMIT_RECRUIT_HERO, encode(recruits));
    add(ActivityType::TYPE_EQUIP_STRENGTHEN, encode(stones));
    add(ActivityType::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{0, 0}));
    add(ActivityType::TYPE_CALL_HERO, encode(SummonRankState{.score = 60, .info = {{50, 0}, {200, 0}, {500, 0}}}));
    add(ActivityType::TYPE_RECRUIT_DISCOUNT, encode(RecruitDiscountState{3}));
    use<ActivityCenterData>().requestInitCallback(entries);
}

/// The slowest frame from the tap on the activity button until the first page has all its rows.
double openCentre(Driver& game) {
    // The player sees the home screen before the tap, so its pictures are not the centre's to make.
    game.screen().draw();
    SlowestFrame frames(game);
    frames.tap("mActivityButton");
    frames.watch([] {}, 90);
    game.tap("mBtnClose");
    // Back on the home screen, drawn as a window draws it, so that what it readies is readied as it is for a player,
    // and not during the openings that are counted for what they leave behind.
    for (int frame = 0; frame < kFramesBackHome; ++frame) {
        game.step();
        game.screen().draw();
    }
    game.settle();
    return frames.milliseconds();
}

const Benchmark centre("activity-centre", [] {
    Driver game;
    holdEveryActivity(game);
    reportFigure("activity_centre_listed",
                 static_cast<double>(use<ActivityCenterData>().getActivitiesInCenter().size()));
    reportFigure("activity_centre_open_first_ms", openCentre(game));
    reportFigure("activity_centre_open_again_ms",
                 percentile({openCentre(game), openCentre(game), openCentre(game)}, 50));
    for (int i = 0; i < 10; ++i) openCentre(game);
    const double warm = residentMegabytes();
    for (int i = 0; i < 50; ++i) openCentre(game);
    reportFigure("activity_centre_growth_after_50_mb", residentMegabytes() - warm);
});

}  // namespace
}  // namespace velmora
