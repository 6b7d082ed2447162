/*
 * Checks the turntable activity: coins and pay from recharges, draws on a ring of eight prizes, a
 * ranking board with rewards, and pay tiers. Each test holds an entry built from a fixed state,
 * sets the clock, triggers a recharge or a request, and lets the scripted reply land with
 * game.settle(). Results are read twice where it matters, from the model and from the entry
 * decoded again, since the model must write its changes back. The clock matters throughout: it
 * decides whether a recharge counts, whether the board is asked for again and when rank rewards
 * open.
 */
#include "data/activities/quor_ombrel_model.h"
#include "core/server_time.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "modules/activities/quor_ombrel_rank_page.h"

namespace velmora {
namespace {

using Type = ActivityType;

// Day 20,000 since the epoch, at 00:00 UTC, so the hours given to at() are UTC hours.
constexpr EpochSeconds kDay = 20'000 * kSecondsPerDay;
constexpr EpochSeconds at(int hour, int minute) { return kDay + hour * 3600 + minute * 60; }

DesignTables turntableTables() {
    DesignTables tables = sample::designTables();
    // A band is named by its last rank: rank 3 belongs to band 3, rank 6 to band 6 and rank 7 to
    // band 10. Each band gives a different number of bags, from 10 for the first down to 1 for the
    // last.
    for (const int band : {1, 3, 6, 10}) {
        tables.giftconf.push_back({Type::TYPE_QUOROMBREL_CHARGERANK, band, {{sample::kGiftBag, 11 - band}}});
    }
    // The two pay tiers, reached at 300 and at 1000.
    tables.giftconf.push_back({Type::TYPE_QUOROMBREL_CHARGENUM, 300, {{sample::kGiftBag, 1}}});
    tables.giftconf.push_back({Type::TYPE_QUOROMBREL_CHARGENUM, 1000, {{sample::kGiftBag, 2}}});
    return tables;
}

/// A ring priced 0, 10, 20 ... 70, its prizes in slots of the reverse order.
TurntableState fixedState() {
    // A pay of 100 lies below both tiers, so a test that wants a tier reached has to raise it.
    TurntableState state{.score = 25, .pay = 100, .daily = {.can_get = 1}};
    // Slot 1 costs 70 and slot 8 costs nothing, so code that took the slot order for the price
    // order would show up.
    for (int slot = 1; slot <= 8; ++slot)
        state.turn_table.info.item_info.push_back({sample::kGiftBag, slot, (8 - slot) * 10});
    state.turn_table.info.times = 2;
    state.rank.list = {{.rank = 1, .name = "Vessa", .uid = 900}};
    // One status for each pay tier, in the order of the tiers: index 0 is the tier of 300, index 1
    // that of 1000.
    state.pay_gift = {0, 0};
    return state;
}

class QuorOmbrelModelTest : public ModelFixture {
protected:
    // The model has to observe before a test recharges, or the change of the charge counter would
    // not reach it.
    QuorOmbrelModelTest() : ModelFixture(turntableTables()) { model.initObservers(); }

    void hold(const TurntableState& state, EpochSeconds end = kDay + kSecondsPerDay - 1) {
        centre.requestInitCallback({{.type = Type::TYPE_QUOROMBREL, .start = kDay, .end = end, .data = encode(state)}});
    }
    // Decodes the centre's entry afresh at each call, so it shows what was written back and not
    // what the model merely remembers.
    TurntableState held() const {
        return decode<TurntableState>(centre.getActivityDataByType(Type::TYPE_QUOROMBREL)->data);
    }
    void timeIs(EpochSeconds time) { use<ServerTime>().init(time); }

