/*
 * Runs the player's items through the models: pieces enter through give, wear or prepared server
 * replies, and the checks read the resulting events, popups, floating texts and user record. A
 * test queues replies with answer before it sends a request, then lets the game run with settle,
 * untilText or wait before it checks the outcome. Prepared replies name pieces by number, which
 * works because the first piece given has id 301 and later ones count on from there; adding a give
 * ahead of others shifts those numbers. Reading heard() also empties it, so a second reading holds
 * only what came after the first.
 */
#include <fmt/core.h>

#include "data/book_data.h"
#include "data/equip_data.h"
#include "data/gift_data.h"
#include "data/hero_data.h"
#include "data/intensify_data.h"
#include "data/lookups.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

using namespace sample;

class Items : public ModelFixture {
protected:
    // Called after the give calls that set up a test, so that the events of the setup do not show
    // up in heard().
    void listenToWarehouse() {
        using W = WareHouseData;
        listen(warehouse, W::MSG_ADD_PROP, W::MSG_UPDATE_PROP, W::MSG_DEL_PROP, W::MSG_PROP_CHANGED, W::BATCH_ADD_PROP,
               W::multi_decompose);
    }
    // Puts the piece on directly through the squad model, with no request and so no reply to
    // prepare. The position is the squad position; the slot on it follows from the kind of piece.
    PropInfoPtr wear(Id propId, int pos, int strengthen = 0) {
        PropInfoPtr piece = give(propId, 1, strengthen);
        squads.addSquadEquip({piece->id, pos});
        return piece;
    }

    WareHouseData& warehouse = use<WareHouseData>();
    SquadData& squads = use<SquadData>();
    BookData& books = use<BookData>();
};

