/*
 * Plays the arena screen as a player would, by taps and waits through a Driver, and compares three
 * views of the result: what is on show, which requests went out, and the player as the server
 * saved it. Most tests enter through openArena, pick a rival with chooseOpponent and press
 * mRobWarTitleRob to fight. Client state is read from shared objects such as use<PvpData>() and
 * userData(), which the running game changes, so a baseline has to be taken before the action it
 * measures. The counts from sent() are running totals for a game, so the order of the steps
 * decides the numbers expected.
 */
#include <algorithm>
#include <iterator>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/json.h"
#include "battle_support.h"
#include "core/colors.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/arena.h"
#include "core/routes/shop.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/pvp_data.h"
#include "data/squad_data.h"
#include "drive/sight.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "rules/error_codes.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

// Places count from 1, as they do for chooseOpponent, so place 2 is element 1. Through at() a
// wrong place throws instead of reading past the list; place 0 throws too, since -1 becomes a huge
// index.
const OpponentRecord& opponent(int place) { return use<PvpData>().oppList().at(place - 1); }

// This form, with a colon, belongs to the two fight labels. The score on a rival's own tile is
// written without one and cannot be checked with this helper.
std::string scoreLine(Amount score) { return Util::getLan("BATTLE_SOCRE") + ":" + std::to_string(score); }

// Follows the running total of arena/team: 1 after rival 2 is chosen, still 1 after the same tile
// is tapped again, 2 once rival 1 has been fetched as well, and 3 when a refresh has made the
// fetched squads worthless.
TEST(Arena, ShowsTheServersFiguresAndFetchesEachSquadOnce) {
    Driver game;
    openArena(game);
    EXPECT_EQ(game.textOf("mRobWarDescRemain"), Util::getLan("PVP_Changce") + ":10/10");
    EXPECT_EQ(game.textOf("mRobWarEnemyFight"), scoreLine(1400));
    // An assertion that stops the test, because opponent(2) below needs the list to be filled.
    ASSERT_EQ(use<PvpData>().oppList().size(), 3U);
    for (const OpponentRecord& rival : use<PvpData>().oppList()) {
        EXPECT_TRUE(game.shows(rival.name));
        EXPECT_TRUE(game.shows(fmt::format("LV:{}", rival.level)));
        EXPECT_TRUE(game.shows(std::to_string(rival.score)));
    }
    EXPECT_TRUE(game.shows(Util::getLan("Desc_ChooseEnemy")));

    chooseOpponent(game, 2);
    EXPECT_EQ(sent(game, "arena/team"), 1U);
    EXPECT_EQ(game.textOf("mRobWarMyFight"), scoreLine(opponent(2).score));
    EXPECT_FALSE(game.shows(Util::getLan("Desc_ChooseEnemy")));
    // This point lies on the second opponent's tile, which is already selected, so the tap must
    // cost no request.
    game.quickTap({480, 496});
    game.settle();
    EXPECT_EQ(sent(game, "arena/team"), 1U) << "the selected opponent cannot be selected again";
    // With the line busy, the request for rival 1's squad has to wait its turn. The wait after the
    // choice gives it time to go out and be answered before rival 2 is chosen again.
    holdLine(game, 1);
    chooseOpponent(game, 1);
    game.wait(2);
    chooseOpponent(game, 2);
    EXPECT_EQ(sent(game, "arena/team"), 2U) << "a squad fetched since the last refresh is shown again";

    game.tap("mRobWarButtonChange");
    EXPECT_EQ(sent(game, "arena/refresh"), 1U);
    EXPECT_TRUE(game.shows(Util::getLan("Desc_ChooseEnemy")));
    // Rival 1 was fetched before the refresh, yet choosing place 1 now has to ask again: the total
    // goes from 2 to 3.
    chooseOpponent(game, 1);
    EXPECT_EQ(sent(game, "arena/team"), 3U);

    // The rank on show is the arena board's own line.
    game.tap("mRobWarButtonList");
    game.settle();
    EXPECT_EQ(game.textOf("MyRankLabel"), Util::getLan("PVP_MY_PLACE") + ": " + game.textOf("mRobWarRank"));
    EXPECT_EQ(sent(game, "rank/arena"), 1U);
    // The counts are unsigned, so a sum of zero means that none of the other three boards was
    // asked for.
    EXPECT_EQ(sent(game, "rank/level") + sent(game, "rank/power") + sent(game, "rank/pve"), 0U);
    // A tap in the corner puts the rank board away, so that the arena's own back button can be
    // reached.
    game.tapAt({20, 20});
    game.tap("mRobWarBackBtn");
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
    game.expectSameAsServer();
}

