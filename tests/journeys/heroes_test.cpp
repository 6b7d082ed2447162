/*
 * Plays the hero screen as a player would, by tapping outlets by name, and holds labels, client
 * records and sent requests against figures worked out from the design tables and rules. Most
 * tests first shape the server's player through the fixture's open(), which then enters the
 * screen; the Driver member carries the taps, the frames and the simulated network. Client state
 * is read through use<...>(), and expectSameAsServer() closes many tests, since the client moves
 * ahead of the server while training is fed and sent later. Order matters in tests of a busy line:
 * occupyLine() must come before the touches that are meant to queue behind it.
 */
#include <gmock/gmock.h>

#include "core/colors.h"
#include "core/screen_switch.h"
#include "core/server_time.h"
#include "core/unlock_levels.h"
#include "core/util.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/scene/progress_bar.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "journeys/owned.h"
#include "link/requests.h"
#include "modules/heroes/hero_item.h"
#include "rules/api/session.h"
#include "rules/error_codes.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "rules/skills.h"
#include "server/game/inventory.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

using testing::ElementsAre;

constexpr Id kFirst = 1001;
constexpr Id kSecond = 1002;
constexpr Id kLow = PropData::LOW_EXP_PROP;
constexpr Id kMid = PropData::MID_EXP_PROP;
constexpr Id kHigh = PropData::ADV_EXP_PROP;
constexpr int kOrangeSkillQuality = 9;

const HeroConfig& rowOf(Id heroId) { return gameData().requireHero(heroId); }
// Reads the client's own record, not the server's. The lookup gives null for a hero who is not
// owned and is dereferenced unchecked here, so ask only for owned heroes.
HeroRecord& hero(Id heroId = kFirst) { return *use<HeroData>().getHeroById(heroId); }
Amount gold() { return use<PlayerData>().getGold(); }
// Relies on the orange skill being the last in the hero's list of skills.
Id orangePiece() { return HeroData::getSkills(kFirst).back()->cost_item; }
// Valid only for an item that is composed from others: front() on an empty material list is
// undefined behaviour.
Id firstMaterialOf(Id propId) { return gameData().requireProp(propId).material.front().prop_id; }
std::string named(const std::string& stem, Id id) { return stem + std::to_string(id); }
std::string ratio(Amount part, Amount whole) { return Util::substitute("{1}/{2}", {part, whole}); }

/// With these the item is two composings away: one of its first material is missing, but can be made.
std::vector<PropCount> materialsShortOfOnePart(Id propId) {
    const Id part = firstMaterialOf(propId);
    // Starting the part at -1 makes the sum come out one short. An item that needs 3 of the part
    // leaves 2 in the list, and the second round of the loop adds what one more part is made of.
    std::vector<PropCount> items{{part, -1}};
    for (const Id made : {propId, part}) {
        for (const PropCount& material : gameData().requireProp(made).material)
            server::addCount(items, material.prop_id, material.num);
    }
    return items;
}

/// A veteran on the hero screen, who owns nothing but what a test gives.
class Heroes : public testing::Test {
protected:
    // Tests name just the fields they care about through designated initialisers. The default
    // level 20 must stay equal to the level that trained() starts from, or the expected figures no
    // longer match.
    struct Setup {
        /// Of the first two heroes.
        int level = 20;
        int quality = 0;
        std::vector<PropCount> items;
        // Runs after the other settings have been applied, so it can override them.
        std::function<void(server::Player&)> edit;
    };

