/*
 * Runs composing, chests, selling, strengthening, refining, wearing and books against the server
 * and compares each reply with the saved player and the config tables. Every test starts from the
 * rich, empty-handed player that ItemTest sets up, gives itself the items it needs and then sends
 * requests in sequence. Two kinds of id run through the tests: give returns the id of an owned
 * record, which forge, wearing and feeding requests take, while owned and the composing requests
 * take the id of a config row. Expected prices and amounts mostly come from the tables, and
 * balances are read just before a request so that the difference can be checked.
 */
#include "rules/api/book.h"
#include "rules/api/equip.h"
#include "rules/api/prop.h"
#include "rules/api/session.h"
#include "rules/api/squad.h"
#include "rules/books.h"
#include "rules/composing.h"
#include "rules/equipment.h"
#include "server/game/inventory.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using testing::ElementsAre;

// The tests lean on traits of these rows: the two plain pieces fit different slots and cannot be
// refined, while the blue one can.
constexpr Id kPlainWeapon = 250101;
constexpr Id kPlainArmour = 250102;
constexpr Id kBlueArmour = 250110;
// A fragment that is composed into a piece, not a piece itself.
constexpr Id kPurpleWeaponPart = 251113;
// The first two books are of different kinds, yet either may share a position with the other and
// the second may be fed to the first. The green one is of higher quality, which makes it unfit as
// food for the first.
constexpr Id kFirstBook = 270101;
constexpr Id kSecondBook = 270102;
constexpr Id kGreenBook = 270201;

/// High enough for everything, with money and an empty warehouse.
class ItemTest : public ServerTest {
protected:
    // Runs before each test body. Tests rely on the cleared warehouse when they count records,
    // divide stock into rolls or expect an exact list of decomposed ids.
    ItemTest() {
        edit([](Player& player) {
            player.level = 35;
            player.gold = player.cash = 10'000'000;
            player.prop.clear();
        });
    }

    // Takes the id returned by give, not a config id, and changes the stored record directly, past
    // the rules a request would have to meet.
    void editItem(Id ownedId, const std::function<void(PropRecord&)>& change) {
        edit([&](Player& player) { change(ownedItem(player, ownedId)); });
    }
};

TEST_F(ItemTest, OnlyTheQuickComposeMakesMissingMaterials) {
    const PropConfig& target = tables->requireProp(400201);
    const PropConfig& middle = tables->requireProp(target.material.at(0).prop_id);
    // A two-step recipe: basic makes middle, and middle together with a second material makes the
    // target. If a middle took 3 basics and the target 2 middles, 6 basics would be needed and 5
    // would be refused.
    const auto [basic, perMiddle] = middle.material.at(0);
    const Amount middles = target.material[0].num;
    give(target.material.at(1).prop_id, target.material[1].num);
    give(basic, perMiddle * middles - 1);
    expectRefused(QuickComposeRequest{target.id}, ErrorCode::notEnoughItems);
    expectRefused(QuickComposeRequest{basic}, ErrorCode::wrongItem);
    // Sets the stack to this amount instead of adding to it; otherwise basics would be left over
    // and the warehouse would not end up with one record.
    give(basic, perMiddle * middles);
    // The same stock satisfies the quick request below, so what fails here is the missing middle,
    // which a plain compose does not make.
    expectRefused(ComposeRequest{target.id}, ErrorCode::notEnoughItems);

    const Amount gold = saved().gold;
    EXPECT_EQ(client.send(QuickComposeRequest{target.id}).use.gold,
              target.compose_gold + middles * middle.compose_gold);
    EXPECT_EQ(saved().gold, gold - target.compose_gold - middles * middle.compose_gold);
    // One record means that the materials were used up exactly and no middle was left behind.
    ASSERT_EQ(saved().prop.size(), 1U);
    EXPECT_EQ(owned(target.id), 1);
}

