// The activity centre: how long its opening takes, with a page of each kind of tier.
#include <algorithm>

#include "base/fields.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

constexpr int kTiers = 10;

/// Ten tiers of each reward-tier activity, besides what the server lists.
void holdEveryTierActivity(Driver& game) {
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
    for (int tier = 1; tier <= kTiers; ++tier) {
        levels.info.push_back({tier * 5, 0});
        grands.info.push_back({tier * 100, 0});
        grades.info.push_back({tier * 10, 0});
    }
    add(ActivityType::TYPE_LIMIT_GRADE, encode(levels));
    add(ActivityType::TYPE_TOTAL_CONSUMPTION, encode(grands));
    add(ActivityType::TYPE_TOTAL_CHARGE, encode(grands));
    add(ActivityType::TYPE_CHARGE_FEEDBACK, encode(grades));
    use<ActivityCenterData>().requestInitCallback(entries);
}

/// The slowest frame from the tap on the activity button until the first page has all its rows.
double openCentre(Driver& game) {
    SlowestFrame frames(game);
    frames.tap("mActivityButton");
    frames.watch([] {}, 90);
    game.tap("mBtnClose");
    game.settle();
    return frames.milliseconds();
}

const Benchmark centre("activity-centre", [] {
    Driver game;
    holdEveryTierActivity(game);
    reportFigure("activity_centre_open_first_ms", openCentre(game));
    reportFigure("activity_centre_open_again_ms",
                 percentile({openCentre(game), openCentre(game), openCentre(game)}, 50));
});

}  // namespace
}  // namespace velmora
