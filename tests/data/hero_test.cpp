#include "components/skill_point_popup.h"
#include "core/routes/popups.h"
#include "data/hero_attr_util.h"
#include "data/hero_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"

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
    heroes.updateHero({.hero_id = kHero, .quality = 3, .skill_level = {{4, 3, 2}}});
    EXPECT_EQ(levels(heroes.getHeroSkills(kHero)), (std::vector{4, 3, 2, 0}));
    EXPECT_EQ(levels(heroes.getBattleHeroSkills(kHero)), (std::vector{4, 3, 0, 0}));
    EXPECT_EQ(levels(heroes.getHeroSkills(kRareHero)), (std::vector{1, 1, 1, 1}));
    EXPECT_TRUE(heroes.getBattleHeroSkills(kRareHero).empty());
    EXPECT_EQ(heroes.getNewOpenedSkill(kHero), 12);
    hero()->quality = 9;
    EXPECT_EQ(heroes.getNewOpenedSkill(kHero), std::nullopt);
}

TEST_F(Heroes, SortsStationedThenOwnedThenTheRest) {
    heroes.addHeros({{.hero_id = kRareHero}, {.hero_id = kThirdHero}});
    std::vector<Id> ids;
    for (const HeroConfig* sorted : heroes.sort(heroes.getHerosCfg())) ids.push_back(sorted->id);
    EXPECT_EQ(ids, (std::vector<Id>{kHero, kThirdHero, kRareHero, 1016, 1013, 1009, 1007, 1006}));
}

TEST_F(Heroes, TheStarDotAsksForTheDifferenceInCardsAndGold) {
    const PropInfoPtr cards = give(cardOf(kHero), 29);
    EXPECT_FALSE(heroes.hasRedNotice() || HeroAttrUtil::getIsUpgradeStar());
    cards->dynamicData->amount = 30;
    player.setGold(1000);
    EXPECT_TRUE(heroes.hasRedNotice() && HeroAttrUtil::getIsUpgradeStar());
    player.setGold(999);
    EXPECT_FALSE(heroes.hasRedNotice());

    player.setGold(99'999);
    cards->dynamicData->amount = 999;
    hero()->star = 5;
    EXPECT_FALSE(heroes.hasRedNotice() || HeroAttrUtil::getIsUpgradeStar());

    give(cardOf(kRareHero), 40);
    EXPECT_TRUE(heroes.hasRedNotice());
    EXPECT_EQ(HeroAttrUtil::getHeroCanlock(), std::vector{kRareHero});
}

TEST_F(Heroes, SkillAndSlotDotsShowOnlyInASquad) {
    EXPECT_FALSE(heroes.canSkillUpgrade(row)) << "the skill has the hero's level";
    hero()->level = 2;
    EXPECT_TRUE(heroes.canSkillUpgrade(row));
    player.setGold(49);
    EXPECT_FALSE(heroes.canSkillUpgrade(row));

    for (int slot = 1; slot <= 5; ++slot) HeroData::addEquipBind(*hero(), slot, kScrap);
    EXPECT_FALSE(heroes.canEquipOrComp(row));
    give(kScrap, 3);
    EXPECT_TRUE(heroes.canEquipOrComp(row));
    player.setGold(9);
    EXPECT_FALSE(heroes.canEquipOrComp(row));

    player.setGold(500);
    SquadData::getSquadDataById(1)->hero.clear();
    EXPECT_FALSE(heroes.hasRed(row));
}

TEST_F(Heroes, LocalChecksTellThePlayerAndSendNothing) {
    give(kScrap, 6);
    player.setGold(119);
    EXPECT_FALSE(heroes.requestQuickCompose(kShield));
    EXPECT_FALSE(heroes.requestUnlockHero(kRareHero, 120, 40));
    EXPECT_EQ(popups(), (Texts{"gold", "gold"}));
    EXPECT_FALSE(heroes.requestQuickCompose(kPlate)) << "its direct materials are there";
    EXPECT_FALSE(heroes.requestUpgrade(hero()));
    game.wait(0.3);
    game.expect("six slots");
    EXPECT_TRUE(game.requests().empty());
}

TEST_F(Heroes, TrainingAnnouncesTheLastHeroAndTellsTheCallerEitherWay) {
    heroes.addHero({.hero_id = kThirdHero});
    answer("hero/train", R"({"expinfo": [{"hero_id": 1003, "level": 4}, {"hero_id": 1001, "level": 2, "exp": 5}]})");
    refuse("hero/train");
    listen(heroes, HeroData::hero_attr_changed, HeroData::hero_changed, HeroData::train_successful);
    std::vector<bool> outcomes;
    for (int i = 0; i < 2; ++i) {
        heroes.requestTrain(kHero, {3, 0, 1}, {heroes, [&](bool ok) { outcomes.push_back(ok); }});
        game.settle();
    }
    EXPECT_EQ(sentTo("hero/train")[0].at("num"), "3,0,1");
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
    EXPECT_GE(player.getSkillRestTime(), PlayerData::SKILL_RESTORE_TIME - 2);
}

TEST_F(Heroes, BuyingAPointAsksFirst) {
    use<PopupRoutes>().askToBuySkillPoint = askToBuySkillPoint;
    answer("hero/buyskillpoint", R"({"buy_skill": 1, "cash": 20, "point": 11})");
    for (const Amount diamonds : {19, 20}) {
        player.setCash(diamonds);
        heroes.buySkillPoint();
        game.settle();
        game.expect("Bought today: 0");
        game.tap("doneButton");
    }
    EXPECT_EQ(popups(), Texts{"diamonds"});
    EXPECT_EQ(std::pair(player.getCash(), player.getSkillPoint()), std::pair(Amount{0}, 11));
    heroes.buySkillPoint();
    game.untilText("any more");
}

TEST_F(Heroes, TheResultPopupsCompareBeforeAndAfter) {
    use<SquadData>().addSquadEquip({give(kWeapon)->id, 1});
    answer("hero/starup", R"({"hero_id": "1001", "star": 2, "prop_id": 211001})");
    heroes.requestUpgradeStar(kHero, 2000, 30);
    game.settle();
    EXPECT_EQ(popups(), Texts{"star 20+2 30+3"}) << "without the weapon";

    for (int slot = 1; slot <= 6; ++slot) HeroData::addEquipBind(*hero(), slot, kGiftBag);
    answer("hero/upgrade", R"({"hero_id": 1001, "quality": 1})");
    heroes.requestUpgrade(hero());
    game.settle();
    EXPECT_EQ(popups(), Texts{"advance 1451 1578"});
    EXPECT_TRUE(hero()->items.empty());
}

TEST_F(Heroes, ARefusedBindingStillEndsTheWait) {
    refuse("hero/binditem");
    listen(heroes, HeroData::equip_back, HeroData::hero_attr_changed);
    const PropInfoPtr scrap = give(kScrap);
    heroes.requestBindEquip(hero(), 1, *scrap);
    game.settle();
    EXPECT_EQ(heard(), Texts{"equip_back"});
    EXPECT_TRUE(hero()->items.empty() && scrap->amount() == 1);
}

}  // namespace
}  // namespace velmora