    // Setup is applied to the server's player before the screen is entered, so the screen is built
    // from the edited state. Calling it again in a test would need the main screen back first,
    // because it ends with a tap on a button there.
    void open(const Setup& setup) {
        game.editPlayer([&](server::Player& player) {
            std::erase_if(player.prop, [](const PropPtr& item) { return item->obj == 0; });
            for (const PropCount& item : setup.items) {
                // Raising lastOwnedId before use gives each added item an owned id of its own, and
                // leaves the counter at the last one handed out.
                player.prop.push_back(
                    std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, item.prop_id, item.num}));
            }
            for (const Id heroId : {kFirst, kSecond}) {
                HeroRecord& record = *findBy(player.hero, &HeroRecord::hero_id, heroId);
                // The whole record is replaced by a new hero, so earlier experience, worn pieces
                // and skill levels do not leak in. Level and quality must be set after this, or
                // they would be overwritten. Both heroes have to be in the player's list already,
                // as the lookup is dereferenced directly.
                record = makeHero(rowOf(heroId));
                record.level = setup.level;
                record.quality = setup.quality;
            }
            // Stages that have a star get the full count; those without any stay as they are, so a
            // test can still meet a stage that is not open.
            for (const PassPtr& stage : player.pve_pass) {
                if (stage->star > 0) stage->star = kStarsPerStage;
            }
            if (setup.edit) setup.edit(player);
        });
        game.tap("mMainHeroButton");
    }

    // Taps run in the order given, each through game.tap. Use touch() instead where the next tap
    // must come before the first one's effects have run their course.
    void taps(std::initializer_list<std::string> outlets) {
        for (const std::string& outlet : outlets) game.tap(outlet);
    }
    /// Without waiting for what it starts.
    void touch(std::string_view outlet) { game.quickTap(game.node(outlet).worldBox().centre()); }
    void expectText(std::string_view outlet, std::string_view key) {
        EXPECT_EQ(game.textOf(outlet), Util::getLan(key));
    }
    std::string tileState(int slot) { return game.node(named("mTile", slot)).named<Label>("mState").text(); }

    // Compares with the formula applied to the first hero's present record, so that hero must be
    // the one selected. It catches a label that was not refreshed after an advance, a star or a
    // skill.
    void expectPowerOfTheFormula() {
        const double power = HeroData::getHeroAttri1(hero(), userData().position).fight_val;
        EXPECT_EQ(game.textOf("mRoleHeroMedalNameBack"), "Power " + numberText(power));
    }

    /// The server's sync takes the line for three seconds, and leaves the screen free for taps.
    void occupyLine() {
        // The long delay has to be in force while the notification goes out, hence the step before
        // it is set back to 0. With 0 restored, later requests wait only for the line and add no
        // delay of their own. Callers wait 4 seconds, which covers the three.
        game.setNetworkDelay(3);
        ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
        game.step();
        game.setNetworkDelay(0);
    }

    /// What the first hero is, by the rules, after that much experience from level 20.
    static HeroRecord trained(Amount exp) {
        // Goes through the same gainHeroExp rule as the game, with the player's level as the
        // limit. It begins at level 20 without experience, so it fits only heroes who started the
        // test that way.
        HeroRecord record{.level = 20};
        gainHeroExp(gameData(), record, exp, use<PlayerData>().getLevel());
        return record;
    }

    void expectShown(const HeroRecord& record) {
        EXPECT_EQ(game.textOf("mRoleHeroLevel"), std::to_string(record.level));
        // The card page and the training page each have their own experience label. Whichever page
        // is open is read, so callers can check on either tab.
        EXPECT_EQ(game.textOf(game.find("mInfoExp") ? "mInfoExp" : "mRoleTrainExpLabel"),
                  ratio(record.exp, ExpData::getSafeExpValByLevel(record.level)));
    }

    /// From the piece of slot 1 down its first materials, to the stages of a raw one.
    std::vector<Id> followToSources(Id heroId = kFirst) {
        // The result runs from the wanted piece at the front to the raw material at the back. Slot
        // 1 must be empty and its piece not at hand, or the button would not lead to the recipe.
        std::vector chain{advanceItem(rowOf(heroId), hero(heroId).quality, 1)};
        taps({"slot1", "mRoleLayerOneSureBtn"});
        // Each round appends the first material of the last entry and taps it, so the list and the
        // open panel go down together. It ends at an item that is not composed, which is the one
        // whose stages are on show.
        while (PropData::isCompProp(chain.back()))
            game.tap(named("material", chain.emplace_back(firstMaterialOf(chain.back()))));
        return chain;
    }

    /// From an open stage panel, through the fight and its settlement.
    void winAndReturn() {
        game.tap("btnEnter");
        awaitFight(game);
        // The hero screen must be gone during the fight; otherwise finding its panels afterwards
        // would not prove that they were restored.
        EXPECT_FALSE(game.find("mHeroLayer"));
        // Skills are cast until the settlement appears. The loop below then taps it as often as it
        // takes to go away, as one tap may not be enough.
        castSkillsUntil(game, "mCombatSettleLayer");
        while (game.find("mCombatSettleLayer")) game.tap("mCombatSettleLayer");
        game.wait(1);
    }

    Driver game;
};

// The screen is built while a frame's actions step, so its portrait's zoom takes its first step a frame after the
// screen first shows: that frame must show the portrait already shrunk, or it jumps from full size down and back.
TEST_F(Heroes, TheScreenAndItsIconsReadAsTheyAreNamed) {
    // Picked from the tables instead of by a fixed id, so the test holds whichever heroes the
    // starting player owns. The cards given below are what should light this hero's red dot.
    const auto notOwned = std::ranges::find_if(
        gameData().hero, [](const HeroConfig& row) { return !use<HeroData>().getHeroById(row.id); });
    ASSERT_NE(notOwned, gameData().hero.end());
    open({.items = {{notOwned->material, 999}}});
    const struct {
        const char* outlet;
        std::string text;
    } labels[] = {
        {"mRoleButtonDoneTitle", Util::getLan("BUTTON_BACK")},
        {"mInfoLevelCaption", Util::getLan("DESC_LV") + ":"},
    };
    for (const auto& label : labels) EXPECT_EQ(game.textOf(label.outlet), label.text) << label.outlet;

    const struct {
        Id heroId;
        Color head;
        bool locked;
    } icons[] = {{kFirst, COLOR_ENABLE, false}, {notOwned->id, COLOR_DISABLE, true}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.heroId);
        // The outlet with the hero's id sits inside the icon, so its parent is the node that holds
        // the head, the lock and the dot.
        Node& item = *game.node(named("hero", icon.heroId)).parent();
        EXPECT_EQ(item.named<Sprite>("mHead").color(), icon.head);
        EXPECT_EQ(item.named<Sprite>("mLock").isVisible(), icon.locked);
        EXPECT_EQ(item.named<Sprite>("mLock").frameName(), "sharing_lock.png");
        EXPECT_EQ(item.named<Sprite>("mRedNotice").frameName(), "notic.png");
    }
    EXPECT_TRUE(game.node(named("hero", notOwned->id)).parent()->named("mRedNotice").isVisible())
        << "its cards call it in";
}

