#include "core/routes/activities.h"
#include "base/fields.h"
#include "core/game_tables.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/gallery.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// An entry whose window holds now, or ended `endedAgo` seconds ago.
ActivityEntry running(int type, Json data, EpochSeconds endedAgo = 0) {
    const EpochSeconds now = use<ServerTime>().now();
    const EpochSeconds end = endedAgo > 0 ? now - endedAgo : now + 3 * kSecondsPerDay + 5 * kSecondsPerHour;
    return {.type = type,
            .start = end - 7 * kSecondsPerDay,
            .end = end,
            .data = std::move(data),
            .name = "ACTIVITY_NAME_" + std::to_string(type)};
}

/// Level rush around the player's level: one claimed, two to claim, two to come.
Json levelRush() {
    const int level = use<PlayerData>().getLevel();
    LevelRushState state;
    for (const int offset : {-2, -1, 0, 1, 5}) state.info.push_back({level + offset, offset == -2 ? 2 : 0});
    return encode(state);
}

/// The first stages of the campaign, which the player has passed.
Json stageRush() {
    StageRushState state;
    for (const PassConfig& stage : gameData().pvepass) {
        if (state.info.size() == 4) break;
        state.info.push_back({stage.id, 0});
    }
    return encode(state);
}

Json spending(double total) {
    GrandTotalState state{.total = total};
    for (const Amount grand : {100, 500, 1000, 5000}) state.info.push_back({grand, 0});
    return encode(state);
}

Json rechargeFeedback(double total) {
    RechargeFeedbackState state{.total = total};
    for (const Amount grade : {6, 30, 98, 198}) state.info.push_back({grade, grade == 6 ? 2 : 0});
    return encode(state);
}

void openCentre(Gallery& game, std::vector<ActivityEntry> entries) {
    use<ActivityCenterData>().requestInitCallback(entries);
    use<ActivityRoutes>().ActivityCenterLayerEnter(0);
    game.wait(1.5);
}

/// Picks the centre's row of that icon, and waits until its rows are made.
void select(Gallery& game, int row) {
    game.tap(*game.findAll("mIcon").at(row));
    game.wait(1);
}

void showCentre(Gallery& game) {
    game.settle();
    openCentre(game, {running(Type::TYPE_LIMIT_GRADE, levelRush()), running(Type::TYPE_TIMED_TURNING, stageRush()),
                      running(Type::TYPE_TOTAL_CONSUMPTION, spending(640)),
                      running(Type::TYPE_CHARGE_FEEDBACK, rechargeFeedback(50)),
                      running(Type::TYPE_TOTAL_CHARGE, spending(120))});
    game.picture("first");
    for (int row = 1; row < 5; ++row) {
        select(game, row);
        game.picture("row-" + std::to_string(row + 1));
    }
    game.tap("mBtnClose");
    game.wait(1);

    openCentre(game, {running(Type::TYPE_LIMIT_GRADE, levelRush(), kSecondsPerHour)});
    game.picture("ended");
    game.tap("mBtnClose");
    game.wait(1);

    openCentre(game, {});
    game.picture("empty");
}

const GalleryPage centre("activity-centre", Start::veteran, showCentre);

}  // namespace
}  // namespace velmora
