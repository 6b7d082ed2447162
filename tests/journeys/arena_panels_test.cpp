#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/settings.h"
#include "battle_support.h"
#include "core/colors.h"
#include "core/game_tables.h"
#include "core/node_effects.h"
#include "core/routes/battle.h"
#include "core/routes/shop.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/pvp_data.h"
#include "data/rank_list_data.h"
#include "data/rewards.h"
#include "data/ware_house_data.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "modules/arena/exchange_shop.h"
#include "modules/arena/ranking_list.h"
#include "modules/arena/war_rules.h"
#include "rules/api/arena.h"
#include "rules/api/battle.h"
#include "rules/api/exchange_shop.h"
#include "rules/error_codes.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"
#include "support/figures.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

/// Either fights it out, which leaves a record that can be replayed, or retreats at once, which leaves none.
void fightFirstOpponent(Driver& game, bool toTheEnd) {
    // The wait comes first, so two calls in a row are always a full gap apart.
    game.wait(kArenaFightGapSeconds);
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    awaitFight(game);
    if (!toTheEnd) {
        retreat(game);
        game.tap("mPvpFailedClose");
    } else {
        game.tap("mBattleSpeedUpBtn");
        // Nothing fixes who wins, so either panel counts as the end, and the way out below depends
        // on which one came.
        game.until([&game] { return game.find("mCombatPvpSettleLayer") || game.find("mPvpFailedClose"); },
                   "the end of the fight", 120);
        game.wait(4);
        if (game.find("mPvpFailedClose"))
            game.tap("mPvpFailedClose");
        else
            tapBeside(game);
    }
    // Both ways out must lead back to the arena, which makes the function repeatable.
    game.untilShown("mRobWarBackBtn");
    game.settle();
}

/// Those below the node, in view or scrolled out of it.
int allNamed(const Node& node, std::string_view name) {
    // The node itself counts too, not only what lies below it.
    int count = node.name() == name ? 1 : 0;
    for (const Ref<Node>& child : node.children()) count += allNamed(*child, name);
    return count;
}

// Searches depth first and returns the first label whose whole text matches, or null. A label that
// merely contains the text does not count. The search goes by the tree alone, so text scrolled out
// of view is found as well.
const Label* labelOf(const Node& node, std::string_view text) {
    if (const auto* label = dynamic_cast<const Label*>(&node); label && label->text() == text) return label;
    for (const Ref<Node>& child : node.children()) {
        if (const Label* found = labelOf(*child, text)) return found;
    }
    return nullptr;
}

bool holdsText(const Node& node, std::string_view text) { return labelOf(node, text) != nullptr; }

/// A second account on the same server, which attacks the player.
struct Rival {
    // The members are initialised in the order of their declaration, first the connection and then
    // the account. The sign-in stands in the body because it needs the account that makeVeteran
    // has made for the same device.
    explicit Rival(Driver& game, const std::string& device = "rival-device")
        : wire(game.server().port(), use<Settings>().text("signature_key")), uid(game.server().makeVeteran(device)) {
        wire.signIn(device);
    }

    // Reports a fight that was never played, with {} as its log. The player is first made the
    // rival's only opponent, and the ready request goes before the battle request. The clock then
    // moves on by the gap, so the next attack can follow at once.
    void attack(Driver& game, bool win) {
        game.server().editPlayer(uid, [](server::Player& player) { player.arena.opponents = {userData().uid}; });
        wire.send(ArenaReadyRequest{});
        wire.send(ArenaBattleRequest{.fuid = userData().uid, .log = "{}", .win = win});
        game.advanceClock(kArenaFightGapSeconds);
    }

    // A connection apart from the game's own, signed with the same key from the settings.
    WireClient wire;
    Id uid;
};

/// Answers the next look at the log with a single fight against "Ghost".
void fakeOneFight(int type, std::string_view log, int level) {
    // Doubled braces are the format's way of writing one brace. The log goes between quotes, so
    // "7" and "seven" both give valid JSON, but it is not escaped: a text with quotes of its own
    // would break the reply.
    fakeReply("arena/log",
              {HttpResponse::kOk, fmt::format(R"({{"ret":0,"data":[{{"type":{},"ct":1,"params":{{"log":"{}",)"
                                              R"("level":{},"name":"Ghost","score":5}}}}]}})",
                                              type, log, level)});
}