TEST_F(Heroes, TheTabAndIconDotsClearOnceTheirWorkIsDone) {
    open({.items = {{advanceItem(rowOf(kFirst), 0, 1), 1}}, .edit = [](server::Player& player) {
              player.skill_point = 1;
              player.skill_time = use<ServerTime>().now();
          }});
    // A tab's dot counts as shown when its outlet can be found, whereas the icon's dot is looked
    // up as a node and asked for its visibility. Comparing all four as one array also shows that a
    // step left the other dots alone.
    const auto dots = [this] {
        const auto shown = [this](std::string_view outlet) { return game.find(outlet) != nullptr; };
        return std::array{shown("mRoleLayerHeroNotice"), shown("mRoleLayerSkillNotice"), shown("mRoleLayerEquipNotice"),
                          game.node(named("hero", kFirst)).parent()->named("mRedNotice").isVisible()};
    };
    // The card panel's tab, the skills tab, the training tab (never), the hero's icon.
    EXPECT_EQ(dots(), (std::array{true, true, false, true})) << "a piece to wear and a point to spend";
    taps({"slot1", "mRoleLayerOneSureBtn"});
    EXPECT_EQ(dots(), (std::array{false, true, false, true})) << "the piece worn";
    taps({"mTab2", "raiseSkill1"});
    EXPECT_EQ(dots(), (std::array{false, false, false, false})) << "the point spent";
}

TEST_F(Heroes, ThePortraitZoomsInFromTheScreensFirstFrame) {
    // A touch does not wait, and until() stops as soon as the portrait exists, so the scale is
    // read before the zoom has moved on. An ordinary tap could run past the shrunk frame.
    touch("mMainHeroButton");
    game.until([&] { return game.find("mRoleLayerHeroHead"); }, "the hero screen");
    const Node& zoomed = *game.node("mRoleLayerHeroHead").parent();
    EXPECT_FLOAT_EQ(zoomed.scaleX(), 0.88f);
    game.wait(0.5);
    EXPECT_FLOAT_EQ(zoomed.scaleX(), 1);
}

TEST_F(Heroes, TrainingByTapHoldAndQuickTrainingGoesOutAsOneRequest) {
    open({.items = {{kLow, 60}, {kMid, 30}, {kHigh, 2}}});
    // Potion buttons run from strongest to weakest: potion1 is worth 2500, potion2 500 and potion3
    // 100.
    taps({"mTab3", "potion1"});
    EXPECT_EQ(game.node("potion1").named<Label>("mPotionExp").text(),
              Util::getLan("DESC_EXP") + "+" + std::to_string(gameData().requireProp(kHigh).value));
    game.wait(1);
    expectShown(trained(2500));

    game.hold(game.node("potion3"), 1);
    game.wait(1);
    // Quick training is expected to add exactly one level from wherever the hold left the hero, so
    // the level is noted first.
    const int level = hero().level;
    game.tap("btnQuickTrain");
    game.wait(1);
    EXPECT_EQ(hero().level, level + 1);
    // Feeding changes only the client until the page is left; the tap on the first tab below sends
    // everything in a single request.
    EXPECT_TRUE(game.requests("hero/train").empty());

    const std::string bar = game.textOf("mRoleTrainExpLabel");
    game.tap("mTab1");
    EXPECT_EQ(game.requests("hero/train").size(), 1);
    EXPECT_LE(owned(kLow), 50) << "a second's hold feeds about ten";
    EXPECT_EQ(owned(kMid), 30) << "quick training takes the weakest potions first";
    // How many potions a hold feeds depends on timing, so the expected total is derived from what
    // is left. With 48 of 60 left, 12 were fed: 2500 + 100 * 12 = 3700.
    expectShown(trained(2500 + 100 * (60 - owned(kLow))));
    EXPECT_EQ(game.textOf("mInfoExp"), bar);
    expectPowerOfTheFormula();
    game.expectSameAsServer();
}

TEST_F(Heroes, TheTrainingBarTakesAThousandAStepEveryTwentiethOfASecond) {
    open({.level = 38, .items = {{kHigh, 2}}});
    game.tap("mTab3");
    const Amount total = ExpData::getSafeExpValByLevel(38);
    // One potion of 2500 must not fill the bar. Otherwise the level would rise midway and the
    // texts below would not share one total.
    ASSERT_GT(total, 2500);
    ASSERT_EQ(hero().exp, 0);
    const auto& bar = game.node("mRoleTrainUpgradeExp").as<ProgressBar>();
    touch("potion1");
    std::vector<std::string> shown;
    std::vector<int> frames;
    // Frame 0 is read before any step, to catch the text as it stood at the touch. Only changes of
    // text are recorded, together with the frame they appeared in.
    for (int frame = 0; frame <= 30; ++frame) {
        if (frame > 0) game.step();
        const std::string text = game.textOf("mRoleTrainExpLabel");
        if (!shown.empty() && shown.back() == text) continue;
        shown.push_back(text);
        frames.push_back(frame);
        if (text == ratio(1000, total)) {
            EXPECT_NEAR(bar.percentage(), 100.F * 1000 / static_cast<float>(total), 0.01);
        }
    }
    EXPECT_THAT(shown,
                testing::ElementsAre(ratio(0, total), ratio(1000, total), ratio(2000, total), ratio(2500, total)));
    ASSERT_EQ(frames.size(), 4U);
    // Begins at 2 because the wait before the first move, from 0 to 1000, is not part of the
    // rhythm under test. The later gaps are 0.05 * 60 = 3 frames. The last move adds just the 500
    // that remain.
    for (std::size_t step = 2; step < frames.size(); ++step) {
        EXPECT_EQ(frames[step] - frames[step - 1], 3) << "0.05 s between two steps, at sixty frames a second";
    }
}

TEST_F(Heroes, QuickTrainingLooksShutBelowItsLevelAndSaysWhichItNeeds) {
    // Heroes at 10 under a player at 20 have room to grow and potions to eat, so only the unlock
    // level can be what stops quick training.
    open({.level = 10, .items = {{kLow, 10}}, .edit = [](server::Player& player) { player.level = 20; }});
    game.tap("mTab3");
    EXPECT_TRUE(game.node("btnQuickTrain").isGrey());
    game.tap("btnQuickTrain");
    game.expect(Util::getLan("SQUAD_OPENED_LIMIT", GameConfig::getUnlockQuickTrain()));
    EXPECT_EQ(owned(kLow), 10);
}