TEST(Arena, ItsLabelsReadAndColourAsTheScreenGivesThem) {
    Driver game;
    openArena(game);
    struct Shown {
        const char* outlet;
        Color color;
    };
    // The first row names its type and so fixes the element type of the list; the bare braces
    // after it are converted to that type. A new first row has to name it too.
    for (const Shown& row :
         {Shown{"mRobWarLayerTitle", COLOR_BUTTON_NORMAL}, {"mRobWarDescPleaseChoose", COLOR_YELLOW}}) {
        EXPECT_EQ(game.node(row.outlet).color(), row.color) << row.outlet;
    }
    EXPECT_EQ(game.node("mRobWarDescPleaseChoose").as<Label>().style().size, 40);
    for (const char* button : {"mRobWarButtonList", "mRobWarButtonShop", "mRobWarButtonRecord", "mRobWarButtonRules",
                               "mRobWarButtonChange", "mRobWarTitleRob"}) {
        EXPECT_EQ(game.node(button).as<Button>().titleLabel().color(), COLOR_BUTTON_NORMAL) << button;
    }
    // Each rival's score is one label: the heading and the figure, with nothing put between.
    for (const OpponentRecord& rival : use<PvpData>().oppList()) {
        // Unlike scoreLine this puts no colon in, so for a score of 1400 the figure follows
        // straight after the heading.
        const std::string line = Util::getLan("BATTLE_SOCRE") + std::to_string(rival.score);
        // Compares the whole text of one label. A search for the figure alone would also succeed
        // if heading and score were two labels.
        EXPECT_TRUE(std::ranges::any_of(sight::shownNodes(), [&line](const Node* node) {
            const auto* label = dynamic_cast<const Label*>(node);
            return label && label->text() == line;
        })) << rival.name;
    }
}

// The two quick taps must both fall while the line is held. The first selects a rival whose squad
// cannot be asked for yet, the second takes that selection away. The fight button must then answer
// that a rival has to be chosen, and not go on waiting for a squad that will not come.
TEST(Arena, NewRivalsAskedForWhileASquadWaitsForTheLineLeaveTheFightButtonAnswering) {
    Driver game;
    openArena(game);
    holdLine(game, 1);
    game.quickTap({170, 496});  // The first opponent, while the quiet sync holds the line.
    game.quickTap({680, 50});   // New rivals, before that squad could be asked for.
    // Outlasts the hold, so that whatever was queued has gone out and been answered before the
    // fight button is tried.
    game.wait(2);
    game.settle();
    game.tap("mRobWarTitleRob");
    // The arena screen itself shows the same sentence while nobody is selected, so game.shows()
    // would prove nothing here. A label directly in the popup layer can only be the button's
    // answer.
    const auto& notes = CommonPopupLayer().children();
    EXPECT_TRUE(std::ranges::any_of(notes, [](const Ref<Node>& note) {
        const auto* label = dynamic_cast<const Label*>(note.get());
        return label && label->text() == Util::getLan("Desc_ChooseEnemy");
    })) << "no squad is on its way once the selection has gone";
}