TEST(BattleLog, ShowsEachFightNewestFirstAndReplaysBackIntoTheOpenLog) {
    Driver game;
    openArena(game);
    game.tap("mRobWarButtonRecord");
    game.expect(Util::getLan("Desc_NoFightRecord"));
    // With no fights there is only the message; the log's panel does not open.
    EXPECT_FALSE(game.find("closeButton"));

    // The order matters below: the retreat is the later fight, so it is row 0 and the one fought
    // out is row 1.
    fightFirstOpponent(game, true);
    fightFirstOpponent(game, false);
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    const std::vector<server::ArenaLog> stored = game.server().arenaLogsOf(userData().uid);
    ASSERT_EQ(stored.size(), 2U);
    const std::vector<Node*> results = game.findAll("mResult");
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(game.textOf(*results[0]), Util::getLan("Desc_RobFailed"));
    EXPECT_EQ(results[0]->color(), COLOR_RED);
    // The outcome is read from the server's record, because the fight may go either way. The arrow
    // and the points are expected only for a win.
    const bool won = stored[1].attackerWon;
    EXPECT_EQ(game.textOf(*results[1]), Util::getLan(won ? "Desc_RobSuccess" : "Desc_RobFailed"));
    EXPECT_EQ(game.findAll("mArrow").size(), won ? 1U : 0U);
    if (won) {
        EXPECT_TRUE(game.shows(std::to_string(stored[1].points)));
    }
    EXPECT_EQ(game.findAll("mReplayBtn").size(), 1U) << "a retreat leaves nothing to replay";
    // One digit only: the newest fight must be less than ten minutes old.
    EXPECT_THAT(game.textOf(*game.findAll("mAge").at(0)), testing::MatchesRegex("[0-9] min ago"));

    game.tap("mReplayBtn");
    awaitFight(game);
    EXPECT_FALSE(game.find("mRobWarBackBtn"));
    // Cuts the replay short instead of waiting for its end.
    post(NotifycationBattleWin, 0);
    game.untilShown("mRobWarBackBtn", 20);
    game.wait(1);
    EXPECT_EQ(game.findAll("mResult").size(), 2U) << "the log is open again";
    // Leaves for the home screen and enters the arena again, to show that the log opened by itself
    // only because of the replay.
    game.tap("closeButton");
    game.tap("mRobWarBackBtn");
    game.tap("main_robButton");
    game.wait(1);
    EXPECT_TRUE(game.findAll("mResult").empty()) << "only the way back from a replay opens the log";
}

TEST(BattleLog, TellsDefencesAndKeepsTheLogOpenWhenNothingCanBePlayed) {
    Driver game;
    Rival rival(game);
    rival.attack(game, true);
    rival.attack(game, false);
    openArena(game);
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    const std::vector<Node*> results = game.findAll("mResult");
    ASSERT_EQ(results.size(), 2U);
    // The rival's loss came second, so it is the first row and reads as a successful defence.
    EXPECT_EQ(game.textOf(*results[0]), Util::getLan("Desc_DefenceSuccess"));
    EXPECT_EQ(game.textOf(*results[1]), Util::getLan("Desc_DefenceFailed"));
    EXPECT_EQ(results[0]->color(), COLOR_GREEN);
    EXPECT_EQ(results[1]->color(), COLOR_RED);
    EXPECT_TRUE(game.findAll("mReplayBtn").empty()) << "fights stored as {} are not offered";
    // As with the player's own fights, the number of arrows follows the attacker's wins: one of
    // these two.
    EXPECT_EQ(game.findAll("mArrow").size(), 1U);
    game.tap("closeButton");

    // A record that the replay entry cannot play.
    fakeOneFight(10201, "7", 3);
    // Two replies are needed: the list offers a fight with the id 7, and the request for that
    // fight then brings a text that cannot be parsed.
    fakeReply("arena/replay", {HttpResponse::kOk, R"({"ret":0,"data":{"log":"not json"}})"});
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    game.tap("mReplayBtn");
    game.expect(Util::getLan("Video_Can_Not_Play"));
    EXPECT_TRUE(game.find("mReplayBtn")) << "the log stays open";
    game.tap("closeButton");

    // A record whose id is no number is not asked for, and breaks nothing.
    fakeOneFight(10201, "seven", 3);
    // Counted after the earlier replay has been asked for, so the comparison below shows only what
    // this tap sends.
    const std::size_t replays = sent(game, "arena/replay");
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    EXPECT_TRUE(game.errorsOf([&] { game.tap("mReplayBtn"); }).empty());
    game.expect(Util::getLan("Video_Can_Not_Play"));
    EXPECT_EQ(sent(game, "arena/replay"), replays);
    game.tap("closeButton");
    game.tap("mRobWarBackBtn");
    game.tap("main_robButton");
    game.wait(1);
    // A replay that did not start must leave no wish to reopen the log, so entering the arena
    // again shows the arena alone.
    EXPECT_TRUE(game.findAll("mResult").empty());
    game.expectSameAsServer();
}

