/*
 * Plays through the warehouse, the energy and buy popups and the reward shows by tapping named
 * outlets, then compares what is on screen with the player's data and, in many places, with the
 * server's copy. The fixture's driver starts with sign-in put off; most of its tests call own,
 * which replaces the goods on the server's player and opens the warehouse, while one signs in and
 * keeps the goods already there. Requests add up over a whole test, so an expected number of them
 * includes earlier steps. The popup tests at the end use drivers of their own and open the shows
 * directly through their entry functions.
 */
#include <gmock/gmock.h>

#include "components/buy_energy_alert.h"
#include "components/item_alerts.h"
#include "components/prop_item.h"
#include "components/reward_popups.h"
#include "core/colors.h"
#include "core/layers.h"
#include "core/popup_stack.h"
#include "core/routes/items.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/sight.h"
#include "host/audio/audio.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "journeys/owned.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

using Goods = GoodsTypeConstants;
constexpr Id kChest = 260005;
// Opens kChest, one key to a chest: with five chests and two keys the most that can be opened is
// two.
constexpr Id kKey = 260008;

// Takes the first configured row, so the type needs at least one.
Id firstOfType(int ptype) { return PropData::getPropsCfgByType(ptype).front()->id; }

// This names the button inside a cell. Tests that need the PropItem itself go on to the button's
// parent.
std::string cellOf(Id propId) { return "item" + std::to_string(propId); }

// Gives the centres, in world coordinates, of the cells with more than 100 points of their height
// in view. Cells still small in flight, or mostly cut off by the edge of a list, are left out,
// which is why a list of thirteen rewards counts as eight.
std::vector<Point> cellsOnShow() {
    std::vector<Point> places;
    for (const Node* node : sight::shownNodes()) {
        if (dynamic_cast<const PropItem*>(node) && sight::visibleBox(*node).height > 100) {
            places.push_back(node->worldBox().centre());
        }
    }
    return places;
}

