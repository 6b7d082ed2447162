#include "core/routes/activities.h"
#include "base/clock.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "drive/gallery.h"
#include "host/native/key_value_store.h"
#include "rules/api/activities.h"
#include "rules/records.h"

namespace velmora {
namespace {

// The pages of the weekly sign-in, the festival, the welfare week and the shelter, from lists made here.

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

}  // namespace
}  // namespace velmora