/// What the replay entry was handed last.
PvpReplayOptions handedToReplay;

TEST(BattleLog, EachKindOfFightIsReplayedAsThePlayerFoughtIt) {
    Driver game;
    openArena(game);
    // Takes the place of the real entry and claims success, so no fight starts. The lambda
    // captures nothing and therefore leaves the options in a variable outside the test.
    use<BattleRoutes>().EntryPvpBattleReplay = [](const std::string&, const PvpReplayOptions& options) {
        handedToReplay = options;
        return true;
    };
    // The result must follow the type: won for 10201 and 10203, lost for 10202 and 10204.
    for (const auto& [type, won] : {std::pair{10201, true}, {10202, false}, {10203, true}, {10204, false}}) {
        SCOPED_TRACE(type);
        // Cleared each round, so that values left from the round before cannot pass for new ones.
        handedToReplay = {};
        fakeOneFight(type, "7", 31);
        fakeReply("arena/replay", {HttpResponse::kOk, R"({"ret":0,"data":{"log":"a stored fight"}})"});
        game.tap("mRobWarButtonRecord");
        game.wait(1);
        game.tap("mReplayBtn");
        EXPECT_EQ(handedToReplay.result, won);
        EXPECT_EQ(std::pair(handedToReplay.enName, handedToReplay.enLevel), std::pair(std::string("Ghost"), 31));
        // The next round needs the log closed, whether or not the replay has closed it.
        if (game.find("closeButton")) game.tap("closeButton");
    }
}

TEST(BattleLog, HoldsFiftyRows) {
    Driver game;
    // Each attacker's latest 20 are kept.
    std::vector<Rival> rivals;
    for (const char* device : {"rival-1", "rival-2", "rival-3"}) rivals.emplace_back(game, device);
    // Twenty rounds of three rivals make 60 fights, more than the 50 rows allowed. Two rivals
    // would not do: with 20 kept for each they would fill only 40.
    for (int fight = 0; fight < 20; ++fight) {
        for (Rival& rival : rivals) {
            game.server().editPlayer(rival.uid, [](server::Player& player) { player.limit.arena_buy_num = 100; });
            rival.attack(game, fight % 2 == 0);
        }
    }
    openArena(game);
    game.tap("mRobWarButtonRecord");
    game.wait(2);
    // Counts over the whole tree, as fifty rows do not fit into view at once.
    EXPECT_EQ(allNamed(uiLayer(), "mResult"), 50);
}

TEST(ArenaRules, ShowTheOwnBandTheRulesAndEveryBand) {
    Driver game;
    WarRulesLayerEnter(7);
    game.settle();
    // Place 7 falls into the band from 4 to 20, whose rewards are the amounts checked next.
    EXPECT_TRUE(game.shows(Util::getLan("Desc_RankNtoN_uu", 4, 20)));
    for (const char* amount : {"300", "30000", "600"}) EXPECT_TRUE(game.shows(amount)) << amount;
    for (int rule = 1; rule <= 7; ++rule) {
        EXPECT_TRUE(holdsText(uiLayer(), Util::getLan(fmt::format("Rob_rule_{}", rule)))) << rule;
    }
    // Ten bands in the list and the player's own above them; the entry with place 0 further down
    // shows the ten alone.
    EXPECT_EQ(allNamed(uiLayer(), "mRanks"), 11);
    EXPECT_FALSE(holdsText(uiLayer(), "•")) << "the rules are lines of text alone";
    for (const char* heading : {"Desc_NowRankReward", "Desc_RobRules", "Desc_RobEveryDayReward", "SUNDAY_REWARD"}) {
        const Label* label = labelOf(uiLayer(), Util::getLan(heading));
        // Searched in the tree, since a heading may be scrolled out of view.
        ASSERT_NE(label, nullptr) << heading;
        EXPECT_EQ(label->color(), COLOR_CYAN) << heading;
        EXPECT_EQ(label->style().size, 29) << heading;
    }
    for (Node* band : game.findAll("mRanks")) EXPECT_EQ(band->as<Label>().style().size, 26);
    // The first number only names the case in a failure. The texts cover two bands of a single
    // place and the open one after 5000.
    for (const auto& [rank, text] : {std::pair{1, Util::getLan("Desc_RankN_u", 1)},
                                     {3, Util::getLan("Desc_RankN_u", 3)},
                                     {5001, Util::getLan("Desc_AfterRank_u", 5000)}}) {
        EXPECT_TRUE(holdsText(uiLayer(), text)) << rank;
    }
    game.tap("closeButton");

    // Place 0 stands for no place: the heading stays, but no band follows it.
    WarRulesLayerEnter(0);
    game.settle();
    EXPECT_TRUE(game.shows(Util::getLan("Desc_NowRankReward")));
    EXPECT_EQ(allNamed(uiLayer(), "mRanks"), 10) << "no band of its own";
}