// Covers three states in one run: the screen before its data, a squad the server refuses, and a
// list without rivals. In the last two the fight or refresh button must answer with a notice and
// send nothing.
TEST(Arena, WaitsWithNothingUntilItsDataComesAndAnswersWhatTheServerCouldNotGive) {
    Driver game;
    // The first visit of the run, its data slow to come.
    game.setNetworkDelay(3);
    // The answers take 3 and the wait below is 1, so the screen is examined while arena/info is
    // still outstanding.
    game.quickTap(game.node("main_robButton").worldBox().centre());
    game.wait(1);
    ASSERT_TRUE(game.find("mRobWarBackBtn"));
    EXPECT_EQ(game.textOf("mRobWarDescRemain"), Util::getLan("PVP_Changce") + ":0/10");
    EXPECT_EQ(game.textOf("mRobWarRank"), "0");
    EXPECT_EQ(game.textOf("mRobWarEnemyFight"), scoreLine(0));
    EXPECT_FALSE(game.shows("LV:")) << "no opponents yet";
    EXPECT_TRUE(game.shows(Util::getLan("Desc_ChooseEnemy")));
    // The same caption stands on this button while the squad rests after a retreat, so an unknown
    // time is treated like a rest.
    EXPECT_EQ(game.textOf("mRobWarButtonChange"), Util::getLan("Desc_ResetTime")) << "no next-fight time is known";
    game.setNetworkDelay(0);
    game.settle();
    // Lets the gap between fights pass, so that the fight button's answer below is about the
    // absent squad and not about a countdown.
    game.wait(kArenaFightGapSeconds);

    // A squad that the server would not give leaves its opponent selected, and nothing to fight.
    fakeRefusal("arena/team", static_cast<int>(ErrorCode::serverFault));
    chooseOpponent(game, 1);
    // The refusal is announced in a popup, which has to be closed before the fight button can be
    // tapped.
    game.tap("doneButton");
    game.tap("mRobWarTitleRob");
    game.expect(Util::getLan("Desc_ChooseEnemy"));
    EXPECT_EQ(sent(game, "arena/ready"), 0U);
    game.tap("mRobWarBackBtn");

    // Nobody to draw from: nothing is asked for.
    fakeReply("arena/info", {HttpResponse::kOk, R"({"ret":0,"data":{"count":10,"ntime":0,"score":1400,"rank":5,)"
                                                R"("list":[]}})"});
    game.tap("main_robButton");
    game.tap("mRobWarButtonChange");
    game.expect(Util::getLan("Desc_NoExchangeEnemy"));
    EXPECT_EQ(sent(game, "arena/refresh"), 0U);
}

/// Those frames below the node, in view or not.
int framesNamed(const Node& node, std::string_view frame) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    // The whole && chain is the condition of the ?:, so a node that is not a sprite counts 0. A
    // node that fails the test does not end the walk: its children are still searched.
    int count = sprite && node.isVisible() && sprite->frameName() == frame ? 1 : 0;
    for (const Ref<Node>& child : node.children()) count += framesNamed(*child, frame);
    return count;
}