    ActivityCenterData& centre = use<ActivityCenterData>();
    QuorOmbrelModel& model = use<QuorOmbrelModel>();
    // Owner for the observers a test adds itself. As a member of the derived class it is destroyed
    // before the ModelFixture base.
    Lifetime test;
};

TEST_F(QuorOmbrelModelTest, ARechargeWhileItRunsGivesItsCoinsAndTenfoldPayOnce) {
    timeIs(at(10, 0));
    hold(fixedState());
    // A recharge of 6 gives 6 coins and 60 pay, so 25 becomes 31 and 100 becomes 160.
    use<PlayerData>().updateChargeNum(6);
    EXPECT_EQ(model.getCoinCount(), 25 + 6);
    EXPECT_EQ(model.getPayCount(), 100 + 60);
    EXPECT_EQ(held().score, 31) << "written into the listed entry";

    // The next list counts the recharge itself and resets the counter, which gives nothing.
    hold(fixedState());
    // The counter drops from 6 to 0 here. Treated like a recharge, that change would take 6 coins
    // and 60 pay away.
    use<PlayerData>().setChargeNum(0);
    EXPECT_EQ(model.getCoinCount(), 25);
    EXPECT_EQ(model.getPayCount(), 100);

    // The default end is the last second of the day, so this is the first second past it.
    timeIs(kDay + kSecondsPerDay);
    use<PlayerData>().updateChargeNum(6);
    EXPECT_EQ(model.getCoinCount(), 25) << "past the end";
    EXPECT_EQ(model.getPayCount(), 100);
}

TEST_F(QuorOmbrelModelTest, TheBoardIsAskedForOnceAnHourAndEveryTimeAroundTheFullHour) {
    // Each case gives the time of the last reply and that of the next call. Minutes 55 to 5 ask
    // even when a reply has just come: 10:58 asks after 10:57. Outside them a new hour is needed,
    // so 11:54 makes do with the board of 11:40, while 12:10 asks again.
    const struct {
        EpochSeconds reply;
        EpochSeconds call;
        bool asks;
    } cases[] = {
        {at(10, 57), at(10, 58), true},                                    // Within minutes 55 to 5.
        {at(10, 50), at(10, 57), true},  {at(11, 10), at(11, 20), false},  // The same hour.
        {at(11, 40), at(12, 10), true},                                    // A new hour.
        {at(11, 40), at(11, 54), false}, {at(11, 40), at(12, 5), true},
    };
    TurntableRankData board{.list = {{.rank = 1, .name = "Orin", .uid = 7}}};
    // Queued once, this answer has to serve all requests of the loop: two in a pass that asks, one
    // in the others.
    answer("turntable/getpayrank", encode(board).dump());
    listen(model, QuorOmbrelModel::get_rank_data);
    for (const auto& [reply, call, asks] : cases) {
        timeIs(reply);
        // Puts the listed board with Vessa back in each pass, so the Orin found at the end was
        // written in by a reply.
        hold(fixedState());
        model.sendRankRequest();
        game.settle();
        const std::size_t sent = sentTo("turntable/getpayrank").size();
        timeIs(call);
        // Drops the event of the first request, so the check below sees the event of the second
        // call alone.
        heard();
        model.requestRankData();
        game.settle();
        EXPECT_EQ(sentTo("turntable/getpayrank").size(), sent + (asks ? 1 : 0)) << call - kDay;
        EXPECT_EQ(heard(), Texts{"get_rank_data"}) << "answered either way";
        EXPECT_EQ(held().rank.list.at(0).name, "Orin");
    }
}

// Unlike the fixture above, this one does not reach for the model itself, so the test can set the
// clock and hold the list before its own first use of it.
class FirstRankCall : public ModelFixture {
protected:
    FirstRankCall() : ModelFixture(turntableTables()) {}
    Lifetime test;
};

TEST_F(FirstRankCall, TheFirstOpeningOutsideTheHoursEdgeShowsTheListedBoard) {
    // Half past ten lies outside minutes 55 to 5, so the first call needs no request and answers
    // with the listed board, where Vessa leads.
    use<ServerTime>().init(at(10, 30));
    use<ActivityCenterData>().requestInitCallback(
        {{.type = Type::TYPE_QUOROMBREL, .start = kDay, .end = at(23, 59), .data = encode(fixedState())}});
    TurntableRankData shown;
    use<QuorOmbrelModel>().addObserver(test.owner(), QuorOmbrelModel::get_rank_data,
                                       [&shown](const TurntableRankData& data) { shown = data; });
    use<QuorOmbrelModel>().requestRankData();
    game.settle();
    EXPECT_TRUE(sentTo("turntable/getpayrank").empty());
    EXPECT_EQ(shown.list.at(0).name, "Vessa");
}

TEST_F(QuorOmbrelModelTest, ADrawChangesTheRingAndCoinsOnlyWhenTheServerDrew) {
    timeIs(at(10, 0));
    hold(fixedState());
    // Status 0 is an accepted reply without a draw: the number of draws and the coins must stay,
    // and no event may follow. The second reply, with status 1, is the draw that counts.
    answer("turntable/buyitem", R"({"status": 0, "add_item": []})");
    answer("turntable/buyitem", R"({"status": 1, "add_item": [{"prop_id": 280001, "num": 8,
                                           "obj": {"id": 501, "prop_id": 280001, "amount": 8}}]})");
    int drawSeen = 0;
    int buyTimesThen = 0;
    // Reads the number of draws inside the event, because an observer that redraws the ring at
    // that moment needs the new number, not the old one.
    model.addObserver(test.owner(), QuorOmbrelModel::turn_table_success, [&](int draw) {
        drawSeen = draw;
        buyTimesThen = model.getTurnTableData()->info.buy_times;
    });
    listen(model, QuorOmbrelModel::turn_table_success, QuorOmbrelModel::coin_count_changed,
           QuorOmbrelModel::notice_changed);

    ASSERT_TRUE(model.turnTable(1, 0));
    game.settle();
    EXPECT_EQ(held().turn_table.info.buy_times, 1);
    EXPECT_EQ(model.getCoinCount(), 25);
    EXPECT_EQ(heard(), Texts{});

    const Amount bags = use<WareHouseData>().getUserPropCount(sample::kGiftBag);
    // A draw priced 10 takes the coins from 25 to 15, and the 8 bags of the reply go to the
    // warehouse.
    ASSERT_TRUE(model.turnTable(1, 10));
    game.settle();
    EXPECT_EQ(drawSeen, 1);
    EXPECT_EQ(buyTimesThen, 2) << "the number grows before the event";
    EXPECT_EQ(model.getCoinCount(), 15);
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(sample::kGiftBag), bags + 8);
    EXPECT_EQ(heard(), (Texts{"turn_table_success", "coin_count_changed", "notice_changed"}));
    EXPECT_EQ(popups(), Texts{}) << "the page shows the prize by the pointer";
}