TEST(ExchangeShop, SellsEachSlotOnceAndRefreshesForDiamonds) {
    Driver game;
    openArena(game);
    game.tap("mRobWarButtonShop");
    game.settle();
    EXPECT_EQ(game.findAll("mIconBtn").size(), 8U);
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(userData().garnet));
    EXPECT_EQ(game.node("mTitle").color(), COLOR_BUTTON_NORMAL);
    EXPECT_EQ(game.node("mNextTime").color(), COLOR_CYAN);
    EXPECT_EQ(game.node("mBoard").as<Sprite>().frameName(), "choose_informationboard.png");
    EXPECT_EQ(game.node("mCloseBtn").as<Button>().frameName(), "choose_close01.png");
    // The slots come from the save, not from the screen. If the save has none, the at(0) below
    // throws and ends the test instead of reading past the end.
    const ExchangeShopInfo goods = game.savedPlayer().arena.arenaShop.empty()
                                       ? ExchangeShopInfo{}
                                       : ExchangeShopInfo{.shop = game.savedPlayer().arena.arenaShop};
    const ShopSlotRecord first = goods.shop.at(0);
    const Amount coins = userData().garnet;
    // The balance and the count owned are taken before the purchase, so both sides of the trade
    // can be checked: the price leaves and the whole amount arrives.
    const Amount owned = use<WareHouseData>().getUserPropCount(first.prop_id);
    game.tap(*game.findAll("mIconBtn").at(0));
    EXPECT_FALSE(game.canTap("mAddButton")) << "a slot is sold whole";
    game.tap("mSureButton");
    game.expect(Util::getLan("EL_BUY_SUC"));
    EXPECT_EQ(sent(game, "shop/buy"), 1U);
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(coins - first.value));
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(first.prop_id), owned + first.amount);
    EXPECT_TRUE(game.findAll("mSoldOut").size() == 1U);
    // Taps the place and not the node, for the slot is expected to take no touch.
    game.tapAt(game.findAll("mIconBtn").at(0)->worldBox().centre());
    EXPECT_FALSE(game.find("mSureButton")) << "a sold-out slot takes no touch";
    game.tap("mCloseBtn");
    game.tap("mRobWarButtonShop");
    game.settle();
    EXPECT_EQ(game.findAll("mSoldOut").size(), 1U) << "still sold out";

    const Amount diamonds = userData().cash;
    game.tap("mRefreshBtn");
    // The question names the refreshes already bought: 0 here, and 1 when it is asked again after
    // this one.
    game.expect(Util::getLan("Desc_BuyTimes_u", 0));
    game.tap("doneButton");
    game.settle();
    EXPECT_EQ(userData().cash, diamonds - 20);
    EXPECT_TRUE(game.findAll("mSoldOut").empty());
    EXPECT_EQ(game.textOf("mNextTime"), Util::getLan("Desc_NextRefreshTime") + "00:00");
    game.tap("mRefreshBtn");
    game.expect(Util::getLan("Desc_BuyTimes_u", 1));
    // Declines the second refresh, so the count stays at 1 and no more diamonds go.
    game.tap("backButton");

    // Changed in the client alone, which is enough to meet the limit: the message comes in place
    // of the question.
    userData().limit.refresh_arena = 60;
    game.tap("mRefreshBtn");
    game.expect(Util::getLan("VIP_BUY_NUM_LIMIT"));
    EXPECT_FALSE(game.find("doneButton"));
    // Back to the one refresh really bought; otherwise the comparison with the server below would
    // find a difference.
    userData().limit.refresh_arena = 1;
    game.tap("mCloseBtn");
    game.expectSameAsServer();

    // Coins from elsewhere show at once while it is open; once it is closed they touch nothing.
    game.tap("mRobWarButtonShop");
    game.settle();
    // These coins are added in the client without a request, which is why this part follows the
    // last comparison with the server.
    CommonAddProp({{RED_PROP_ID, 7}});
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(userData().garnet));
    game.tap("mCloseBtn");
    // With the shop closed its balance label is gone, and a listener still writing to it would
    // show up among the errors.
    EXPECT_TRUE(game.errorsOf([] { CommonAddProp({{RED_PROP_ID, 7}}); }).empty());
}