TEST_F(Items, ARewardListAnnouncesEachEntryAndThenTheBatch) {
    const PropInfoPtr scraps = give(kScrap, 2);
    const PropInfoPtr weapon = give(kWeapon, 1, 5);
    listenToWarehouse();
    // The gold entry only raises the balance. The plate is new and brings add_prop and
    // prop_changed; the scraps fall to zero and bring update_prop, del_prop and prop_changed; 404
    // leaves neither a record nor an event. The weapon and the plate are the two records left.
    warehouse.updateUserProps_v1({{CurrencyTypeConstants::GOLD, 5},
                                  {kPlate, 1, PropRecord{9, kPlate, 1}},
                                  {kScrap, 0, PropRecord{scraps->id, kScrap, 0}},
                                  {404, 1, PropRecord{10, 404, 1}}});
    EXPECT_EQ(heard(),
              (Texts{"add_prop", "prop_changed", "update_prop", "del_prop", "prop_changed", "batch_add_prop"}));
    EXPECT_EQ(userData().gold, 10'005);
    EXPECT_EQ(userData().prop.size(), 2);

    // With false as the last argument the closing batch event is left out. The incoming record
    // carries no level, and the one already held must not be overwritten by that gap.
    warehouse.updateUserProps_v1({{kWeapon, 1, PropRecord{weapon->id, kWeapon, 1}}}, false);
    EXPECT_EQ(heard(), Texts{"prop_changed"});
    EXPECT_EQ(WareHouseData::getPropItemData(weapon).num, 5) << "its level stays";
}

TEST_F(Items, ARewardThatNoTableHasChangesNothingUntilTheReplyIsAskedForAgainAndTakenInWhole) {
    const std::string whole = fmt::format(R"({{"cash":100,"prop":[{{"prop_id":{},"num":5}}]}})",
                                          static_cast<Id>(CurrencyTypeConstants::GOLD));
    // The replies are used up in order: the first names an item that no table has, the second is
    // complete.
    answer("gift/vip", R"({"cash":100,"prop":[{"prop_id":999999,"num":1}]})");
    answer("gift/vip", whole);
    int bought = 0;
    ASSERT_TRUE(GiftData::requestVipGift(1, {wholeRun(), [&] { ++bought; }}));
    game.settle();
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(userData().cash, 500) << "nothing of the damaged reply is taken in";
    // The tap and the wait bring on the second request. Only then does the callback run, and the
    // price of 100 comes off the untouched 500 once, along with the 5 gold.
    game.tapAt({480, 320});
    game.wait(5.5);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(userData().cash, 400) << "the price is paid once";
    EXPECT_EQ(userData().vip_gift, std::vector{1});
    EXPECT_EQ(userData().gold, 10'005);
}

TEST_F(Items, PiecesOfOneKindStayOwnedUntilTheLastHasGone) {
    const PropList pieces{give(kWeapon), give(kWeapon), give(kWeapon)};
    // The newest piece goes first, then the oldest, so the lookup by kind has to move to a
    // remaining piece and then stay on it while another one of the kind goes.
    warehouse.removeUserProp(pieces[2]->id);
    EXPECT_EQ(warehouse.getUserPropByCfgId(kWeapon), pieces[1]);
    warehouse.removeUserProp(pieces[0]->id);
    EXPECT_EQ(warehouse.getUserPropByCfgId(kWeapon), pieces[1]);
    warehouse.removeUserProp(pieces[1]->id);
    EXPECT_EQ(warehouse.getUserPropCount(kWeapon), 0);
}

TEST_F(Items, TheWarehouseAndThePickersHaveTheirOwnOrders) {
    const auto fragment = give(kWeaponFragment), low = give(kArmour, 1, 2), high = give(kArmour, 1, 7);
    const auto weapon = give(kWeapon), stick = wear(kStick, 1);
    PropList& live = warehouse.getAllUserEquipProps();
    EXPECT_EQ(live, (PropList{stick, weapon, low, high, fragment}));
    // equipSort reorders the list it is given, here the live one, so the warehouse's order has to
    // be checked before this line.
    EXPECT_EQ(WareHouseData::equipSort(live), (PropList{stick, high, low, weapon, fragment}));
    EXPECT_EQ(warehouse.getEquipProps(), (PropList{stick, weapon, high, low}));
    // After equipSort the second piece is the level 7 armour, while the list from getEquipProps
    // has the weapon there. Had the query sorted the live list, this would be the weapon.
    EXPECT_EQ(live[1], high) << "a query leaves the list on show as it is";
    EXPECT_EQ(warehouse.getDecomposeEquips().size(), 3);
    EXPECT_TRUE(warehouse.getDecomposeEquips({{1, 5}}).empty());
}

/// In one sort, the pickers' list orders as the pickers' order does after the warehouse's: pieces that the pickers
/// rank alike keep the warehouse's order, and pieces that both rank alike the order in which they came.
TEST_F(Items, ThePickersListOrdersAsBothOrdersInTurn) {
    // The two plain armours are alike in kind and level, so only the order of giving can separate
    // them. Other kinds are given in between to make an unstable sort show.
    const auto first = give(kArmour);
    give(kWeaponFragment);
    give(kWeapon, 1, 2);
    give(kWeapon);
    give(kArmour, 1, 2);
    wear(kStick, 1);
    const auto second = give(kArmour);
    give(kStick);
    PropList inTurn = warehouse.getEquipProps();
    // Sorts in place the list that getEquipProps has already ordered, which gives the reference
    // result of two sorts, one after the other.
    WareHouseData::equipSort(inTurn);
    EXPECT_EQ(warehouse.getEquipPropsForPickers(), inTurn);
    EXPECT_LT(std::ranges::find(inTurn, first), std::ranges::find(inTurn, second));
}

TEST_F(Items, SeveralDecomposedPiecesGoWithOneEvent) {
    for (int i = 0; i < 3; ++i) give(kWeapon);
    answer("equip/decompose", R"({"ids": [301]})");
    answer("equip/decompose", R"({"ids": [302, 303], "props": [{"prop_id": 200000, "num": 7}]})");
    listenToWarehouse();
    warehouse.requestDecomposeEquip(301);
    game.settle();
    EXPECT_EQ(heard(), (Texts{"update_prop", "del_prop"}));
    // The second form names no piece but a list of qualities, sent as "1,4" and without idx. Its
    // reply removes 302 and 303 together, and the single multi_decompose stands in for the update
    // and delete events of each piece.
    warehouse.requestDecomposeEquip(0, {1, 4});
    game.settle();
    EXPECT_EQ(heard(), Texts{"multi_decompose"});
    EXPECT_EQ(sentTo("equip/decompose")[1].at("quality"), "1,4");
    EXPECT_FALSE(sentTo("equip/decompose")[1].contains("idx"));
}

TEST_F(Items, OpenedChestsShowTheirContentsAsAsked) {
    answer("prop/open", R"({"get_goods": []})");
    answer("prop/open", R"({"get_goods": [{"prop_id": 200000, "num": 7}]})");
    // The first list request meets the empty reply and shows nothing; the second shows the reward
    // list. The chest_prop effect has its own popup, and none stays silent even though the chest
    // was opened.
    for (const auto effect : {ChestEffect::list, ChestEffect::list, ChestEffect::chest_prop, ChestEffect::none}) {
        warehouse.requestOpenChests(260005, 1, effect);
        game.settle();
    }
    EXPECT_EQ(popups(), (Texts{"reward list", "chest show"}));
}

TEST_F(Items, TheWarehouseDot) {
    // Item 260006 leaves the dot dark beside 260010, but the dot is lit beside 260009. Fragments
    // count from ten: nine are too few.
    const std::pair<std::vector<PropCount>, bool> cases[] = {
        {{{260006, 1}, {260010, 1}}, false}, {{{260006, 1}, {260009, 1}}, true}, {{{kGiftBag, 1}}, true},
        {{{kWeaponFragment, 9}}, false},     {{{kWeaponFragment, 10}}, true},
    };
    for (const auto& [owned, dot] : cases) {
        userData().prop.clear();
        // The records were cleared directly, not through the warehouse's removal, so the refresh
        // has to follow before the next case gives its items.
        UpdateUserProp();
        for (const auto& [propId, count] : owned) give(propId, count);
        EXPECT_EQ(WareHouseDataRedNotice::hasRedNotice(), dot) << owned.back().prop_id;
    }
}

TEST_F(Items, RecipeTreesAndDailyCounters) {
    give(kScrap, 7);
    // Seven scraps cover one shield but not two, and owning scraps does not make the tree of the
    // scrap itself enough.
    EXPECT_TRUE(IsMaterialEnough(CreateEquipTree(kShield), 1));
    EXPECT_FALSE(IsMaterialEnough(CreateEquipTree(kShield), 2) || IsMaterialEnough(CreateEquipTree(kScrap), 1));
    DeleteProp(kScrap, 7);
    EXPECT_EQ(GetDynamicPropById(kScrap), nullptr);

    // The counter is returned by reference and made on first use, so the increment lands in the
    // user record and the second call finds the same entry.
    ++GetSpePassById(100151).num;
    EXPECT_EQ(GetSpePassById(100151).num, 1);
    EXPECT_EQ(userData().limit.pve_count.size(), 1);
}

TEST_F(Items, AttributeTexts) {
    const HeroAttrRecord attrs{.HP = 5, .ARM = -2.5, .CD = 1, .HA = 4};
    EXPECT_EQ(EquipData::getAttrisDesc({}), "");
    // Two attributes go on a line, the plus sign is put only before positive values, and
    // attributes left at zero are skipped.
    EXPECT_EQ(EquipData::getAttrisDesc(attrs, "\n", "+", 2),
              "Health+5          Armour-2.5\nCrit Damage+1          Healing+4");
    EXPECT_EQ(SquadData::getAttriDesc(attrs).size(), 9);
}

TEST_F(Items, AFailedStrengtheningIsPaidForAndOnlyAWornPieceShowsPower) {
    wear(kWeapon, 1);
    give(kStick);
    const PropInfoPtr stones = give(kStrengthenStoneId, 9);
    // The ids are 301 for the worn weapon, 302 for the loose stick and 303 for the stones. The
    // failed try still costs 2 of 9 stones and 40 of 10,000 gold, and leaves a rate of 15 that the
    // later success resets to 0.
    answer("equip/strengthen", R"({"id": 302, "consume_id": 303, "consume_num": 2, "gold": 40, "st_rate": 15})");
    answer("equip/strengthen", R"({"id": 301, "strengthen": 5, "st_rate": 0})");
    use<IntensifyData>().requestIntensify(302);
    game.untilText("better chance");
    EXPECT_EQ(std::tuple(stones->amount(), userData().gold, userData().st_rate), std::tuple(7, 9960, 15));
    use<IntensifyData>().requestIntensify(301);
    game.untilText("Strengthened");
    EXPECT_EQ(popups(), Texts{"power 630"});
    EXPECT_EQ(userData().st_rate, 0);
}

TEST_F(Items, TheTutorialTakesBackOnlyWhatItLent) {
    use<HeroData>().addHero({.hero_id = 1007, .level = 9});
    SquadData::getSquadDataById(3)->hero = {{1007, SquadData::TYPE_PVE}};
    const std::string before = encode(userData()).dump();
    // Taking back before anything was lent must change nothing. The whole encoded user record is
    // compared, so a stray change in a field that no check names is caught too.
    squads.removeNewPlayerDatas();
    EXPECT_EQ(encode(userData()).dump(), before);

    squads.addNewPlayerDatas();
    EXPECT_EQ(SquadData::getPVStationedHeros().size(), 6);
    EXPECT_EQ(use<HeroData>().getBattleHeroSkills(1016)[0].level, 12);
    EXPECT_TRUE(getHeroAttrByHeroIDWithSquadInfo(1013));
    squads.removeNewPlayerDatas();
    EXPECT_EQ(encode(userData()).dump(), before);
    EXPECT_FALSE(getHeroAttrByHeroIDWithSquadInfo(1013));
}

TEST_F(Items, TheArenaSquadIsSeededFromTheCampaignAndKeepsItsBonuses) {
    wear(kWeapon, 1);
    EXPECT_EQ(SquadData::getFightingCapacity(SquadData::TYPE_PVP), 0);
    // Position 1 is asked for twice and must not take its hero twice; position 2 has no campaign
    // hero to copy. One stationed hero results, and the power goes from 0 to 101 + 1100 + 100 =
    // 1301 with the weapon's share included.
    for (const int pos : {1, 1, 2}) SquadData::getHeroOrAddPveHeroByGridId(pos, SquadData::TYPE_PVP);
    EXPECT_EQ(SquadData::getPVStationedHeros(SquadData::TYPE_PVP).size(), 1);
    EXPECT_EQ(SquadData::getFightingCapacity(SquadData::TYPE_PVP), 101 + 10 * (20 + 90) + 100);
}

TEST_F(Items, TheSquadDots) {
    EXPECT_FALSE(SquadData::hasRedNotice());
    give(kCharm);
    EXPECT_TRUE(SquadData::hasEquipRedNotice());
    // The weapon now belongs to position 2, yet it is still the owned piece that the empty weapon
    // slot of position 1 finds. Being worn, it gives no dot, and the free charm is not reached.
    // The stick fits the same slot and is free.
    wear(kWeapon, 2);
    EXPECT_FALSE(SquadData::hasEquipRedNotice()) << "the first empty slot with any owned piece decides";
    give(kStick);
    EXPECT_TRUE(SquadData::hasEquipRedNotice());
    use<PlayerData>().setLevel(11);
    EXPECT_FALSE(SquadData::hasRedNotice());
    use<HeroData>().addHero({.hero_id = kThirdHero});
    EXPECT_TRUE(SquadData::hasRedNotice());
}

TEST_F(Items, QuickEquipChoosesTheBestFreePieceForEachEmptySlot) {
    wear(kArmour, 1);
    wear(kWeapon, 2, 30);
    give(kArmour, 1, 9);
    // The free level 9 armour is better than the worn one, but that slot is filled, and the weapon
    // on position 2 is not free. Nothing is left to send.
    EXPECT_FALSE(squads.requestQuickEqip(1));
    game.untilText("no spare equipment");

    const auto charm = give(kCharm);
    give(kStick, 1, 20);
    give(kWeapon, 1, 3);
    const auto best = give(kWeapon, 1, 7);
    answer("equip/autoload", "{}");
    squads.requestQuickEqip(1);
    game.settle();
    // The stick and the weapons compete for one slot, and the level 7 weapon beats the level 20
    // stick, so level alone does not decide. The ids follow the slots, weapon before charm.
    EXPECT_EQ(sentTo("equip/autoload")[0].at("ids"), std::to_string(best->id) + "," + std::to_string(charm->id));
}

TEST_F(Items, AWeakerPieceFloatsTheLossOnlyOfWhatBothPiecesBring) {
    const auto refined = wear(kWeapon, 1);
    refined->dynamicData->refine.attr = {{5, 7}};
    const auto stick = wear(kStick, 3);
    answer("equip/load", R"({"id": 302, "position": 1, "swap_id": 301, "swap_position": 3})");
    listen(squads, SquadData::add_squad_equip, SquadData::squad_attr_changed, SquadData::equip_success);
    squads.requestEquip(stick->id, 1, 1);
    game.untilText("Attack -45");
    // Gives further floating texts time to appear, since the next check is that one does not.
    game.wait(0.6);
    EXPECT_FALSE(game.shows("Critical")) << "the refined bonus is the replaced piece's alone";
    EXPECT_EQ(heard(), (Texts{"add_squad_equip", "squad_attr_changed", "add_squad_equip", "equip_success"}));
    EXPECT_EQ(SquadData::getSquadEquip(3, 1), refined);
    EXPECT_EQ(stick->dynamicData->obj, 1);
}

TEST_F(Items, TakingOffAPieceOfASuitAlsoFloatsTheSuit) {
    // One piece in each of the four slots, all at level 20, completes the suit; taking off the
    // weapon breaks it.
    for (const Id piece : {kWeapon, kArmour, kHelmet, kCharm}) wear(piece, 1, 20);
    answer("equip/unload", R"({"id": 301, "position": 1})");
    squads.requestEquipTakeoff(301, 1);
    game.untilText("Health -200");
    game.untilText("Attack -388");
}

TEST_F(Items, APieceOrBookListedOnTwoPositionsLeavesTheLaterFirst) {
    const auto piece = wear(kWeapon, 2);
    // Writes the second listing straight into the record, a state that wearing a piece does not
    // lead to. One removal takes out one listing, on position 5, and position 2 keeps its own.
    SquadData::getSquadDataById(5)->equip = std::vector{SquadEquipRef{.id = piece->id}};
    squads.removeSquadEquipByPropId(piece->id);
    EXPECT_TRUE(SquadData::getSquadDataById(2)->equip->size() == 1 && SquadData::getSquadDataById(5)->equip->empty());

    const auto book = give(kAttackBook);
    books.addSquadEquip({book->id, 2, 1});
    SquadData::getSquadDataById(5)->book = std::vector{*book->dynamicData};
    books.removeSquadEquipByPropId(book->id);
    EXPECT_TRUE(BookData::getSquadBook(1, *SquadData::getSquadDataById(2)));
    EXPECT_TRUE(SquadData::getSquadDataById(5)->book->empty());
}

TEST_F(Items, APositionHoldsOneBookOfEachKind) {
    const auto placed = give(kSecondAttackBook), twin = give(kAttackBook);
    EXPECT_TRUE(books.hasBookRedNotice());
    books.addSquadEquip({placed->id, 1, 2});
    // The twin would repeat the kind on location 1, but on location 2 it would replace the placed
    // book. The placed book does not clash with itself when it moves.
    EXPECT_TRUE(BookData::isEquipedSameQuality(1, 1, twin->id));
    EXPECT_FALSE(BookData::isEquipedSameQuality(1, 2, twin->id) || BookData::isEquipedSameQuality(1, 1, placed->id));
    EXPECT_FALSE(books.hasBookRedNotice());

    const auto other = give(kHealthBook);
    EXPECT_TRUE(books.hasBookRedNotice());
    // The picker puts the twin last because it cannot go on location 1; the full list has no such
    // position to consider and keeps the two attack books together.
    EXPECT_EQ(BookData::getUserBooks(1, 1), (PropList{placed, other, twin}));
    EXPECT_EQ(BookData::getAllBooks(), (PropList{placed, twin, other}));
    warehouse.removeUserProp(other->id);
    EXPECT_FALSE(books.hasBookRedNotice()) << "a sold book is no longer free";

    for (const auto& [level, slots] : {std::pair{29, 0}, {34, 2}, {35, 3}, {50, 6}}) {
        use<PlayerData>().setLevel(level);
        EXPECT_EQ(std::ssize(BookData::getOpenedGrids()), slots);
    }
}

TEST_F(Items, MovingABookOntoAnotherFloatsOnlyTheLossOfThatOne) {
    books.addSquadEquip({give(kAttackBook)->id, 1, 1});
    books.addSquadEquip({give(kHealthBook, 1, 2)->id, 1, 2});
    answer("equip/loadbook",
           R"({"id": 301, "position": 1, "location": 2, "unload_id": 302, "swap_position": 1, "swap_location": 1})");
    // The second request is turned down, so the health book that the first one took off stays the
    // only book without a place.
    refuse("equip/loadbook");
    listen(books, BookData::remove_squad_book, BookData::equip_book);
    books.requestEquip(301, 1, 2);
    game.untilText("Health -25");
    game.wait(0.6);
    EXPECT_FALSE(game.shows("Attack"));
    books.requestEquip(302, 1, 1);
    game.settle();
    EXPECT_EQ(heard(), (Texts{"remove_squad_book", "equip_book", "equip_book"}));
    EXPECT_EQ(books.getUnEquipedBooks().size(), 1);
}

}  // namespace
}  // namespace velmora
