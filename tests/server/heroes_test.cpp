/*
 * Exercises hero training, skills, advancement, unlocking and stationing by sending requests
 * through the test client and reading the saved player back. A test arranges state with give, edit
 * or editHero, tries requests that must be refused, then sends one that must succeed. State
 * carries over between the steps of a test, so a success also shows that the refusals before it
 * used nothing up. Where announcements are checked, the link is opened before the first request.
 */
#include "rules/heroes.h"

#include "rules/api/hero.h"
#include "rules/api/session.h"
#include "rules/api/squad.h"
#include "server/game/heroes.h"
#include "server/game/squads.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using testing::ElementsAre;

// Both helpers work on the front hero of the player's list, while requests name row.id, so
// kFirstHero has to be that front hero and the list must not be empty.
class HeroTest : public ServerTest {
protected:
    HeroRecord hero() { return *saved().hero.front(); }
    void editHero(const std::function<void(HeroRecord&)>& change) {
        edit([&](Player& player) { change(*player.hero.front()); });
    }

    const HeroConfig& row = tables->requireHero(kFirstHero);
};

TEST_F(HeroTest, TrainingStopsAtThePlayersLevelWithAFullBar) {
    give(kExpPotionIds[0], 3);
    give(kExpPotionIds[2], 2);
    edit([](Player& player) { player.level = 3; });
    expectRefused(TrainHeroRequest{row.id, {3, 1, 0}}, ErrorCode::notEnoughItems);
    expectRefused(TrainHeroRequest{row.id, {0, 0, 0}}, ErrorCode::badRequest);
    expectRefused(TrainHeroRequest{row.id, {1}}, ErrorCode::badRequest);
    expectRefused(TrainHeroRequest{1002, {1, 0, 0}}, ErrorCode::noSuchHero);

    // Takes all three of the first potion but one of the two last ones. A potion therefore remains
    // for the final request, whose refusal comes from the level cap and not from a shortage.
    const auto reply = client.send(TrainHeroRequest{row.id, {3, 0, 1}});
    EXPECT_EQ(reply.use.size(), 2U);
    EXPECT_EQ(reply.expinfo.at(0).level, 3);
    EXPECT_EQ(hero().exp, tables->findExp(3)->exp);
    EXPECT_FALSE(findBy(saved().prop, &PropRecord::prop_id, kExpPotionIds[0]));
    expectRefused(TrainHeroRequest{row.id, {0, 0, 1}}, ErrorCode::heroAtPlayerLevel);
}

TEST_F(HeroTest, ASkillTakesAPointAndGoldAndStaysAtOrBelowTheHero) {
    expectRefused(RaiseSkillRequest{row.id, 1}, ErrorCode::heroLevelTooLow);
    editHero([](HeroRecord& hero) { hero.level = 10; });
    for (const int slot : {0, 2, 4, 5}) expectRefused(RaiseSkillRequest{row.id, slot}, ErrorCode::skillLocked);

    // Gold and points cover one raise, from level 1 to 2. With both spent, the next refusal names
    // the points, so they are checked before gold; once a point is bought, gold is what is
    // missing.
    const Amount price = tables->findExp(1)->skill_cost[0];
    edit([&](Player& player) { player.gold = price, player.skill_point = 1; });
    EXPECT_EQ(client.send(RaiseSkillRequest{row.id, 1}).gold, price);
    EXPECT_THAT(hero().skill_level, ElementsAre(2, 1, 1));
    expectRefused(RaiseSkillRequest{row.id, 1}, ErrorCode::noSkillPoints);

    const Amount diamonds = saved().cash;
    EXPECT_EQ(client.send(BuySkillPointRequest{}).point, 1);
    EXPECT_EQ(saved().cash, diamonds - tables->findConsume(1)->talent_point);
    expectRefused(RaiseSkillRequest{row.id, 1}, ErrorCode::notEnoughGold);
}

TEST_F(HeroTest, TheFourthSkillIsBoughtOnceWithTenPieces) {
    const Id piece = tables->requireSkill(row.skill_id.at(3)).cost_item;
    // Twice the price, so the second unlock is refused because the skill is open, not for lack of
    // pieces.
    give(piece, 20);
    expectRefused(UnlockSkillRequest{row.id}, ErrorCode::skillLocked);
    editHero([](HeroRecord& hero) { hero.quality = 9; });
    EXPECT_EQ(client.send(UnlockSkillRequest{row.id}).cost_item, (PropCount{piece, -10}));
    EXPECT_EQ(hero().skill_level.size(), 4U);
    EXPECT_EQ(owned(piece), 10);
    expectRefused(UnlockSkillRequest{row.id}, ErrorCode::skillUnlocked);
}