TEST(ExchangeShop, WantsTheCoinsAndTheDiamondsBeforeItAsks) {
    // No coins for a purchase and 5 diamonds against a refresh price of 20, so both ways of paying
    // fall short.
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        player.garnet = 0;
        player.cash = 5;
        player.pay_cash_count = 1;
    }});
    // An empty node under a name of its own stands for the store, so the test sees that the route
    // was taken without building the real screen.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    openArena(game);
    game.tap("mRobWarButtonShop");
    game.settle();
    // The total over all paths: neither the purchase nor the refresh may reach the server while
    // the means are missing.
    const std::size_t before = game.requests().size();
    game.tap(*game.findAll("mIconBtn").at(0));
    game.tap("mSureButton");
    game.expect(Util::getLan("Desc_RedCoinNeed"));
    game.tap("mRefreshBtn");
    game.tap("doneButton");
    EXPECT_EQ(game.requests().size(), before);
    // The first confirmation accepted the refresh. This second one answers the question that
    // follows it and leads to the store.
    game.tap("doneButton");
    game.settle();
    EXPECT_TRUE(game.find("store"));
    // The store replaces the shop and the arena beneath it; neither may remain.
    EXPECT_FALSE(game.find("mRefreshBtn") || game.find("mRobWarBackBtn"));
}

TEST(ExchangeShop, ThePlunderShopSellsNineForPlunderCoins) {
    Driver game;
    game.tap("main_prisonButton");
    game.tap("mPlunderShopBtn");
    game.settle();
    EXPECT_EQ(game.findAll("mIconBtn").size(), 9U);
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("PLUNDER_GOSHOP"));
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(userData().survival));
    const Amount coins = userData().survival;
    game.tap(*game.findAll("mIconBtn").at(0));
    game.tap("mSureButton");
    // Only a fall is checked, since the price depends on the goods in the slot.
    EXPECT_LT(userData().survival, coins);
    game.tap("mCloseBtn");
    game.expectSameAsServer();

    // Without coins the purchase must end in the message for this shop's own currency.
    game.editPlayer([](server::Player& player) { player.survival = 0; });
    game.tap("main_prisonButton");
    game.tap("mPlunderShopBtn");
    game.settle();
    const std::size_t bought = sent(game, "shop/buy");
    // The second slot, because the first was sold above.
    game.tap(*game.findAll("mIconBtn").at(1));
    game.tap("mSureButton");
    game.expect(Util::getLan("Desc_PurpleCoinNeed"));
    EXPECT_EQ(sent(game, "shop/buy"), bought);
}

TEST(OlderExchangeShop, BuysAndRefreshesLikeTheOtherUpToItsCap) {
    Driver game;
    onPvpShopClicked();
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_ArenaShop"));
    // Called while the arena shop is still open. The title must stay, and the other shop's goods
    // must not even be asked for.
    onAliveShopClicked();
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_ArenaShop")) << "a second entry does nothing";
    EXPECT_EQ(sent(game, "shop/expedition"), 0U);

    const Amount coins = userData().garnet;
    game.tap(*game.findAll("mIconBtn").at(0));
    game.tap("mSureButton");
    EXPECT_EQ(sent(game, "shop/buy"), 1U);
    EXPECT_LT(userData().garnet, coins);
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(userData().garnet));

    const Amount diamonds = userData().cash;
    game.tap("mRefreshBtn");
    game.tap("doneButton");
    game.settle();
    EXPECT_EQ(userData().cash, diamonds - 20);
    game.tap("mCloseBtn");

    // At 25 this shop answers with its own message for the cap and does not ask for a
    // confirmation.
    game.editPlayer([](server::Player& player) { player.limit.refresh_arena = 25; });
    onPvpShopClicked();
    game.settle();
    game.tap("mRefreshBtn");
    game.expect(Util::getLan("Desc_TimesMax"));
    EXPECT_FALSE(game.find("doneButton"));
    game.tap("mCloseBtn");

    // The same entry that did nothing before works once the first shop is closed, and now asks for
    // its goods once.
    onAliveShopClicked();
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_AliveShop"));
    EXPECT_EQ(game.textOf("mBalance"), std::to_string(userData().survival));
    EXPECT_EQ(sent(game, "shop/expedition"), 1U);
}

