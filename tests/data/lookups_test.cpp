/*
 * Checks the models' read functions against the sample tables and small user records, with bounds
 * tested on both sides where a level or count decides. Unknown ids give null, zero or false,
 * depending on what the function returns, but the stage counters are created when first asked for.
 * Some functions hand out the stored objects themselves, which the tests confirm by comparing
 * addresses or by writing through the result and reading again. Several tests change the level,
 * heroes or stage records step by step, so their checks depend on the order of the lines.
 */
#include "data/lookups.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/book_data.h"
#include "data/equip_data.h"
#include "data/hero_attr_util.h"
#include "data/hero_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/quest_progress.h"
#include "data/skill_data.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

using namespace sample;

// The lookups that the models offer beside the ones that their screens use.
class Lookups : public ModelFixture {};

TEST_F(Lookups, HeroesAreFoundByIdAndCountedByStar) {
    // The hero that the fixture provides does not turn up in the list for three stars, so the two
    // added here are the only matches.
    use<HeroData>().addHeros({{.hero_id = kRareHero, .star = 3}, {.hero_id = kThirdHero, .star = 4}});
    EXPECT_EQ(GetDynamicHeroById(kRareHero)->star, 3);
    EXPECT_EQ(GetDynamicHeroById(1006), nullptr);

    const auto ids = [](const std::vector<HeroPtr>& heroes) {
        std::vector<Id> found;
        for (const HeroPtr& hero : heroes) found.push_back(hero->hero_id);
        return found;
    };
    const HeroData& heroes = use<HeroData>();
    EXPECT_EQ(ids(heroes.getHerosByStar(3)), (std::vector<Id>{kRareHero, kThirdHero})) << "at least, in list order";
    EXPECT_EQ(ids(heroes.getHerosByStar(5)), std::vector<Id>{});
}

TEST_F(Lookups, AHeroCanBeSummonedOnceItsCardsReachItsRanksCount) {
    EXPECT_FALSE(IsNewHeroCouldZhaohuan(kThirdHero)) << "no cards";
    const PropInfoPtr cards = give(cardOf(kThirdHero), 9);
    EXPECT_FALSE(IsNewHeroCouldZhaohuan(kThirdHero));
    // Raises the amount in the record itself, with no call to the warehouse, so the answer has to
    // come from the current amount: 9 cards are too few and 10 are enough.
    cards->dynamicData->amount = 10;
    EXPECT_TRUE(IsNewHeroCouldZhaohuan(kThirdHero));
    give(cardOf(kRareHero), 39);
    EXPECT_FALSE(IsNewHeroCouldZhaohuan(kRareHero)) << "a rank 2 hero needs 40";
    EXPECT_FALSE(IsNewHeroCouldZhaohuan(9999));
}

TEST_F(Lookups, SpeedAndRangeAreDescribedByBands) {
    // Upper bounds belong to their band: a gap of 1.5 is still quick and 2 still normal, while
    // 2.01 is already slow. The ranges below work the same way, with 650 far and 651 beyond it.
    const std::vector<std::pair<double, std::string>> gaps{
        {1, "DESC_Speed_SuperQuick"}, {1.5, "DESC_Speed_Quick"}, {2, "DESC_Speed_Normal"}, {2.01, "DESC_Speed_Slow"}};
    for (const auto& [gap, key] : gaps) EXPECT_EQ(GetStringByGap(gap), Util::getLan(key)) << gap;
    const std::vector<std::pair<double, std::string>> ranges{
        {200, "DESC_Range_Near"}, {500, "DESC_Range_Normal"}, {650, "DESC_Range_Far"}, {651, "DESC_Range_SuperFar"}};
    for (const auto& [range, key] : ranges) EXPECT_EQ(GetStringByRange(range), Util::getLan(key)) << range;
    // The loops compare text with text, and would also pass if every key gave the same one. This
    // rules that out for the two ends of the speed scale.
    EXPECT_NE(Util::getLan("DESC_Speed_SuperQuick"), Util::getLan("DESC_Speed_Slow"));
}

