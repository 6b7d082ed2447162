/*
 * Checks an energy gift that can be claimed inside daily time windows. An entry is built from
 * windows and a status text with one digit per window, given to the activity centre, and read back
 * by the model. The clock is set by hand, so a case can stand exactly on a boundary. The status
 * rules run on bare entries; claims need a prepared reply before they are sent, and settle() then
 * handles it. The last test lets time run and records when the home screen is told.
 */
#include "data/activities/temp_shelter_model.h"
#include "core/server_time.h"
#include "data/model_fixture.h"
#include "data/player_data.h"

namespace velmora {
namespace {

// A whole number of days, so an offset added to it reads as seconds into that day.
constexpr EpochSeconds kDay = 20'000 * kSecondsPerDay;
using Status = TempShelterModel::Status;

// The count of claims belongs to the entry, not to the encoded state, and stays empty unless a
// case names it. The energy of 60 is the amount shown, which a reply may differ from.
ActivityEntry shelter(std::vector<ShelterWindow> windows, std::string status, std::optional<int> fetchCount = {}) {
    const ShelterState state{.time = std::move(windows), .status = std::move(status), .energy = 60};
    return {.type = ActivityType::TYPE_TEMP_SHELTER, .data = encode(state), .fetchCount = fetchCount};
}

class TempShelterModelTest : public ModelFixture {
protected:
    // The model gets the entry that the centre holds, not the argument, so the centre has to be
    // filled first. Tests can then read a claim's result back through the centre.
    void hold(const ActivityEntry& entry) {
        centre.requestInitCallback({entry});
        model.setData(centre.getActivityDataByType(ActivityType::TYPE_TEMP_SHELTER));
        model.preInit();
    }
    static void at(EpochSeconds moment) { use<ServerTime>().init(moment); }