TEST_F(HeroTest, SixBoundItemsAdvanceAHero) {
    const auto link = listen();
    editHero([](HeroRecord& hero) { hero.quality = 2; });
    // Each call also gives the slot's item, so a refused bind is not short of it.
    const auto bind = [&](int slot) { return BindItemRequest{row.id, slot, give(advanceItem(row, 2, slot), 1)}; };
    expectRefused(bind(1), ErrorCode::heroLevelTooLow);
    editHero([](HeroRecord& hero) { hero.level = 30; });
    expectRefused(BindItemRequest{row.id, 1, give(kRefineStoneId)}, ErrorCode::wrongItem);
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) {
        // Asked before each bind, and so also with a single slot still empty.
        expectRefused(AdvanceHeroRequest{row.id}, ErrorCode::slotsEmpty);
        client.send(bind(slot));
        EXPECT_EQ(owned(advanceItem(row, 2, slot)), 0);
        expectRefused(bind(slot), ErrorCode::slotFilled);
    }
    EXPECT_EQ(client.send(AdvanceHeroRequest{row.id}).quality, 3);
    EXPECT_TRUE(hero().items.empty());
    EXPECT_EQ(link->receive().value().quality, 3);

    // The top quality is the last index of row.attr: 12 rows would make it 11. The slots are empty
    // again here, so the maximum is checked before them.
    editHero([&](HeroRecord& hero) { hero.quality = static_cast<int>(row.attr.size()) - 1; });
    expectRefused(AdvanceHeroRequest{row.id}, ErrorCode::atMaximum);
}

TEST_F(HeroTest, CardsAndGoldUnlockAHeroAndAddStars) {
    const auto link = listen();
    const HeroConfig& rare = tables->requireHero(1007);
    const HeroRankConfig& first = tables->requireHeroRank(rare.rank);
    const HeroRankConfig& next = tables->requireHeroRank(rare.rank + 1);
    // These cards pay for the unlock and the star together, without first.num on top, whereas the
    // gold of the two rows is added up. Both must end at exactly 0.
    give(rare.material, next.num);
    edit([&](Player& player) { player.gold = first.gold - 1; });
    expectRefused(UnlockHeroRequest{rare.id}, ErrorCode::notEnoughGold);

    edit([&](Player& player) { player.gold = first.gold + next.gold; });
    EXPECT_EQ(client.send(UnlockHeroRequest{rare.id}).hero.star, rare.rank);
    expectRefused(UnlockHeroRequest{rare.id}, ErrorCode::heroOwned);
    EXPECT_EQ(client.send(StarUpRequest{rare.id}).star, rare.rank + 1);
    EXPECT_EQ(saved().gold, 0);
    EXPECT_EQ(owned(rare.material), 0);

    // The refused unlock has announced nothing.
    const BroadcastFrame recruited = link->receive().value();
    EXPECT_EQ(recruited.p, TCP_EVENT_ANC_GETNEWHERO);
    EXPECT_EQ(recruited.name, saved().name);
    EXPECT_EQ(link->receive().value().p, TCP_EVENT_ANC_HEROSTARUP);

    // Edits the front hero, which is row and not the hero just unlocked.
    editHero([&](HeroRecord& hero) { hero.star = maxStar(row); });
    expectRefused(StarUpRequest{row.id}, ErrorCode::atMaximum);
}

TEST_F(VeteranTest, StationingSwapsOrReplacesWithinOneSquad) {
    const auto squad = [&](int type) {
        std::vector<Id> ids;
        for (const auto& [position, hero] : stationedHeroes(saved().position, type)) ids.push_back(hero.id);
        return ids;
    };
    const auto reply = client.send(StationHeroRequest{1001, 3, kCampaignSquad});
    EXPECT_FALSE(reply.position.at(0)->equip);
    client.send(StationHeroRequest{1010, 6, kCampaignSquad});
    client.send(StationHeroRequest{1011, 1, kArenaSquad});
    // The arena request leaves the campaign squad alone, where 1003 still stands first. The arena
    // list nevertheless has 1001 third and 1010 sixth, as the campaign requests placed them.
    EXPECT_THAT(squad(kCampaignSquad), ElementsAre(1003, 1002, 1001, 1004, 1005, 1010));
    EXPECT_THAT(squad(kArenaSquad), ElementsAre(1011, 1002, 1001, 1004, 1005, 1010));

    expectRefused(StationHeroRequest{1024, 1, kCampaignSquad}, ErrorCode::noSuchHero);
    expectRefused(StationHeroRequest{1001, 7, kCampaignSquad}, ErrorCode::badRequest);
    expectRefused(StationHeroRequest{1001, 1, 3}, ErrorCode::badRequest);
    // Position 6 took a hero above; the lower level alone closes it.
    edit([](Player& player) { player.level = 23; });
    expectRefused(StationHeroRequest{1001, 6, kCampaignSquad}, ErrorCode::levelTooLow);
}

}  // namespace
}  // namespace velmora::server