// The place is added as it stands, so " --" with its leading space gives two spaces after the
// colon.
std::string ownPlace(const std::string& place) { return Util::getLan("PVP_MY_PLACE") + ": " + place; }

TEST(Leaderboards, ShowEachBoardOnceWithTheOwnLineAndOpenEveryRowsSquad) {
    Driver game;
    game.tap("main_rankButton");
    game.wait(6);
    EXPECT_FALSE(game.find("MainLayerScroll")) << "the live base is hidden";
    // The client's board must have arrived by now, as the pointer is followed without a check.
    const std::vector<RankEntry>& board = *use<RankListData>().getCfgDatasByType(RankListData::TAB_LEVEL);
    EXPECT_LE(board.size(), 50U);
    // Falling by value; equal neighbours pass, since the comparison asks only that no later row is
    // greater.
    EXPECT_TRUE(std::ranges::is_sorted(board, std::greater(), &RankEntry::value));
    const std::vector<Node*> names = game.findAll("rowName");
    ASSERT_GE(names.size(), 3U);
    // The rows in view are matched with the board from its top. Reading by at turns a surplus row
    // into a failure.
    for (std::size_t row = 0; row < names.size(); ++row) EXPECT_EQ(game.textOf(*names[row]), board.at(row).name);
    const int place = use<RankListData>().myData(RankListData::TAB_LEVEL)->entry.rank.value();
    EXPECT_EQ(game.textOf("MyRankLabel"), ownPlace(std::to_string(place)));
    EXPECT_EQ(game.textOf("MyValueLabel"), Util::getLan("DESC_LV") + ": 40");
    const std::vector<Node*> medals = game.findAll("rowMedal");
    EXPECT_EQ(medals.size(), 3U) << "medals on the first three places only";

    struct Tab {
        const char* button;
        const char* path;
        const char* title;
        const char* value;
    };
    // The level tab comes last on purpose: its board was fetched when the panel opened, so a count
    // of one shows that coming back does not ask again.
    for (const Tab& tab : {Tab{"button_power", "rank/power", "Fight_Power", "Fight_Power"},
                           {"button_rank", "rank/arena", "ARENA_TITLE", "BATTLE_SOCRE"},
                           {"button_find", "rank/pve", "prop_source_Muban", "Mission_Stars_Num"},
                           {"button_level", "rank/level", "DESC_LV", "DESC_LV"}}) {
        SCOPED_TRACE(tab.button);
        game.tap(tab.button);
        game.wait(1);
        EXPECT_EQ(sent(game, tab.path), 1U);
        EXPECT_EQ(game.textOf("mSMLTitleStr"), Util::getLan(tab.title));
        EXPECT_EQ(game.textOf("rankValueLabel"), Util::getLan(tab.value));
        game.tap(*game.findAll("rowName").at(1));
        // The second row is opened, so a panel that took the first row regardless would show the
        // wrong name.
        EXPECT_EQ(game.textOf("playerName"), game.textOf(*game.findAll("rowName").at(1)));
        game.tap("mCloseBtn");
    }
    EXPECT_EQ(game.textOf("MyValueLabel"), Util::getLan("DESC_LV") + ": 40") << "rewritten from what it showed";
    game.tapAt({20, 20});
    game.settle();
    EXPECT_FALSE(game.find("MyRankLabel"));
    EXPECT_TRUE(game.find("MainLayerScroll"));
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
}

