/*
 * Checks two activities built on strengthening stones: reward tiers reached by a score, and packs
 * sold for diamonds. The score is the server's figure plus the stones used since its last list,
 * which PlayerData counts as the warehouse stack shrinks. Tests list an entry through hold, call
 * requestInit to build what the page shows, then use stones, claim or buy. Replies are queued
 * first and arrive at game.settle, so a test can clear the centre in between. The page's figures
 * stay those of its last build, while the dot follows the present state.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/fields.h"
#include "core/server_time.h"
#include "data/activities/equip_strengthen_model.h"
#include "data/activities/strengthen_favorable_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "rules/api/activities.h"
#include "rules/constants.h"

namespace velmora {
namespace {

using Type = ActivityType;
using testing::ElementsAre;
using testing::Pair;

DesignTables withStrengthening() {
    DesignTables tables = sample::designTables();
    // Only these thresholds have rewards. Tests also send tiers such as 40 that have no row here.
    for (const Amount grand : {10, 20, 30})
        tables.giftconf.push_back({Type::TYPE_EQUIP_STRENGTHEN, grand, {{sample::kGiftBag, 1}}});
    // The three rows of this type become packs 1, 2 and 3; the one of value 150 is pack 2.
    tables.giftconf.push_back({.type = Type::TYPE_STRENGTHEN_FAVORABLE,
                               .value = 100,
                               .prop = {{kStrengthenStoneId, 60}, {sample::kGiftBag, 2}},
                               .price = 300});
    tables.giftconf.push_back({.type = Type::TYPE_STRENGTHEN_FAVORABLE,
                               .value = 150,
                               .prop = {{kStrengthenStoneId, 150}, {sample::kGiftBag, 1}},
                               .price = 400});
    tables.giftconf.push_back({.type = Type::TYPE_STRENGTHEN_FAVORABLE,
                               .value = 200,
                               .prop = {{kStrengthenStoneId, 300}, {sample::kGiftBag, 3}},
                               .price = 500});
    return tables;
}

class StrengthenModels : public ModelFixture {
protected:
    // The base is built before the members, so the tables are in place when the stones are given
    // below.
    StrengthenModels() : ModelFixture(withStrengthening()) {
        centre.registerModel(Type::TYPE_EQUIP_STRENGTHEN, strengthen);
        centre.registerModel(Type::TYPE_STRENGTHEN_FAVORABLE, packs);
    }

    /// Holds a list of that one entry, open from a day ago to a day ahead.
    ActivityPtr hold(int type, Json data) {
        // The window is set around the current server time, so the activity is running when listed
        // and a test can move the clock to either edge.
        const EpochSeconds now = use<ServerTime>().now();
        centre.requestInitCallback(
            {{.type = type, .start = now - kSecondsPerDay, .end = now + kSecondsPerDay, .data = std::move(data)}});
        return centre.getActivityDataByType(type);
    }
    ActivityPtr holdScore(Amount score, std::vector<GrandTier> info) {
        return hold(Type::TYPE_EQUIP_STRENGTHEN, encode(StrengthenScoreState{score, std::move(info)}));
    }

    // Pairs each threshold with its status: 0 not reached, 1 claimable, 2 claimed.
    std::vector<std::pair<Amount, int>> shown() const {
        std::vector<std::pair<Amount, int>> tiers;
        for (const TierItem& tier : strengthen.getList()) tiers.emplace_back(tier.key, tier.status);
        return tiers;
    }

    /// Uses stones as the forge's reply does.
    void useStones(Amount count) { use<WareHouseData>().updateUserPropCountById(stones->id, -count); }

    ActivityCenterData& centre = use<ActivityCenterData>();
    EquipStrengthenModel& strengthen = use<EquipStrengthenModel>();
    StrengthenFavorableModel& packs = use<StrengthenFavorableModel>();
    PropInfoPtr stones = give(kStrengthenStoneId, 1000);
};

TEST_F(StrengthenModels, TheScoreIsTheServersAndTheStonesUsedSinceAndOrdersTheTiers) {
    // The tier of 40 comes as claimable although the score is 12: the server's status is kept, not
    // worked out again from the score.
    holdScore(12, {{30, 0}, {10, 2}, {20, 0}, {40, 1}});
    strengthen.requestInit();
    EXPECT_THAT(shown(), ElementsAre(Pair(40, 1), Pair(30, 0), Pair(20, 0), Pair(10, 2)))
        << "the server's claimable first, then those not reached, then the claimed, each as sent";
    EXPECT_EQ(strengthen.getStrengthenNum(), 12);
    EXPECT_EQ(strengthen.getList()[2].props, (std::vector<PropCount>{{sample::kGiftBag, 1}}));
    EXPECT_TRUE(strengthen.getList()[0].props.empty()) << "a threshold without its row shows no rewards";

    useStones(8);
    EXPECT_TRUE(strengthen.hasNotice());
    EXPECT_EQ(strengthen.getStrengthenNum(), 12) << "the page shows the score of its last build";
    strengthen.requestInit();
    // 12 from the server and 8 used since make 20. The tier of 20 becomes claimable and stands
    // before 40, because it was sent earlier.
    EXPECT_EQ(strengthen.getStrengthenNum(), 20);
    EXPECT_THAT(shown(), ElementsAre(Pair(20, 1), Pair(40, 1), Pair(30, 0), Pair(10, 2)))
        << "a score equal to a threshold reaches it";

    // A fresh list holds the stones counted here: they are not counted twice, not even by those who hear of it first.
    std::optional<bool> dotOnArrival;
    centre.addObserver(strengthen, ActivityCenterData::inited, [&] { dotOnArrival = strengthen.hasNotice(); });
    // The threshold of 25 lies between 20 and 28. If the 8 local stones were still added when the
    // observer runs, this tier would count as reached and the dot would light.
    holdScore(20, {{30, 0}, {10, 2}, {25, 0}});
    // An empty optional does not equal false, so this also fails if the observer never ran.
    EXPECT_EQ(dotOnArrival, false) << "20 stones in all, not 28";
    EXPECT_EQ(use<PlayerData>().getStrengthenScore(), 0);
    strengthen.requestInit();
    EXPECT_EQ(strengthen.getStrengthenNum(), 20);
}

TEST_F(StrengthenModels, StonesCountOnlyWhileTheActivityIsListedAndNotOver) {
    const auto counted = [&] { return use<PlayerData>().getStrengthenScore(); };
    useStones(5);
    EXPECT_EQ(counted(), 0) << "before any list";

    const ActivityPtr entry = holdScore(0, {{10, 0}});
    // Stones used before the start count too, and the end second itself is included; counting
    // stops one second later. The total thus goes 2, 4, 4, which is why each step compares with
    // the count before it.
    for (const auto& [moment, counts] :
         {std::pair{*entry->start - 1, true}, {*entry->end, true}, {*entry->end + 1, false}}) {
        use<ServerTime>().init(moment);
        const Amount before = counted();
        useStones(2);
        EXPECT_EQ(counted() - before, counts ? 2 : 0) << "at " << moment - *entry->start << " s from the start";
    }
    use<WareHouseData>().updateUserPropCountById(stones->id, +50);
    EXPECT_EQ(counted(), 4) << "stones gained count for nothing";

    // A list that still holds the ended activity resets the count all the same, and the next sale adds nothing.
    hold(Type::TYPE_EQUIP_STRENGTHEN, entry->data);
    // The clock stands one second past this entry's end, so the list now holds an activity that is
    // over.
    centre.requestInitCallback({*entry});
    EXPECT_EQ(counted(), 0);
    useStones(3);
    EXPECT_EQ(counted(), 0);

    centre.clear();
    // Back at a moment when the entry was open, so the time cannot be what stops the count; only
    // the empty centre can.
    use<ServerTime>().init(*entry->start);
    useStones(3);
    EXPECT_EQ(counted(), 0) << "after the day's end, till the next list";
}

TEST_F(StrengthenModels, AClaimCreditsOnceMarksTheFirstTierOfItsThresholdAndMovesItLast) {
    // The score of 25 reaches 20 and both tiers of 10, though all are sent with status 0.
    strengthen.setData(holdScore(25, {{20, 0}, {10, 0}, {10, 0}, {30, 0}}));
    strengthen.requestInit();
    listen(strengthen, RewardTierModel::status_changed, RewardTierModel::fetch_success);
    listen(centre, ActivityCenterData::activity_center_status_changed);

    // Replies to one path are used in the order queued: the first claim is refused and the second
    // answered.
    refuse("gift/propstrengthen");
    answer("gift/propstrengthen", R"({"prop": [{"prop_id": 200001, "num": 30}]})");
    const Amount diamonds = use<PlayerData>().getCash();
    strengthen.fetchGift(10);
    game.settle();
    EXPECT_THAT(shown(), ElementsAre(Pair(20, 1), Pair(10, 1), Pair(10, 1), Pair(30, 0)))
        << "a refusal changes nothing";
    EXPECT_EQ(heard(), Texts{});

    // The claim names the threshold, not a position in the list, and the server receives that
    // number as idx.
    strengthen.fetchGift(10);
    game.settle();
    EXPECT_EQ(sentTo("gift/propstrengthen").at(1).at("idx"), "10");
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds + 30);
    EXPECT_EQ(heard(), (Texts{"fetch_success", "status_changed", "activity_center_status_changed"}));
    EXPECT_THAT(shown(), ElementsAre(Pair(20, 1), Pair(10, 1), Pair(30, 0), Pair(10, 2)))
        << "of two tiers of one threshold only the first is claimed";
}

TEST_F(StrengthenModels, AClaimAnsweredAfterTheDayEndedShowsTheTierClaimed) {
    holdScore(15, {{10, 0}, {20, 0}});
    strengthen.requestInit();
    answer("gift/propstrengthen", R"({"prop": []})");
    strengthen.fetchGift(10);
    // The claim is still unanswered, so its reply has to mark the row while the centre holds no
    // entry.
    centre.clear();
    game.settle();
    EXPECT_THAT(shown(), ElementsAre(Pair(20, 0), Pair(10, 2)));
    EXPECT_FALSE(strengthen.hasNotice()) << "nothing is held";
}

TEST_F(StrengthenModels, PacksKeepTheirLimitsAndNeverLightADot) {
    EXPECT_EQ(StrengthenFavorableModel::getActivityCfg(2)->value, 150);
    EXPECT_EQ(StrengthenFavorableModel::getActivityCfg(4), nullptr);
    // One of pack 1 and three of pack 2 are bought. Pack 1 sells once and pack 2 five times, which
    // leaves 0 and 2. Pack 3 has no limit, so it reports 0 left and is still on sale: 0 left alone
    // does not mean sold out.
    hold(Type::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{1, 3}));
    packs.requestInit();
    struct Case {
        int pack;
        bool onSale;
        Amount left;
    };
    for (const Case& c :
         {Case{1, false, 0}, Case{2, true, 2}, Case{3, true, 0}, Case{0, false, 0}, Case{4, false, 0}}) {
        // getFetchStatus is asked only about packs that exist. The other two calls also take 0 and
        // 4, and answer false and 0.
        if (c.pack >= 1 && c.pack <= 3) {
            EXPECT_EQ(packs.getFetchStatus(c.pack), c.onSale) << "pack " << c.pack;
        }
        EXPECT_EQ(packs.checkCanBuy(c.pack), c.onSale) << "pack " << c.pack;
        EXPECT_EQ(packs.getCanFetchTimes(c.pack), c.left) << "pack " << c.pack;
    }
    EXPECT_FALSE(packs.hasNotice());

    hold(Type::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{}));
    packs.requestInit();
    EXPECT_TRUE(packs.checkCanBuy(1)) << "an empty list has bought nothing";
    EXPECT_EQ(packs.getCanFetchTimes(2), 5);
}

TEST_F(StrengthenModels, APurchaseCountsTakesTheShownPriceAndAddsTheItems) {
    // Four of pack 2 are bought, one short of its limit of five, so the next purchase closes it.
    const ActivityPtr entry = hold(Type::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{0, 4}));
    packs.requestInit();
    listen(packs, StrengthenFavorableModel::fetch_success, StrengthenFavorableModel::status_changed);
    // Reads through the entry pointer kept by the test, so it still works after the centre is
    // cleared.
    const auto bought = [&] { return decode<StrengthenPackState>(entry->data); };
    auto& player = use<PlayerData>();
    const Amount diamonds = player.getCash();
    const Amount ownedStones = stones->amount();

    refuse("gift/strengthenspecial");
    // The reply names the owned stack with its new amount.
    const auto stack = [&](Amount num, Amount amount) {
        // num is what was gained, while amount is the stack's new total. The second reply
        // therefore says 450 more than at the start: 150 from pack 2 and 300 from pack 3. Doubled
        // braces print as single ones.
        return fmt::format(
            R"({{"prop": [{{"prop_id": 220004, "num": {}, "obj": {{"id": {}, "prop_id": 220004, "amount": {}}}}}]}})",
            num, stones->id, amount);
    };
    answer("gift/strengthenspecial", stack(150, ownedStones + 150));
    answer("gift/strengthenspecial", stack(300, ownedStones + 450));
    // The price differs from the 400 in the table on purpose for the check below: the diamonds
    // taken are those of the item passed in.
    packs.fetchGift({.id = 2, .price = 150});
    game.settle();
    EXPECT_EQ(bought(), (StrengthenPackState{0, 4}));
    EXPECT_EQ(player.getCash(), diamonds) << "a refusal changes nothing";

    packs.fetchGift({.id = 2, .price = 150});
    game.settle();
    EXPECT_EQ(sentTo("gift/strengthenspecial").at(1).at("idx"), "2");
    EXPECT_EQ(heard(), (Texts{"fetch_success", "status_changed"}));
    EXPECT_EQ(bought(), (StrengthenPackState{0, 5}));
    EXPECT_FALSE(packs.getFetchStatus(2));
    EXPECT_EQ(player.getCash(), diamonds - 150);
    EXPECT_EQ(stones->amount(), ownedStones + 150);

    // Pack 3 has no count; past the day's end the kept counts still hold, and the reply is still credited.
    centre.clear();
    EXPECT_TRUE(packs.checkCanBuy(1)) << "pack 1 is still on sale";
    EXPECT_FALSE(packs.checkCanBuy(2));
    packs.fetchGift({.id = 3, .price = 200});
    game.settle();
    EXPECT_EQ(bought(), (StrengthenPackState{0, 5}));
    // 150 for pack 2 and 200 for pack 3, both as passed to fetchGift.
    EXPECT_EQ(player.getCash(), diamonds - 350);
    EXPECT_EQ(stones->amount(), ownedStones + 450);
}

}  // namespace
}  // namespace velmora