TEST_F(Lookups, AHerosBaseAttributesAndSkillPartStandApartFromItsPosition) {
    hero()->quality = 3;
    hero()->skill_level = {3, 2};
    const HeroAttrRecord base = HeroAttrUtil::getHeroBaseAttr(*hero());
    // The empty last argument adds nothing to the hero, so health and attack must equal the base
    // values, and only attributes outside the main four can differ.
    const HeroAttrRecord whole = HeroAttrUtil::caleHeroAttr(*hero(), SquadData::TYPE_PVE, {});
    EXPECT_EQ(base.HP, whole.HP);
    EXPECT_EQ(base.ATK, whole.ATK);
    EXPECT_GT(whole.CS, 0);
    EXPECT_EQ(base.CS, 0) << "only the four main attributes";

    // The first skill has a power of 100 and 20 for each level past the first; the others none.
    EXPECT_EQ(HeroData::getSkillFightingVal(*hero()), 140);
    EXPECT_EQ(HeroData::getSkillFightingVal({.hero_id = 9999}), 0);

    struct Case {
        Id skill;
        std::optional<int> level;
        ValuePair expected;
    };
    // Skill 12 gives 30 at level 1 and 5 more for each further level, so 40 at level 3. A skill
    // without such a bonus, a missing level and an unknown id all give the empty pair.
    for (const auto& [skill, level, expected] : std::vector<Case>{
             {12, 1, {2, 30}}, {12, 3, {2, 40}}, {14, 1, {14, 8}}, {11, 1, {}}, {12, std::nullopt, {}}, {404, 1, {}}}) {
        const ValuePair bonus = SkillData::getSkillAddVal(skill, level);
        EXPECT_EQ(bonus.code, expected.code) << skill;
        EXPECT_EQ(bonus.value, expected.value) << skill;
    }
}

TEST_F(Lookups, ItemsAndBooksAddTheirPairsOfOneAttribute) {
    EXPECT_EQ(PropData::getPropAddVal(kScrap, 5), 30) << "both pairs of the code";
    EXPECT_EQ(PropData::getPropAddVal(kScrap, 2), 0);
    EXPECT_EQ(PropData::getPropAddVal(404, 5), 0);

    // A position whose book list was never set has to read as zero attributes, not fail.
    SquadRecord position{.pos = 1};
    EXPECT_EQ(BookData::getSquadBookAddVal(position).ATK, 0);
    // The list mixes a level 2 book with an item that is no book and an id that no table has;
    // neither of those may stop the sum.
    position.book = {{1, kAttackBook, 1, 2}, {2, kScrap, 1}, {3, 404, 1}};
    const HeroAttrRecord books = BookData::getSquadBookAddVal(position);
    EXPECT_EQ(books.ATK, 25) << "the book's second level; the rest is skipped";
    EXPECT_EQ(books.HP, 0);
}

TEST_F(Lookups, SuitsAreFoundByExactLevelAndByColour) {
    for (const int level : {20, 30, 40, 50}) EXPECT_EQ(EquipData::getSuitStrengAttrByLevel(level)->level, level);
    // Levels between two steps find nothing here, unlike getIntensifySuiteCfgByLevel, which falls
    // back to the step below: 25 gives null, while 29 there gives the entry for 20.
    for (const int level : {19, 25, 51}) EXPECT_EQ(EquipData::getSuitStrengAttrByLevel(level), nullptr) << level;
    EXPECT_EQ(EquipData::getSuitStrengAttrByLevel(30)->bonus.HP, 400);
    EXPECT_EQ(EquipData::getSuitColorAttrByColor(4)->bonus.HP, 400);
    EXPECT_EQ(EquipData::getSuitColorAttrByColor(2), nullptr);
}

TEST_F(Lookups, PositionsOpenByLevelAndStandInTheScreensOrder) {
    use<PlayerData>().setLevel(17);
    std::vector<bool> open;
    for (int pos = 1; pos <= 7; ++pos) open.push_back(SquadData::gridUnlockedByPos(pos));
    // Level 17 opens the first four positions and no more.
    EXPECT_EQ(open, (std::vector{true, true, true, true, false, false, false}));

    std::vector<std::optional<int>> tags;
    for (int pos = 0; pos <= 7; ++pos) tags.push_back(SquadData::getViewTag(pos));
    // Even positions 2, 4 and 6 take tags 1 to 3, and odd positions 1, 3 and 5 take tags 4 to 6.
    // Positions 0 and 7 lie outside the screen and have no tag.
    EXPECT_EQ(tags, (std::vector<std::optional<int>>{std::nullopt, 4, 1, 5, 2, 6, 3, std::nullopt}));

    const auto on = [](int pos, std::vector<SquadHeroRef> heroes) {
        return std::make_shared<SquadRecord>(SquadRecord{.pos = pos, .hero = std::move(heroes)});
    };
    // Position 1 has the hero in both squads, position 2 has none and position 3 only an arena
    // hero, so the arena filter keeps 1 and 3 and the campaign filter keeps 1 alone.
    const SquadList squads{on(1, {{kHero, SquadData::TYPE_PVE}, {kHero, SquadData::TYPE_PVP}}), on(2, {}),
                           on(3, {{kRareHero, SquadData::TYPE_PVP}})};
    std::vector<int> kept;
    for (const SquadPtr& position : SquadData::filterEmptySquad(squads, SquadData::TYPE_PVP))
        kept.push_back(position->pos);
    EXPECT_EQ(kept, (std::vector{1, 3}));
    EXPECT_EQ(SquadData::filterEmptySquad(squads, SquadData::TYPE_PVE).size(), 1);
}

