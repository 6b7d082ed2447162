/*
 * Plays the shooting field through requests and compares the replies with the saved player. The
 * first look fills the field; a shot then spends a shell and deals the damage announced
 * beforehand, while kills and bombs bring new targets and rewards. The damage of the coming shot
 * is kept in the player's saved explore state, and every shot replaces it, so a test must read it
 * before shooting. Tests that pick a target from the saved field have to look first.
 */
#include "rules/api/explore.h"

#include <algorithm>
#include <set>

#include "server/call.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

class Explore : public VeteranTest {
protected:
    ExploreInfo look() { return client.send(ExploreInfoRequest{}); }

    /// Shoots the one until it dies, and tells the last reply.
    ShootReply kill(Id id) {
        // A reply carries a drevok entry only when a replacement arrives, which marks the kill.
        // Nothing else ends the loop, so the player needs shells enough for the target.
        for (;;) {
            const ShootReply reply = client.send(ShootRequest{id});
            if (!reply.drevok.empty()) return reply;
        }
    }

    // Gives 0 if no such target stands in the field. Since 0 is also the id of a shot at nobody, a
    // caller must check the result before shooting at it.
    Id firstOfKind(Id kind) {
        for (const DrevokEntry& entry : saved().explore.field) {
            if (entry.drevok == kind) return entry.id;
        }
        return 0;
    }
};

TEST_F(Explore, TheFirstLookMakesAFieldOfTwentyFourThatLaterLooksOnlyShow) {
    const ExploreInfo first = look();
    ASSERT_EQ(first.drevok.size(), 24u);
    EXPECT_LE(std::ranges::count(first.drevok, DREVOK_TYPE_1, &DrevokEntry::drevok), 1);
    std::set<Id> ids;
    for (const DrevokEntry& entry : first.drevok) {
        EXPECT_EQ(entry.hp, drevokMaxHp(entry.drevok)) << entry.drevok;
        EXPECT_GT(entry.hp, 0) << "of a known kind";
        EXPECT_EQ(entry.time, clock.now());
        ids.insert(entry.id);
    }
    // A set drops duplicates, so 24 entries prove the ids distinct.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_THAT(*first.shoot, testing::AnyOf(1, kCriticalDamage));
    EXPECT_EQ(*first.countdown, kBossSeconds);
    EXPECT_EQ(saved().bullet, 30) << "a new account's shells";

    // The encoded entries include their times, so a later look may not stamp them anew.
    clock.advance(100);
    const ExploreInfo again = look();
    EXPECT_EQ(encode(again.drevok), encode(first.drevok));
    EXPECT_EQ(again.shoot, first.shoot);
}

TEST_F(Explore, AShotTakesAShellAndTheDamageItWasToldAndAKillBringsAReplacementAndADrop) {
    const Amount gold = saved().gold;
    look();
    const Id kid = firstOfKind(DREVOK_TYPE_2);
    ASSERT_NE(kid, 0);
    int shots = 0;
    int dealt = 0;
    ShootReply reply;
    do {
        // Read before the request, because the shot puts the next shot's damage in its place.
        const int damage = saved().explore.damage;
        reply = client.send(ShootRequest{kid});
        dealt += damage;
        ++shots;
        EXPECT_THAT(*reply.shoot, testing::AnyOf(1, kCriticalDamage));
        EXPECT_EQ(*reply.shoot, saved().explore.damage);
    } while (reply.drevok.empty());
    // Before the last shot the total was still below the hit points, and that shot added at most
    // kCriticalDamage. With 10 hit points and a critical of 3, a total of 9 could become 12 but
    // never 13.
    EXPECT_GE(dealt, kKidHitPoints);
    EXPECT_LT(dealt - saved().explore.damage, kKidHitPoints + kCriticalDamage);

    const Player player = saved();
    ASSERT_EQ(reply.drevok.size(), 1u);
    ASSERT_EQ(reply.prop.size(), 1u);
    EXPECT_EQ(player.explore.field.size(), 24u);
    EXPECT_FALSE(std::ranges::any_of(player.explore.field, [kid](const DrevokEntry& e) { return e.id == kid; }));
    EXPECT_GT(reply.drevok[0].id, 24);
    const RewardItem& drop = reply.prop[0];
    // The drop may itself be shells, which are added at once: 4 shots and a drop of 5 leave 30 - 4
    // + 5 = 31.
    const Amount shellsDropped = drop.prop_id == BULLET_PROP_ID ? drop.num : 0;
    EXPECT_EQ(player.bullet, 30 - shots + shellsDropped);
    if (drop.prop_id == Currency::GOLD) {
        EXPECT_EQ(player.gold, gold + drop.num);
    }
}