/// A veteran who owns nothing but what a test gives.
class Items : public testing::Test {
protected:
    // Each entry becomes a record with an id of its own, even when two name the same item, and
    // goods from an earlier call are dropped. The edit runs last, so it can set energy or cash on
    // top. The test then continues on the warehouse's first tab.
    void own(const std::vector<PropCount>& items, const std::function<void(server::Player&)>& edit = {}) {
        game.editPlayer([&](server::Player& player) {
            player.prop.clear();
            for (const PropCount& item : items) {
                // Raising the player's counter along with each record keeps the new ids apart from
                // the earlier ones.
                player.prop.push_back(
                    std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, item.prop_id, item.num}));
            }
            if (edit) edit(player);
        });
        game.tap("mMainWarehouse");
        game.wait(1);
    }

    void taps(std::initializer_list<std::string> outlets) {
        for (const std::string& outlet : outlets) game.tap(outlet);
    }

    // Gives the first equipment row of that quality, or 0 when there is none.
    static Id equipmentOfQuality(int quality) {
        for (const PropConfig* row : PropData::getPropsCfgByType(Goods::PROP_TYPE_3)) {
            if (row->quality == quality) return row->id;
        }
        return 0;
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Items, TheWarehouseAndItsBoardWearTheirOwnFramesColoursAndSizes) {
    const Id card = firstOfType(Goods::PROP_TYPE_5);
    own({{card, 7}, {kChest, 1}, {kKey, 1}});
    game.tap("mWarhouseButton2");
    game.tap(cellOf(card));
    const auto& cell = game.node(cellOf(card)).parent()->as<PropItem>();
    // Calling this switches to the first tab, so it has to wait until the checks on the card's
    // cell, which is on the second, are done.
    const auto& chest = [&]() -> const PropItem& {
        game.tap("mWarhouseButton1");
        return game.node(cellOf(kChest)).parent()->as<PropItem>();
    };

    struct Look {
        const Node& node;
        std::string_view frame;
    };
    for (const auto& [node, frame] : std::initializer_list<Look>{
             {cell.getButton(), "skillboard.png"},
             {*cell.childByTag(PropItem::kSelectionTag), "sharing_choosed_v1.png"},
             {cell.getEquipBG(), "Formation_back_5.png"},
             {cell.getQualityCCS(), "Equip_quality5.png"},
         }) {
        // A sprite and a button each have a frameName of their own, so the node is tried as one
        // and then the other. An entry in the list must be one of the two.
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        const auto* button = dynamic_cast<const Button*>(&node);
        EXPECT_EQ(sprite ? sprite->frameName() : button->frameName(), frame);
    }
    EXPECT_EQ(cell.getEquipLbl().color(), COLOR_GREEN);
    EXPECT_EQ(cell.getEquipLbl().style().size, 22);

    struct Text {
        std::string_view outlet;
        Color color;
        float size;
    };
    for (const auto& [outlet, color, size] : std::initializer_list<Text>{
             {"mWarehouseLayerTitle", COLOR_BUTTON_NORMAL, 20},
             {"mName", COLOR_ORANGE, 0},
         }) {
        const auto& label = game.node(outlet).as<Label>();
        EXPECT_EQ(label.color(), color) << outlet;
        // A size of 0 in the list means that only the colour is checked.
        if (size > 0) {
            EXPECT_EQ(label.style().size, size) << outlet;
        }
    }
    EXPECT_EQ(game.node("mWarhouseButton2").as<Button>().titleLabel().color(), COLOR_BUTTON_NORMAL);
    // find passes over the hidden use button, while a lookup by name beneath the parent still
    // reaches it. That is how its place can be compared with the sale button's.
    EXPECT_FALSE(game.find("mWarehouseButton"));
    EXPECT_EQ(game.node("mWarehouseSaleButton").position(),
              game.node("mWarehouseSaleButton").parent()->named("mWarehouseButton").position())
        << "with nothing to use, the sale button stands in the use button's place";

    const PropItem& shut = chest();
    // A cell can have a dot that is merely hidden, so its presence and its visibility are checked
    // separately.
    ASSERT_TRUE(shut.getRedNotice());
    EXPECT_EQ(shut.getRedNotice()->frameName(), "notic.png");
    EXPECT_TRUE(shut.getRedNotice()->isVisible()) << "a chest with its key";

    game.tap("mWarhouseButton2");
    game.tap(cellOf(card));
    game.tap("mWarehouseSaleButton");
    // The outlets are looked up beneath the board because the warehouse behind it has an mName of
    // its own.
    Node& board = game.node("mBoard");
    EXPECT_EQ(board.as<Sprite>().frameName(), "Popupwindow_back.png");
    for (const auto& [outlet, frame] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"mBoardClose", "choose_close01.png"},
             {"mSubButton", "addback1.png"},
             {"mAddButton", "addback1.png"},
             {"mMaxButton", "max_button.png"},
             {"mSureButton", "set_button2.png"},
         }) {
        EXPECT_EQ(board.named<Button>(outlet).frameName(), frame) << outlet;
    }
    EXPECT_EQ(board.named<Sprite>("mMaxWords").frameName(), "max_words.png");
    EXPECT_EQ(board.named<Label>("mName").color(), COLOR_ORANGE);
    EXPECT_EQ(board.named<Label>("mName").style().size, 26);
    EXPECT_EQ(board.named<Label>("mOwned").text(), Util::getLan("POP_OWNED_CNT") + "7");
    EXPECT_EQ(board.named<Button>("mSubButton").color(), COLOR_DISABLE) << "at the first step";
    EXPECT_EQ(board.named<Button>("mSureButton").titleLabel().color(), COLOR_BUTTON_NORMAL);
    EXPECT_EQ(board.named<Button>("mSureButton").titleLabel().style().size, 31);
}

