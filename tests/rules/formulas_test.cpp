/*
 * Checks the game's calculations against fixed figures: hero and equipment attributes, experience,
 * composing, gold and arena rewards, together with how the tables and records they read are
 * decoded. The Formulas tests work on the same sample tables, whose ids come from the sample
 * namespace; the others load small tables from JSON text or build rows in place. Where a test runs
 * a list of cases through a function, the failure message names the case.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <limits>
#include <thread>

#include "base/error.h"
#include "rules/arena.h"
#include "rules/books.h"
#include "rules/composing.h"
#include "rules/equipment.h"
#include "rules/gold_hand.h"
#include "rules/heroes.h"
#include "rules/squads.h"
#include "support/sample_tables.h"

namespace velmora {
namespace {

using namespace sample;
using Attrs = HeroAttrRecord;

class Formulas : public testing::Test {
protected:
    const GameData data{designTables()};
};

TEST(GameDataLoading, ReadsDigitsAsNumbersAndIndexesTheRows) {
    // Numbers given as text are read as numbers, a gameconf value that is not given keeps its
    // default of 14, and of two rows with id 8 the later one counts, so the price is 2.
    const auto data = GameData::load(R"({
        "gameconf": {"UNLOCK_FUNCTION_BOOK": "20"},
        "prop": [{"id": "7", "ptype": 4, "equipment_value": [["250101", "10"]]}, {"id": 8, "price": 1}, {"id": 8, "price": 2}],
        "shopnew": [{"id": 1, "market_type": 2, "display": 9}, {"id": 2, "market_type": 2, "display": 3}]})");

    EXPECT_EQ(data->gameconf.UNLOCK_FUNCTION_BOOK, 20);
    EXPECT_EQ(data->gameconf.UNLOCK_FUNCTION_EQUIPMENT_ENHANCE, 14);
    EXPECT_EQ(fragmentRecipe(data->requireProp(7)), (PropCount{250101, 10}));
    EXPECT_EQ(data->requireProp(8).price, 2);
    // A tab is sorted by display, not by id: 3 comes before 9, so row 2 is first.
    EXPECT_EQ(data->mallTab(2).front()->id, 2);
    EXPECT_TRUE(data->mallTab(3).empty());
    EXPECT_THROW(data->requireHero(1), Error);
    EXPECT_THROW(GameData::load("[]"), Error);
}

TEST(GameDataLoading, SharesTheTablesOfOneTextWhileTheyAreHeld) {
    const std::string text = R"({"prop": [{"id": 8, "price": 1}]})";
    auto first = GameData::load(text);
    // Pointers are compared, so equal means the very same tables, not just equal contents.
    EXPECT_EQ(GameData::load(text), first);
    EXPECT_NE(GameData::load(R"({"prop": [{"id": 8, "price": 2}]})")->requireProp(8).price,
              first->requireProp(8).price);
    first.reset();
    const auto again = GameData::load(text);
    EXPECT_EQ(again->requireProp(8).price, 1);
    EXPECT_EQ(GameData::load(text), again);
}

TEST(GameDataLoading, OneThatComesWhileTheSameTextIsReadWaitsForThoseTables) {
    // Long enough that the two readings overlap, as the local server's and its client's do.
    std::string text = R"({"prop": [)";
    for (int id = 1; id <= 20000; ++id)
        text += fmt::format(R"({}{{"id": {}, "price": {}}})", id > 1 ? "," : "", id, id);
    text += "]}";
    // Holds both threads until each has started, so that the two loads begin together.
    std::latch together(2);
    std::array<std::shared_ptr<const GameData>, 2> read;
    {
        // The threads are joined at the end of this block, so both results are written before they
        // are compared; each thread writes only its own element.
        std::array<std::jthread, 2> readers;
        for (std::size_t i = 0; i < readers.size(); ++i) {
            readers[i] = std::jthread([&, i] {
                together.arrive_and_wait();
                read[i] = GameData::load(text);
            });
        }
    }
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(read[0]->requireProp(20000).price, 20000);
}

TEST(Records, TellAbsentFromEmpty) {
    const auto rewards = decode<RewardList>(Json::parse(
        R"([{"prop_id": 1, "obj": []}, {"prop_id": 2, "obj": {}}, {"prop_id": 3, "obj": 0}, {"obj": {"id": "9"}}])"));
    EXPECT_FALSE(rewards[0].obj || rewards[1].obj || rewards[2].obj);
    EXPECT_EQ(rewards[3].obj->id, 9);

    const auto player = decode<PlayerRecord>(Json::parse(
        R"({"hero": [{"hero_id": 5, "star": 0, "items": [[2, "77"]]}], "position": [{"pos": 1, "book": []}]})"));
    // A star of 0 is read as 1. The empty book list stays present, unlike the missing equip and
    // unlike an empty obj above.
    EXPECT_EQ(player.hero[0]->star, 1);
    EXPECT_EQ(encode(player.hero[0]->items).dump(), "[[2,77]]");
    EXPECT_TRUE(player.position[0]->book && !player.position[0]->equip);
}

TEST_F(Formulas, HeroAttributes) {
    // Each quality step adds 7 HP here: 101 becomes 108 at quality 1 and 164 at 9. The star does
    // not touch that part, as 211 + 7 = 218 shows. "floored once" means that the sum is cut, not
    // its parts: flooring the hero's share first would leave 211 + 0.5 at 211, not 212.
    const struct {
        const char* what;
        HeroRecord hero;
        Attrs position;
        Attrs expected;
    } cases[] = {
        {"no growth at level 1", {}, {}, {.HP = 101, .ATK = 20}},
        {"the star scales base and growth", {.level = 5, .star = 2}, {}, {.HP = 211, .ATK = 42}},
        {"but not the step", {.level = 5, .quality = 1, .star = 2}, {}, {.HP = 218, .ATK = 42, .CS = 12}},
        {"items count every pair", {.quality = 1, .items = {{1, kScrap}}}, {}, {.HP = 108, .ATK = 20, .CS = 42}},
        {"floored once", {.level = 5, .star = 2}, {.HP = 0.5, .HA = 3.9}, {.HP = 212, .ATK = 42, .HA = 3}},
        {"a closed skill", {.quality = 2, .skill_level = {1, 3, 1}}, {}, {.HP = 115, .ATK = 20, .CS = 12}},
        {"an open skill", {.quality = 3, .skill_level = {1, 3, 1}}, {}, {.HP = 122, .ATK = 60, .CS = 12}},
        {"one skill an attribute", {.quality = 9, .skill_level = {1, 1, 1}}, {}, {.HP = 164, .ATK = 50, .CS = 12}},
        {"the fourth skill",
         {.quality = 9, .skill_level = {1, 1, 1, 2}},
         {},
         {.HP = 164, .ATK = 50, .CS = 12, .PKS = 13}},
    };
    for (auto [what, hero, position, expected] : cases) {
        hero.hero_id = kHero;
        EXPECT_EQ(heroAttributes(data, hero, position), expected) << what;
    }
    // A damaged record's level still gives a figure, however senseless.
    const HeroRecord wild{.hero_id = kHero, .level = std::numeric_limits<int>::min()};
    EXPECT_LT(heroAttributes(data, wild, {}).HP, 0);
}

TEST_F(Formulas, FightValue) {
    EXPECT_EQ(attrFightValue({.HP = 1000, .ATK = 100, .HA = 500}), 2000);
    EXPECT_EQ(attrFightValue({.HP = 0.5, .DR = 1, .CD = 1, .DAN = 1, .PKS = 1, .PKR = 1}), 110);

    // Level 1 is worth 100 and each level more or less 20, so 3 gives 140 and 0 gives 80; an empty
    // list counts as level 1.
    const std::pair<std::vector<int>, double> skills[] = {{{1}, 100}, {{3}, 140}, {{0}, 80}, {{}, 100}};
    for (const auto& [levels, expected] : skills) {
        EXPECT_EQ(skillFightValue(data, {.hero_id = kHero, .skill_level = levels}), expected);
    }
}

TEST_F(Formulas, Training) {
    // A bar that is just full does not raise the level: 100 stays at level 1. 301 pays 100 and 200
    // and leaves 1 at level 3. At a cap of 2 the surplus is cut to that level's bar of 200, and at
    // level 5 nothing is kept.
    const struct {
        Amount gain;
        int cap, level;
        Amount exp;
    } cases[] = {{100, 9, 1, 100}, {150, 9, 2, 50}, {301, 9, 3, 1}, {9999, 2, 2, 200}, {9999, 9, 5, 0}};
    for (const auto& [gain, cap, level, exp] : cases) {
        HeroRecord hero;
        gainHeroExp(data, hero, gain, cap);
        EXPECT_EQ(std::pair(hero.level, hero.exp), std::pair(level, exp)) << gain << " under " << cap;
    }
}

TEST_F(Formulas, EquipmentAndItsRefineMaxima) {
    // Refine maxima move in bands, not with each level: the weapon's are the same at 0 and 5 and
    // higher at 10 and 25, while its attributes differ at all four.
    const struct {
        Id piece;
        int level;
        Attrs attrs, maxima;
    } cases[] = {
        {kWeapon, 0, {.ATK = 90}, {.ATK = 65, .CS = 21}},
        {kWeapon, 5, {.ATK = 153}, {.ATK = 65, .CS = 21}},
        {kWeapon, 10, {.ATK = 220}, {.ATK = 110, .CS = 36}},
        {kWeapon, 25, {.ATK = 449}, {.ATK = 160, .CS = 53}},
        {kArmour, 5, {.HP = 509, .ARM = 102}, {.HP = 219, .ARM = 43, .DR = 21}},
        {kHelmet, 5, {.ATK = 51, .RES = 102}, {.ATK = 21, .RES = 43, .HR = 21}},
        {kCharm, 0, {.HP = 900}, {.HP = 659, .TN = 21}},
        {kWeaponFragment, 5, {}, {}},
    };
    for (const auto& [piece, level, attrs, maxima] : cases) {
        EXPECT_EQ(equipmentBaseAttrs(data.requireProp(piece), level), attrs) << piece << " +" << level;
        EXPECT_EQ(refineMaxima(data.requireProp(piece), level), maxima) << piece << " +" << level;
    }
    // The armour's sum is a hair above 47.
    EXPECT_EQ(equipmentBaseAttrs({.position = 2, .aptitude = 2}, 14), (Attrs{.HP = 235, .ARM = 48}));
    // The refined values add to the base, 90 + 4 = 94, and those under tmp do not count.
    EXPECT_EQ(equipmentAttrs(data.requireProp(kWeapon), {.refine = {.attr = {{2, 4}, {5, 7}}, .tmp = {{2, 99}}}}),
              (Attrs{.ATK = 94, .CS = 7}));
}

TEST_F(Formulas, TheLowestOfFourPiecesDecidesTheSuit) {
    // The lowest level decides, taken down to the nearest suit row: 25 gives 20, 30 gives 30, and
    // 19 is below the first. Three pieces give no suit, however high.
    const std::pair<std::vector<int>, int> cases[] = {{{25, 30, 41, 50}, 20},
                                                      {{19, 50, 50, 50}, 0},
                                                      {{50, 50, 50}, 0},
                                                      {{30, 39, 39, 39}, 30},
                                                      {{60, 50, 50, 50}, 50}};
    for (const auto& [levels, suitLevel] : cases) {
        std::vector<PropRecord> pieces;
        for (const int level : levels) {
            // The size is read before the piece is added, so ids run 0, 1, 2, 3 and match the
            // indexes that the lookup below uses.
            pieces.push_back({.id = std::ssize(pieces), .prop_id = kWeapon + std::ssize(pieces), .strengthen = level});
        }
        const SquadRecord position{.equip = pieces};
        const OwnedLookup owned = [&pieces](Id id) { return &pieces.at(id); };
        const SuitRow* suit = activeSuit(position, owned);
        EXPECT_EQ(suit ? suit->level : 0, suitLevel);

        Attrs expected = suit ? suit->bonus : Attrs{};
        for (const PropRecord& piece : pieces) expected += equipmentAttrs(data.requireProp(piece.prop_id), piece);
        EXPECT_EQ(positionBonus(data, position, owned), expected);
    }
}

TEST_F(Formulas, AStrangersPositionGivesItsBooksButNotItsEquipment) {
    const SquadRecord position{.equip = {{{.id = 1, .prop_id = kWeapon}}},
                               .book = {{{.prop_id = kHealthBook, .strengthen = 7}, {.prop_id = kAttackBook}}}};
    // The lookup finds nothing, so the weapon adds nothing; the books count because the position
    // holds their records itself.
    EXPECT_EQ(positionBonus(data, position, [](Id) { return nullptr; }), (Attrs{.HP = 45, .ATK = 10}));
}

TEST_F(Formulas, BookExperience) {
    const PropConfig& row = data.requireProp(kHealthBook);
    EXPECT_EQ(bookWorth(row, {.strengthen = 0, .experience = 5}), 15);
    EXPECT_EQ(bookWorth(row, {.strengthen = 2, .experience = 5}), 35);

    const struct {
        Amount gain;
        int level;
        Amount left;
        bool full;
    } cases[] = {{19, 1, 19, false}, {20, 2, 0, false}, {65, 3, 5, false}, {500, 3, 40, true}};
    // Unlike a hero's, a book's level rises as soon as the bar is full: 20 reaches level 2, and 65
    // pays 20 and 40 and leaves 5. At level 3 the rest is cut to 40 and the book is full.
    for (const auto& [gain, level, left, full] : cases) {
        PropRecord book;
        gainBookExp(row, book, gain);
        EXPECT_EQ(std::tuple(book.strengthen, book.experience, isBookFull(row, book)), std::tuple(level, left, full));
    }
    EXPECT_EQ(booksOnOffer(data), (Rows<PropConfig>{data.findProp(kAttackBook), data.findProp(kHealthBook)}));
}

TEST(BookFeeding, PreviewsTheLevelThatTheMaterialsReach) {
    // The bar of a level is the value at that index counted from 0, so level 3 needs 400. From
    // level 1 the bars are 200, 300 and 400, so 1000 reaches the top with 100 to spare.
    const PropConfig row{.book_value = {100, 200, 300, 400}};
    const PropRecord atThree{.strengthen = 3, .experience = 250};
    const struct {
        PropConfig row;
        PropRecord goal;
        Amount gain;
        int level;
    } cases[] = {
        {row, atThree, 130, 3},                                    // 380 of 400
        {row, atThree, 260, 4},                                    // 510: the top
        {row, {.strengthen = 1}, 1000, 4},                         // never beyond the top
        {row, {.strengthen = 4, .experience = 100}, 900, 4},       // at the top with room in the bar
        {{.book_value = {100, 0, 300}}, {.strengthen = 1}, 0, 1},  // no bar to fill
        {{}, {}, 50, 1},
    };
    for (const auto& [table, goal, gain, level] : cases) {
        EXPECT_EQ(bookLevelAfter(table, goal, gain), level) << goal.strengthen << " + " << gain;
    }
}

TEST(BookOffer, AlternatesOrangeAndPurpleInTableOrderAsFarAsBothLast) {
    const auto offer = [](std::string_view qualities) {
        std::string prop = R"({"prop": [)";
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            // Ids count from 1, so an id in the result is a place in the string; the quality is a
            // char that prints as its digit.
            prop += fmt::format(R"({}{{"id": {}, "ptype": 11, "quality": {}}})", i ? "," : "", i + 1, qualities[i]);
        }
        const auto data = GameData::load(prop + "]}");
        std::vector<Id> ids;
        for (const PropConfig* row : booksOnOffer(*data)) ids.push_back(row->id);
        return ids;
    };
    // Three purple (4) and five orange (5) books, mixed with others.
    EXPECT_EQ(offer("4535454553"), (std::vector<Id>{2, 1, 4, 5, 6, 7}));
    EXPECT_EQ(offer("5553"), std::vector<Id>{});
    EXPECT_EQ(offer("44"), std::vector<Id>{});
}

TEST_F(Formulas, Composing) {
    using enum ComposeScratch::Outcome;
    using Counts = std::map<Id, Amount>;
    // A shield takes 2 plates and 100 gold, a plate 3 scraps and 10 gold, so from scraps alone it
    // costs 6 scraps and 100 + 2 * 10 = 120 gold. A rig takes 3 scraps besides one plate: of 5
    // scraps, 3 are reserved and the 2 left make no plate. When gold is short the cost and
    // materials are still reported; when materials are short they are not.
    const struct {
        const char* what;
        Id item;
        Counts owned;
        Amount gold;
        bool looksSo;
        ComposeScratch::Outcome outcome;
        Amount cost;
        Counts used;
    } cases[] = {
        {"no recipe", kScrap, {{kScrap, 9}}, 999, false, kMaterialsShort, 0, {}},
        {"direct", kShield, {{kPlate, 3}}, 100, true, kComposable, 100, {{kPlate, 2}}},
        {"two levels", kShield, {{kScrap, 7}}, 120, true, kComposable, 120, {{kScrap, 6}}},
        {"part owned", kShield, {{kScrap, 7}, {kPlate, 1}}, 999, true, kComposable, 110, {{kScrap, 3}, {kPlate, 1}}},
        {"a scrap short", kShield, {{kScrap, 5}}, 999, true, kMaterialsShort, 0, {}},
        {"a coin short", kShield, {{kScrap, 6}}, 119, true, kGoldShort, 120, {{kScrap, 6}}},
        {"reserved scraps make no plate", kRig, {{kScrap, 5}}, 999, true, kMaterialsShort, 0, {}},
        {"scraps for both", kRig, {{kScrap, 6}}, 999, true, kComposable, 15, {{kScrap, 6}}},
        {"nothing", kShield, {{kScrap, 2}}, 999, false, kMaterialsShort, 0, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const Stock stock = [&test](Id id) { return test.owned.contains(id) ? test.owned.at(id) : 0; };
        const ComposeScratch plan = simulateCompose(data, test.item, stock, test.gold);
        // A looser check than the plan: 5 scraps look enough for a shield though 6 are needed.
        EXPECT_EQ(looksComposable(data, test.item, stock), test.looksSo);
        EXPECT_EQ(plan.ret, test.outcome);
        EXPECT_EQ(plan.needGold, test.cost);
        EXPECT_EQ(plan.needProps, test.used);
    }
}

TEST(GoldHand, EachFifthPurchaseOfTheDayStartsAHigherTier) {
    // Worked out apart from this code, in whole hundreds.
    const struct {
        // boughtToday counts the purchases before this one, so 4 stands for the fifth, where level
        // 1 jumps from 8300 to 12500.
        int level, boughtToday;
        Amount gold;
    } purchases[] = {{1, 0, 5900},   {1, 3, 8300},   {1, 4, 12500},  {1, 8, 14100},  {1, 9, 16300},
                     {1, 29, 23600}, {60, 0, 15500}, {60, 3, 18200}, {60, 4, 32000}, {60, 29, 61100}};
    for (const auto& [level, bought, gold] : purchases) {
        EXPECT_EQ(goldHandYield(level, bought), gold) << level << ' ' << bought;
    }
}

TEST(ArenaRewards, EveryRankFallsInItsOwnBand) {
    EXPECT_EQ(arenaRewardOf(0), nullptr);
    // Both ends of a band belong to it, and a band marked kNoEnd has no upper limit.
    for (int rank = 1; rank <= 5002; ++rank) {
        const ArenaRewardBand& band = *arenaRewardOf(rank);
        ASSERT_TRUE(band.start <= rank && (rank <= band.ene || band.ene == ArenaRewardBand::kNoEnd)) << rank;
    }
}

}  // namespace
}  // namespace velmora