TEST_F(ItemTest, FragmentsMakeAPieceAndAPurpleOneIsAnnounced) {
    const auto link = listen();
    const PropCount recipe = fragmentRecipe(tables->requireProp(kPurpleWeaponPart)).value();
    // One fragment short of two pieces. With a recipe of 20, 39 are given, the first compose
    // leaves 19 and the second is refused.
    give(kPurpleWeaponPart, 2 * recipe.num - 1);
    EXPECT_EQ(client.send(ComposeFragmentRequest{kPurpleWeaponPart}).get_goods.at(0).prop_id, recipe.prop_id);
    EXPECT_EQ(link->receive().value().prop_id, recipe.prop_id);
    expectRefused(ComposeFragmentRequest{kPurpleWeaponPart}, ErrorCode::notEnoughItems);
}

TEST_F(ItemTest, ChestsTakeAKeyEachAndPayByWeight) {
    constexpr Amount kChests = 1000;
    const auto [chest, key] = kChestsAndKeys[0];
    give(chest, kChests + 1);
    give(key, kChests);
    expectRefused(OpenChestRequest{chest, kChests + 1}, ErrorCode::notEnoughItems);
    // The request may name the key as well as the chest. The attempt before it had chests enough
    // but was one key short, and it took nothing, as the single chest left over shows.
    const auto reply = client.send(OpenChestRequest{key, kChests});

    const Player player = saved();
    EXPECT_EQ(amountOwned(player, chest), 1);
    // A gain carries the record it ended up in, and the amounts must agree. Stackable loot is thus
    // reported as one sum, and equipment one piece at a time.
    for (const RewardItem& gain : reply.get_goods) {
        EXPECT_EQ(ownedItem(player, gain.obj.value().id).amount, gain.num);
        EXPECT_TRUE(!tables->requireProp(gain.prop_id).isEquipment() || gain.num == 1);
    }
    Amount rolls = 0;
    for (const LootEntry& entry : tables->requireProp(chest).loot) {
        // Turns the stock back into a number of rolls: 600 items from an entry that pays 3 are 200
        // rolls. This works because the warehouse held none of the loot before.
        const Amount rolled = amountOwned(player, entry.prop_id) / entry.num;
        rolls += rolled;
        // Weights are percentages. An entry of weight 20 is expected 200 times in 1000 chests, and
        // 155 to 245 pass.
        EXPECT_NEAR(rolled, kChests * entry.weight / 100.0, 45);
    }
    // Each chest pays exactly one entry, so the rolls add up to the chests opened.
    EXPECT_EQ(rolls, kChests);
}

TEST_F(ItemTest, BagsPotionsAndSalesGiveWhatTheirRowsSay) {
    const PropConfig& bag = tables->requireProp(280001);
    give(bag.id, 2);
    client.send(OpenGiftBagRequest{bag.id, 2});
    EXPECT_EQ(owned(bag.contents.back().prop_id), 2 * bag.contents.back().num);

    const PropConfig& soda = tables->requireProp(230001);
    const Id sodas = give(soda.id, 9);
    // Leaves room for one full soda and one more point. With a value of 60 the first adds 60 and
    // the second just 1, so the change is 61, two of nine are drunk and seven stay.
    edit([&](Player& player) { player.energy = MAX_FINAL_ENERGY_VALUE - soda.value - 1; });
    EXPECT_EQ(client.send(UseEnergyPotionRequest{sodas, 9}).energy.change_energy, soda.value + 1);
    EXPECT_EQ(owned(soda.id), 7);
    expectRefused(UseEnergyPotionRequest{sodas, 1}, ErrorCode::energyFull);

    expectRefused(SellPropRequest{sodas, 1}, ErrorCode::wrongItem);
    const Amount gold = saved().gold + 3 * tables->requireProp(kRefineStoneId).price;
    client.send(SellPropRequest{give(kRefineStoneId, 5), 3});
    EXPECT_EQ(saved().gold, gold);
    EXPECT_EQ(owned(kRefineStoneId), 2);
}