    ActivityCenterData& centre = use<ActivityCenterData>();
    TempShelterModel& model = use<TempShelterModel>();
};

TEST_F(TempShelterModelTest, TheFirstWindowThatHoldsNowDecides) {
    const std::vector<ShelterWindow> overlapping{{kDay + 100, kDay + 200}, {kDay + 150, kDay + 300}};
    // Both ends of a window belong to it. At +200 both windows are open, but the first decides and
    // its digit is 1, so the answer is fetched; at +201 the first has closed and the second's 0
    // gives canFetch.
    const struct {
        std::string status;
        std::optional<int> fetchCount;
        EpochSeconds now;
        Status expected;
    } cases[] = {
        {"00", {}, kDay + 99, Status::notYet},   {"00", {}, kDay + 100, Status::canFetch},
        {"10", {}, kDay + 200, Status::fetched}, {"10", {}, kDay + 201, Status::canFetch},
        {"1", {}, kDay + 250, Status::fetched},  // A window beyond the text counts as taken.
        {"01", 2, kDay + 150, Status::notYet},   // Everything taken.
        {"00", {}, kDay + 301, Status::notYet},
    };
    for (const auto& [status, fetchCount, now, expected] : cases) {
        at(now);
        const ActivityEntry entry = shelter(overlapping, status, fetchCount);
        EXPECT_EQ(TempShelterModel::checkStatus(&entry), expected) << status << " at +" << now - kDay;
    }
    EXPECT_EQ(TempShelterModel::checkStatus(nullptr), Status::notYet);
    // Positions count from 1, so 2 changes the middle digit.
    EXPECT_EQ(TempShelterModel::setFetchStatus("000", 2, '1'), "010");
    // A position beyond the text leaves it as it was; the text does not grow.
    EXPECT_EQ(TempShelterModel::setFetchStatus("0", 3, '1'), "0");
}

TEST_F(TempShelterModelTest, AClaimBooksTheGrantedEnergyAndTakesTheWindowItWasSentIn) {
    // Both windows are open at +150, so the claim belongs to the first.
    at(kDay + 150);
    hold(shelter({{kDay + 100, kDay + 200}, {kDay + 150, kDay + 300}}, "00", 0));
    EXPECT_TRUE(model.hasNotice());
    EXPECT_EQ(model.getEnergyCount(), 60);
    answer("gift/shelter", R"({"prop": {"prop_id": 200002, "num": 45}})");
    listen(model, TempShelterModel::fetch_success, TempShelterModel::status_changed);
    const Amount energy = use<PlayerData>().getEnergy();
    ASSERT_TRUE(model.fetchEnergy());
    // If the window were looked up again when the reply arrives, the second would be found at +250
    // and the status would become "01".
    at(kDay + 250);  // The reply comes when the first window has closed.
    game.settle();
    EXPECT_EQ(use<PlayerData>().getEnergy(), energy + 45) << "the energy granted, not the amount shown";
    EXPECT_EQ(heard(), (Texts{"fetch_success", "status_changed"}));
    const ActivityPtr held = centre.getActivityDataByType(ActivityType::TYPE_TEMP_SHELTER);
    EXPECT_EQ(decode<ShelterState>(held->data).status, "10");
    EXPECT_EQ(model.checkCanbeFetched(), Status::canFetch) << "the second window is still open";
}

TEST_F(TempShelterModelTest, TheDaysLastClaimReadsAsTakenNotAsClosed) {
    at(kDay + 250);
    // One of two windows is counted as taken. A count of 2 gives notYet in the table above, yet
    // after this claim the model has to answer fetched while the window is open.
    hold(shelter({{kDay + 100, kDay + 200}, {kDay + 240, kDay + 300}}, "10", 1));
    answer("gift/shelter", R"({"prop": {"prop_id": 200002, "num": 60}})");
    ASSERT_TRUE(model.fetchEnergy());
    game.settle();
    EXPECT_EQ(decode<ShelterState>(centre.getActivityDataByType(ActivityType::TYPE_TEMP_SHELTER)->data).status, "11");
    EXPECT_EQ(model.checkCanbeFetched(), Status::fetched);
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(TempShelterModelTest, TheCountdownAimsAtTheNextBoundary) {
    const ActivityEntry windows = shelter({{kDay + 100, kDay + 200}, {kDay + 400, kDay + 500}}, "00");
    const ActivityEntry none = shelter({}, "");
    // Inside a window the delay runs to its end (200 - 150 = 50), between windows to the next
    // start (400 - 201 = 199), and on a boundary it is 0. After the last window one day and 5
    // seconds are added to the first start, just once, so an entry two days old gives a negative
    // delay.
    const struct {
        const ActivityEntry* entry;
        EpochSeconds now;
        double delay;
    } cases[] = {
        {&windows, kDay, 100},
        {&windows, kDay + 100, 0},
        {&windows, kDay + 150, 50},
        {&windows, kDay + 200, 0},
        {&windows, kDay + 201, 199},
        {&windows, kDay + 500, 0},
        {&windows, kDay + 501, kSecondsPerDay + 100 - 501 + 5},  // Just after the first window's time tomorrow.
        {&windows, kDay + 2 * kSecondsPerDay, 100 + 5 - kSecondsPerDay},
        {&none, kDay, TempShelterModel::kIdleSeconds},
        {nullptr, kDay, TempShelterModel::kIdleSeconds},
    };
    for (const auto& [entry, now, delay] : cases) {
        EXPECT_EQ(TempShelterModel::boundaryDelay(entry, now), delay) << now - kDay;
    }
}

TEST_F(TempShelterModelTest, TheHomeScreenHearsEachOpeningAndClosing) {
    at(kDay + 10);
    // The observer below asks the centre for the dot, so the centre has to know which model
    // answers for this type.
    centre.registerModel(ActivityType::TYPE_TEMP_SHELTER, model);
    hold(shelter({{kDay + 20, kDay + 30}}, "0"));
    std::vector<std::pair<EpochSeconds, bool>> heardAt;
    // Time and dot are noted when the event comes, since both have moved on once the wait returns.
    centre.addObserver(centre, ActivityCenterData::activity_center_status_changed, [&] {
        heardAt.emplace_back(use<ServerTime>().now() - kDay, centre.activityHasNotice(ActivityType::TYPE_TEMP_SHELTER));
    });
    model.initObservers();
    model.initObservers();  // Each home entry: still one countdown.
    // Runs from +10 to +35, past the closing at +30 and the second after it, when the dot goes
    // out.
    game.wait(25);
    // At the opening the next boundary is that same second, so the dot is asked once more a second later.
    const std::vector<std::pair<EpochSeconds, bool>> expected{{20, true}, {21, true}, {30, true}, {31, false}};
    EXPECT_EQ(heardAt, expected);
}

}  // namespace
}  // namespace velmora