TEST_F(Heroes, TrainingStopsWithoutPotionsAndAtThePlayersLevel) {
    open({.level = 40, .items = {{kHigh, 9}}});
    taps({"mTab3", "potion3"});
    // The button stays lit with just the strongest potion in the bag: lacking the weakest blocks
    // potion3 but not quick training.
    EXPECT_FALSE(game.node("btnQuickTrain").isGrey());
    game.expect(Util::getLan("Desc_ExpMedicalNeed"));
    taps({"btnQuickTrain", "potion1"});
    game.expect(Util::getLan("Desc_HerpExpMax"));
    game.tap("mBtnBack");
    EXPECT_EQ(hero().level, 40);
    // Whole-number division counts the potions that fit into the level's total, and one more
    // carries it to the end: a total of 6000 would take 2 + 1 = 3. The tap on potion1 after that
    // must cost nothing.
    EXPECT_EQ(owned(kHigh), 9 - (ExpData::getSafeExpValByLevel(40) / 2500 + 1));
    game.expectSameAsServer();
}

TEST_F(Heroes, PotionsFedWhileTheLineIsTakenReachTheirOwnHeroesAfterTheScreenIsLeft) {
    open({.items = {{kMid, 1}, {kHigh, 2}}});
    game.tap("mTab3");
    occupyLine();
    // The first hero gets two strong potions, 5000 in all, and the second hero one of 500. The
    // second tap on potion2 and the last on potion1 find the bag empty and must add nothing.
    for (const char* outlet : {"potion1", "hero1002", "potion2", "potion2", "hero1001", "potion1", "potion1"})
        touch(outlet);
    touch("mBtnBack");
    game.untilShown("mMainHeroButton");
    // With the line still taken no training has gone out, though the screen is already closed.
    // What was fed has to outlive the screen that took it.
    EXPECT_TRUE(game.requests("hero/train").empty());

    game.wait(4);
    EXPECT_EQ(std::pair(hero().level, hero().exp), std::pair(trained(5000).level, trained(5000).exp));
    EXPECT_EQ(std::pair(hero(kSecond).level, hero(kSecond).exp), std::pair(20, Amount{500}));
    EXPECT_EQ(owned(kMid) + owned(kHigh), 0);
    game.expectSameAsServer();
}

TEST_F(Heroes, ARefusedTrainingIsTakenBackAndWhatWasFedSinceIsKept) {
    open({.items = {{kLow, 7}, {kHigh, 1}}});
    taps({"mTab3", "potion1"});
    ASSERT_GT(hero().level, 20);
    fakeRefusal("hero/train", static_cast<int>(ErrorCode::badRequest));
    occupyLine();
    // Leaving the tab commits the first potion, whose request waits behind the busy line. The weak
    // potion is then fed on top of a result that is about to be refused.
    for (const char* outlet : {"mTab1", "mTab3", "potion3"}) touch(outlet);
    game.wait(4);
    game.tapText("OK");
    // Of the 2600 fed, the refused 2500 is taken off again and the later 100 stays. The strong
    // potion is back in the bag as well, which the next tap proves by feeding it once more.
    expectShown(trained(100));

    taps({"potion1", "mTab1"});
    expectShown(trained(2600));
    game.expectSameAsServer();
}

TEST_F(Heroes, ACommitInTheMiddleOfQuickTrainingLeavesThePageWorking) {
    open({.items = {{kHigh, 4}}});
    game.tap("mTab3");
    // Both touches come without a wait, so the page is left while quick training is still under
    // way. The one potion already eaten counts in full, and the next round must start from a
    // working page.
    touch("btnQuickTrain");
    touch("mTab1");
    game.tap("mTab3");
    expectShown(trained(2500));
    taps({"btnQuickTrain", "mTab1"});
    expectShown(trained(5000));
    game.expectSameAsServer();
}

TEST_F(Heroes, SixItemsMakeAnAdvanceThatOpensASkill) {
    constexpr int kQuality = 5;
    const auto itemOf = [](int slot) { return advanceItem(rowOf(kFirst), kQuality, slot); };
    const Id part = firstMaterialOf(itemOf(6));
    // Slots 1 to 5 get their finished pieces, while the sixth can only be made by composing twice.
    // This brings the quick compose, the plain compose and the incomplete advance into one run.
    std::vector<PropCount> items = materialsShortOfOnePart(itemOf(6));
    for (int slot = 1; slot < 6; ++slot) server::addCount(items, itemOf(slot), 1);
    open({.level = 38, .quality = kQuality, .items = items});

    for (int slot = 1; slot < 6; ++slot) taps({named("slot", slot), "mRoleLayerOneSureBtn"});
    game.tap("mRoleLayerRightButton1");
    game.expect(Util::getLan("HERO_UN_UPGRADE_TIP"));
    EXPECT_EQ(tileState(6), Util::getLan("HERO_PROP_CAN_COMP"));

    taps({"slot6", "mRoleLayerOneSureBtn"});
    expectText("mRoleLayerTwoSuitPropSureBtn", "HERO_MATERIAL_QUICK_COMPOSE");
    // The quick price covers both composings, the item's and the missing part's. The test then
    // composes them one by one, and the gold label must have dropped by the same sum.
    const Amount price = gameData().requireProp(itemOf(6)).compose_gold + gameData().requireProp(part).compose_gold;
    EXPECT_EQ(game.textOf("mCompGold"), named("Cost: ", price));
    const Amount before = gold();
    taps({named("material", part), "mRoleLayerTwoSuitPropSureBtn"});
    // Once the part is made, the panel returns to the item above it, whose button now offers a
    // plain merge because nothing is lacking.
    EXPECT_EQ(game.textOf("mSPPLTwoMidPropNameLabel"), propName(itemOf(6)));
    expectText("mRoleLayerTwoSuitPropSureBtn", "Equip_Button_Merge");
    taps({"mRoleLayerTwoSuitPropSureBtn", "mRoleLayerOneSureBtn"});
    EXPECT_EQ(game.textOf("mRoleLayerUserGoldLabel"), std::to_string(before - price));

    game.tap("mRoleLayerRightButton1");
    // Index 2 is the third skill, the one that this advance opens.
    expectText("mNewSkillName", HeroData::getSkills(kFirst).at(2)->name);
    game.tap("mResultOk");
    EXPECT_EQ(hero().quality, kQuality + 1);
    // The tiles now ask for the pieces of the new quality, and the player owns none of them.
    EXPECT_EQ(tileState(1), Util::getLan("HERO_PROP_NO_PROP"));
    expectPowerOfTheFormula();
    game.expectSameAsServer();
}