TEST_F(QuorOmbrelModelTest, TheTabDotsFollowTheEntry) {
    timeIs(at(10, 0));
    TurntableState state = fixedState();
    hold(state);
    EXPECT_TRUE(model.page1HasNotice());
    EXPECT_FALSE(model.page3HasNotice()) << "pay 100 reaches no tier";

    // Coins and the daily gift go together, since either could keep the first tab's dot lit.
    state.score = 0;
    state.daily.can_get = 0;
    hold(state);
    EXPECT_FALSE(model.page1HasNotice());
    EXPECT_TRUE(model.page2HasNotice()) << "draws are left, coins or not";
    // The number starts at 1, so 9 means that all eight slots are drawn and just the resets
    // remain.
    state.turn_table.info.buy_times = 9;
    hold(state);
    EXPECT_TRUE(model.page2HasNotice()) << "free resets are left";
    state.turn_table.info.times = 0;
    hold(state);
    EXPECT_FALSE(model.page2HasNotice());
    EXPECT_FALSE(model.hasNotice());

    // Tier statuses 0 and 1 both mean "not claimed".
    for (const auto& [status, lit] : {std::pair{0, true}, {1, true}, {2, false}}) {
        // A pay of 300 reaches the first tier exactly and leaves the second out of reach, so the
        // dot follows the first status alone.
        state.pay = 300;
        state.pay_gift = {status, 0};
        hold(state);
        EXPECT_EQ(model.page3HasNotice(), lit) << status;
    }
}