TEST_F(Lookups, TheWarehouseGivesItsRecordsAndTheEquipmentOfASlot) {
    const PropInfoPtr weapon = give(kWeapon);
    const PropInfoPtr fragment = give(kWeaponFragment);
    give(kArmour);
    give(kScrap, 3);
    const WareHouseData& warehouse = use<WareHouseData>();
    // Compares addresses, so returning an equal copy would fail.
    EXPECT_EQ(&warehouse.getUserGoods(), &userData().prop) << "the records themselves";
    // The order is left open on purpose; only membership of the slot counts. The scraps are no
    // equipment and appear under none of the types asked for.
    EXPECT_THAT(warehouse.getUserEquipsByEquipType(1), testing::UnorderedElementsAre(weapon, fragment))
        << "fragments too";
    EXPECT_EQ(warehouse.getUserEquipsByEquipType(2).size(), 1);
    EXPECT_TRUE(warehouse.getUserEquipsByEquipType(4).empty());
}

TEST_F(Lookups, AStageIsFoundAmongItsCitysRecordsAndItsCountersAreMadeOnDemand) {
    PveData::addUserPveData({100101, 1001, PVE_STAGE_STATE_FINISH, 3});
    // City, type and stage must all match: the same stage asked for under type 2 gives null.
    EXPECT_EQ(PveData::getUserPveData(1001, 1, 100101)->star, 3);
    EXPECT_EQ(PveData::getUserPveData(1001, 2, 100101), nullptr) << "another type";
    EXPECT_EQ(PveData::getUserPveData(1001, 1, 100102), nullptr) << "never reached";

    // Asking alone creates the entry, with both counts at zero. This is a copy, so the later
    // change to buynum does not reach it and the record has to be asked for again.
    const PassLimitRecord counters = PveData::getPveBuyData(100102);
    EXPECT_EQ(counters.id, 100102);
    EXPECT_EQ(counters.num, 0);
    EXPECT_EQ(counters.buynum, 0);
    GetSpePassById(100102).buynum = 2;
    EXPECT_EQ(PveData::getPveBuyData(100102).buynum, 2);
    EXPECT_EQ(userData().limit.pve_count.size(), 1) << "made once";
}

TEST_F(Lookups, AHerosFightValueIsItsAttributePartAndItsSkillPart) {
    HeroData& heroes = use<HeroData>();
    // Fills the attribute table for this hero; the reference taken from it on the next line needs
    // the entry to exist.
    heroes.updateHeroAttrById(kHero);
    const HeroAttrRecord& attrs = heroes.CUR_USER_HERO_ATTR_TBL().at(kHero);
    EXPECT_GT(HeroData::getFightingVal(attrs), 0);
    EXPECT_DOUBLE_EQ(heroes.getFightingValById(kHero),
                     HeroData::getFightingVal(attrs) + HeroData::getSkillFightingVal(*hero()));
    EXPECT_EQ(HeroData::getFightingVal({}), 0);
}