TEST_F(Items, EveryKindIsUsedAndTheServerAgrees) {
    const Id card = firstOfType(Goods::PROP_TYPE_1);
    const Id potion = firstOfType(Goods::PROP_TYPE_9);
    const Id bag = firstOfType(Goods::PROP_TYPE_12);
    own({{card, 5}, {potion, 2}, {bag, 1}, {kChest, 5}, {kKey, 2}});
    EXPECT_TRUE(game.find("mPropRed"));

    const Amount gold = userData().gold;
    // The count starts at 1, goes to 3 with two additions and back to 2, so the gold rises by
    // twice the card's value.
    taps({cellOf(card), "mWarehouseButton", "mAddButton", "mAddButton", "mSubButton", "mSureButton"});
    EXPECT_EQ(game.textOf("mMoneyNodeMoneyCount"), std::to_string(gold + 2 * PropData::getPropCfgById(card)->value));
    game.expectSameAsServer();

    // Confirmed without touching the count, so one of the two potions goes and one is left.
    taps({cellOf(potion), "mWarehouseButton", "mSureButton"});
    EXPECT_EQ(owned(potion), 1);
    game.expectSameAsServer();

    taps({cellOf(kChest), "mWarehouseButton", "mMaxButton"});
    EXPECT_EQ(game.textOf("mCount"), "2") << "as many as there are keys";
    // The chests and the bag each show what came out of them, and that has to be closed before the
    // next cell can be tapped.
    taps({"mSureButton", "mCloseBtn", cellOf(bag), "mWarehouseButton", "mSureButton", "mCloseBtn"});
    EXPECT_EQ(owned(bag), 0);
    game.expectSameAsServer();
}

TEST_F(Items, SellingMovesOnToTheNextItemUntilTheTabIsEmpty) {
    const PropConfig first = *PropData::getPropsCfgByType(Goods::PROP_TYPE_5)[0];
    const Id second = PropData::getPropsCfgByType(Goods::PROP_TYPE_5)[1]->id;
    own({{first.id, 7}, {second, 1}});
    // Both items belong to the second tab, while the warehouse opens on the first.
    EXPECT_FALSE(game.find("mName")) << "the items tab is empty";

    taps({"mWarhouseButton2", cellOf(first.id), "mWarehouseSaleButton", "mAddButton"});
    EXPECT_EQ(game.textOf("mTotal"), std::to_string(2 * first.price));
    // The refusal meets the next sale only: the message is dismissed with doneButton, all seven
    // are still owned, and the sale after it goes through.
    fakeRefusal("prop/sell", static_cast<int>(ErrorCode::dailyLimit));
    taps({"mSureButton", "doneButton"});
    EXPECT_EQ(owned(first.id), 7);

    taps({"mWarehouseSaleButton", "mMaxButton"});
    // The place is noted beforehand because the first tap may take the button away, and the second
    // must still land on the same spot.
    const Point sure = game.node("mSureButton").worldBox().centre();
    game.quickTap(sure);
    game.tapAt(sure);
    // One request is the refused sale from before, the other the single sale that the two quick
    // taps made.
    EXPECT_EQ(game.requests("prop/sell").size(), 2U) << "a double tap sells once";
    EXPECT_EQ(game.textOf("mName"), propName(second));

    taps({"mWarehouseSaleButton", "mSureButton"});
    // With the last item gone there is nothing selected, so the name and the sale button disappear
    // along with the cell.
    EXPECT_FALSE(game.find(cellOf(second)) || game.find("mName") || game.find("mWarehouseSaleButton"));
    game.expectSameAsServer();
}

TEST_F(Items, AFragmentsDotsFollowItsCountAndEnoughOfThemMakeAPiece) {
    const PropConfig fragment = *PropData::getPropsCfgByType(Goods::PROP_TYPE_4).front();
    // The recipe's num is how many fragments one piece takes, and its prop_id is the piece. If it
    // took 10, the test would start with 20, composing would leave 10, which still earns the dot,
    // and selling one would leave 9.
    const PropCount recipe = *fragmentRecipe(fragment);
    own({{fragment.id, 2 * recipe.num}});
    taps({"mWarhouseButton3", cellOf(fragment.id), "mWarehouseButton"});
    EXPECT_EQ(owned(recipe.prop_id), 1);
    EXPECT_TRUE(game.find("mEquipRed"));

    taps({cellOf(fragment.id), "mWarehouseSaleButton", "mSureButton", "mWarehouseButton"});
    game.expect(Util::getLan("Desc_FRAG_AMOUNT_NEEDED"));
    EXPECT_FALSE(game.find("mEquipRed"));
    EXPECT_FALSE(game.node(cellOf(fragment.id)).parent()->as<PropItem>().getRedNotice()->isVisible());
    // Only the first composing reached the server; the attempt with too few fragments was answered
    // by the tip alone.
    EXPECT_EQ(game.requests("prop/compose").size(), 1U);
    game.expectSameAsServer();
}