TEST_F(QuorOmbrelModelTest, TheRankBandIsClaimableOnceTheBoardIsFinal) {
    const EpochSeconds end = at(8, 0);
    TurntableState state = fixedState();
    state.rank.rank = TurntableRankRow{.rank = 4, .name = "me", .uid = 1};
    const struct {
        EpochSeconds now;
        std::optional<int> ownRank;
        bool lit;
    } cases[] = {
        {end + 1800, 4, false},  // The board settles for half an hour.
        {end + 1801, 4, true},  {end + 1801, 10, true}, {end + 1801, 11, false}, {end + 1801, std::nullopt, false},
    };
    // The pay of 100 reaches no tier, so the rank alone can light this dot. Rank 10 is the last
    // one with a band; rank 11 is on the board but earns nothing.
    for (const auto& [now, ownRank, lit] : cases) {
        timeIs(now);
        state.rank.rank.reset();
        if (ownRank) state.rank.rank = TurntableRankRow{.rank = *ownRank, .name = "me", .uid = 1};
        hold(state, end);
        EXPECT_EQ(model.page3HasNotice(), lit) << now - end << " rank " << ownRank.value_or(0);
    }

    // An own row that the server sends empty, as a list or as a record, is no rank.
    for (const char* empty : {"[]", "{}"}) {
        Json data = encode(state);
        Json rank = encode(state.rank);
        rank.set("rank", Json::parse(empty));
        data.set("rank", rank);
        centre.requestInitCallback({{.type = Type::TYPE_QUOROMBREL, .start = kDay, .end = end, .data = data}});
        EXPECT_FALSE(model.page3HasNotice()) << empty;
        ASSERT_TRUE(model.getRankData()) << empty;
        EXPECT_EQ(model.getRankData()->list.size(), state.rank.list.size()) << empty;
    }

    // Claimed is a member present, whatever it holds.
    Json data = encode(state);
    data.set("rank_award", Json());
    centre.requestInitCallback({{.type = Type::TYPE_QUOROMBREL, .start = kDay, .end = end, .data = data}});
    EXPECT_TRUE(model.getRankFetchStatus());
    EXPECT_FALSE(model.page3HasNotice());
}

TEST_F(QuorOmbrelModelTest, EveryAcceptedRankClaimMarksTheRewardClaimed) {
    timeIs(at(12, 0));
    // The reply is a bare list, here once empty and once with a prize. Both count as accepted and
    // mark the reward claimed.
    const char* replies[] = {"[]", R"([{"prop_id": 200001, "num": 3}])"};
    for (const char* reply : replies) answer("turntable/getrankaward", reply);
    listen(model, QuorOmbrelModel::get_rank_reward, QuorOmbrelModel::notice_changed);
    for (const char* reply : replies) {
        hold(fixedState(), at(8, 0));
        ASSERT_TRUE(model.getRankReward({.rank = 4}));
        game.settle();
        EXPECT_TRUE(model.getRankFetchStatus()) << reply;
        EXPECT_EQ(held().rank_award, 1);
        EXPECT_EQ(heard(), (Texts{"get_rank_reward", "notice_changed"}));
        EXPECT_EQ(popups(), Texts{"reward row"});
    }
}