TEST_F(Heroes, OneTapCraftsAPieceAndTheMaterialsThatItLacks) {
    const PropConfig item = gameData().requireProp(advanceItem(rowOf(kFirst), 5, 6));
    const Id part = firstMaterialOf(item.id);
    open({.quality = 5, .items = materialsShortOfOnePart(item.id)});
    const Amount before = gold();
    taps({"slot6", "mRoleLayerOneSureBtn", "mRoleLayerTwoSuitPropSureBtn"});
    // The part and the item are made by one request, yet both prices are paid and no part is left
    // over.
    EXPECT_EQ(game.requests("prop/autoadvance").size(), 1);
    EXPECT_EQ(std::pair(owned(item.id), owned(part)), std::pair(Amount{1}, Amount{0}));
    EXPECT_EQ(gold(), before - item.compose_gold - gameData().requireProp(part).compose_gold);
    game.expectSameAsServer();
}

TEST_F(Heroes, AnItemAboveTheHerosLevelCanBeWornOnceTrainingHasReachedIt) {
    const PropConfig item = gameData().requireProp(advanceItem(rowOf(kFirst), 5, 1));
    // One level short of the piece's requirement, with a single strong potion to make up the
    // difference.
    open({.level = item.use_level - 1, .quality = 5, .items = {{item.id, 1}, {kHigh, 1}}});
    EXPECT_EQ(tileState(1), Util::getLan("HERO_PROP_CANT_USE"));
    taps({"slot1", "mRoleLayerOneSureBtn", "mPieceClose", "mTab3", "potion1", "mTab1"});
    EXPECT_EQ(tileState(1), Util::getLan("HERO_PROP_CAN_USE"));

    game.tap("slot1");
    occupyLine();
    touch("mRoleLayerOneSureBtn");
    // The second touch lands while the first request still waits for the line. Only one binding
    // may go out, or the same piece would be asked for twice.
    touch("mRoleLayerOneSureBtn");
    game.wait(4);
    EXPECT_EQ(game.requests("hero/binditem").size(), 1);
    EXPECT_TRUE(isSlotFilled(hero(), 1));
    game.expectSameAsServer();
}

TEST_F(Heroes, TheLastAdvanceReachesTheHighestQuality) {
    // Rows of attr are indexed by quality from 0, so the highest quality is size - 1 and the last
    // advance starts one below it. With 12 rows it would go from 10 to 11.
    const int last = static_cast<int>(rowOf(kFirst).attr.size()) - 2;
    std::vector<PropCount> items;
    for (int slot = 1; slot <= kAdvanceSlots; ++slot)
        server::addCount(items, advanceItem(rowOf(kFirst), last, slot), 1);
    open({.level = 80, .quality = last, .items = items});
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) taps({named("slot", slot), "mRoleLayerOneSureBtn"});
    game.tap("mRoleLayerRightButton1");
    game.tap("mResultOk");
    EXPECT_EQ(hero().quality, last + 1);
    game.tap("slot1");
    game.expect(Util::getLan("UN_OPENED"));
    game.expectSameAsServer();
}

TEST_F(Heroes, AQualityBeyondTheTableShowsClosedSlots) {
    // The size of the table is the first index past its end, so the slots have no row to read. The
    // tap must give the message and open no panel.
    open({.quality = static_cast<int>(rowOf(kFirst).item.size())});
    game.tap("slot1");
    game.expect(Util::getLan("UN_OPENED"));
    EXPECT_FALSE(game.find("mSPPLayerOne"));
}

TEST_F(Heroes, SkillsAreRaisedWithPointsThatCanBeBoughtAndTheOrangeOneIsUnlocked) {
    open({.quality = kOrangeSkillQuality,
          .items = {{orangePiece(), kOrangeSkillPieces}},
          .edit = [](server::Player& player) { player.skill_point = 1; }});
    const Amount before = gold();
    taps({"mTab2", "raiseSkill3"});
    // The cost is asked for by slot and present level: raising slot 3 from level 1 is what was
    // paid, and the label then shows the price from level 2.
    EXPECT_EQ(gold(), before - *skillRaiseCost(gameData(), 3, 1));
    EXPECT_EQ(game.node("skill3").named<Label>("mSkillCost").text(), std::to_string(*skillRaiseCost(gameData(), 3, 2)));
    EXPECT_EQ(game.textOf("mRoleSkillLayerRemSkillPoint"), "Skill points:0");

    EXPECT_FALSE(game.canTap("raiseSkill4"));
    // The single point is gone by now, so the first tap on raiseSkill4 brings up the purchase,
    // doneButton confirms it, and the second tap spends a bought point. Unlocking puts the skill
    // at 1 and the raise at 2, hence the final 2 in the last place.
    taps({"mUnlockSkill", "raiseSkill4", "doneButton", "raiseSkill4"});
    EXPECT_THAT(hero().skill_level, ElementsAre(1, 1, 2, 2));
    EXPECT_EQ(owned(orangePiece()), 0);
    expectPowerOfTheFormula();
    game.expectSameAsServer();
}

