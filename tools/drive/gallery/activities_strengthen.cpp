#include <fmt/format.h>

#include "base/clock.h"
#include "base/fields.h"
#include "core/routes/activities.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "rules/api/activities.h"

// The pages of equipment strengthening and of the strengthening packs, and the strengthen ranking.
namespace velmora {
namespace {

using Type = ActivityType;

EpochSeconds today() {
    const EpochSeconds now = use<ServerTime>().now();
    return now - now % kSecondsPerDay;
}

ActivityEntry entryOf(int type, Json data) {
    const EpochSeconds start = today() - kSecondsPerDay;
    return {.type = type,
            .start = start,
            .end = start + 3 * kSecondsPerDay - 1,
            .data = std::move(data),
            .name = "ACTIVITY_NAME_" + std::to_string(type)};
}

void openCentre(Gallery& game, const std::vector<ActivityEntry>& entries, int first) {
    use<ActivityCenterData>().requestInitCallback(entries);
    use<ActivityRoutes>().ActivityCenterLayerEnter(first);
    game.settle();
    game.wait(1.5);
}

void showPreview(Gallery& game) {
    openCentre(game,
               {entryOf(Type::TYPE_EQUIP_STRENGTHEN, encode(StrengthenScoreState{160, {{50, 2}, {150, 0}, {300, 0}}})),
                entryOf(Type::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{1, 2}))},
               Type::TYPE_EQUIP_STRENGTHEN);
    game.picture("page");
    std::string rows;
    for (int rank = 1; rank <= 12; ++rank)
        rows += fmt::format(
            R"({}{{"uid": {}, "name": "Survivor {}", "captain": 1001, "value": {}, "rank": {}, "vip": {}}})",
            rank > 1 ? "," : "", 5000 + rank, 7000 + rank, 900 - rank * 37, rank, rank % 5);
    fakeReply("rank/propstrengthen",
              {HttpResponse::kOk, R"({"ret":0,"data":{"list":[)" + rows + R"(],"rank":{"rank":12,"value":160}}})"});
    game.tap("mShowRank");
    game.wait(2);
    game.picture("ranking");
    game.tap("button_reward");
    game.wait(2);
    game.picture("rewards");
    game.tapAt({20, 20});
    game.wait(1);
    game.tapText(Util::getLan("ACTIVITY_NAME_19"));
    game.wait(1.5);
    game.picture("packs");
}

const GalleryPage preview("activity-strengthen", Start::veteran, showPreview);

}  // namespace
}  // namespace velmora
