// The recruitment's models book what a draw or the explore game's requests bring, whether or not their screen is still
// there when the reply comes; only a screen that shows the new heroes keeps them for its reveal.

#include <fmt/format.h>

#include "base/json.h"
#include "core/system_timer.h"
#include "data/explore_data.h"
#include "data/hero_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/recruit_data.h"
#include "data/ware_house_data.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

using namespace sample;

class Recruiting : public ModelFixture {
protected:
    static Amount held(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }
    static bool owns(Id heroId) { return use<HeroData>().getHeroById(heroId) != nullptr; }
    static HeroRecord newHero(Id heroId) { return makeHero(gameData().requireHero(heroId)); }
};

struct Visit {
    const char* name;
    bool screenGone;
    Id hero;
    /// What the player holds of each reward after this visit, as the server's record says.
    Amount held;
};
// One player goes through both visits in turn, so the totals run on from 601 to 602. Each visit
// brings a different hero, so owning the second cannot be an effect of the first.
constexpr Visit kVisits[] = {{"its screen is there", false, kRareHero, 601},
                             {"its screen has gone", true, kThirdHero, 602}};

TEST_F(Recruiting, ADrawIsBookedWhetherOrNotItsScreenIsThereAndItsHeroWaitsOnlyForAScreenThatRevealsHim) {
    // Answers to one request are used up in the order they were given, so both visits' replies are
    // laid down before the first draw goes out.
    for (const Visit& visit : kVisits) {
        // The record's amount is the new total, not an addition: the draw brings 1 piece, yet the
        // count afterwards must read 601.
        const DrawReply reply{.prop = {{kScrap, 1, PropRecord{601, kScrap, visit.held}}},
                              .display = {{HERO_GIFT_RAL, visit.hero, 0}, {PROP_GIFT_RAL, kScrap, 1}},
                              .hero = {newHero(visit.hero)},
                              .time = 3600};
        answer("user/box", encode(reply).dump());
    }
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.name);
        // The round before leaves the free draw waiting, so it is made ready again here; the cash
        // can stay at 500 only if this draw is the free one.
        use<FreeDraw>().setSecondsLeft(0);
        Lifetime screen;
        int shown = 0;
        ASSERT_TRUE(RecruitData::requestDraw(RAFFLE_DIAM_SINGLE, {screen, [&](const DrawReply&) { ++shown; }}));
        // Ending the lifetime after the request but before settle() lets the reply arrive with no
        // one to show it to: the handler is skipped, while the booking must still happen.
        if (visit.screenGone) screen.end();
        game.settle();

        EXPECT_EQ(shown, visit.screenGone ? 0 : 1);
        EXPECT_EQ(owns(visit.hero), visit.screenGone) << "a screen that is there enrols him at his reveal";
        EXPECT_FALSE(use<FreeDraw>().isReady()) << "the next free draw waits";
        EXPECT_EQ(userData().cash, 500) << "it was free";
        EXPECT_EQ(held(kScrap), visit.held);
    }
    // The first visit left kRareHero unowned, so this call is what enrols him; the list names him
    // twice and he must be added once.
    RecruitData::enrolUnrevealed({newHero(kRareHero), newHero(kRareHero)});
    EXPECT_EQ(std::ranges::count(userData().hero, kRareHero, [](const HeroPtr& h) { return h->hero_id; }), 1);
}

TEST_F(Recruiting, AShotAndABombAreBookedWhetherOrNotTheGameIsThere) {
    for (const Visit& visit : kVisits) {
        answer("search/shoot", fmt::format(R"({{"shoot":2,"drevok":[{{"id":9,"drevok":200001,"hp":1}}],
                                               "prop":[{{"prop_id":{},"num":1,"obj":{{"id":{},"prop_id":{},"amount":{}}}}}]}})",
                                           kPlate, 701, kPlate, visit.held));
        BombReply bomb{.drevok = {{10, DREVOK_TYPE_3, 1, 0}},
                       .prop = {{CurrencyTypeConstants::GOLD, 50}},
                       .display = {{CurrencyTypeConstants::GOLD, 50}}};
        bomb.hero.push_back({newHero(visit.hero), 1});
        answer("search/bomb", encode(bomb).dump());
    }
    auto& explore = use<ExploreData>();
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.name);
        use<PlayerData>().setBullet(5);
        // Clears what the last reply announced. A reply's shoot value is the damage of the shot
        // after it: this shot strikes for 1 and leaves 2 for the next, which the second visit
        // would otherwise strike for.
        explore.announceShotDamage({});
        Lifetime screen;
        // Stays empty if the handler is never called, which a plain number could not tell from a
        // shot that did no damage.
        std::optional<int> struck;
        ASSERT_TRUE(explore.requestShot(7, {screen, [&](const ShootReply&, int damage) { struck = damage; }}));
        if (visit.screenGone) screen.end();
        game.settle();
        EXPECT_EQ(struck, visit.screenGone ? std::nullopt : std::optional(1)) << "the damage announced before it";
        EXPECT_EQ(use<PlayerData>().getBullet(), 4);
        EXPECT_EQ(held(kPlate), visit.held) << "the kill's drop";
        EXPECT_EQ(explore.nextShotDamage(), 2);

        userData().search = 1;
        use<PlayerData>().setCash(EL_DIAMMOND_PER_BOMB + 100);
        // Read anew in each round because the gold adds up. The reply lists the 50 gold under both
        // prop and display, and it must be booked once.
        const Amount gold = userData().gold;
        // In the second visit the shot has already ended this lifetime; it must run again so that
        // the bomb, too, is asked for by a live screen that goes before the reply.
        screen.restart();
        bool shown = false;
        ASSERT_TRUE(explore.requestBomb({screen, [&](const ReplyTo<BombRequest>& reply) { shown = reply.ok(); }}));
        if (visit.screenGone) screen.end();
        game.settle();
        EXPECT_EQ(shown, !visit.screenGone);
        EXPECT_EQ(userData().cash, 100);
        EXPECT_EQ(userData().gold, gold + 50);
        EXPECT_EQ(owns(visit.hero), visit.screenGone) << "a game that is there enrols him at his reveal";
    }
}

TEST_F(Recruiting, ABombWhoseRewardIsDamagedIsPaidForOnceWhenItIsAskedForAgain) {
    userData().search = 1;
    use<PlayerData>().setCash(EL_DIAMMOND_PER_BOMB + 100);
    // The two answers serve one purchase: the damaged one is met first, and the good one is kept
    // for the repeated request.
    answer("search/bomb", R"({"prop":[{"prop_id":999999,"num":1}]})");
    answer("search/bomb",
           fmt::format(R"({{"prop":[{{"prop_id":{},"num":5}}]}})", static_cast<Id>(CurrencyTypeConstants::GOLD)));
    int replies = 0;
    ASSERT_TRUE(use<ExploreData>().requestBomb({wholeRun(), [&](const ReplyTo<BombRequest>&) { ++replies; }}));
    game.settle();
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(userData().cash, EL_DIAMMOND_PER_BOMB + 100) << "nothing of the damaged reply is taken in";
    // The tap and the wait carry the request through its second asking. The handler then runs for
    // the first time, and the price and the 5 gold are booked together.
    game.tapAt({480, 320});
    game.wait(5.5);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(userData().cash, 100) << "the price is paid once";
    EXPECT_EQ(userData().gold, 10'005);
}

}  // namespace
}  // namespace velmora