TEST_F(Heroes, ASkillBeyondTheTableIsTestedAgainstThePriceThatItShows) {
    open({.edit = [](server::Player& player) {
        // One level past the table, where the label falls back to 999999. The player holds one
        // coin less, so the client must turn the raise down by that price without sending a
        // request.
        findBy(player.hero, &HeroRecord::hero_id, kFirst)->skill_level.front() = ExpData::MAX_LEVEL() + 1;
        player.gold = 999998;
    }});
    game.tap("mTab2");
    EXPECT_EQ(game.node("skill1").named<Label>("mSkillCost").text(), "999999");
    game.tap("raiseSkill1");
    game.expect("Not enough gold");
    EXPECT_TRUE(game.requests("hero/skillpoint").empty());
}

TEST_F(Heroes, CardsAddAStarAndCallInAHeroWhomEveryPageThenShows) {
    const HeroConfig missing = gameData().hero.at(12);
    const CardPrice star = starUpPrice(gameData(), rowOf(kFirst).rank);
    const CardPrice call = unlockPrice(gameData(), missing);
    // Two cards more than the star costs, so the label must read 2 against the next star's price
    // afterwards. The cards for the missing hero are exactly enough.
    open({.items = {{rowOf(kFirst).material, star.cards + 2}, {missing.material, call.cards}}});
    const Amount before = gold();
    EXPECT_EQ(game.textOf("mRoleHeroUpgradeExpLabel"), ratio(star.cards + 2, star.cards));
    taps({"mRoleHeroMedalNameBack", "doneButton"});
    game.expect(numberText(HeroData::getHeroIncrs(hero()).HP_INCR));
    game.tapAt({20, 300});
    EXPECT_FALSE(game.find("mResultOk"));
    EXPECT_EQ(game.textOf("mRoleHeroUpgradeExpLabel"), ratio(2, starUpPrice(gameData(), hero().star).cards));
    expectPowerOfTheFormula();

    // The other pages are visited before the hero is called in, so they already exist and have to
    // be refreshed, not merely built from the new state.
    taps({"mTab3", "mTab2", named("hero", missing.id)});
    EXPECT_FALSE(game.canTap("raiseSkill1") || game.canTap("btnAttrDetail"));
    taps({"mBtnStar", "doneButton"});
    EXPECT_TRUE(game.canTap("raiseSkill1") && game.canTap("btnAttrDetail"));
    game.tap("mTab3");
    EXPECT_TRUE(game.canTap("potion1"));
    EXPECT_EQ(gold(), before - star.gold - call.gold);
    game.expectSameAsServer();
}

TEST_F(Heroes, TheCardSourcesLeadToRecruitmentAndBackToTheSameHero) {
    const HeroConfig missing = gameData().hero.at(13);
    open({});
    taps({named("hero", missing.id), "mBtnStar",
          named("source", gameData().requireProp(missing.material).pve_pass.back())});
    game.expect(Util::getLan("PVE_UN_OPENED"));
    taps({"source0", "mRaffleExitBtn"});
    expectText("mRoleHeroName", missing.name);
    // The strip must also be scrolled so that the hero's icon lies within the window, not just
    // have the hero selected.
    EXPECT_TRUE(Rect::of(winSize()).contains(game.node(named("hero", missing.id)).worldBox().centre()));
}

TEST_F(Heroes, ACardThatNothingDropsSaysWhereElseItComesFrom) {
    constexpr Id kNeverRecruited = 219017;
    open({});
    // Kept until the test ends, so the old tables stay alive for the screen that was opened before
    // the swap. The copy is edited and set as a whole, leaving the shared tables untouched.
    const auto original = use<GameTables>().shared();
    DesignTables tables = *original;
    PropConfig& card = *std::ranges::find(tables.prop, kNeverRecruited, &PropConfig::id);
    card.pve_pass.clear();
    card.come_from = {1, 3};
    use<GameTables>().set(std::make_shared<const GameData>(tables));

    taps({named("hero", std::ranges::find(tables.hero, kNeverRecruited, &HeroConfig::material)->id), "mBtnStar"});
    // Of the two sources set above, 1 and 3, only the latter gets a line in the text.
    EXPECT_EQ(game.textOf("lblEmptyTip"), Util::getLan("GET_FROM_3") + '\n') << "each source on a line of its own";
    EXPECT_FALSE(game.find("source0"));
    taps({"mBtnClose", "mBtnBack"});
}

TEST_F(Heroes, TheAvatarChangesOnlyWhenTheServerAgrees) {
    taps({"headClickLayer", "mChangeIconBtn"});
    fakeRefusal("user/setcaptain", static_cast<int>(ErrorCode::noSuchHero));
    game.tap(named("avatar", kSecond));
    game.tapText("OK");
    // The refusal leaves the first hero in place, and the same tap succeeds on the second try.
    EXPECT_EQ(userData().captain, kFirst);
    game.tap(named("avatar", kSecond));
    EXPECT_FALSE(game.find("mAvatarBoard"));
    EXPECT_EQ(game.node("mUserHead").as<Sprite>().frameName(), rowOf(kSecond).name + "_head_y.png");

    // Sent directly, past the board of avatars, to show that the server itself turns down a hero
    // who is not owned.
    sendRequestToServerPost(SetCaptainRequest{gameData().hero.back().id});
    game.settle();
    EXPECT_EQ(game.savedPlayer().captain, kSecond) << "a hero who is not owned is refused";
}