TEST_F(Items, EquipmentIsDecomposedSinglyAndByQuality) {
    const Id white = equipmentOfQuality(1);
    const Id green = equipmentOfQuality(2);
    const Id blue = equipmentOfQuality(3);
    const Id purple = equipmentOfQuality(4);
    // The white piece is given twice as two records, so decomposing by quality has to take both
    // for its cell to disappear.
    own({{white, 1}, {white, 1}, {green, 1}, {blue, 1}, {purple, 1}});
    taps({"mWarhouseButton3", cellOf(blue), "mWarehouseSaleButton", "mSureButton"});
    EXPECT_FALSE(game.find(cellOf(blue)));

    // Qualities 1 and 2 are ticked when the popup opens, so these taps clear them and leave
    // nothing chosen. The popup then stays open over the warehouse.
    taps({"mBtnQuipDecompose", "mQuality1", "mQuality2", "mDecompose"});
    game.expect(Util::getLan("TW_DECOMPOSE_EMPTY_TIP"));
    EXPECT_FALSE(game.canTap("mWareHouseBackBtn"));
    // The only blue piece was decomposed above, so this choice is valid but matches nothing. The
    // popup closes after it, which is why the next step opens it afresh.
    taps({"mQuality3", "mDecompose"});
    game.expect(Util::getLan("NO_ITEM_DECOMPOSE"));

    // The ticks are back to 1 and 2 on opening: one tap clears 2 and the other adds 4, which gives
    // the "1,4" sent below and spares the green piece. Choosing purple brings up a warning; the
    // first button returns to the choice and the second confirms it.
    taps({"mBtnQuipDecompose", "mQuality2", "mQuality4", "mDecompose"});
    EXPECT_FALSE(game.canTap("mDecompose")) << "the warning lies over it";
    taps({"alertButton1", "mDecompose", "alertButton2"});
    EXPECT_EQ(game.requests("equip/decompose").back().request.form->at("quality"), "1,4");
    EXPECT_FALSE(game.find(cellOf(white)) || game.find(cellOf(purple)));
    EXPECT_TRUE(game.find(cellOf(green)));
    game.expectSameAsServer();
}

TEST_F(Items, AWornPieceNamesItsHeroAndIsChangedOnTheSquadScreen) {
    // Uses the goods the player already has, since own would clear away the worn pieces this test
    // needs.
    game.signIn();
    taps({"mMainWarehouse", "mWarhouseButton3"});
    Node& button = game.node(cellOf(use<WareHouseData>().getUserProps(Goods::Equip, false).front()->prop_id));
    // Searches by the id of the owned record and not by prop_id, which two pieces on different
    // heroes could share. The first piece listed has to be a worn one, or the assertion stops the
    // test.
    const auto wearer = SquadData::getHeroByEquipId(button.parent()->as<PropItem>().getPropInfo()->id);
    ASSERT_TRUE(wearer);
    const std::string name = Util::getLan(gameData().requireHero(wearer->id).name);
    game.tap(button);
    EXPECT_THAT(game.textOf("mName"), testing::EndsWith(" (" + name + ")"));
    EXPECT_THAT(game.textOf("mAptitude"), testing::StartsWith(Util::getLan("DESC_APTITUDE") + ":"));
    // The attributes are written with a bare colon, so a colon followed by a space anywhere in
    // them fails.
    EXPECT_THAT(game.textOf("mAttributes"),
                testing::AllOf(testing::HasSubstr(":"), testing::Not(testing::HasSubstr(": "))));
    EXPECT_FALSE(game.find("mWarehouseSaleButton"));

    game.tapText(Util::getLan("BUTTON_CHANGE"));
    EXPECT_FALSE(game.canTap("mBtnEquip")) << "the squad screen opens on its equipment tab";
    game.expect(name);
    game.tap("mBackBtn");
    EXPECT_TRUE(game.canTap("mBtnQuipDecompose")) << "and leads back to the warehouse's";
    game.tap("mWareHouseBackBtn");
    EXPECT_TRUE(game.canTap("mMainWarehouse"));
}