/// Three rivals of VIP 7, 4 and 5, in the server's form.
std::vector<OpponentRecord> rivalsOfVip() {
    // The values stand on both sides of the limit for the VIP frame: 5 and 7 get one, 4 does not,
    // so two frames are expected from these three rivals.
    std::vector<OpponentRecord> rivals;
    for (const auto& [uid, vip] : {std::pair{900'001, 7}, {900'002, 4}, {900'003, 5}}) {
        // The captain is the first hero of the game tables, so the id is one that the tile can
        // look up.
        rivals.push_back({.uid = uid,
                          .name = fmt::format("Rival {}", uid),
                          .level = 20,
                          .captain = gameData().hero.front().id,
                          .score = 1500,
                          .vip = vip});
    }
    return rivals;
}

// Level 20 lies between the fifth position's 18 and the sixth's 24, which gives exactly one lock.
// The arena squad starts empty, so every hero found in it later was put there by opening the
// arena.
TEST(Arena, TilesShowLocksCampaignHeroesAndOneFrameForEachRichRival) {
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.level = 20; }});
    ASSERT_TRUE(SquadData::getPVStationedHeros(SquadData::TYPE_PVP).empty()) << "an arena squad empty on arrival";
    const auto rivals = rivalsOfVip();
    fakeReply("arena/info", okReply(encode(ArenaInfo{.count = 10, .score = 1400, .list = rivals})));
    game.tap("main_robButton");
    game.settle();

    // Positions open at levels 0, 0, 0, 9, 18 and 24: the sixth is shut, the others show the campaign's heroes.
    const Node& own = game.node("mRobLayerRightHeadArea");
    EXPECT_EQ(framesNamed(own, "sharing_lock.png"), 1);
    std::size_t seeded = 0;
    for (int pos = 1; pos <= 5; ++pos) {
        // A position without a campaign hero is skipped, and seeded counts the others. The check
        // after the loop keeps the test from passing when all five were skipped.
        if (const auto hero = SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE)) {
            const HeroConfig& row = gameData().requireHero(hero->hero.id);
            EXPECT_EQ(framesNamed(own, row.name + "_head_s.png"), 1) << pos;
            ++seeded;
        }
    }
    EXPECT_GT(seeded, 0U);
    EXPECT_EQ(SquadData::getPVStationedHeros(SquadData::TYPE_PVP).size(), seeded)
        << "the open positions' heroes stand in the arena squad on the client";

    EXPECT_EQ(game.findAll("mVipHeadFrame").size(), 2U) << "VIP 5 and 7, not 4";
    expectFrameRings(game.node("mVipHeadFrame"), 1, {-10, -12}, 1.4F);
    // Repeated because frames left over from the old tiles would add up: 4 after the first
    // refresh, 6 after the second.
    for (int refresh = 0; refresh < 3; ++refresh) {
        // This route answers with the bare list of rivals, where arena/info wraps it in an
        // ArenaInfo.
        fakeReply("arena/refresh", okReply(encode(rivals)));
        game.tap("mRobWarButtonChange");
        EXPECT_EQ(game.findAll("mVipHeadFrame").size(), 2U) << "after refresh " << refresh + 1;
    }
}

/// The "add" signs on show among the arena squad's positions.
std::vector<const Node*> addSigns(const Node& node) {
    // Collects in drawing-tree order, a node before its children, so front() is the first sign
    // met. The pointers lead into the live tree and are good only until the arena is built again,
    // which is why the test below collects them anew each time.
    std::vector<const Node*> signs;
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (sprite && node.isShown() && sprite->frameName() == "plus.png") signs.push_back(&node);
    for (const Ref<Node>& child : node.children()) std::ranges::copy(addSigns(*child), std::back_inserter(signs));
    return signs;
}