TEST_F(Heroes, TheChainLeadsDownToAStageThatIsSweptAndBackUp) {
    open({.quality = 5});
    const std::vector<Id> chain = followToSources();
    // With only two links, the panel one step up would already be the top one, and the tap on
    // chain1 below would prove nothing.
    ASSERT_GE(chain.size(), 3);
    taps({named("source", gameData().requireProp(chain.back()).pve_pass.front()), "button2"});
    game.wait(8);
    taps({"mFarmResultClose", "mStageCloseBtn", "mRoleLayerTwoSuitPropSureBtn"});
    // On a raw material the button leads back up without using anything, so what the sweep brought
    // is still in the bag.
    ASSERT_GT(owned(chain.back()), 0);
    EXPECT_EQ(game.textOf("mSPPLTwoMidPropNameLabel"), propName(chain[chain.size() - 2]));
    game.tap("chain1");
    EXPECT_EQ(game.textOf("mSPPLTwoMidPropNameLabel"), propName(chain.front()));
    game.expectSameAsServer();
}

TEST_F(Heroes, ANewFunctionReachedByASweepLeadsAwayFromEveryPanel) {
    open({.quality = 5, .edit = [](server::Player& player) {
              player.level = 11;
              // One point of experience short of the next level, so a single sweep is enough to
              // raise the player and announce the new function.
              player.exp = gameData().findUserExp(11)->exp - 1;
          }});
    const Id raw = followToSources().back();
    taps({named("source", gameData().requireProp(raw).pve_pass.front()), "button1"});
    game.wait(4);
    taps({"doneButton", "enterBtn"});
    EXPECT_FALSE(game.find("mHeroLayer") || game.find("mSPPLayerOne") || game.find("btnEnter"));
    taps({"mBackBtn", "mMainHeroButton", "slot1"});
    EXPECT_TRUE(game.canTap("mRoleLayerOneSureBtn"));
    game.expectSameAsServer();
}

TEST_F(Heroes, AFightForAMissingPieceLeadsBackToTheSamePanelAndHero) {
    open({.quality = 5});
    // The second hero is used because the screen opens on the first, so a selection lost during
    // the fight would show.
    game.tap(named("hero", kSecond));
    const std::vector<Id> chain = followToSources(kSecond);
    game.tap(named("source", gameData().requireProp(chain.back()).pve_pass.front()));
    winAndReturn();
    EXPECT_EQ(game.textOf("mRoleHeroName"), GetFinalHeroName(rowOf(kSecond).name, 5));
    EXPECT_EQ(game.textOf("mSPPLayerOnePropNameStr"), propName(chain.front()));
    EXPECT_EQ(game.textOf("mSPPLTwoMidPropNameLabel"), propName(chain.back()));
    EXPECT_TRUE(game.find(named("chain", std::ssize(chain))));

    // The panel is restored for the return from the fight only. Once closed, a normal visit must
    // open without it.
    taps({"mRecipeClose", "mBtnBack", "mMainHeroButton"});
    EXPECT_FALSE(game.find("mSPPLayerOne"));
    game.expectSameAsServer();
}

TEST_F(Heroes, TheOrangeSkillsPanelComesBackFromAFightWithoutOfferingToWearThePiece) {
    open({.quality = kOrangeSkillQuality, .items = {{orangePiece(), 1}}});
    taps({"mTab2", "mUnlockSkill", "mRoleLayerOneSureBtn",
          named("source", gameData().requireProp(orangePiece()).pve_pass.front())});
    winAndReturn();
    expectText("mRoleLayerOneSureBtn", "HERO_PROP_GET_WAY");
}

TEST_F(Heroes, TheOrangeSkillsPanelOffersTheUnlockOnceASweepHasMadeThePiecesEnough) {
    open({.quality = kOrangeSkillQuality, .items = {{orangePiece(), kOrangeSkillPieces - 1}}});
    taps({"mTab2", "mUnlockSkill", "mRoleLayerOneSureBtn"});
    // A sweep may not drop the piece, so the stages are tried in turn until the one missing piece
    // has come.
    for (const Id stage : gameData().requireProp(orangePiece()).pve_pass) {
        if (owned(orangePiece()) >= kOrangeSkillPieces) break;
        taps({named("source", stage), "button2"});
        game.wait(4);
        taps({"mFarmResultClose", "mStageCloseBtn"});
    }
    expectText("mRoleLayerOneSureBtn", "PVP_UNION_WAR_START");
    game.tap("mRoleLayerOneSureBtn");
    expectText("mRoleLayerOneSureBtn", "HERO_PROP_GET_WAY");
    game.tap("mRecipeClose");
    EXPECT_TRUE(game.canTap("raiseSkill4"));
    game.expectSameAsServer();
}

TEST_F(Heroes, LeavingFromBeneathAPanelSendsTheTrainingAndLeavesNothingBehind) {
    open({.items = {{kLow, 1}}});
    game.tap("mBtnStar");
    // Leaves while the card panel is still open. The same panel must then open and close normally
    // on the next visit, and the potion fed there is sent although its tab was not left by a tap.
    switchToScreen({});
    taps({"mMainHeroButton", "mBtnStar", "mBtnClose", "mTab3", "potion3"});
    switchToScreen({});
    game.tap("mMainHeroButton");
    expectShown(trained(100));
    game.expectSameAsServer();
}

