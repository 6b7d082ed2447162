#include <fmt/format.h>

#include "core/routes/activities.h"
#include "data/activity_center_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

/// Makes the activity list hold that entry alone, as a "gift/info" would.
template <class State>
void holdActivity(Gallery& game, int type, const State& state) {
    use<ActivityCenterData>().requestInitCallback(
        {{.type = type, .data = encode(state), .name = fmt::format("ACTIVITY_NAME_{}", type)}});
    game.settle();
}

MonthLoginState monthFrom(int firstUnclaimed, int statusToday) {
    MonthLoginState state{.status_today = statusToday};
    for (int day = 1; day <= 30; ++day) state.info.push_back({day, day < firstUnclaimed ? 1 : 0});
    return state;
}

void showMonthLogin(Gallery& game) {
    holdActivity(game, ActivityType::TYPE_MONTHLY_LOGIN_GIFT, monthFrom(4, 0));
    use<ActivityRoutes>().ActivityMonthLoginLayerEnter();
    game.wait(1.5);
    game.picture("today");

    game.tapAt({4, 4});
    holdActivity(game, ActivityType::TYPE_MONTHLY_LOGIN_GIFT, monthFrom(29, 1));
    use<ActivityRoutes>().ActivityMonthLoginLayerEnter();
    game.wait(1.5);
    game.picture("claimed-today");
}

const GalleryPage monthLogin("month-login", Start::veteran, showMonthLogin);

ShakeDiamondState slotDays(std::vector<ShakeDay> days, int statusShake, int status = 0) {
    return {.end_time = 0, .status = status, .status_shake = statusShake, .shakeInfo = std::move(days)};
}

void showSlotMachine(Gallery& game) {
    holdActivity(game, ActivityType::TYPE_SHAKE_CASH, slotDays({{1, 5}, {0, 0}, {0, 0}}, 0));
    use<ActivityRoutes>().ActivityShakeDiamondLayerEnter();
    game.wait(1);
    game.picture("idle");

    fakeReply(
        "gift/shakecash",
        {HttpResponse::kOk,
         R"({"ret":0,"data":{"shakeInfo":[{"status":1,"number":5},{"status":1,"number":2},{"status":0,"number":0}]}})"});
    game.tap("mLeverZone");
    game.wait(3);
    game.picture("spinning");
    game.wait(12);
    game.picture("stopped");
    game.tap("mLeverZone");
    game.picture("pulled-already");

    game.tapText("OK");
    game.tapAt({4, 4});
    holdActivity(game, ActivityType::TYPE_SHAKE_CASH, slotDays({{1, 5}, {2, 0}, {1, 8}}, 1));
    use<ActivityRoutes>().ActivityShakeDiamondLayerEnter();
    game.wait(1);
    game.picture("claimable");
    fakeReply("gift/getshakecash",
              {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"amount":508}]}})"});
    game.tap("mShakeFetch");
    game.wait(0.3);
    game.picture("claimed");
}

const GalleryPage slotMachine("slot-machine", Start::veteran, showSlotMachine);

}  // namespace
}  // namespace velmora