TEST_F(Lookups, SkillsOpenAtTheirQualitiesAndGrowByLevel) {
    std::vector<int> slots;
    for (int quality = 1; quality <= 8; ++quality) slots.push_back(SkillData::newSkillOpened(quality));
    // The result is the slot that opens at exactly this quality, not the number open so far: 1, 4
    // and 7 open slots 1, 2 and 3, and the qualities between them give 0.
    EXPECT_EQ(slots, (std::vector{1, 0, 0, 2, 0, 0, 3, 0}));
    const SkillConfig& skill = *GetStaticSkillById(12);
    // The array holds code and value in turn, so this is code 2 with 40, the same as
    // getSkillAddVal gives for level 3, followed by an unused pair.
    EXPECT_EQ(SkillData::getSkillAttrsVal(skill, 3), (std::array<double, 4>{2, 40, 0, 0}));
    EXPECT_EQ(GetStaticSkillById(404), nullptr);
}

TEST_F(Lookups, StagesAreToldApartByTypeAndSize) {
    const PassConfig* oneTime = PveData::getPveByCfgId(100101);
    const PassConfig* rated = PveData::getPveByCfgId(100102);
    const PassConfig* elite = PveData::getPveByCfgId(100151);
    for (const auto& [stage, size] :
         {std::pair{oneTime, PveData::PVE_NODE_TYPE_1}, std::pair{rated, PveData::PVE_NODE_TYPE_2},
          std::pair{elite, PveData::PVE_NODE_TYPE_3}})
        EXPECT_EQ(stage->size, size) << stage->id;
    EXPECT_TRUE(PveData::isNormalPve(oneTime) && PveData::isNormalPve(rated));
    // A null stage is accepted and belongs to no kind, so the result of a failed getPveByCfgId can
    // be passed straight on.
    EXPECT_FALSE(PveData::isNormalPve(elite) || PveData::isNormalPve(nullptr));
    EXPECT_EQ(std::tuple(PveData::isPassCard(oneTime), PveData::isPassCard(rated)), std::tuple(false, true));
    EXPECT_EQ(std::tuple(PveData::isEliteCard(rated), PveData::isEliteCard(elite)), std::tuple(false, true));
    EXPECT_FALSE(PveData::isPassCard(nullptr) || PveData::isEliteCard(nullptr));

    // From here the records build up: one finished stage opens city 1001 but not 1002, the second
    // completes the normal stages, and the elite stage needs a record of its own.
    EXPECT_FALSE(PveData::normalOpened(1001));
    PveData::addUserPveData({100101, 1001, PVE_STAGE_STATE_FINISH, 3});
    EXPECT_TRUE(PveData::normalOpened(1001));
    EXPECT_FALSE(PveData::normalOpened(1002));
    PveData::addUserPveData({100102, 1001, PVE_STAGE_STATE_FINISH, 3});
    EXPECT_TRUE(PveData::pre2SceneNoramlPassed()) << "the first city's stages are won";
    EXPECT_FALSE(PveData::elitePassed(1001));
    PveData::addUserPveData({100151, 1001, PVE_STAGE_STATE_FINISH, 3});
    EXPECT_TRUE(PveData::elitePassed(1001));
}

TEST_F(Lookups, TablesAreReadByTheirIds) {
    EXPECT_EQ(EquipData::getEquipCfgById(kWeapon)->position, 1);
    EXPECT_EQ(EquipData::getEquipCfgById(404), nullptr);
    EXPECT_EQ(EquipData::getIntensifySuiteCfgByLevel(19), nullptr);
    // Levels are rounded down to a step, and anything past the last step stays at 50. Below the
    // first step, as with 19, there is no entry.
    EXPECT_EQ(EquipData::getIntensifySuiteCfgByLevel(29)->level, 20);
    EXPECT_EQ(EquipData::getIntensifySuiteCfgByLevel(50)->level, 50);
    EXPECT_EQ(EquipData::getIntensifySuiteCfgByLevel(90)->level, 50);
    EXPECT_EQ(GetStaticTaskById(404), nullptr);
    EXPECT_EQ(&ActivityCenterData::getActivities(), &gameData().giftconf);
}

TEST_F(Lookups, ThePositionsCanBeReplacedWhole) {
    SquadData::setUserSquads({std::make_shared<SquadRecord>(SquadRecord{.pos = 3})});
    // Stops the test when the count is wrong, since the next line reads the first element.
    ASSERT_EQ(SquadData::getUserSquads().size(), 1U);
    EXPECT_EQ(SquadData::getUserSquads()[0]->pos, 3);
    // The new list has no heroes, so a hero still found here would come from the replaced
    // positions.
    EXPECT_FALSE(SquadData::heroStationedIn(kHero, SquadData::TYPE_PVE));
}

}  // namespace
}  // namespace velmora