TEST_F(Heroes, OneHintPlaysAtEachVisit) {
    const HeroConfig missing = gameData().hero.at(12);
    // Tags count from 1 and bits from 0, so tag 3 is bit 1 << 2 = 4.
    const auto bitOf = [](int hint) { return 1 << (GetNewFuncTagByLevel(hint) - 1); };
    open({.items = {{missing.material, unlockPrice(gameData(), missing).cards}}, .edit = [&](server::Player& player) {
              // Clearing the bits makes all three hints due again. The first visit may play just
              // one, and the star's hint must stay due because its condition is not met.
              player.guide_new &= ~(bitOf(GET_HERO_2) | bitOf(HERO_UPSTART) | bitOf(SKILL_UPGRADE_2));
          }});
    const auto isDone = [&](int hint) { return (game.savedPlayer().guide_new & bitOf(hint)) != 0; };
    readDialogues(game);
    EXPECT_TRUE(isDone(GET_HERO_2));
    EXPECT_FALSE(isDone(SKILL_UPGRADE_2));
    taps({"mBtnBack", "mMainHeroButton"});
    readDialogues(game);
    EXPECT_TRUE(isDone(SKILL_UPGRADE_2));
    EXPECT_FALSE(isDone(HERO_UPSTART)) << "nobody has the cards for a star";
}

/// The recipe opens in 0.12 s: each board goes half the left one's width aside, and the two stand side by side.
TEST_F(Heroes, ThePiecesBoardsSlideApartToStandSideBySide) {
    open({.level = 38, .quality = 5, .items = materialsShortOfOnePart(advanceItem(rowOf(kFirst), 5, 6))});
    game.tap("slot6");
    const Point start = game.node("mSPPLayerOne").position();
    // Both boards are 440 wide, so each moves 220 aside and their centres end up 440 apart, edge
    // to edge. Position and width are taken before the recipe opens.
    const float aside = game.node("mSPPLayerOne").size().width / 2;
    touch("mRoleLayerOneSureBtn");
    game.wait(0.13);
    expectFigures(game, {
                            {"mSPPLayerOne", start.x - aside, start.y, 440, 500, 0, kMiddle, 1},
                            {"mSPPLayerTwo", start.x + aside, start.y, 440, 500, 0, kMiddle, 1},
                        });
}

/// A result shows the hero before and after in two icons of one size, that of the place of the one before.
TEST_F(Heroes, AResultsTwoIconsAreOfTheSizeOfTheFirst) {
    open({.items = {{rowOf(kFirst).material, starUpPrice(gameData(), rowOf(kFirst).rank).cards}}});
    taps({"mRoleHeroMedalNameBack", "doneButton"});
    const Size side = game.node("mLeftIcon").size();
    for (const char* place : {"mLeftIcon", "mRightIcon"}) {
        const Node& holder = game.node(place);
        ASSERT_EQ(holder.children().size(), 1U) << place;
        const Node& icon = *holder.children().front();
        EXPECT_EQ(icon.size(), side) << place;
        // The icon's box is in its holder's coordinates, so being centred means half the holder's
        // width and height.
        EXPECT_EQ(icon.boundingBox().centre(), (Point{holder.size().width / 2, holder.size().height / 2})) << place;
    }
}

/// The strip stands its heroes in square cells as high as itself, nine to a page of 932.
TEST_F(Heroes, TheStripStandsNineSquareCellsToAPage) {
    open({});
    std::vector<const HeroItem*> icons;
    for (Node* node : sight::shownNodes()) {
        if (const auto* icon = dynamic_cast<const HeroItem*>(node)) icons.push_back(icon);
    }
    ASSERT_GE(icons.size(), 2U);
    // The order in which shown nodes are listed need not follow the screen, so the icons are
    // sorted from left to right before neighbours are measured.
    std::ranges::sort(icons, {}, [](const HeroItem* icon) { return icon->worldBox().x; });
    const float side = game.node("mRoleLayerScrollArea").size().height;
    const float pitch = icons[1]->worldBox().x - icons[0]->worldBox().x;
    EXPECT_NEAR(icons[0]->size().width, side, 1);
    EXPECT_NEAR(icons[0]->size().height, side, 1);
    EXPECT_NEAR(pitch, side, 1) << "no room between the cells";
    // Nine cells to 932 make each about 103.6 wide, which by the checks above is also the strip's
    // height.
    EXPECT_NEAR(pitch * 9, 932, 1);
}

/// An icon's content is of 133 square, fitted into the icon; its stars stand in a row of 130 by 30, centred 20 up
/// from its foot and not scaled.
TEST_F(Heroes, AnIconsStarsStandAtTheirRowsOwnSize) {
    open({});
    auto* icon = [] {
        for (Node* node : sight::shownNodes()) {
            if (auto* item = dynamic_cast<HeroItem*>(node); item && item->isUnlocked()) return item;
        }
        // The cast gives both returns the type HeroItem*, which the deduced return type of a
        // lambda requires. Null means that no unlocked icon is on show.
        return static_cast<HeroItem*>(nullptr);
    }();
    ASSERT_TRUE(icon);
    const Node& content = *icon->children().front();
    EXPECT_EQ(content.size(), (Size{133, 133}));
    // The content shrinks as a whole to the icon's width: an icon about 103.6 wide gives roughly
    // 0.78. The stars' position and size below are in unscaled content units, where 66.5 is half
    // of 133.
    EXPECT_FLOAT_EQ(content.scale(), icon->size().width / 133);
    const Node* stars = content.childByTag<Node>(4);
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->position(), (Point{66.5F, 20}));
    EXPECT_EQ(stars->size(), (Size{130, 30}));
    EXPECT_FLOAT_EQ(stars->scale(), 1);
}

}  // namespace
}  // namespace velmora
