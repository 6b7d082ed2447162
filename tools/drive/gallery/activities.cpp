#include <fmt/format.h>

#include "base/clock.h"
#include "base/fields.h"
#include "core/game_tables.h"
#include "core/routes/activities.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "host/native/key_value_store.h"
#include "rules/api/activities.h"
#include "rules/records.h"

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

// The pages of the weekly sign-in, the festival, the welfare week and the shelter.
namespace pages {

EpochSeconds today() {
    const EpochSeconds now = use<ServerTime>().now();
    return now - now % kSecondsPerDay;
}

/// A week with these statuses from Monday, today being `day`.
ActivityEntry signInEntry(int day, std::vector<int> statuses, int bonus = 0) {
    constexpr std::array<std::pair<Id, Amount>, 7> kRewards{
        {{200000, 20000}, {230001, 3}, {200001, 50}, {229002, 3}, {220004, 20}, {260009, 2}, {200009, 2}}};
    WeekRecord week{.day = day, .extra_gift = {.prop_id = 260007, .amount = 1, .status = bonus}};
    for (int id = 1; id <= 7; ++id) {
        const auto [propId, amount] = kRewards[id - 1];
        week.week_list.push_back(
            {.id = id, .prop_id = propId, .amount = amount, .double_ = id + id / 7, .status = statuses[id - 1]});
    }
    const EpochSeconds monday = today() - (day - 1) * kSecondsPerDay;
    return {.type = ActivityType::TYPE_SIGN_IN,
            .start = monday,
            .end = monday + 7 * kSecondsPerDay - 1,
            .data = encode(week),
            .name = "ACTIVITY_NAME_8"};
}

ActivityEntry shelterEntry(std::string status, int fetchCount) {
    const EpochSeconds day = today();
    ShelterState state{.status = std::move(status), .energy = 60};
    for (const int hour : {4, 10, 13}) {
        state.time.push_back({day + hour * kSecondsPerHour, day + (hour + 2) * kSecondsPerHour - 1});
    }
    return {.type = ActivityType::TYPE_TEMP_SHELTER,
            .start = day,
            .end = day + kSecondsPerDay - 1,
            .data = encode(state),
            .name = "ACTIVITY_NAME_9",
            .fetchCount = fetchCount};
}

ActivityEntry timedEntry(int type, std::string name, EpochSeconds start, int days) {
    return {.type = type, .start = start, .end = start + days * kSecondsPerDay - 1, .name = std::move(name)};
}

/// Opens the centre on that activity, over this list.
void openCentre(Gallery& game, const std::vector<ActivityEntry>& entries, int first) {
    use<ActivityCenterData>().requestInitCallback(entries);
    use<ActivityRoutes>().ActivityCenterLayerEnter(first);
    game.settle();
    game.wait(1);
}

void closeCentre(Gallery& game) {
    game.tap("mBtnClose");
    game.settle();
}

std::vector<ActivityEntry> theOthers() {
    const EpochSeconds start = today() - kSecondsPerDay;
    return {timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", start, 7),
            timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", start, 3)};
}

void showSignIn(Gallery& game) {
    // The driver's Tuesday: Monday missed, today to claim, the rest to come.
    auto entries = theOthers();
    entries.insert(entries.begin(), signInEntry(2, {0, 0, 0, 0, 0, 0, 0}));
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("today");
    closeCentre(game);

    // Saturday with five days signed, one of them double: the bonus waits.
    entries.front() = signInEntry(6, {2, 1, 0, 2, 1, 1, 0});
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("bonus");
    closeCentre(game);

    // Sunday, all claimed.
    entries.front() = signInEntry(7, {2, 1, 1, 2, 1, 1, 2}, 1);
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("claimed");
}

void showShelter(Gallery& game) {
    // The driver's clock stands at 04:00 UTC, inside the first window.
    const auto at = [&](std::string status, int fetchCount, std::string_view name) {
        auto entries = theOthers();
        entries.insert(entries.begin(), shelterEntry(std::move(status), fetchCount));
        openCentre(game, entries, ActivityType::TYPE_TEMP_SHELTER);
        game.picture(name);
        closeCentre(game);
    };
    at("000", 0, "open");
    at("100", 1, "taken");
    game.advanceClock(3 * kSecondsPerHour);
    at("100", 1, "between");
}

void showNotices(Gallery& game) {
    use<KeyValueStore>().setBool("welfareActivityOpened", false);
    const EpochSeconds start = today() - kSecondsPerDay;
    const std::vector<ActivityEntry> running{timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", start, 7),
                                             timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", start, 3)};
    openCentre(game, running, ActivityType::TYPE_WELFARE_WEEK);
    game.picture("welfare");
    closeCentre(game);
    openCentre(game, running, ActivityType::TYPE_DUANWU);
    game.picture("festival");
    closeCentre(game);

    // Both ended an hour ago, yet still listed.
    const EpochSeconds over = today() - 7 * kSecondsPerDay - kSecondsPerHour;
    const std::vector<ActivityEntry> ended{
        timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", over, 7),
        timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", over + 4 * kSecondsPerDay, 3)};
    openCentre(game, ended, ActivityType::TYPE_WELFARE_WEEK);
    game.picture("welfare-ended");
    closeCentre(game);
    openCentre(game, ended, ActivityType::TYPE_DUANWU);
    game.picture("festival-ended");
}

const GalleryPage signIn("activity-sign-in", Start::veteran, showSignIn);
const GalleryPage shelter("activity-shelter", Start::veteran, showShelter);
const GalleryPage notices("activity-notices", Start::veteran, showNotices);

}  // namespace pages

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