TEST_F(QuorOmbrelModelTest, ATierClaimMarksItsOwnTier) {
    timeIs(at(10, 0));
    TurntableState state = fixedState();
    // Enough for both tiers, so the claim has a choice to get wrong. Index 2 counts from 1 and
    // must change the second status, leaving tier 1 claimable.
    state.pay = 1000;
    hold(state);
    answer("turntable/getpayaward", R"({"status": 1, "add_item": [{"prop_id": 280001, "num": 2}]})");
    ASSERT_TRUE(model.getChargeReward({.index = 2}));
    game.settle();
    EXPECT_EQ(held().pay_gift, (std::vector<int>{0, 2}));
    EXPECT_TRUE(model.page3HasNotice()) << "tier 1 is left";
    EXPECT_EQ(popups(), Texts{"reward row"});
}

TEST_F(QuorOmbrelModelTest, TheBoardsRowsAreTheRankedThenTheFreeRanksThenTheTiers) {
    using Row = QuorOmbrelRankRow;
    const auto bandOf = [](const Row& row) { return row.prop ? row.prop->value : 0; };
    // An empty board still shows ten ranks to be taken, followed by the two tiers: 12 rows.
    const std::vector<Row> empty = quorOmbrelRankRows({}, 300);
    ASSERT_EQ(empty.size(), 12U);
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(empty[rank - 1].type, Row::kUntaken);
        EXPECT_EQ(empty[rank - 1].rank, rank);
    }
    EXPECT_EQ(bandOf(empty[0]), 1);
    EXPECT_EQ(bandOf(empty[2]), 3);
    EXPECT_EQ(bandOf(empty[5]), 6);
    EXPECT_EQ(bandOf(empty[6]), 10);
    EXPECT_EQ(empty[10].type, Row::kTier);
    EXPECT_EQ(empty[10].index, 1);
    EXPECT_TRUE(empty[10].status) << "a tier equal to the pay is reached";
    EXPECT_FALSE(empty[11].status);

    // Twelve ranked players leave no free rank to fill in, so the rows are 12 and the two tiers.
    // Ranks 11 and 12 are shown with band 10, the last there is.
    TurntableRankData twelve;
    for (int rank = 1; rank <= 12; ++rank) twelve.list.push_back({.rank = rank, .name = "p", .uid = rank});
    const std::vector<Row> rows = quorOmbrelRankRows(twelve, 0);
    ASSERT_EQ(rows.size(), 14U);
    for (int rank = 1; rank <= 12; ++rank) EXPECT_EQ(rows[rank - 1].type, Row::kRanked);
    for (int rank = 7; rank <= 12; ++rank) EXPECT_EQ(bandOf(rows[rank - 1]), 10) << rank;
}

// Mended: with the popup open across 00:00 UTC the held list is dropped, and the replies still land.
TEST_F(QuorOmbrelModelTest, RepliesAfterTheDaysEndWriteIntoTheEntryLastRead) {
    timeIs(at(23, 59));
    // The activity itself runs for three more days; what goes away at midnight is the centre's
    // list.
    hold(fixedState(), kDay + 3 * kSecondsPerDay);
    // This read comes before the list is cleared, so the model knows the entry that later replies
    // have to be written into.
    EXPECT_EQ(model.getCoinCount(), 25);
    answer("turntable/dailyget", "{}");
    answer("turntable/buyitem", R"({"status": 1, "add_item": []})");
    ASSERT_TRUE(model.getDailyget());
    // Cleared between the request and its reply, so the reply lands while the centre holds
    // nothing.
    centre.clear();
    game.settle();
    // The reply is an empty object, so the 3 coins that turn 25 into 28 do not come from it.
    EXPECT_EQ(model.getCoinCount(), 28) << "the day's coins are not lost";
    EXPECT_FALSE(model.page1HasNotice());

    ASSERT_TRUE(model.turnTable(1, 0));
    game.settle();
    EXPECT_EQ(model.getTurnTableData()->info.buy_times, 2);

    // A list without the entry ends it.
    centre.requestInitCallback({});
    EXPECT_FALSE(model.getTurnTableData());
    EXPECT_EQ(model.getCoinCount(), 0);
    EXPECT_TRUE(model.checkActivityExpire());
}

}  // namespace
}  // namespace velmora
