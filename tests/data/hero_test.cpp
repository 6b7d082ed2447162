/*
 * Checks heroes: their skill lists and order, the rules behind the red dots, and the requests that
 * train, upgrade and equip them. Most tests change the player's gold, stock and squads directly
 * and then ask HeroData, whose answers depend on all three. The dot rules run as a table, where
 * each case changes a common starting state through its own function. Requests use queued replies,
 * and settle() must run before their events, popups and new values are read.
 */
#include "components/skill_point_popup.h"
#include "core/routes/popups.h"
#include "core/server_time.h"
#include "data/hero_attr_util.h"
#include "data/hero_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "rules/constants.h"
#include "rules/heroes.h"
#include "rules/squads.h"

namespace velmora {
namespace {

using namespace sample;

class Heroes : public ModelFixture {
protected:
    HeroData& heroes = use<HeroData>();
    PlayerData& player = use<PlayerData>();
    const HeroConfig& row = gameData().requireHero(kHero);
};

TEST_F(Heroes, ListsSkillsForTheScreenAndForBattle) {
    const auto levels = [](const std::vector<HeroSkillEntry>& skills) {
        std::vector<int> found;
        for (const HeroSkillEntry& skill : skills) found.push_back(skill.level);
        return found;
    };
    // Three levels are stored for four skills, so the list for the screen fills up with 0. Quality
    // 3 opens two slots, so battle sees the third skill as 0 although its level is 2.
    heroes.updateHero({.hero_id = kHero, .quality = 3, .skill_level = {{4, 3, 2}}});
    EXPECT_EQ(levels(heroes.getHeroSkills(kHero)), (std::vector{4, 3, 2, 0}));
    EXPECT_EQ(levels(heroes.getBattleHeroSkills(kHero)), (std::vector{4, 3, 0, 0}));
    // A hero not owned is shown with each skill at 1, but has nothing to bring to battle.
    EXPECT_EQ(levels(heroes.getHeroSkills(kRareHero)), (std::vector{1, 1, 1, 1}));
    EXPECT_TRUE(heroes.getBattleHeroSkills(kRareHero).empty());
    EXPECT_EQ(heroes.getNewOpenedSkill(kHero), 12);
    // At this quality no further skill opens, which is an empty answer and not an id of 0.
    hero()->quality = 9;
    EXPECT_EQ(heroes.getNewOpenedSkill(kHero), std::nullopt);
}

TEST_F(Heroes, SortsStationedThenOwnedThenTheRest) {
    // Added in the opposite order to the one expected, so the sorting has to do the work.
    heroes.addHeros({{.hero_id = kRareHero}, {.hero_id = kThirdHero}});
    std::vector<Id> ids;
    for (const HeroConfig* sorted : heroes.sort(heroes.getHerosCfg())) ids.push_back(sorted->id);
    EXPECT_EQ(ids, (std::vector<Id>{kHero, kThirdHero, kRareHero, 1016, 1013, 1009, 1007, 1006}));
}

TEST_F(Heroes, TheStarDotAsksForTheDifferenceInCardsAndGold) {
    // One card short of the 30 that the next star takes.
    const PropInfoPtr cards = give(cardOf(kHero), 29);
    EXPECT_FALSE(heroes.hasRedNotice() || HeroAttrUtil::getIsUpgradeStar());
    cards->dynamicData->amount = 30;
    player.setGold(1000);
    EXPECT_TRUE(heroes.hasRedNotice() && HeroAttrUtil::getIsUpgradeStar());
    player.setGold(999);
    EXPECT_FALSE(heroes.hasRedNotice());

    player.setGold(99'999);
    // Cards and gold are ample here, so the star limit of 5 alone keeps the dot off.
    cards->dynamicData->amount = 999;
    hero()->star = 5;
    EXPECT_FALSE(heroes.hasRedNotice() || HeroAttrUtil::getIsUpgradeStar());

    // The first hero can rise no further, so the dot now comes from a hero who can be unlocked.
    give(cardOf(kRareHero), 40);
    EXPECT_TRUE(heroes.hasRedNotice());
    EXPECT_EQ(HeroAttrUtil::getHeroCanlock(), std::vector{kRareHero});
}

TEST_F(Heroes, SkillAndSlotDotsShowOnlyInASquad) {
    EXPECT_FALSE(heroes.canSkillUpgrade(row)) << "the skill has the hero's level";
    hero()->level = 2;
    EXPECT_TRUE(heroes.canSkillUpgrade(row));
    // One gold short of the skill's price of 50.
    player.setGold(49);
    EXPECT_FALSE(heroes.canSkillUpgrade(row));

    // Five slots are filled, so the sixth alone decides. Three scraps are enough material for its
    // piece, and the crafting costs 10 gold.
    for (int slot = 1; slot <= 5; ++slot) HeroData::addEquipBind(*hero(), slot, kScrap);
    EXPECT_FALSE(heroes.canEquipOrComp(row));
    give(kScrap, 3);
    EXPECT_TRUE(heroes.canEquipOrComp(row));
    player.setGold(9);
    EXPECT_FALSE(heroes.canEquipOrComp(row));

    // Gold is ample again, so leaving the squad is the one reason for the dot to go.
    player.setGold(500);
    SquadData::getSquadDataById(1)->hero.clear();
    EXPECT_FALSE(heroes.hasRed(row));
}

/// Skill prices up to the cap, and scraps that a hero can wear from level 3.
DesignTables dotTables() {
    DesignTables tables = designTables();
    // The rows go one level past the cap, so a hero can stand above it and the cap itself gets
    // tested, not a gap in the prices.
    for (int level = 6; level <= kMaxSkillLevel + 1; ++level) tables.exp.push_back({level, 0, {50, 60, 70, 80}});
    std::ranges::find(tables.prop, kScrap, &PropConfig::id)->use_level = 3;
    return tables;
}

// Declared ahead because a case holds a function on the fixture, while the fixture takes the case
// as its parameter.
class HeroDots;

/// From the first hero at level 1 on the campaign squad, with its first three skills at 1, ten skill points, 10,000
/// gold and nothing in stock.
struct DotCase {
    std::string name;
    // Runs on the fresh fixture before any dot is read.
    std::function<void(HeroDots&)> set;
    bool star = false;   // Unlocking or a star, for every hero.
    bool skill = false;  // These two only for a hero who stands in a squad.
    bool slot = false;
    Id heroId = kHero;
};

// The members are public, since the functions in the case table lie outside the class.
class HeroDots : public ModelFixture, public testing::WithParamInterface<DotCase> {
public:
    HeroDots() : ModelFixture(dotTables()) {}

    HeroRecord& record() { return *hero(); }
    void own(Id propId, Amount amount = 1) { give(propId, amount); }
    // Replaces the whole squad; an empty list leaves the hero in none.
    void standIn(std::vector<SquadHeroRef> stationed) { SquadData::getSquadDataById(1)->hero = std::move(stationed); }
    // Each slot gets the very piece that the hero's present quality asks for, so a case has to set
    // the quality before it calls this.
    void fillSlots(int count) {
        for (int slot = 1; slot <= count; ++slot) {
            HeroData::addEquipBind(record(), slot, advanceItem(gameData().requireHero(kHero), record().quality, slot));
        }
    }

    PlayerData& player = use<PlayerData>();
};

TEST_P(HeroDots, ShowWhereTheirRuleHolds) {
    const DotCase& c = GetParam();
    // Comes before the dots are asked, which are worked out from the state it leaves.
    c.set(*this);
    const HeroConfig& row = gameData().requireHero(c.heroId);
    const HeroData& heroes = use<HeroData>();
    EXPECT_EQ(heroes.canUnlockOrUpgradeStar(row), c.star) << "the card panel's tab";
    EXPECT_EQ(heroes.canSkillUpgrade(row), c.skill) << "the skills tab";
    EXPECT_EQ(heroes.canEquipOrComp(row), c.slot) << "the card panel's tab";
    // The icon joins the three rules. The home screen agrees in each case, as no other hero has
    // anything to do.
    EXPECT_EQ(heroes.hasRed(row), c.star || c.skill || c.slot) << "the hero's icon";
    EXPECT_EQ(heroes.hasRedNotice(), c.star || c.skill || c.slot) << "the home screen's heroes";
}

// The values after each function are star, skill and slot, in this order. Those left out stay
// false, so a case that names none expects no dot.
const DotCase kDotCases[] = {
    {"NothingToDo", [](HeroDots&) {}},
    {"CardsAndTheDifferenceInGoldForAStar",
     [](HeroDots& t) {
         t.own(cardOf(kHero), 30);
         t.player.setGold(1000);
     },
     true},
    {"AGoldShortOfTheDifference",
     [](HeroDots& t) {
         t.own(cardOf(kHero), 30);
         t.player.setGold(999);
     }},
    {"NoStarBeyondTheLast",
     [](HeroDots& t) {
         t.own(cardOf(kHero), 999);
         t.record().star = 5;
     }},
    {"CardsAndTheWholeGoldOfAnUnlock",
     [](HeroDots& t) {
         // An unlock takes 40 cards and the full 2000 gold, whereas the first hero's next star
         // needs 1000.
         t.own(cardOf(kRareHero), 40);
         t.player.setGold(2000);
     },
     true, false, false, kRareHero},
    {"AGoldShortOfAnUnlock",
     [](HeroDots& t) {
         t.own(cardOf(kRareHero), 40);
         t.player.setGold(1999);
     },
     false, false, false, kRareHero},
    {"ASkillBelowTheHerosLevel", [](HeroDots& t) { t.record().level = 2; }, false, true},
    {"ASkillWithoutAPoint",
     [](HeroDots& t) {
         t.record().level = 2;
         // The period starts now, so no point can have come back by the time the dot is asked.
         t.player.setSkillTime(use<ServerTime>().now());
         t.player.setSkillPoint(0);
     }},
    {"ASkillWithoutItsGold",
     [](HeroDots& t) {
         t.record().level = 2;
         t.player.setGold(49);
     }},
    {"ASkillOfAHeroInTheArenaSquadAlone",
     [](HeroDots& t) {
         t.record().level = 2;
         // The arena squad counts as a squad as well.
         t.standIn({{kHero, kArenaSquad}});
     },
     false, true},
    {"NoSkillForAHeroInNoSquad",
     [](HeroDots& t) {
         t.record().level = 2;
         t.standIn({});
     }},
    {"AStarForAHeroInNoSquad",
     [](HeroDots& t) {
         // The skill is below the hero's level here too, but without a squad the star alone shows.
         t.record().level = 2;
         t.standIn({});
         t.own(cardOf(kHero), 30);
     },
     true},
    {"AClosedSkillSlot",
     [](HeroDots& t) {
         t.record().level = 2;
         // The first skill has reached the hero's level. The other two are below it, but this
         // quality has not opened their slots.
         t.record().skill_level = {2, 1, 1};
     }},
    {"ASkillSlotThatTheQualityOpened",
     [](HeroDots& t) {
         t.record().level = 2;
         t.record().skill_level = {2, 1, 1};
         // Quality 3 opens the second slot, where the skill at 1 can follow the hero to 2.
         t.record().quality = 3;
     },
     false, true},
    {"ASkillAtNoLevelPricedAsAtTheFirst",
     [](HeroDots& t) {
         // Level 0 is below the hero's 1, and 50 gold is the price of the first level.
         t.record().skill_level = {0};
         t.player.setGold(50);
     },
     false, true},
    {"ASkillAtTheCap",
     [](HeroDots& t) {
         // The hero stands above the cap, so the hero's level does not hold the skill back; the
         // cap does.
         t.record().level = kMaxSkillLevel + 1;
         t.record().skill_level = {kMaxSkillLevel};
     }},
    {"ASkillBelowTheCap",
     [](HeroDots& t) {
         t.record().level = kMaxSkillLevel + 1;
         t.record().skill_level = {kMaxSkillLevel - 1};
     },
     false, true},
    {"APieceInStockAtTheHerosLevel",
     [](HeroDots& t) {
         t.own(kScrap);
         t.record().level = 3;
         // Skills level with the hero keep the skill dot out of the slot cases.
         t.record().skill_level = {3, 3, 3};
     },
     false, false, true},
    {"APieceInStockAboveTheHerosLevel",
     [](HeroDots& t) {
         // A single scrap is too few for crafting, so the hero's level, 2 against the 3 needed,
         // leaves nothing to do.
         t.own(kScrap);
         t.record().level = 2;
         t.record().skill_level = {2, 2, 2};
     }},
    {"APieceThatCanBeCrafted", [](HeroDots& t) { t.own(kScrap, 3); }, false, false, true},
    {"APieceInStockWithoutItsCraftingGold",
     [](HeroDots& t) {
         t.fillSlots(5);
         // The sixth slot needs a crafted piece. Having the plate is not enough without the 10
         // gold.
         t.own(kPlate);
         t.player.setGold(9);
     }},
    {"APieceInStockWithItsCraftingGold",
     [](HeroDots& t) {
         t.fillSlots(5);
         t.own(kPlate);
         t.player.setGold(10);
     },
     false, false, true},
    {"FilledSlotsArePassedOver",
     [](HeroDots& t) {
         // With all six slots filled, even nine scraps change nothing.
         t.fillSlots(6);
         t.own(kScrap, 9);
     }},
    {"APieceForAHeroInTheArenaSquadAlone",
     [](HeroDots& t) {
         t.own(kScrap, 3);
         t.standIn({{kHero, kArenaSquad}});
     },
     false, false, true},
    {"NoPieceForAHeroInNoSquad",
     [](HeroDots& t) {
         t.own(kScrap, 3);
         t.standIn({});
     }},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, HeroDots, testing::ValuesIn(kDotCases),
                         [](const testing::TestParamInfo<DotCase>& info) { return info.param.name; });

TEST_F(Heroes, LocalChecksTellThePlayerAndSendNothing) {
    give(kScrap, 6);
    // One gold short of the 120 that the unlock names, and too little for the shield as well.
    player.setGold(119);
    EXPECT_FALSE(heroes.requestQuickCompose(kShield));
    EXPECT_FALSE(heroes.requestUnlockHero(kRareHero, 120, 40));
    EXPECT_EQ(popups(), (Texts{"gold", "gold"}));
    // Quick composing is refused when the materials are already in stock, without a popup about
    // gold.
    EXPECT_FALSE(heroes.requestQuickCompose(kPlate)) << "its direct materials are there";
    EXPECT_FALSE(heroes.requestUpgrade(hero()));
    game.wait(0.3);
    game.expect("six slots");
    EXPECT_TRUE(game.requests().empty());
}

TEST_F(Heroes, TrainingAnnouncesTheLastHeroAndTellsTheCallerEitherWay) {
    // The third hero has to be owned for the reply's first entry to have a record to change.
    heroes.addHero({.hero_id = kThirdHero});
    answer("hero/train", R"({"expinfo": [{"hero_id": 1003, "level": 4}, {"hero_id": 1001, "level": 2, "exp": 5}]})");
    refuse("hero/train");
    listen(heroes, HeroData::hero_attr_changed, HeroData::hero_changed, HeroData::train_successful);
    std::vector<bool> outcomes;
    for (int i = 0; i < 2; ++i) {
        // The callback is tied to the lifetime of heroes and runs once per request, with true or
        // false.
        heroes.requestTrain(kHero, {3, 0, 1}, {heroes, [&](bool ok) { outcomes.push_back(ok); }});
        game.settle();
    }
    // The zero is sent along, so each count keeps its place.
    EXPECT_EQ(sentTo("hero/train")[0].at("num"), "3,0,1");
    // Two heroes rise in the reply, yet each event comes once, and the refused second request adds
    // none.
    EXPECT_EQ(heard(), (Texts{"hero_attr_changed", "hero_changed", "train_successful"}));
    EXPECT_EQ(outcomes, (std::vector{true, false}));
    EXPECT_EQ(heroes.getHeroById(kThirdHero)->level, 4);
    EXPECT_EQ(heroes.getHeroAttri(kHero)->HP, 111);
}

TEST_F(Heroes, SpendingAPointAtTheCapStartsAFullPeriod) {
    answer("hero/skillpoint", R"({"gold": 50})");
    heroes.requestAddSkillPoint(kHero, 1, 1);
    game.settle();
    EXPECT_EQ(player.getSkillPoint(), 9);
    // The two seconds allow for the time that settling takes.
    EXPECT_GE(player.getSkillRestTime(), PlayerData::SKILL_RESTORE_TIME - 2);
}

TEST_F(Heroes, BuyingAPointAsksFirst) {
    // Connects the real question popup, so the test can press its button.
    use<PopupRoutes>().askToBuySkillPoint = askToBuySkillPoint;
    answer("hero/buyskillpoint", R"({"buy_skill": 1, "cash": 20, "point": 11})");
    // With 19 diamonds the player is told that they do not suffice, and the queued reply stays for
    // the round with 20.
    for (const Amount diamonds : {19, 20}) {
        player.setCash(diamonds);
        heroes.buySkillPoint();
        game.settle();
        game.expect("Bought today: 0");
        game.tap("doneButton");
    }
    EXPECT_EQ(popups(), Texts{"diamonds"});
    // The reply's cash is the amount spent, so 20 - 20 leaves 0, while its point is the new total.
    EXPECT_EQ(std::pair(player.getCash(), player.getSkillPoint()), std::pair(Amount{0}, 11));
    heroes.buySkillPoint();
    game.untilText("any more");
}

TEST_F(Heroes, TheResultPopupsCompareBeforeAndAfter) {
    // The weapon raises the squad's heroes, but the figures in the popup have to leave it out.
    use<SquadData>().addSquadEquip({give(kWeapon)->id, 1});
    // The hero's id comes as text here and must be read like a number.
    answer("hero/starup", R"({"hero_id": "1001", "star": 2, "prop_id": 211001})");
    heroes.requestUpgradeStar(kHero, 2000, 30);
    game.settle();
    EXPECT_EQ(popups(), Texts{"star 20+2 30+3"}) << "without the weapon";

    // An advance needs all six slots filled, whatever the pieces are, and uses them up.
    for (int slot = 1; slot <= 6; ++slot) HeroData::addEquipBind(*hero(), slot, kGiftBag);
    answer("hero/upgrade", R"({"hero_id": 1001, "quality": 1})");
    heroes.requestUpgrade(hero());
    game.settle();
    EXPECT_EQ(popups(), Texts{"advance 1451 1578"});
    EXPECT_TRUE(hero()->items.empty());
}

TEST_F(Heroes, ABindingFloatsEachAttributeOfThePieceAsOneLine) {
    answer("hero/binditem", "{}");
    listen(heroes, HeroData::equip_back, HeroData::hero_attr_changed);
    const PropInfoPtr scrap = give(kScrap);
    heroes.requestBindEquip(hero(), 1, *scrap);
    game.settle();
    // The attributes are announced first, so whoever hears equip_back can already read the new
    // values.
    EXPECT_EQ(heard(), (Texts{"hero_attr_changed", "equip_back"}));
    EXPECT_TRUE(isSlotFilled(*hero(), 1) && scrap->amount() == 0);
    for (const char* line : {"Critical +10", "Critical +20"}) EXPECT_TRUE(game.shows(line)) << line;
    // Both lines raise the same attribute: 10 + 20 = 30.
    EXPECT_EQ(heroes.getHeroAttri(kHero)->CS, 30);
}

TEST_F(Heroes, ARefusedBindingStillEndsTheWait) {
    refuse("hero/binditem");
    listen(heroes, HeroData::equip_back, HeroData::hero_attr_changed);
    const PropInfoPtr scrap = give(kScrap);
    heroes.requestBindEquip(hero(), 1, *scrap);
    game.settle();
    // The end of the wait is announced without a change of attributes, and the piece stays in
    // stock.
    EXPECT_EQ(heard(), Texts{"equip_back"});
    EXPECT_TRUE(hero()->items.empty() && scrap->amount() == 1);
}

}  // namespace
}  // namespace velmora