TEST_F(Explore, AnEmptyShotCostsAShellAndHarmsNobody) {
    const ExploreInfo field = look();
    // Id 0 aims at nobody, yet it is paid for like any other shot.
    client.send(ShootRequest{0});
    const Player player = saved();
    EXPECT_EQ(player.bullet, 29);
    EXPECT_EQ(encode(player.explore.field), encode(field.drevok));
}

TEST_F(Explore, RefusalsChangeNothing) {
    look();
    const Id someone = saved().explore.field.front().id;
    expectRefused(ShootRequest{9999}, ErrorCode::noSuchDrevok);
    expectRefused(BuyBulletRequest{0}, ErrorCode::badRequest);
    expectRefused(BuyBulletRequest{kMostBulletsBought + 1}, ErrorCode::badRequest);
    // One diamond short of the price of five shells.
    edit([](Player& player) { player.cash = 5 * DIAMMOND_PER_BULLET - 1; });
    expectRefused(BuyBulletRequest{5}, ErrorCode::notEnoughDiamonds);
    edit([](Player& player) {
        player.bullet = 0;
        // Marks the free bomb as used; otherwise the bomb below would cost nothing and could not
        // be refused for lack of diamonds.
        player.search = 1;
        player.cash = EL_DIAMMOND_PER_BOMB - 1;
    });
    expectRefused(ShootRequest{someone}, ErrorCode::noBullets);
    expectRefused(ShootRequest{0}, ErrorCode::noBullets);
    expectRefused(BombRequest{}, ErrorCode::notEnoughDiamonds);
}

TEST_F(Explore, TheFirstBombIsFreeAndTheNextCostTwentyFourHundred) {
    const ExploreInfo before = look();
    const Amount cash = saved().cash;
    const BombReply first = client.send(BombRequest{});
    EXPECT_EQ(saved().cash, cash);
    EXPECT_EQ(saved().search, 1);
    client.send(BombRequest{});
    EXPECT_EQ(saved().cash, cash - EL_DIAMMOND_PER_BOMB);

    ASSERT_EQ(first.display.size(), 10u);
    ASSERT_EQ(first.drevok.size(), 24u);
    // A bomb replaces the whole field. Entries stand in order of id, so comparing the lowest new
    // one with the highest old one covers them all.
    EXPECT_GT(first.drevok.front().id, before.drevok.back().id) << "ids are never reused";
    // Either list may name an item more than once, so both are summed by item before comparing:
    // 100 and 50 on display match a single reward of 150.
    std::map<Id, Amount> shown;
    for (const BombDisplayEntry& entry : first.display) shown[entry.prop_id] += entry.amount;
    std::map<Id, Amount> granted;
    for (const RewardItem& reward : first.prop) granted[reward.prop_id] += reward.num;
    EXPECT_EQ(granted, shown);
}