// Builds a squad that lags behind the player's level, then fills one of its gaps through the
// picker. The number of signs must go from 2 to 1, and the choice must reach the server's copy.
TEST(Arena, PositionsOpenedSinceTheArenaSquadWasMadeShowTheAddSignAndAreFilledByIt) {
    // The arena squad was made at level 10, on four positions; the fifth and sixth opened later.
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        for (const SquadPtr& position : player.position) {
            // A position holds heroes of several squads, told apart by type. Old arena entries go
            // first, so that the four added below are the only ones.
            std::erase_if(position->hero, [](const SquadHeroRef& hero) { return hero.type == SquadData::TYPE_PVP; });
            // Looked up after the erase, which may move the elements and would leave an earlier
            // iterator invalid.
            const auto campaign = std::ranges::find(position->hero, SquadData::TYPE_PVE, &SquadHeroRef::type);
            if (position->pos <= 4 && campaign != position->hero.end())
                position->hero.push_back({.id = campaign->id, .type = SquadData::TYPE_PVP});
        }
    }});
    ASSERT_EQ(SquadData::getPVStationedHeros(SquadData::TYPE_PVP).size(), 4U);
    openArena(game);
    // The picker takes the arena down, and it is built again afterwards.
    const auto own = [&game]() -> const Node& { return game.node("mRobLayerRightHeadArea"); };
    EXPECT_EQ(framesNamed(own(), "sharing_lock.png"), 0) << "every position is open at level 40";
    ASSERT_EQ(addSigns(own()).size(), 2U) << "each empty open position shows the way to fill it";

    // Picked before the picker opens, from the heroes without a place in the arena squad; the list
    // must not be empty. Its id also names the hero's node in the picker.
    const Id chosen = use<HeroData>().getUnStationedHeros(SquadData::TYPE_PVP).front()->hero_id;
    game.tapAt(addSigns(own()).front()->worldBox().centre());
    game.tap("hero" + std::to_string(chosen));
    game.tap("mChangeHeroDone");
    game.untilShown("mRobWarBackBtn");
    game.settle();
    EXPECT_EQ(addSigns(own()).size(), 1U);
    const server::Player saved = game.savedPlayer();
    EXPECT_TRUE(std::ranges::any_of(saved.position, [chosen](const SquadPtr& position) {
        return std::ranges::any_of(position->hero, [chosen](const SquadHeroRef& hero) {
            return hero.id == chosen && hero.type == SquadData::TYPE_PVP;
        });
    }));
    game.expectSameAsServer();
}

// The count is taken after leaving, so an arena/info already sent is allowed; what must not happen
// is another one during the wait.
TEST(Arena, LeftAtOnceItAsksNothingMore) {
    Driver game;
    game.tap("main_robButton");
    game.tap("mRobWarBackBtn");
    const std::size_t asked = sent(game, "arena/info");
    game.wait(3);
    EXPECT_EQ(sent(game, "arena/info"), asked);
}

// Fights three times in one game: a win, a retreat followed by the whole countdown, and another
// retreat. The later parts rely on what the earlier ones left, such as the selected rival.
TEST(Arena, AWinPaysAndARetreatRestsTheSquadUntilTheCountdownEnds) {
    Driver game;
    openArena(game);
    const Amount coins = userData().garnet;
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    awaitFight(game);
    // Ends the battle as won at once, without playing it out.
    post(NotifycationBattleWin, 0);
    game.untilShown("mCombatPvpSettleLayer");
    EXPECT_EQ(game.textOf("mTropLabel1"), std::to_string(userData().garnet - coins));
    tapBeside(game);
    game.untilShown("mRobWarBackBtn");
    // The screen can be back before its new data, so the test waits for the count to drop from 10
    // to 9 before it reads any label.
    game.until([] { return use<PvpData>().info()->count == 9; }, "the arena's new data");
    game.settle();
    EXPECT_EQ(game.textOf("mRobWarDescRemain"), Util::getLan("PVP_Changce") + ":9/10");
    EXPECT_EQ(game.textOf("mRobWarEnemyFight"), scoreLine(game.savedPlayer().arena.score));
    EXPECT_GT(game.savedPlayer().arena.score, 1400);

    game.wait(kArenaFightGapSeconds);
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    awaitFight(game);
    retreat(game);
    game.tap("mPvpFailedClose");
    game.untilShown("mRobWarBackBtn");
    game.settle();
    EXPECT_TRUE(game.find("mRobWarCountDownTime"));
    EXPECT_TRUE(game.shows(Util::getLan("Desc_NextFight")));
    EXPECT_EQ(game.textOf("mRobWarButtonChange"), Util::getLan("Desc_ResetTime"));
    const std::size_t refreshes = sent(game, "arena/refresh");
    game.tap("mRobWarButtonChange");
    EXPECT_EQ(sent(game, "arena/refresh"), refreshes);
    // A rival can still be chosen during the rest; only the fight is refused. This selection is
    // used again once the countdown has ended.
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    game.expect(Util::getLan("Desc_CantRobNow"));
    const std::string shown = game.textOf("mRobWarCountDownTime");
    // The pattern must match the whole text, so it accepts 00:00 to 00:09. The limit of 12 on the
    // wait below is therefore longer than any countdown that passes here.
    EXPECT_THAT(shown, testing::MatchesRegex("00:0[0-9]"));
    game.until([&] { return game.textOf("mRobWarButtonChange") == Util::getLan("Desc_ChangeEnemy"); }, "the rest's end",
               12);
    EXPECT_TRUE(game.shows(Util::getLan("ARENA_TIPS1")));
    // No rival is chosen first: the one selected during the rest must have outlived the countdown.
    game.tap("mRobWarTitleRob");
    awaitFight(game);
    retreat(game);
    game.wait(4);
    game.tap("mPvpFailedClose");
    game.tap("mRobWarBackBtn");
    EXPECT_TRUE(game.canTap("main_helicopterButton")) << "Back leads home after any number of fights";
    game.expectSameAsServer();
}

