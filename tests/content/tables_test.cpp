/*
 * Walks the rows of the design tables and fails where one names an item, text, frame, stage or
 * dialogue that cannot be found, or asks for more than a player can reach. The fixture loads
 * everything anew for each test. Its expect helpers record a failure and let the walk go on, while
 * the helpers that return a bool or a count work out what can be farmed, recruited or advanced.
 * The later tests hold single activities, quests and the first city's progress to fixed numbers.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/content.h"
#include "base/files.h"
#include "host/gfx/art.h"
#include "host/native/localization.h"
#include "rules/api/payment.h"
#include "rules/campaign.h"
#include "rules/constants.h"
#include "rules/game_data.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

/// The design tables, the texts and the art, checked against one another.
class ContentAsAWhole : public testing::Test {
protected:
    // Each key is turned into a std::string, so literals, table fields and joined strings can be
    // mixed in one call. The list needs at least one key to compile.
    template <class... Keys>
    void expectTexts(const Keys&... keys) const {
        for (const std::string& key : {std::string(keys)...})
            EXPECT_NE(texts.findText(key), nullptr) << "no text " << key;
    }

    // Only looks the frame up; nothing is drawn.
    void expectFrame(const std::string& name) { EXPECT_NE(art.find(name), nullptr) << "no frame " << name; }

    void expectFigure(const std::string& name) {
        for (const char* kind : {"head_s", "head_y", "head_l", "body"})
            expectFrame(fmt::format("{}_{}.png", name, kind));
    }

    void expectItem(Id id) const { EXPECT_NE(data.findProp(id), nullptr) << "no item " << id; }

    // Takes any list whose entries have a prop_id; an empty list passes. Box rewards call that
    // field goods_id and so have a helper of their own.
    template <class List>
    void expectItems(const List& list) const {
        for (const auto& entry : list) expectItem(entry.prop_id);
    }

    void expectGoods(const std::vector<BoxReward>& goods) const {
        for (const BoxReward& entry : goods) expectItem(entry.goods_id);
    }

    /// Drops from a stage, or is made of what does.
    bool canBeFarmed(Id id, int depthLeft = 10) const {
        const PropConfig& item = data.requireProp(id);
        // The test for an empty material list matters: all_of is true for an empty list, so an
        // item that neither drops nor has a recipe would otherwise count as farmable. One part
        // that cannot be had spoils the whole recipe. depthLeft stops recipes that lead back to
        // themselves; at 0 only a direct drop counts.
        return !item.pve_pass.empty() || (depthLeft > 0 && !item.material.empty() &&
                                          std::ranges::all_of(item.material, [&](const PropCount& part) {
                                              return canBeFarmed(part.prop_id, depthLeft - 1);
                                          }));
    }

    bool canBeCalledIn(const HeroConfig& hero) const {
        // A hero is called in with the item named by its material field. That item has to drop
        // from a stage or list recruiting among its sources; its own recipe is not followed.
        const PropConfig& card = data.requireProp(hero.material);
        return !card.pve_pass.empty() || std::ranges::count(card.come_from, kFromRecruiting) > 0;
    }

    /// Whether every step up to that quality asks for items that a player can have by the top level.
    bool canAdvanceTo(const HeroConfig& hero, std::int64_t quality) const {
        // Quality counts from 0 and must have an entry in attr: with five entries, 4 is the
        // highest that can pass. Reaching quality 3 takes steps 0, 1 and 2, and quality 0 asks for
        // nothing.
        if (quality >= std::ssize(hero.attr)) return false;
        for (std::int64_t step = 0; step < quality; ++step) {
            for (const Id item : hero.item.at(step)) {
                if (!canBeFarmed(item) || data.requireProp(item).use_level > topLevel()) return false;
            }
        }
        return true;
    }

    template <class Test>
    std::int64_t heroesThat(const Test& test) const {
        // Heroes that cannot be called in are left out before the test is asked, so the result is
        // the most a player could own of that sort.
        return std::ranges::count_if(data.hero,
                                     [&](const HeroConfig& hero) { return canBeCalledIn(hero) && test(hero); });
    }

    // Relies on userexp being non-empty and ending with its highest level.
    int topLevel() const { return data.userexp.back().level; }

    bool recipeEnds(Id id, int depthLeft) const {
        // An item without materials ends the recipe, as all_of is true for an empty list. The item
        // itself uses up one level: with a depth of 10 a chain of ten items passes and one of
        // eleven fails, and so does a recipe that loops.
        return depthLeft > 0 && std::ranges::all_of(data.requireProp(id).material, [&](const PropCount& part) {
                   return recipeEnds(part.prop_id, depthLeft - 1);
               });
    }

    const Content content;
    // Members are built in the order of declaration: the tables need content, and data refers into
    // the object that this pointer keeps alive.
    const std::shared_ptr<const GameData> tables = GameData::load(content.read("jsonconf.txt"));
    const GameData& data = *tables;
    const Localization texts{content};
    Art art{content};
};

TEST_F(ContentAsAWhole, Items) {
    for (const PropConfig& item : data.prop) {
        // The helpers print just the missing key, frame or id; the trace adds which item asked for
        // it.
        SCOPED_TRACE(item.id);
        expectTexts(item.name, item.desc, item.source);
        expectFrame(fmt::format("{}_prop_icon.png", item.id));
        expectItems(item.loot);
        expectItems(item.contents);
        EXPECT_TRUE(recipeEnds(item.id, 10));
        // A fragment names an item by the code of its first equipment value, and that item must
        // exist.
        if (item.isFragment()) expectItem(item.equipment_value.at(0).code);

        const bool farmed =
            item.ptype == GoodsTypeConstants::PROP_TYPE_5 || item.ptype == GoodsTypeConstants::PROP_TYPE_6;
        EXPECT_FALSE((farmed || item.isFragment()) && item.pve_pass.empty()) << "it drops nowhere";
        for (const Id stage : item.pve_pass) {
            // The item's list of stages is checked against the stages' own drops, so the two
            // cannot drift apart. A first_drop entry does not count here.
            EXPECT_GT(std::ranges::count(data.requirePass(stage).drop, item.id, &DropChance::prop_id), 0);
        }
    }
}

TEST_F(ContentAsAWhole, HeroesAndUndead) {
    for (const HeroConfig& hero : data.hero) {
        expectTexts(hero.name, hero.desc, "HERO_ADV_EMPTY_" + hero.name);
        expectFigure(hero.name);
        expectItem(hero.material);
        // Entry i of item holds what it takes to leave quality i, and attr has one entry for each
        // quality. The last entry leads nowhere, which is why it has to be empty.
        ASSERT_EQ(hero.item.size(), hero.attr.size());
        EXPECT_TRUE(hero.item.back().empty()) << "the highest quality asks for items that it cannot use";
        for (const auto& step : hero.item) std::ranges::for_each(step, [this](Id item) { expectItem(item); });
        // The frame is named after the skill row that was looked up, so a skill id without a row
        // cannot pass on the strength of its picture.
        for (const Id skill : hero.skill_id) expectFrame(fmt::format("{}_skill_icon.png", data.requireSkill(skill).id));
        // The fourth skill is the one whose cost_item has to be a real item.
        expectItem(data.requireSkill(hero.skill_id.at(3)).cost_item);
    }
    for (const MonsterConfig& monster : data.monster) {
        expectTexts(monster.name, monster.desc, "tip_" + monster.name, "Feature_" + monster.name);
        expectFigure(monster.name);
        // 0 stands for no skill. Stages, dialogues and quests below use 0 in the same way for a
        // reference that is left out.
        EXPECT_TRUE(monster.skill_id == 0 || data.findSkill(monster.skill_id));
    }
    for (const SkillConfig& skill : data.skill) expectTexts(skill.name, skill.desc, skill.desc2);
}

TEST_F(ContentAsAWhole, Campaign) {
    for (const PassConfig& stage : data.pvepass) {
        SCOPED_TRACE(stage.id);
        expectTexts(stage.name, stage.star_desc);
        expectFrame(fmt::format("battle_{}.png", stage.backdrop));
        expectItems(stage.drop);
        expectItems(stage.first_drop);
        for (const auto& wave : stage.waves) {
            for (const Id monster : wave) EXPECT_TRUE(data.findMonster(monster));
        }
        for (const Id dialogue : {stage.start_dialogue_id, stage.end_dialogue_id}) {
            EXPECT_TRUE(dialogue == 0 || data.findDialogue(dialogue));
        }
        EXPECT_TRUE(stage.hero_id == 0 || data.findHero(stage.hero_id));
        // More survivors than may take part could never be reached, and the star would be out of
        // reach with them.
        EXPECT_LE(stage.star_survivors, stage.survivor_num);
    }
    for (const SceneConfig& city : data.pvescene) {
        expectFrame(city.city_icon);
        expectFrame(fmt::format("WorldMap_{}.png", city.id));
        // Pointers, so that the two box tables are not copied into the list.
        for (const auto* boxes : {&city.box_item, &city.elite_box_item}) {
            for (const auto& box : *boxes) expectGoods(box);
        }
        // The hidden stage must come last among a city's elite stages.
        EXPECT_EQ(data.passesOf(city.id, kEliteStages).back()->size, kHiddenStage);
        EXPECT_TRUE(data.findPass(limitedStageOf(city.id)));
    }
}

TEST_F(ContentAsAWhole, StoryAndShops) {
    for (const DialogueConfig& dialogue : data.dialogue) {
        for (const DialogueLine& line : dialogue.value) {
            expectTexts(line.hero, line.dialogue);
            expectFrame(line.hero + "_head_l.png");
        }
    }
    // Both ends of a range are included; the last pair is a single dialogue.
    for (const auto& [first, last] : {std::pair{2001, 2023}, {4001, 4017}, {1001012, 1001012}}) {
        for (Id id = first; id <= last; ++id) EXPECT_TRUE(data.findDialogue(id)) << "the guide plays dialogue " << id;
    }
    for (const QuestConfig& quest : data.quest) {
        expectTexts(quest.name, quest.desc);
        expectFrame(quest.icon);
        expectItems(quest.award_prop);
        EXPECT_TRUE(quest.pre_id == 0 || data.findQuest(quest.pre_id));
        // This leans on the numbering of the quest types: up to and including
        // TASK_TYPE_ML_PASS_ELITE the value is a stage id, and above it the check passes whatever
        // the value is.
        EXPECT_TRUE(quest.qtype > TASK_TYPE_ML_PASS_ELITE || data.findPass(quest.value));
    }
    for (const MallGoodsConfig& offer : data.shopnew) expectGoods(offer.goods_id);
    for (const GiftConfig& gift : data.giftconf) expectItems(gift.prop);
    for (const BroadcastRow& row : data.broadcast) expectTexts(row.content);
    expectItems(data.firstbuy);
}

/// Each city tells its part of the story: the first city through the guide, every other one as its road begins, and
/// every one before and after its boss.
TEST_F(ContentAsAWhole, EveryCityHasItsStory) {
    for (const SceneConfig& city : data.pvescene) {
        SCOPED_TRACE(city.id);
        const Rows<PassConfig>& road = data.passesOf(city.id, kNormalStages);
        // front() and back() below need at least one stage, so an empty road ends the test here.
        ASSERT_FALSE(road.empty());
        EXPECT_NE(road.back()->start_dialogue_id, 0) << "before the boss";
        if (city.id == data.pvescene.front().id) continue;
        EXPECT_NE(road.front()->start_dialogue_id, 0) << "as the road begins";
        EXPECT_NE(road.back()->end_dialogue_id, 0) << "once the boss falls";
    }
}

TEST_F(ContentAsAWhole, EveryTierAndDayOfTheTimedActivitiesPaysNamedItemsThatFitItsRow) {
    constexpr std::size_t kSlotsOfARow = 4;
    constexpr Id kNeverARewardId = 200015;
    // The chest popup's strip scrolls; the turntable's rows and the seven-day gifts have three slots.
    const std::map<int, std::size_t> slots{{ActivityType::TYPE_OPEN_CHEST, 8},
                                           {ActivityType::TYPE_QUOROMBREL_CHARGERANK, 3},
                                           {ActivityType::TYPE_QUOROMBREL_CHARGENUM, 3}};
    std::vector<std::int64_t> days;
    for (const GiftConfig& gift : data.giftconf) {
        SCOPED_TRACE(fmt::format("giftconf {} {}", gift.type, gift.value));
        const bool threeGifts = gift.type == ActivityType::TYPE_WEEKLY_LOGIN;
        const bool priced = threeGifts || gift.type == ActivityType::TYPE_STRENGTHEN_FAVORABLE;
        // The comparison works both ways: a weekly login row must fill gifts, and a row of another
        // type must leave it empty. The price below is held to its types likewise.
        EXPECT_EQ(gift.gifts.empty(), !threeGifts);
        EXPECT_EQ(gift.price > 0, priced);
        // Brings both shapes of row into one, so the loop below can treat a plain row as a single
        // list of rewards.
        const std::vector<std::vector<PropCount>> lists =
            threeGifts ? gift.gifts : std::vector<std::vector<PropCount>>{gift.prop};
        if (threeGifts) {
            ASSERT_EQ(lists.size(), 3U);
            EXPECT_EQ(lists[0].size(), 2U);
            EXPECT_EQ(lists[1].size(), 2U);
            EXPECT_EQ(lists[2].size(), 3U);
        }
        for (const std::vector<PropCount>& rewards : lists) {
            EXPECT_FALSE(rewards.empty());
            // Types without an entry in the map get the usual four slots.
            EXPECT_LE(rewards.size(), slots.contains(gift.type) ? slots.at(gift.type) : kSlotsOfARow);
            for (const PropCount& reward : rewards) {
                EXPECT_NE(reward.prop_id, kNeverARewardId);
                EXPECT_GT(reward.num, 0);
                const PropConfig* item = data.findProp(reward.prop_id);
                // An assertion, because the item is dereferenced just below.
                ASSERT_NE(item, nullptr) << reward.prop_id;
                expectTexts(item->name);
                EXPECT_GE(item->quality, 1);
                expectFrame(fmt::format("{}_prop_icon.png", reward.prop_id));
            }
        }
        switch (gift.type) {
            // One row cannot show a gap or a repeat, so the days are gathered and compared after
            // the loop.
            case ActivityType::TYPE_MONTHLY_LOGIN_GIFT: days.push_back(gift.value); break;
            case ActivityType::TYPE_LIMIT_GRADE: EXPECT_LE(gift.value, topLevel()); break;
            case ActivityType::TYPE_TIMED_TURNING: {
                const PassConfig* stage = data.findPass(gift.value);
                EXPECT_TRUE(stage && isOnTheMap(*stage));
                break;
            }
            case ActivityType::TYPE_TOTAL_CONSUMPTION:
            case ActivityType::TYPE_CHARGE_FEEDBACK:
            case ActivityType::TYPE_TOTAL_CHARGE: EXPECT_GT(gift.value, 0); break;
            default: break;
        }
    }
    std::ranges::sort(days);
    EXPECT_EQ(days.size(), 30U);
    // Sorted, the days must run from 1 without gap or repeat. With 1, 2, 2, 4 the entry at index 2
    // is 2 where 3 is expected.
    for (std::size_t day = 0; day < days.size(); ++day) EXPECT_EQ(days[day], static_cast<std::int64_t>(day) + 1);
}

TEST_F(ContentAsAWhole, EveryActivityOfTheCalendarIsNamedAndEveryCentreActivityHasItsIcon) {
    const Json calendar = readJsonFile(content.locate("server/activities.json"));
    for (const Json& row : calendar.items()) {
        // A name that gives no text becomes an empty string and fails on the next line, with the
        // row's type in the message.
        const std::string name = row["name"].asText().value_or("");
        EXPECT_FALSE(name.empty()) << "type " << row["type"].dump();
        expectTexts(name);
    }
    for (const int type : {2, 3, 4, 5, 6, 7, 8, 9, 13, 15, 16, 17, 19, 21, 27, 28})
        expectFrame(fmt::format("{}_activity_icon.png", type));
}

TEST_F(ContentAsAWhole, TheRechargeAndShopActivitiesHaveTheirRows) {
    using Type = ActivityType;
    // Keeps the order in which giftsOfType hands out the rows, which is what ElementsAre and the
    // sorting checks below look at.
    const auto valuesOf = [this](int type) {
        std::vector<std::int64_t> values;
        for (const GiftConfig* row : data.giftsOfType(type)) values.push_back(row->value);
        return values;
    };
    Amount fund = 0;
    for (const GiftConfig* level : data.giftsOfType(Type::TYPE_GROWTH_PLAN)) {
        ASSERT_EQ(level->prop.size(), 1U) << "a level pays diamonds alone";
        EXPECT_EQ(level->prop[0].prop_id, CASH_PROP_ID);
        EXPECT_LE(level->value, topLevel());
        // Adds up the diamonds of all levels. Changing one level's amount means changing another's
        // to match, or the total and the page that states it.
        fund += level->prop[0].num;
    }
    EXPECT_EQ(fund, 5288) << "what the fund's page promises";
    EXPECT_TRUE(data.findGift(Type::TYPE_FIRST_CHARGE, 0));
    EXPECT_TRUE(data.findGift(Type::TYPE_OPEN_CHEST, 1));
    EXPECT_THAT(valuesOf(Type::TYPE_EVERYDAY_CHARGE), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_THAT(valuesOf(Type::TYPE_WEEKLY_LOGIN), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7));
    // The order of these rows is left open, unlike that of the two lists above.
    EXPECT_THAT(valuesOf(Type::TYPE_QUOROMBREL_CHARGERANK), testing::UnorderedElementsAre(1, 3, 6, 10));
    // A recharge tier is named by its place, so the table keeps them in order.
    const std::vector<std::int64_t> tiers = valuesOf(Type::TYPE_QUOROMBREL_CHARGENUM);
    EXPECT_FALSE(tiers.empty());
    EXPECT_TRUE(std::ranges::is_sorted(tiers));

    // The chest popup buys what a chest or a key lacks by these goods of the mall's first tab.
    const std::pair<Id, Id> sold[] = {{1001, 260008}, {1002, 260006}, {1003, 260009}, {1004, 260007}, {1005, 260010}};
    for (const auto& [goods, item] : sold) {
        const MallGoodsConfig* offer = data.findMallGoods(goods);
        ASSERT_TRUE(offer) << goods;
        EXPECT_EQ(offer->market_type, 1) << goods;
        ASSERT_EQ(offer->goods_id.size(), 1U);
        EXPECT_EQ(offer->goods_id[0].goods_id, item);
    }
    EXPECT_EQ(data.requireProp(200015).ptype, GoodsTypeConstants::PROP_TYPE_2) << "the coin is no warehouse item";
}

TEST_F(ContentAsAWhole, TheDrawAndStrengtheningActivitiesHaveTheirRows) {
    using Type = ActivityType;
    const auto valuesOf = [this](int type) {
        std::vector<std::int64_t> values;
        for (const GiftConfig* row : data.giftsOfType(type)) values.push_back(row->value);
        return values;
    };
    // The ranking popups title places 1 to 3 and then the first place of each band.
    const std::vector<std::int64_t> places = valuesOf(Type::TYPE_EQUIP_STRENGTHEN_REWARD);
    // The slice of three below needs at least that many places, and a fourth makes sure that a
    // band follows them.
    ASSERT_GE(places.size(), 4U);
    EXPECT_THAT(std::vector(places.begin(), places.begin() + 3), testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(std::ranges::is_sorted(places));
    EXPECT_THAT(valuesOf(Type::TYPE_CALL_HERO_REWARD), testing::ElementsAre(1, 2, 3, 10, 20));
    for (const GiftConfig* band : data.giftsOfType(Type::TYPE_CALL_HERO_REWARD)) EXPECT_LE(band->prop.size(), 3U);
    // The summon page has exactly three boxes, lowest first.
    const std::vector<std::int64_t> boxes = valuesOf(Type::TYPE_CALL_HERO);
    ASSERT_EQ(boxes.size(), 3U);
    // Strictly rising and above 0, so no two boxes open at the same count and none is open from
    // the start.
    EXPECT_TRUE(boxes[0] > 0 && boxes[0] < boxes[1] && boxes[1] < boxes[2]);
    EXPECT_FALSE(valuesOf(Type::TYPE_LIMIT_RECRUIT_HERO).empty());
    EXPECT_FALSE(valuesOf(Type::TYPE_EQUIP_STRENGTHEN).empty());
    // Three packs of two items, each cheaper than it was.
    const Rows<GiftConfig>& packs = data.giftsOfType(Type::TYPE_STRENGTHEN_FAVORABLE);
    ASSERT_EQ(packs.size(), 3U);
    for (const GiftConfig* pack : packs) {
        EXPECT_EQ(pack->prop.size(), 2U) << pack->value;
        // Here value is what the pack costs now and price is what it cost before; equal amounts
        // fail.
        EXPECT_LT(pack->value, pack->price);
    }
}

TEST_F(ContentAsAWhole, EveryPacksDiamondsAreTenTimesItsPrice) {
    // The turntable counts a payment by its price on one path and by its diamonds on the other.
    const auto packs = decode<std::vector<CashPack>>(Json::parse(content.read("server/packs.json")));
    ASSERT_FALSE(packs.empty());
    // An exact comparison without tolerance: a pack priced 6 must give 60 diamonds. Otherwise the
    // two paths would count the same payment differently.
    for (const CashPack& pack : packs) EXPECT_EQ(static_cast<double>(pack.cash), 10 * pack.price) << pack.id;
}

TEST_F(ContentAsAWhole, EveryMainQuestCanBeDone) {
    for (const QuestConfig& quest : data.quest) {
        // Other classes of quest are not held to these limits.
        if (quest.quest_class != kMainQuest) continue;
        SCOPED_TRACE(quest.id);
        EXPECT_LE(quest.level, topLevel());
        switch (quest.qtype) {
            case TASK_TYPE_ML_PASS_PVE:
            case TASK_TYPE_ML_PASS_ELITE: {
                const PassConfig& stage = data.requirePass(quest.value);
                // Existing is not enough for the stage: it must also be on the map and be rated.
                EXPECT_TRUE(isOnTheMap(stage) && isRatedStage(stage));
                EXPECT_LE(stage.level_limit, topLevel());
                break;
            }
            case TASK_TYPE_ML_USER_LEVEL: EXPECT_LE(quest.value, topLevel()); break;
            case TASK_TYPE_ML_OWN_HERO_COUNT:
                // The test accepts every hero, so this is simply the number that can be called in.
                EXPECT_LE(quest.value, heroesThat([](const HeroConfig&) { return true; }));
                break;
            case TASK_TYPE_ML_HERO_STAR_COUNT:
                // value is how many heroes are asked for and extra_value the stars each must have.
                // A quest with 5 and 3 needs five recruitable heroes whose highest star is at
                // least 3.
                EXPECT_LE(quest.value,
                          heroesThat([&](const HeroConfig& hero) { return maxStar(hero) >= quest.extra_value; }));
                break;
            case TASK_TYPE_ML_HERO_QUALITY_COUNT:
                // The same pair of fields, with extra_value as the quality each hero must be able
                // to reach.
                EXPECT_LE(quest.value,
                          heroesThat([&](const HeroConfig& hero) { return canAdvanceTo(hero, quest.extra_value); }));
                break;
            // A main quest of a type not handled above fails, so a new type needs a case that says
            // when it can be done.
            default: ADD_FAILURE() << "a main quest of type " << quest.qtype;
        }
    }
    for (const PassConfig& stage : data.pvepass) EXPECT_LE(stage.level_limit, topLevel()) << stage.id;
}

TEST_F(ContentAsAWhole, TheFirstCityLeadsToLevelTenOnTheStartingEnergyAlone) {
    constexpr int kLastGuideStage = 100102;
    constexpr int kSixthStage = 100106;
    // Plays the road once in order, starting at level 1 with this energy and nothing bought or
    // waited for.
    Amount energy = 100;
    Amount exp = 0;
    int level = 1;
    std::set<Id> salvage;
    for (const PassConfig* stage : data.passesOf(kFirstCityId, kNormalStages)) {
        // Paid before the stage's experience is added, so the energy from a level gained on a
        // stage cannot help to pay for that same stage.
        energy -= stage->energy;
        ASSERT_GE(energy, 0) << stage->id;
        // One stage may bring several levels, and each gives 10 energy. If levels 1 and 2 need 10
        // and 15, a gain of 30 from nothing leaves 20 at level 2, then 5 at level 3, with 20
        // energy added. The rest carries over to the next stage. The body reads the old level's
        // need before raising the level.
        for (exp += stage->user_exp; exp >= data.findUserExp(level)->exp; energy += 10)
            exp -= data.findUserExp(level++)->exp;
        // Counts just the first-clear rewards, leaving out whatever drop may bring.
        for (const PropCount& item : stage->first_drop) salvage.insert(item.prop_id);

        const std::vector<Id>& firstNeeds = data.requireHero(1001).item.front();
        // Both checks come after this stage's own experience and rewards are counted, so they
        // describe the player on leaving it.
        if (stage->id == kLastGuideStage) {
            EXPECT_LT(level, 3) << "level 3 ends the guide";
            EXPECT_TRUE(salvage.contains(firstNeeds.front()));
        } else if (stage->id == kSixthStage) {
            // Equality of sets: by now the player holds each kind of item the first advance needs
            // and has been given no other kind. How many of each is not compared.
            EXPECT_EQ(salvage, std::set(firstNeeds.begin(), firstNeeds.end())) << "the hint to advance comes here";
        }
    }
    EXPECT_GE(level, 10);
}

}  // namespace
}  // namespace velmora
