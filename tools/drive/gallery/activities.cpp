#include "core/routes/activities.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "drive/gallery.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

server::CalendarRow forDays(int type, int days) {
    return {.type = type, .name = "ACTIVITY_NAME_" + std::to_string(type), .days = days};
}

void openCentre(Gallery& game) {
    game.tap("mActivityButton");
    game.wait(2);
}

/// Picks the centre's row of that activity, and waits until its rows are made.
void select(Gallery& game, int type) {
    const std::vector<Node*> names = game.findAll("mName");
    const std::vector<Node*> icons = game.findAll("mIcon");
    for (std::size_t row = 0; row < names.size(); ++row) {
        if (game.textOf(*names[row]) == Util::getLan("ACTIVITY_NAME_" + std::to_string(type))) game.tap(*icons[row]);
    }
    game.wait(1.5);
}

/// Every reward-tier activity, with something spent and recharged: claimable, not reached and claimed tiers.
void showTiers(Gallery& game) {
    game.server().setCalendar({forDays(Type::TYPE_LIMIT_GRADE, 14), forDays(Type::TYPE_TIMED_TURNING, 14),
                               forDays(Type::TYPE_TOTAL_CONSUMPTION, 14), forDays(Type::TYPE_CHARGE_FEEDBACK, 14),
                               forDays(Type::TYPE_TOTAL_CHARGE, 14)});
    game.editPlayer([&](server::Player& player) {
        const std::int64_t today = game.clock().now() / kSecondsPerDay;
        player.rechargedByDay[today] = 120;
        player.spentByDay[today] = 700;
        player.level = 22;
    });
    openCentre(game);
    game.picture("first");
    for (const int type : {Type::TYPE_TIMED_TURNING, Type::TYPE_TOTAL_CONSUMPTION, Type::TYPE_CHARGE_FEEDBACK,
                           Type::TYPE_TOTAL_CHARGE, Type::TYPE_LIMIT_GRADE}) {
        select(game, type);
        game.picture("type-" + std::to_string(type));
    }
    // Level rush: a claim, and the claimed tiers at the end of the list.
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(1);
    game.picture("claimed");
    const Point list = game.node("contentLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("claimed-end");
}

/// A page open across its activity's end.
void showEnded(Gallery& game) {
    game.server().setCalendar({forDays(Type::TYPE_LIMIT_GRADE, 1)});
    game.relaunch();
    game.signIn();
    openCentre(game);
    game.advanceClock(static_cast<double>(kSecondsPerDay - use<ServerTime>().now() % kSecondsPerDay) + 1);
    game.wait(1.5);
    game.picture("ended");
}

void showEmpty(Gallery& game) {
    game.server().setCalendar({});
    game.relaunch();
    game.signIn();
    openCentre(game);
    game.picture("empty");
}

const GalleryPage tiers("activity-tiers", Start::veteran, showTiers);
const GalleryPage ended("activity-ended", Start::veteran, showEnded);
const GalleryPage empty("activity-empty", Start::veteran, showEmpty);

}  // namespace
}  // namespace velmora