// One row of the purchase table. The note is the language key of the notice expected, empty for
// none, and number is the figure put into its text. popup tells whether a question with a
// doneButton comes first, starts whether a fight follows.
struct PurchaseCase {
    int vip;
    int bought;
    Amount diamonds;
    std::string note;
    int number;
    bool popup;
    bool starts;
};

// The rows go through the conditions in turn: VIP below three, the tenth purchase already made,
// the exact price in hand, and one diamond too few. Only the row with the exact price may send
// anything.
TEST(Arena, AFightIsBoughtOnlyFromVipThreeWithinTheDaysPurchasesAndTheDiamonds) {
    const std::vector<PurchaseCase> cases{
        {1, 0, 100, "Desc_BuyRobCountNeedVip", 0, false, false},
        {2, 0, 100, "pvp_buy_vip", 3, true, false},
        {3, 10, 100, "pvp_buy_over", 10, true, false},
        {3, 9, PvpData::BUY_ARENA_PRICE, "", 0, true, true},
        {3, 0, PvpData::BUY_ARENA_PRICE - 1, "", 0, true, false},
    };
    for (const PurchaseCase& row : cases) {
        SCOPED_TRACE(fmt::format("VIP {} with {} bought and {} diamonds", row.vip, row.bought, row.diamonds));
        Driver game({.editBeforeSignIn = [&row](server::Player& player) {
            player.vip = row.vip;
            player.cash = row.diamonds;
            player.limit.arena_buy_num = row.bought;
            // Uses up the free fights and the bought ones alike, so that the next fight has to be
            // bought whatever the row says.
            player.arena.fightsUsedToday = kArenaFightsPerDay + row.bought;
            player.pay_cash_count = 1;
        }});
        // Replaces the store's screen with an empty layer named "store", enough to show that the
        // way there was taken.
        use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
        openArena(game);
        chooseOpponent(game, 1);
        // Counted after the choice of a rival, so that the request for the squad is not mistaken
        // for one of the purchase.
        const std::size_t before = game.requests().size();
        game.tap("mRobWarTitleRob");
        EXPECT_EQ(game.find("doneButton") != nullptr, row.popup);
        if (row.popup) game.tap("doneButton");
        if (!row.note.empty()) game.expect(Util::getLan(row.note, row.number));
        if (row.starts) {
            awaitFight(game);
            EXPECT_EQ(sent(game, "arena/reset"), 1U);
            EXPECT_EQ(sent(game, "arena/ready"), 1U);
            // This row held exactly the price, so nothing may be left; its purchases go from 9 to
            // 10.
            EXPECT_EQ(userData().cash, 0);
            EXPECT_EQ(game.savedPlayer().limit.arena_buy_num, 10);
            continue;
        }
        EXPECT_EQ(game.requests().size(), before) << "nothing is sent";
        // Rows that could pay were refused for another reason and end here. The row that is one
        // diamond short goes on to the store.
        if (row.diamonds >= PvpData::BUY_ARENA_PRICE) continue;
        game.tap("doneButton");  // To the store, which leaves no arena behind.
        game.settle();
        EXPECT_FALSE(game.find("mRobWarBackBtn"));
        EXPECT_TRUE(game.find("store"));
        const std::size_t afterwards = sent(game, "arena/info") + sent(game, "arena/refresh");
        // Long enough to expose a timer of the closed arena that would still ask for data.
        game.wait(15);
        EXPECT_EQ(sent(game, "arena/info") + sent(game, "arena/refresh"), afterwards);
    }
}