/// While their panel pops in it is drawn as one picture, painted anew whenever what it shows changes: the board that
/// comes back meanwhile waits for the panel to rest, and shows as it does.
TEST(Leaderboards, TheFirstBoardWaitsForThePanelToRest) {
    Driver game;
    RankingListLayerEntry({});
    // True once the latest request for the board has its response; before a request is sent it is
    // false.
    const auto answered = [&game] {
        const std::vector<HttpExchange> asked = game.requests("rank/level");
        return !asked.empty() && asked.back().response.has_value();
    };
    // Either the own line has text or a row exists, so the first sign of the board counts.
    const auto shown = [&game] { return !game.textOf("MyRankLabel").empty() || !game.findAll("rowName").empty(); };
    const double rest = kPopInMilliseconds / 1000;
    double seconds = 0;
    for (; !answered(); seconds += Driver::kFrameSeconds) game.step();
    // If the answer came only after the panel had come to rest, the test would prove nothing about
    // waiting, so it stops here.
    ASSERT_LT(seconds, rest - Driver::kFrameSeconds) << "the board came back once the panel rested";
    // Goes on with the same count of seconds, frame by frame. The limit of 1 ends the loop if the
    // board never shows, and the upper bound below then fails.
    for (; !shown() && seconds < 1; seconds += Driver::kFrameSeconds) game.step();
    // The board may show from one frame before the end of the pop-in to two frames after it, as
    // time is counted here in whole frames.
    EXPECT_GE(seconds, rest - Driver::kFrameSeconds);
    EXPECT_LE(seconds, rest + 2 * Driver::kFrameSeconds);
    game.wait(1);
    EXPECT_GE(game.findAll("rowName").size(), 3U);
}

TEST(Leaderboards, TheirExitGivesBackTheHomeScreen) {
    Driver game;
    game.tap("main_rankButton");
    game.wait(2);
    ASSERT_TRUE(game.find("MyRankLabel"));
    RankingListLayerExit();
    game.wait(1);
    EXPECT_FALSE(game.find("MyRankLabel"));
    EXPECT_TRUE(game.canTap("main_rankButton"));
}

TEST(Leaderboards, OnlyRowsOfVipFiveOrMoreWearTheFrame) {
    Driver game;
    RankBoard board;
    int place = 0;
    // Chosen around the limit: 5 just reaches it, 4 just misses it and 9 lies well above, so two
    // of the three rows wear the frame.
    for (const int vip : {5, 4, 9}) {
        ++place;
        // Places 1 to 3 get the values 59, 58 and 57, a board already in falling order.
        board.list.push_back({.uid = 900'000 + place,
                              .name = fmt::format("Rival {}", place),
                              .captain = gameData().hero.front().id,
                              .value = 60.0 - place,
                              .rank = place,
                              .vip = vip});
    }
    fakeReply("rank/level", okReply(encode(board)));
    game.tap("main_rankButton");
    game.wait(2);
    ASSERT_EQ(game.findAll("rowName").size(), 3U);
    EXPECT_EQ(game.findAll("mVipHeadFrame").size(), 2U);
    expectFrameRings(game.node("mVipHeadFrame"), 2, {-61, -65}, 1.3F);
}

TEST(Leaderboards, AnUnlistedPlayerSeesDashesAndARefusedBoardShowsNoOwnLine) {
    Driver game(Start::newcomer);
    // The refusal is set before the panel opens but is met only when the power tab is tapped.
    fakeRefusal("rank/power", static_cast<int>(ErrorCode::serverFault));
    game.tap("main_rankButton");
    game.wait(1);
    // Shows the dashes first, so that the empty lines after the refusal prove that the old text
    // was cleared and not just never written.
    game.tap("button_rank");
    game.wait(1);
    EXPECT_EQ(game.textOf("MyRankLabel"), ownPlace(" --"));
    EXPECT_THAT(game.textOf("MyRankLabel"), testing::EndsWith(" --"));
    EXPECT_THAT(game.textOf("MyValueLabel"), testing::EndsWith(" --"));
    game.tap("button_power");
    dismissPopup(game);
    EXPECT_EQ(game.textOf("MyRankLabel"), "");
    EXPECT_EQ(game.textOf("MyValueLabel"), "");
    // Away and back again: the refused board was not kept, so the second visit sends a second
    // request, while a board that was answered is asked for once.
    game.tap("button_rank");
    game.tap("button_power");
    game.wait(1);
    EXPECT_EQ(sent(game, "rank/power"), 2U) << "a refused board is asked for again";
}

}  // namespace
}  // namespace velmora
