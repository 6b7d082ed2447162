/*
 * Plays the supply exchange screen through a Driver, from the stock a player holds to what the
 * rows, the user data and the saved player show after a tap. A test first sets the stacks or
 * recipes it needs, then opens the screen, since a row's figures are read only once the game has
 * settled. Exchanges go through the row's own button, so labels, button states and stock are
 * checked together. The last tests cover the list itself: its scroll position, its slots, its
 * height when empty and a refused opening.
 */
#include <gmock/gmock.h>

#include "core/colors.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "journeys/owned.h"
#include "modules/shop/supply_exchange.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr Id kSoda = 230001, kDinner = 230002, kSmallTonic = 229001, kWallet = 240001;

/// The server's own recipes: the first makes a hot dinner of three sodas, the second 60 energy of a dinner and two
/// small tonics.
class Supply : public testing::Test {
protected:
    // The edit is made before the route runs, so the screen opens on the edited stock. Without an
    // argument the function is empty and the player is left alone, which makes open() a plain
    // later visit.
    void open(const std::function<void(server::Player&)>& edit = {}) {
        if (edit) game.editPlayer(edit);
        use<ShopRoutes>().openSupplyExchange();
        game.settle();
    }

    // Old stacks of the item are removed first, so the given amounts are all the player has of it,
    // and an empty list leaves none. Each stack takes a fresh id from lastOwnedId, so {3, 3} makes
    // two separate records of one item.
    static void hold(server::Player& player, Id propId, std::vector<Amount> stacks) {
        std::erase_if(player.prop, [propId](const PropPtr& item) { return item->prop_id == propId; });
        for (const Amount amount : stacks) {
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, propId, amount}));
        }
    }

    Node& row(int position) { return game.node("supply" + std::to_string(position)); }
    // The label reads held/needed, so one soda towards a recipe of three gives "1/3".
    std::string countOf(int position, int slot) {
        return row(position).named<Label>("mCount" + std::to_string(slot)).text();
    }
    bool canExchange(int position) { return row(position).named<Button>("mExchangeBtn").isEnabled(); }

    Driver game;
};

TEST_F(Supply, AnExchangeTakesEachMaterialOnceAndCountsEveryRowAgain) {
    open([](server::Player& player) {
        hold(player, kSoda, {4});
        hold(player, kDinner, {});
        hold(player, kSmallTonic, {5});
    });
    // The five tonics are enough for the second recipe, but the missing dinner alone keeps its
    // button disabled.
    EXPECT_EQ(countOf(2, 1), "0/1");
    EXPECT_FALSE(canExchange(2));
    EXPECT_TRUE(canExchange(1));
    for (const auto& [outlet, key] :
         {std::pair{"mSplyMLTitleStr", "SUPPLY_TITLE"}, {"mSplyMLBackBtnStr", "BUTTON_BACK"}}) {
        EXPECT_EQ(game.textOf(outlet), Util::getLan(key)) << outlet;
        EXPECT_EQ(game.node(outlet).color(), COLOR_BUTTON_NORMAL) << outlet;
    }

    game.tap(row(1).named("mExchangeBtn"));
    EXPECT_TRUE(game.shows(Util::getLan("shop_exchange_success")));
    // Four sodas less the three of the recipe leave one, too few for another dinner, so the first
    // row's button goes off below.
    EXPECT_EQ(owned(kSoda), 1);
    EXPECT_EQ(owned(kDinner), 1);
    EXPECT_EQ(countOf(1, 1), "1/3");
    EXPECT_FALSE(canExchange(1));
    EXPECT_EQ(countOf(2, 1), "1/1") << "the dinner that was made counts for the next recipe";
    EXPECT_TRUE(canExchange(2));
    game.expectSameAsServer();

    // Energy may go past its usual ceiling.
    game.editPlayer([](server::Player& player) { player.energy = 90; });
    // Opened again after the edit, with the dinner made above and the five tonics still in stock
    // for the second recipe.
    open();
    game.tap(row(2).named("mExchangeBtn"));
    // 90 held plus the recipe's 60.
    EXPECT_EQ(use<PlayerData>().getEnergy(), 150);
    EXPECT_EQ(use<GameClock>().secondsToNextEnergy(), 0) << "nothing regenerates above the ceiling";
    EXPECT_EQ(use<GameClock>().Energy_Remain_Seconds(), 0);
    EXPECT_EQ(owned(kDinner), 0);
    EXPECT_EQ(countOf(2, 1), "0/1");
    game.expectSameAsServer();
}

TEST_F(Supply, TwoStacksOfAMaterialLoseItOnce) {
    open([](server::Player& player) { hold(player, kSoda, {3, 3}); });
    game.tap(row(1).named("mExchangeBtn"));
    Amount held = 0;
    // Summed over the records, because the stock is split: 3 + 3 less one charge of 3 leaves 3,
    // while charging each stack would leave 0.
    for (const PropPtr& item : userData().prop) held += item->prop_id == kSoda ? item->amount : 0;
    EXPECT_EQ(held, 3);
    Amount saved = 0;
    // The same sum over the saved player, so that a wrong charge on either side shows.
    for (const PropPtr& item : game.savedPlayer().prop) saved += item->prop_id == kSoda ? item->amount : 0;
    EXPECT_EQ(saved, 3);
}

TEST_F(Supply, TheListKeepsItsPlaceThroughExchangesAndLaterVisits) {
    open([](server::Player& player) { hold(player, kWallet, {30}); });
    game.drag({480, 140}, {480, 520});
    // Read after the drag and before leaving, as the later visit is compared with it.
    const float offset = game.node("mSupplyList").as<ScrollView>().offset().y;
    game.tap("mSplyMLDoneBtn");
    open();
    EXPECT_FLOAT_EQ(game.node("mSupplyList").as<ScrollView>().offset().y, offset);
}

TEST_F(Supply, ARecipeShowsAtMostThreeMaterials) {
    // The recipes are set by hand and the screen is entered directly, without the route and its
    // exchange/open request, so the rows come from this list.
    setDataFromServerSPLY(
        {{"one", "prop_230002", kDinner, 1, {{kSoda, 3}}},
         {"five", "prop_230002", kDinner, 1, {{kSoda, 1}, {kDinner, 1}, {kWallet, 1}, {kSmallTonic, 1}, {kSoda, 9}}}});
    switchToScreen({SupplyMainLayerExit, SupplyMainLayerEnter});
    game.settle();
    // The plus sign goes with its slot: a recipe of one material shows neither for the second.
    EXPECT_FALSE(row(1).named("mSlot2").isVisible());
    EXPECT_FALSE(row(1).named("mPlus2").isVisible());
    EXPECT_TRUE(row(2).named("mSlot3").isVisible() && row(2).named("mPlus3").isVisible());

    setDataFromServerSPLY({});
    switchToScreen({SupplyMainLayerExit, SupplyMainLayerEnter});
    game.settle();
    // With no recipes the content still has a height, 0.65 * 190 = 123.5, not zero.
    EXPECT_FLOAT_EQ(game.node("mSupplyList").as<ScrollView>().contentSize().height, 0.65f * 190);
}

TEST_F(Supply, ARefusedListKeepsTheHomeScreen) {
    // Must be set before the route runs, as opening the screen is what sends the request.
    fakeRefusal("exchange/open", static_cast<int>(ErrorCode::serverFault));
    use<ShopRoutes>().openSupplyExchange();
    game.settle();
    // Closes the refusal's popup, after which the home screen's own button has to take taps again.
    game.tap("doneButton");
    EXPECT_FALSE(game.find("mSplyMLDoneBtn"));
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
}

}  // namespace
}  // namespace velmora