// The two squads are the client's copy and the server's; both must hold the new hero at position
// 4, with a quick line and with a slow one.
TEST(Arena, AHeroChangedThroughThePickerStandsInBothSquadsAlsoWithASlowLine) {
    for (const double delay : {0.0, 2.0}) {
        SCOPED_TRACE(delay);
        Driver game;
        openArena(game);
        const auto stationed = SquadData::getPVStationedHeros(SquadData::TYPE_PVP);
        // Takes the first hero who is not in the arena squad. One already stationed would not show
        // that the picker changed anything.
        const auto free = std::ranges::find_if(userData().hero, [&](const HeroPtr& hero) {
            return std::ranges::none_of(stationed, [&](const StationedHero& s) { return s.id == hero->hero_id; });
        });
        ASSERT_NE(free, userData().hero.end());
        const Id chosen = (*free)->hero_id;
        game.tapAt({589, 190});  // Position 4, the first of the back row.
        game.tap("hero" + std::to_string(chosen));
        // Set only now, so that the picker opens quickly and the saving of the squad and the
        // arena's return meet the slow line.
        game.setNetworkDelay(delay);
        game.tap("mChangeHeroDone");
        game.untilShown("mRobWarBackBtn");
        // Gives 2 without delay and 8 with a delay of 2, room for several slow answers one after
        // another.
        game.wait(3 * delay + 2);
        game.setNetworkDelay(0);
        EXPECT_EQ(game.textOf("mRobWarDescRemain"), Util::getLan("PVP_Changce") + ":10/10") << "the arena's data came";
        EXPECT_EQ(SquadData::getHeroByGridId(4, SquadData::TYPE_PVP)->hero.id, chosen);
        const server::Player saved = game.savedPlayer();
        const SquadPtr position = *std::ranges::find(saved.position, 4, &SquadRecord::pos);
        EXPECT_TRUE(std::ranges::any_of(position->hero, [chosen](const SquadHeroRef& hero) {
            return hero.id == chosen && hero.type == SquadData::TYPE_PVP;
        }));
        game.expectSameAsServer();
    }
}

// Level 9 is one short of the arena's 10, so the tap must give a notice and send nothing. After
// the rise to 10 the first visit reports the guide once, and a second visit, by way of the quest,
// must not repeat it.
TEST(Arena, BelowItsLevelItStaysShutAndAtItsLevelItMarksItsGuideOnce) {
    Driver game({.start = Start::newcomer, .editBeforeSignIn = [](server::Player& player) { player.level = 9; }});
    const std::size_t before = game.requests().size();
    game.tap("main_robButton");
    game.expect("Opens at level 10");
    EXPECT_EQ(game.requests().size(), before);

    game.editPlayer([](server::Player& player) {
        player.level = 10;
        --player.day;  // So that today's quests are drawn at the new level.
    });
    openArena(game);
    EXPECT_EQ(sent(game, "user/guide"), 1U);
    game.tap("mRobWarBackBtn");
    game.tap("mTaskButton");  // The daily arena quest leads there too.
    // The button is looked up inside its quest's node, because a search of the whole screen by
    // that name could find another quest's button.
    game.tap(game.node("quest20031").named("mTaskGotoButton"));
    game.untilShown("mRobWarBackBtn");
    EXPECT_EQ(sent(game, "user/guide"), 1U);
    game.tap("mRobWarBackBtn");
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