TEST_F(Explore, ABombsHeroIsOneThePlayerLackedAndIsKeptWithHisRank) {
    // Pays for 60 bombs where 40 are dropped, so diamonds cannot run out.
    edit([](Player& player) { player.cash = 60 * EL_DIAMMOND_PER_BOMB; });
    look();
    int heroes = 0;
    for (int bomb = 0; bomb < 40; ++bomb) {
        const std::size_t owned = saved().hero.size();
        const BombReply reply = client.send(BombRequest{});
        ASSERT_LE(reply.hero.size(), 1u);
        if (reply.hero.empty()) continue;
        ++heroes;
        const BombHero& hero = reply.hero[0];
        EXPECT_EQ(hero.medal, tables->requireHero(hero.hero_id).rank);
        EXPECT_EQ(saved().hero.size(), owned + 1);
        EXPECT_EQ(std::ranges::count(saved().hero, hero.hero_id, [](const HeroPtr& h) { return h->hero_id; }), 1);
    }
    // Without at least one hero the checks inside the loop would never have run.
    EXPECT_GT(heroes, 0);
}

TEST_F(Explore, ABoughtShellCostsAHundredDiamonds) {
    const Amount cash = saved().cash;
    const BuyBulletReply reply = client.send(BuyBulletRequest{5});
    // The reply's cash is the price paid, not the balance left.
    EXPECT_EQ(reply.cash, DIAMMOND_PER_DOZEN);
    EXPECT_EQ(reply.bullet, 35);
    EXPECT_EQ(saved().cash, cash - DIAMMOND_PER_DOZEN);
}

TEST_F(Explore, ABossCountsDownFromItsArrivalAndStopsAtNothing) {
    look();
    edit([this](Player& player) {
        // Plants a boss arriving now; id 500 lets the last check find it again.
        player.explore.field.front() = {.id = 500, .drevok = DREVOK_TYPE_1, .hp = 10, .time = clock.now()};
    });
    clock.advance(1);
    EXPECT_EQ(*look().countdown, kBossSeconds - 1);
    // In all 1 + 2 * kBossSeconds have passed, so an unbounded countdown would be negative. The
    // boss stays in the field even at 0.
    clock.advance(2 * kBossSeconds);
    EXPECT_EQ(*look().countdown, 0);
    EXPECT_EQ(*client.send(ShootRequest{0}).countdown, 0);
    EXPECT_TRUE(std::ranges::any_of(saved().explore.field, [](const DrevokEntry& e) { return e.id == 500; }));
}

TEST_F(Explore, AResentShotBombOrPurchaseIsAppliedOnce) {
    look();
    expectAppliedOnce(ShootRequest{saved().explore.field.front().id});
    expectAppliedOnce(BombRequest{});
    expectAppliedOnce(BuyBulletRequest{3});
}

TEST_F(Explore, OneSeedGivesOneGame) {
    // Joins look, kill and bomb into one text, so a single random draw that differs shows up in
    // the comparison.
    const auto play = [this] {
        std::string record = encode(look()).dump();
        record += encode(kill(saved().explore.field.front().id)).dump();
        record += encode(client.send(BombRequest{})).dump();
        return record;
    };
    const std::string first = play();
    const TemporaryFolder other;
    // An empty data folder and the same device give the second game the same beginning. The uid is
    // read again because the restarted server has accounts of its own.
    options.dataFolder = other.path();
    restart();
    client.signIn(kDevice);
    uid = server->playerOfDevice(kDevice);
    server->makeVeteran(kDevice);
    EXPECT_EQ(play(), first);
}

TEST_F(Explore, EveryItemOfItsTableExists) {
    ExploreTerms terms;
    readInto(readJsonFile(content.locate("server/explore.json")), terms);
    for (const auto* list : {&terms.boss_drops, &terms.kid_drops, &terms.common_drops, &terms.bomb_rewards}) {
        ASSERT_FALSE(list->empty());
        for (const LootEntry& entry : *list) EXPECT_NE(tables->findProp(entry.prop_id), nullptr) << entry.prop_id;
    }
    // Ties the field size in the data file to the 24 that the tests above write out.
    EXPECT_EQ(terms.field_size, 24);
}

}  // namespace
}  // namespace velmora::server