TEST_F(Items, WhatCannotBeUsedSaysWhy) {
    const Id potion = firstOfType(Goods::PROP_TYPE_9);
    // Energy at its limit blocks the potion, and the chest is given without a key, so both
    // attempts end in a notice. Neither may leave a popup behind.
    own({{potion, 1}, {kChest, 1}}, [](server::Player& player) { player.energy = MAX_FINAL_ENERGY_VALUE; });
    taps({cellOf(potion), "mWarehouseButton"});
    game.expect(Util::getLan("POPUP_NOTICE_EnergyMax"));
    taps({cellOf(kChest), "mWarehouseButton"});
    game.expect(propName(kKey));
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST_F(Items, EnergyIsBoughtUntilDiamondsOrRoomRunOut) {
    // Row 1 holds the price of the first purchase. With exactly that much cash one purchase
    // succeeds, taking energy from 50 to 150 and cash to 0, and the next has nothing to pay with.
    const Amount price = ConsumeData::getCfgData(1)->energy;
    own({}, [price](server::Player& player) {
        player.cash = price;
        player.energy = 50;
    });
    std::vector<bool> answers;
    // Opens the popup directly and records what its callback reports: true for a purchase, false
    // for a refusal.
    const auto buy = [&] {
        BuyEnergyAlert({.buyOKCallback = {wholeRun(), [&](bool ok) { answers.push_back(ok); }}});
        game.tap("doneButton");
    };
    taps({"mWareHouseBackBtn", "mEnergyAddButton", "doneButton"});
    game.expect("150/100");
    EXPECT_EQ(std::pair(userData().energy, userData().cash), std::pair(Amount{150}, Amount{0}));
    game.expectSameAsServer();
    taps({"mEnergyAddButton", "doneButton"});
    // The second attempt is stopped in the game before a request is made, so only the first
    // purchase is counted.
    EXPECT_EQ(game.requests("shop/energy").size(), 1U);
    EXPECT_GT(Current_popup_layer(), 0) << "the diamond shortage";

    // The stage panel opens the popup without the home screen's checks, so the second purchase is the server's to
    // refuse.
    own({}, [](server::Player& player) { player.cash = player.energy = 850; });
    // The first purchase takes energy from 850 to 950; the second is turned down and the callback
    // hears false.
    buy();
    buy();
    EXPECT_THAT(answers, testing::ElementsAre(true, false));
    game.expectSameAsServer();
}

/// The game may still count yesterday's purchases when the server's day has turned.
TEST_F(Items, EnergyCostsWhatTheServerChargedForIt) {
    own({}, [](server::Player& player) {
        player.cash = 1000;
        player.energy = 50;
    });
    // The game now believes two purchases were made and would reckon with the third price, while
    // the server still charges the first.
    userData().limit.buy_energy = 2;
    const Amount first = ConsumeData::getCfgData(1)->energy;
    // If the two prices were equal, the cash check below would pass whichever of them was taken
    // off.
    ASSERT_NE(ConsumeData::getCfgData(3)->energy, first);
    BuyEnergyAlert({.buyOKCallback = {wholeRun(), [](bool) {}}});
    game.tap("doneButton");
    EXPECT_EQ(userData().cash, 1000 - first);
    game.expectSameAsServer();
}

TEST_F(Items, TheBuyPopupCountsWithinTheOfferAndHandsBackOnlyWhatCanBePaid) {
    // At 10 each, 240 pays for 24 of the 25 on offer, one short of the full amount.
    own({}, [](server::Player& player) { player.cash = 240; });
    std::vector<Amount> bought;
    BuyPropParam offer{.amount = 25, .icon = "icon_gold.png", .price = 10, .okCallback = [&](Id, Amount count, Amount) {
                           bought.push_back(count);
                       }};
    BuyPropAlert(offer);
    game.settle();
    // Each hold on the button adds four: from 1 to 5, then from 5 to 9.
    for (const char* count : {"5", "9"}) {
        game.hold(game.node("mAddButton"), 1.45);
        EXPECT_EQ(game.textOf("mCount"), count);
    }
    // The offer limits the count, not the cash: it stops at 25 for a total of 250, though only 240
    // is there. One step down to 24 costs exactly 240 and is handed back.
    taps({"mMaxButton", "mMaxButton"});
    EXPECT_EQ(game.textOf("mTotal"), "250");
    taps({"mSubButton", "mSureButton"});

    BuyPropAlert(offer);
    // Confirming all 25 calls for 250, so the callback is not run, and backButton dismisses what
    // comes up instead.
    taps({"mMaxButton", "mMaxButton", "mMaxButton", "mSureButton", "backButton"});

    // With nothing on offer none of the buttons can be tapped, and a tap outside the board closes
    // the popup.
    offer.amount = 0;
    BuyPropAlert(offer);
    game.settle();
    for (const char* button : {"mAddButton", "mSubButton", "mMaxButton", "mSureButton"})
        EXPECT_FALSE(game.canTap(button));
    game.tapAt({20, 20});

    // When the amount cannot be changed the popup hands back a count of 1, even though the offer's
    // amount is still 0.
    offer.canChgAmount = false;
    BuyPropAlert(offer);
    game.tap("mSureButton");
    // The first and the last popup each handed back a count; the two in between left no trace.
    EXPECT_THAT(bought, testing::ElementsAre(24, 1));
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST(ItemPopups, TheChestShowEndsInAListWithItsItemsWhereTheyLanded) {
    Driver game;
    // Thirteen rewards are more than two rows of five, so the show has to clear its ten cells and
    // go on before the list appears. The list then has eight of the thirteen in view.
    const auto open = [] { use<ItemRoutes>().ChestPropRewardLayerEnter(kChest, RewardList(13, {kKey, 1})); };
    open();
    game.until([&] { return cellsOnShow().size() == 10; }, "two full rows");
    game.until([&] { return !game.find("mSkipButton"); }, "the list");
    EXPECT_EQ(cellsOnShow().size(), 8U);
    EXPECT_EQ(cellsOnShow().front(), (Point{480, 392}));
    game.tap("mChestClose");

    open();
    // Skipping the show has to lead to the same list as watching it to the end.
    game.tap("mSkipButton");
    game.wait(2.1);
    EXPECT_EQ(cellsOnShow().size(), 8U);
    ClearUILayer();

    // Leaves a different sound as the last one played, since the chests opened above may have left
    // their own. If the box-opening sound played after this show is closed early, it would replace
    // the marker.
    use<Audio>().playEffect("sound/other/success1.mp3");
    open();
    game.tap("mChestClose");
    // Long enough for a sound or popup still pending from the closed show to turn up.
    game.wait(3);
    EXPECT_NE(use<Audio>().lastEffect(), "sound/other/box_open.mp3");
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST(ItemPopups, ARewardRowNamesAHeldItemAndOpensAgainAfterAClearing) {
    Driver game(Start::bare);
    // Clearing the layers removes this row without closing it, and the next call must still be
    // able to open a new one.
    PropRewardNewLayerEntry({{kChest, 1}});
    ClearUILayer();
    PropRewardNewLayerEntry({{kKey, 3}});
    // Called while the key's row is up. One cell is counted below, not two, and it names the key,
    // so this row has not replaced it.
    PropRewardNewLayerEntry({{kChest, 1}, {kChest, 1}});
    game.settle();
    ASSERT_EQ(cellsOnShow().size(), 1U);
    EXPECT_EQ(game.node("propTitle").color(), COLOR_YELLOW);
    EXPECT_EQ(game.node("continueText").color(), COLOR_GREEN);

    // The name is shown while the cell is held, so it is checked before the release. The tap
    // outside then closes the row, and no other follows it.
    game.press(cellsOnShow().front());
    game.expect(propName(kKey));
    game.release();
    game.tapAt({20, 20});
    EXPECT_TRUE(cellsOnShow().empty());
}

}  // namespace
}  // namespace velmora