TEST_F(ItemTest, APieceIsSoldOneAtATime) {
    // Zero and too many are both answered as a shortage; a negative number is already a malformed
    // request.
    const std::pair<Amount, ErrorCode> refused[] = {{2, ErrorCode::notEnoughItems},
                                                    {1'000'000, ErrorCode::notEnoughItems},
                                                    {0, ErrorCode::notEnoughItems},
                                                    {-1, ErrorCode::badRequest}};
    for (const Id propId : {kPlainWeapon, kBlueArmour}) {
        const Amount price = tables->requireProp(propId).price;
        ASSERT_GT(price, 0);
        const Id piece = give(propId);
        // Had one of these refusals removed the piece, the sale below would fail.
        for (const auto& [num, code] : refused) expectRefused(SellPropRequest{piece, num}, code);
        const Amount gold = saved().gold;
        EXPECT_EQ(client.send(SellPropRequest{piece, 1}).gold, price);
        EXPECT_EQ(saved().gold, gold + price);
        expectRefused(SellPropRequest{piece, 1}, ErrorCode::noSuchItem);
    }
}

TEST_F(ItemTest, StrengtheningPaysForEveryAttemptAndEndsAboveThePlayersLevel) {
    const auto link = listen();
    const Id piece = give(kPlainWeapon);
    expectRefused(StrengthenRequest{piece}, ErrorCode::notEnoughItems);
    const Id stones = give(kStrengthenStoneId, 10'000);
    edit([](Player& player) { player.level = 50; });

    int failures = 0;
    // Has no step of its own, since a failed attempt keeps the level. An attempt is allowed while
    // the piece is not above the player's level, so the last one starts at 50 and ends at 51.
    for (int level = 0; level <= 50;) {
        const Player before = saved();
        const auto reply = client.send(StrengthenRequest{piece});
        // The price is in the row of the level aimed at, hence level + 1, and is due whether or
        // not the attempt succeeds.
        const EquipLevelUpConfig& step = *tables->findEquipLevelUp(level + 1);
        EXPECT_EQ(reply.consume_id, stones);
        EXPECT_EQ(owned(kStrengthenStoneId), amountOwned(before, kStrengthenStoneId) - step.stone);
        EXPECT_EQ(saved().gold, before.gold - step.gold);
        // A zero st_rate marks success, and the comparison then adds 1 to the level. After a
        // failure the rate must exceed the one stored with the player before. ASSERT ends the test
        // here, so the loop does not go on from a wrong level.
        ASSERT_EQ(reply.strengthen, level + (reply.st_rate == 0));
        ASSERT_TRUE(reply.st_rate == 0 || reply.st_rate > before.st_rate);
        failures += reply.st_rate != 0;
        level = reply.strengthen;
    }
    // Chance decides the count, so a range is checked: 3 to 29 failures beside the 51 successes.
    EXPECT_THAT(failures, testing::AllOf(testing::Gt(2), testing::Lt(30)));
    // The first frame on the link is for level 10, so the levels below it were not announced.
    EXPECT_EQ(link->receive().value().level, 10);
    expectRefused(StrengthenRequest{piece}, ErrorCode::levelTooLow);

    const Id other = give(kPlainArmour);
    const Amount diamonds = saved().cash;
    expectRefused(TransferRequest{piece, piece}, ErrorCode::sameStrengthenLevel);
    edit([](Player& player) { player.level = 13; });
    expectRefused(TransferRequest{other, piece}, ErrorCode::levelTooLow);
    edit([](Player& player) { player.level = 50; });
    // The first id receives and the second gives: other goes from 0 to 51 and piece falls to 0.
    // The diamonds were read before the two refusals, so the difference of 100 also shows that
    // those were free.
    client.send(TransferRequest{other, piece});
    EXPECT_EQ(item(other).strengthen, 51);
    EXPECT_EQ(item(piece).strengthen, 0);
    EXPECT_EQ(saved().cash, diamonds - 100);
}

TEST_F(ItemTest, RefiningCountsOnlyWhenKeptAndStopsAtTheMaxima) {
    const Id piece = give(kBlueArmour);
    give(kRefineStoneId, 10'000);
    expectRefused(RefineRequest{RefineRequest::kOnceForGold, give(kPlainArmour)}, ErrorCode::wrongItem);
    expectRefused(RefineRequest{5, piece}, ErrorCode::badRequest);
    expectRefused(SaveRefineRequest{piece, 1}, ErrorCode::nothingToKeep);

    const Player before = saved();
    EXPECT_EQ(client.send(RefineRequest{RefineRequest::kTenForGold, piece}).attr.size(), 3U);
    EXPECT_EQ(saved().gold, before.gold - 30'000);
    EXPECT_EQ(owned(kRefineStoneId), 10'000 - 50);
    // The answer is 0 to discard or 1 to keep; the values on either side are refused.
    for (const int save : {-1, 2}) expectRefused(SaveRefineRequest{piece, save}, ErrorCode::badRequest);
    EXPECT_FALSE(item(piece).refine.tmp.empty()) << "a refused answer keeps the result";
    // Discarding leaves the piece without attributes, so the sum below can start from an empty
    // record.
    EXPECT_TRUE(client.send(SaveRefineRequest{piece, 0}).refine.attr.empty());

    const HeroAttrRecord maxima = refineMaxima(tables->requireProp(kBlueArmour), 0);
    HeroAttrRecord expected;
    int rounds = 0;
    // Keeps every result and adds it up until the maxima are reached. The limit of 100 rounds ends
    // the loop if they never are, and the last check then fails.
    for (; expected != maxima && rounds < 100; ++rounds) {
        expected += refineBonus(client.send(RefineRequest{RefineRequest::kOnceForDiamonds, piece}).attr);
        ASSERT_EQ(refineBonus(client.send(SaveRefineRequest{piece, 1}).refine.attr), expected);
        // Results are summed as they come, so the server has to trim them itself: with a maximum
        // of 50 and 48 kept, a result may add no more than 2.
        for (const Attr attr : kAllAttrs) ASSERT_TRUE(expected[attr] >= 0 && expected[attr] <= maxima[attr]);
    }
    // The ten refines paid in gold cost no diamonds, so before.cash is still the right starting
    // point.
    EXPECT_EQ(saved().cash, before.cash - 5 * rounds);
    expectRefused(RefineRequest{RefineRequest::kOnceForGold, piece}, ErrorCode::atMaximum);
}

TEST_F(ItemTest, TheForgeRefusesWhatItsRulesForbid) {
    const Id piece = give(kPlainWeapon);
    const Id blue = give(kBlueArmour);
    const Id book = give(kFirstBook);
    give(kStrengthenStoneId, 10'000);
    give(kRefineStoneId, 10'000);
    const int top = static_cast<int>(tables->equiplevelup.size());
    const Amount firstStepGold = tables->findEquipLevelUp(1)->gold;
    // The table below uses this price less one, which must not become negative.
    ASSERT_GT(firstStepGold, 0);
    // Copies its arguments, because the returned function runs after this call has ended. The
    // player must already own the prop, since the result of findBy is dereferenced unchecked.
    const auto stock = [](Id propId, Amount amount) {
        return [=](Player& player) { findBy(player.prop, &PropRecord::prop_id, propId)->amount = amount; };
    };
    const auto level = [](int value) { return [=](Player& player) { player.level = value; }; };
    const auto gold = [](Amount value) { return [=](Player& player) { player.gold = value; }; };
    const auto diamonds = [](Amount value) { return [=](Player& player) { player.cash = value; }; };
    const auto refine = [&](int type, ErrorCode code) {
        // Copies type and code, which are gone when the case runs; this is captured for
        // expectRefused.
        return [=, this] { expectRefused(RefineRequest{type, blue}, code); };
    };
    using R = RefineRequest;
    // Each case changes the common state so that one rule is broken, then names the code expected
    // for it. Limits are tested one below the price, such as 99 diamonds for a transfer that costs
    // 100.
    const struct {
        const char* what;
        std::function<void(Player&)> state;
        std::function<void()> refuse;
    } cases[] = {
        {"strengthen below its level", level(13),
         [&] { expectRefused(StrengthenRequest{piece}, ErrorCode::levelTooLow); }},
        {"strengthen what is not owned", level(35),
         [&] { expectRefused(StrengthenRequest{987'654}, ErrorCode::noSuchItem); }},
        {"strengthen a book", level(35), [&] { expectRefused(StrengthenRequest{book}, ErrorCode::wrongItem); }},
        {"strengthen at the top",
         [&](Player& player) {
             // The player is raised along with the piece; at level 35 the level rule could answer
             // before the maximum does.
             player.level = top;
             ownedItem(player, piece).strengthen = top;
         },
         [&] { expectRefused(StrengthenRequest{piece}, ErrorCode::atMaximum); }},
        {"strengthen short of gold", gold(firstStepGold - 1),
         [&] { expectRefused(StrengthenRequest{piece}, ErrorCode::notEnoughGold); }},
        {"transfer below its level", level(13),
         [&] {
             expectRefused(TransferRequest{piece, blue}, ErrorCode::levelTooLow);
         }},
        {"transfer what is not owned", level(35),
         [&] {
             expectRefused(TransferRequest{piece, 987'654}, ErrorCode::noSuchItem);
         }},
        {"transfer short of diamonds", diamonds(99),
         [&] {
             expectRefused(TransferRequest{piece, blue}, ErrorCode::notEnoughDiamonds);
         }},
        {"refine below its level", level(24), refine(R::kOnceForGold, ErrorCode::levelTooLow)},
        {"refine short of gold", gold(kRefineGold - 1), refine(R::kOnceForGold, ErrorCode::notEnoughGold)},
        {"refine ten times short of gold", gold(10 * kRefineGold - 1),
         refine(R::kTenForGold, ErrorCode::notEnoughGold)},
        {"refine short of diamonds", diamonds(kRefineDiamonds - 1),
         refine(R::kOnceForDiamonds, ErrorCode::notEnoughDiamonds)},
        {"refine ten times short of diamonds", diamonds(10 * kRefineDiamonds - 1),
         refine(R::kTenForDiamonds, ErrorCode::notEnoughDiamonds)},
        {"refine short of stones", stock(kRefineStoneId, kRefineStones - 1),
         refine(R::kOnceForDiamonds, ErrorCode::notEnoughItems)},
        {"refine ten times short of stones", stock(kRefineStoneId, 10 * kRefineStones - 1),
         refine(R::kTenForGold, ErrorCode::notEnoughItems)},
    };
    for (const auto& [what, state, refuse] : cases) {
        SCOPED_TRACE(what);
        // Edits last beyond a case, so the common state is restored each time. The case's own
        // change comes last, or the defaults would overwrite it.
        edit([&](Player& player) {
            player.level = 35;
            player.gold = player.cash = 10'000'000;
            stock(kRefineStoneId, 10'000)(player);
            ownedItem(player, piece).strengthen = 0;
            // Differs from the 0 of piece, so that a transfer is not refused for equal levels.
            ownedItem(player, blue).strengthen = 5;
            state(player);
        });
        refuse();
    }
}

TEST_F(ItemTest, AResentForgeOrLibraryRequestGetsItsReplyAgainAndIsAppliedOnce) {
    const Id piece = give(kBlueArmour);
    const Id other = give(kPlainWeapon);
    // The first strengthening brings piece to 1 at most, so the levels still differ when the
    // transfer comes.
    editItem(other, [](PropRecord& record) { record.strengthen = 5; });
    give(kStrengthenStoneId, 10'000);
    give(kRefineStoneId, 10'000);
    const Id book = give(kFirstBook);
    const Id food = give(kSecondBook);
    const PropConfig& orange = *booksOnOffer(*tables).front();
    give(kOrangePageId, 2 * orange.value);
    expectAppliedOnce(StrengthenRequest{piece});
    expectAppliedOnce(TransferRequest{piece, other});
    // Has to come before the save, which needs a result to keep.
    expectAppliedOnce(RefineRequest{RefineRequest::kOnceForGold, piece});
    expectAppliedOnce(SaveRefineRequest{piece, 1});
    expectAppliedOnce(FeedBookRequest{book, {food}});
    expectAppliedOnce(ExchangeBookRequest{orange.id});
    // The pages were enough for two exchanges, so a request applied twice would have left none.
    EXPECT_EQ(owned(kOrangePageId), orange.value);
}

TEST_F(ItemTest, APositionWearsOnePieceOfEachSlot) {
    const Id first = give(kPlainWeapon);
    const Id second = give(kPlainWeapon);
    const Id armour = give(kPlainArmour);
    // Both weapons want the same slot. The whole request is refused, and the next one can still
    // wear first and armour.
    expectRefused(QuickEquipRequest{{armour, first, second}, 1}, ErrorCode::slotFilled);
    client.send(QuickEquipRequest{{first, armour}, 1});
    EXPECT_EQ(client.send(EquipRequest{second, 2}).swap_id, 0);

    // A piece that is already worn trades places: second leaves position 2 for 1, and first takes
    // its place at 2. A swap_id of 0, as above, means that nothing was displaced.
    const auto swapped = client.send(EquipRequest{second, 1});
    EXPECT_EQ(swapped.swap_id, first);
    EXPECT_EQ(swapped.swap_position, 2);
    EXPECT_EQ(client.send(UnequipRequest{armour}).position, 1);
    expectRefused(UnequipRequest{armour}, ErrorCode::itemNotWorn);

    const SquadList positions = client.send(UserInfoMoreRequest{}).position;
    // Positions are numbered from 1 in requests but indexed from 0 in this list.
    EXPECT_THAT(*positions[0]->equip, ElementsAre(testing::Field(&PropRecord::id, second)));
    EXPECT_THAT(*positions[1]->equip, ElementsAre(testing::Field(&PropRecord::id, first)));
}

TEST_F(ItemTest, DecomposingSparesWornPiecesAndOtherQualities) {
    const Id worn = give(kPlainWeapon);
    const Id spare = give(kPlainArmour);
    const Id blue = give(kBlueArmour);
    give(kPurpleWeaponPart, 3);
    give(kFirstBook);
    client.send(EquipRequest{worn, 1});
    expectRefused(DecomposeRequest{.idx = worn}, ErrorCode::itemWorn);
    expectRefused(SellPropRequest{worn, 1}, ErrorCode::itemWorn);
    expectRefused(DecomposeRequest{}, ErrorCode::badRequest);

    // Of everything owned, spare alone is taken. The worn weapon is left out although it is as
    // plain, the blue armour has none of the listed qualities, and the fragments and the book stay
    // too.
    EXPECT_THAT(client.send(DecomposeRequest{.quality = {{1, 2, 4}}}).ids, ElementsAre(spare));
    EXPECT_GT(owned(kStrengthenStoneId), 0);
    client.send(DecomposeRequest{.idx = blue});
    EXPECT_EQ(owned(kBlueArmour), 0);
}

TEST_F(ItemTest, APositionHoldsOneBookOfEachKind) {
    const Id book = give(kFirstBook);
    const Id twin = give(kFirstBook);
    const Id other = give(kSecondBook);
    expectRefused(PlaceBookRequest{book, 1, 4}, ErrorCode::levelTooLow);
    client.send(PlaceBookRequest{book, 1, 1});
    expectRefused(PlaceBookRequest{twin, 1, 2}, ErrorCode::sameBookKind);
    // The twin was refused at location 2 beside its own kind, but it may take location 1, because
    // that puts the first book out.
    EXPECT_EQ(client.send(PlaceBookRequest{twin, 1, 1}).unload_id, book);
    client.send(PlaceBookRequest{other, 1, 3});

    // Unlike a worn piece, the displaced book does not move to the place left free: swap_location
    // tells where twin came from, and other ends up off the position, as the list below shows.
    const auto moved = client.send(PlaceBookRequest{twin, 1, 3});
    EXPECT_EQ(moved.unload_id, other);
    EXPECT_EQ(moved.swap_location, 1);
    EXPECT_THAT(*client.send(UserInfoMoreRequest{}).position[0]->book,
                ElementsAre(testing::Field(&PropRecord::id, twin)));
    EXPECT_EQ(client.send(TakeOffBookRequest{twin}).location, 3);
    EXPECT_EQ(item(twin).obj, 0);
}

TEST_F(ItemTest, BooksEatFreeBooksAndAreBoughtWithPages) {
    const Id book = give(kFirstBook);
    const std::vector<Id> meal = {give(kSecondBook), give(kSecondBook), give(kSecondBook)};
    expectRefused(FeedBookRequest{book, {book}}, ErrorCode::badRequest);
    expectRefused(FeedBookRequest{book, {meal[0], meal[0]}}, ErrorCode::noSuchItem);
    // Marks the book as placed without a request. One such book spoils the whole meal, and it has
    // to be taken off before the meal is accepted.
    editItem(meal[2], [](PropRecord& record) { record.obj = record.location = 1; });
    expectRefused(FeedBookRequest{book, meal}, ErrorCode::itemWorn);
    client.send(TakeOffBookRequest{meal[2]});

    const std::vector<Amount>& bars = tables->requireProp(kFirstBook).book_value;
    EXPECT_EQ(client.send(FeedBookRequest{book, meal}).strengthen, 2);
    // Three books count bars[0] each, and reaching level 2 uses up bars[1]. With bars of 10 and 20
    // the rest would be 3 * 10 - 20 = 10.
    EXPECT_EQ(item(book).experience, 3 * bars[0] - bars[1]);
    EXPECT_EQ(owned(kSecondBook), 0);

    const PropConfig& orange = *booksOnOffer(*tables).front();
    give(kOrangePageId, orange.value);
    expectRefused(ExchangeBookRequest{kFirstBook}, ErrorCode::wrongItem);
    EXPECT_EQ(client.send(ExchangeBookRequest{orange.id}).use_goods.at(kOrangePageId), orange.value);
    EXPECT_EQ(owned(orange.id), 1);
    expectRefused(ExchangeBookRequest{orange.id}, ErrorCode::notEnoughItems);
}

TEST_F(ItemTest, BooksAreNeitherFedNorBoughtOutsideTheRules) {
    const Id book = give(kFirstBook);
    std::vector<Id> meal;
    for (int i = 0; i < 6; ++i) meal.push_back(give(kSecondBook));
    const PropConfig& orange = *booksOnOffer(*tables).front();
    give(kOrangePageId, orange.value);

    expectRefused(FeedBookRequest{book, {}}, ErrorCode::badRequest);
    expectRefused(FeedBookRequest{book, meal}, ErrorCode::badRequest);  // Six are one too many.
    expectRefused(FeedBookRequest{book, {9999}}, ErrorCode::noSuchItem);
    const Id finer = give(kGreenBook);
    // States what the next refusal depends on, so that a changed table fails here and not with a
    // puzzling code.
    ASSERT_GT(tables->requireProp(kGreenBook).quality, tables->requireProp(kFirstBook).quality);
    expectRefused(FeedBookRequest{book, {meal[0], finer}}, ErrorCode::wrongItem);
    EXPECT_EQ(owned(kGreenBook), 1);
    // The top is as many levels as there are bars, with the last bar full.
    editItem(book, [&](PropRecord& record) {
        record.strengthen = static_cast<int>(tables->requireProp(kFirstBook).book_value.size());
        record.experience = tables->requireProp(kFirstBook).book_value.back();
    });
    expectRefused(FeedBookRequest{book, {meal[0]}}, ErrorCode::atMaximum);

    edit([](Player& player) { player.level = 29; });
    // Takes the book off its maximum, so that the player's level is the reason for the refusal.
    editItem(book, [](PropRecord& record) { record.strengthen = record.experience = 0; });
    expectRefused(FeedBookRequest{book, {meal[0]}}, ErrorCode::levelTooLow);
    expectRefused(ExchangeBookRequest{orange.id}, ErrorCode::levelTooLow);
    // Checked once at the end for all refusals: none of them ate a book or spent a page.
    EXPECT_EQ(owned(kSecondBook), 6);
    EXPECT_EQ(owned(kOrangePageId), orange.value);
}

}  // namespace
}  // namespace velmora::server
