/*
 * Plays the equipment forge as a player would, by tapping named nodes and reading the texts they
 * show, through its three pages: strengthening, swapping levels between two pieces, and refining.
 * The fixture's Driver starts signed out, so a case first prepares its player with signIn or
 * editPlayer, then opens the forge and picks pieces through the shared helpers. Expected figures
 * come from the design tables and the signed-in user's data, and the log of requests shows whether
 * a tap reached the server. Many cases end by comparing the client's state with the server's,
 * which catches a page that shows the right text over wrong data.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/forge.h"
#include "core/routes/guide.h"
#include "core/routes/shop.h"
#include "core/screen.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/equip_data.h"
#include "data/hero_data.h"
#include "data/intensify_data.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "modules/forge/equip_list_layer.h"
#include "rules/constants.h"
#include "rules/equipment.h"
#include "rules/error_codes.h"
#include "rules/heroes.h"
#include "rules/records.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

using server::Player;

// The code that faked refusals carry. The popup's text is looked up under "Error_" and this
// number, so the refusal and the expected message stay in step.
constexpr int kRefusal = static_cast<int>(ErrorCode::serverFault);

// Tiles are named after the owned id, not the design id, so two pieces of the same kind still have
// different names.
std::string cellOf(const PropInfoPtr& piece) { return "owned" + std::to_string(piece->id); }

/// The piece that position wears in that slot.
PropInfoPtr worn(int pos, int slot = 1) { return SquadData::getSquadEquip(pos, slot); }

/// A free piece of that name.
PropInfoPtr spare(std::string_view name) {
    // An obj of 0 means that no position wears the piece; otherwise it holds the position's
    // number. The first match is returned, so among several spares of one name the warehouse's
    // order decides.
    for (const PropInfoPtr& piece : use<WareHouseData>().getEquipProps()) {
        if (piece->dynamicData->obj == 0 && piece->name() == name) return piece;
    }
    // Throwing ends the test with the name that was looked for, where a null pointer would fail
    // later at some unrelated line.
    throw Error("no spare " + std::string(name));
}

// Gives a reference into the player, so that an edit can write to it. The result of the search is
// not checked: the id must be one that the player owns.
PropRecord& record(Player& player, Id ownedId) {
    return **std::ranges::find(player.prop, ownedId, [](const PropPtr& item) { return item->id; });
}

// Counts the node itself and all its descendants, so a node without children gives 1.
std::size_t nodesUnder(const Node& node) {
    std::size_t count = 1;
    for (const Ref<Node>& child : node.children()) count += nodesUnder(*child);
    return count;
}

// Goes from the squad's owned hero id to the design id, and from there to the translated name. The
// position must hold a hero in the campaign squad, since the lookup is unwrapped without a check.
std::string heroNameOn(int pos) {
    const Id id = SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE).value().hero.id;
    return Util::getLan(gameData().requireHero(use<HeroData>().getHeroById(id)->hero_id).name);
}

/// Whether an effect that draws that frame plays below the node.
bool playsBelow(const Node& node, std::string_view frame) {
    // Looks at descendants, not at the node itself. The cast gives null for a child that is no
    // sprite, but the search still goes on below that child.
    for (const Ref<Node>& child : node.children()) {
        const auto* sprite = dynamic_cast<const Sprite*>(child.get());
        if ((sprite && sprite->frameName() == frame) || playsBelow(*child, frame)) return true;
    }
    return false;
}

// The chance shown for a piece at that level. The row one level higher holds it, so that row must
// exist. The failure bonus is a share of the rate, not points added to it: 50 with a bonus of 20
// gives 50 * 1.2 = 60, and 90 with 20 gives 108, cut to 100.
std::string rateOf(int level) {
    const double rate = std::min(
        EquipLevelUpData::getCfgDataByLevel(level + 1)->success_rate * (1 + userData().st_rate / 100.0), 100.0);
    return numberText(rate) + "%";
}

// Holds the signed-out game and the steps that the cases share. It also remembers the design
// tables when a case changes them, and puts them back afterwards.
class Forge : public testing::Test {
protected:
    // Needs the home screen in front and a player of the forge's level; below that level the tap
    // shows a message and opens nothing.
    void openFromHome() {
        game.tap("mMainIntensify");
        game.settle();
    }

    /// Picks the piece from its slot's tab.
    void pick(std::string_view tile, const PropInfoPtr& piece) {
        game.tap(tile);
        game.settle();
        // The first tab mixes the slots, so a slot's own tab is one further on: a weapon, at
        // position 1, is under mEquipTab2.
        game.tap("mEquipTab" + std::to_string(piece->staticData->position + 1));
        game.settle();
        game.tap(cellOf(piece));
        game.settle();
    }

    // Stays on the mixed tab with which the list opens, so the piece's tile has to be within reach
    // there, as it is for the worn pieces that the cases pass. For a spare deep in the list, pick
    // goes through the slot's tab.
    void openOn(const PropInfoPtr& piece) {
        game.tap("mStrenTile");
        game.settle();
        game.tap(cellOf(piece));
        game.settle();
    }

    // One try, which may fail, so callers that need a level repeat it up to a limit. It settles
    // afterwards; cases that look at the effect itself tap the button and wait a short time
    // instead.
    void strengthenOnce() {
        game.tap("mStrenButton");
        game.settle();
    }

    /// Plays on with tables whose row of level 20, which prices the next step of a piece at +19, is changed so.
    void changeRowTwenty(const std::function<void(EquipLevelUpConfig&)>& change) {
        // Saved at the first change and not again. Later changes copy these tables rather than the
        // ones in use, so two changes in one case do not add up.
        if (!_tables) _tables = use<GameTables>().shared();
        DesignTables changed = *_tables;
        for (EquipLevelUpConfig& row : changed.equiplevelup) {
            if (row.level == 20) change(row);
        }
        use<GameTables>().set(std::make_shared<const GameData>(std::move(changed)));
    }

    // Puts the original tables back if a case changed them, so that the altered row does not
    // outlast the case. This runs before the fixture's members are destroyed, while the game still
    // exists.
    void TearDown() override {
        if (_tables) use<GameTables>().set(_tables);
    }

    // Nobody is signed in when a case begins. Calling signIn keeps the prepared player as it is,
    // while editPlayer changes it first and leaves the game signed in.
    Driver game{DriverOptions{.signInLater = true}};

private:
    // Null until changeRowTwenty is first called, which is how TearDown knows whether there is
    // anything to restore.
    std::shared_ptr<const GameData> _tables;
};

/// The rows are made a few at a time, and the picker pops out after it has gone: what is left of them is never made.
TEST_F(Forge, ThePickerLeftWhileItsRowsAreStillBeingMadeGoesQuietly) {
    game.signIn();
    // Any kind of equipment would do; taking one that the player owns makes sure that the design
    // id exists.
    const Id piece = use<WareHouseData>().getEquipProps().front()->prop_id;
    game.editPlayer([piece](Player& player) {
        // Two hundred more pieces make the list long enough to be caught half made. Raising
        // lastOwnedId for each gives it an id that no other piece has.
        for (int i = 0; i < 200; ++i)
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, piece, 1}));
    });
    openFromHome();
    // From here to the back key the test lets fixed times pass and does not settle, since settling
    // could let the list finish.
    game.quickTap(*sight::tapPlace(game.node("mStrenTile")));
    game.wait(0.3);  // Past the pop-in, when the first rows are made.
    game.back();
    // Long enough for row making that was still planned to run, if leaving the picker had not
    // stopped it.
    game.wait(3);
    EXPECT_FALSE(game.find("mScrollLayer"));
    EXPECT_TRUE(game.canTap("mStrenTile"));
}

TEST_F(Forge, ThePickerClosesByItsExit) {
    game.signIn();
    openFromHome();
    game.tap("mStrenTile");
    game.wait(1);
    // Stops the case here if the picker never opened, because the check that it has gone would
    // then pass without proving anything.
    ASSERT_TRUE(game.find("mScrollLayer"));
    // Closes the picker by a direct call, without a touch or the back key, which other cases use.
    IntensifyEquipListLayerExit();
    game.wait(1);
    EXPECT_FALSE(game.find("mScrollLayer"));
    EXPECT_TRUE(game.canTap("mStrenTile"));
}

TEST_F(Forge, ItsTabsAndTheRefineButtonsTitleAtSixteen) {
    game.signIn();
    openFromHome();
    // A page is built when its tab is first visited, so the two refine buttons do not exist before
    // this tap.
    game.tap("mSuccinct");
    game.settle();
    for (const char* outlet : {"mBtnIntensify", "mBtntransfer", "mSuccinct", "mRefineLeft", "mRefineRight"}) {
        EXPECT_EQ(game.node(outlet).as<Button>().titleLabel().style().size, 16) << outlet;
    }
}

/// The pages stand in a container of 758 by 566, stretched with the window; a page fits it whole and in its middle.
TEST(ForgeFigures, ThePagesStandInTheirContainerAtEveryWidth) {
    for (const float width : {960.0F, 1136.0F}) {
        SCOPED_TRACE(width);
        // The window's size is set when a Driver is made, so each width needs a game of its own,
        // and the fixture's single Driver would not do.
        Driver game(DriverOptions{.size = {width, 640}});
        game.tap("mMainIntensify");
        game.settle();
        // The container widens with this factor but the page inside it keeps its 758, so the
        // page's left edge is half of the extra width: (758 * stretch - 758) / 2 = 379 * (stretch
        // - 1). A stretch of 1.1 would give 37.9.
        const float stretch = ResolutionScaleX();
        expectFigures(game, {
                                {"mPageContainer", width / 2, -6, 758 * stretch, 566, 0, {0.5F, 0}, 1},
                                {"mIntensifyPage", 379 * (stretch - 1), 0, 758, 566, 0, {0, 0}, 1},
                                // Above the container, which reaches up to them.
                                {"mBtnBackLayer", 74, 622, 70, 30, 0, {0, 1}, 1, 3},
                                {"mMoneyLayer", width - 20, 558, 0, 0, 0, {1, 1}, 1, 5},
                            });
    }
}

TEST_F(Forge, TheDrawerOpensItFromItsLevelAndBackLeadsHome) {
    // Levels 13 and 14 lie on either side of the limit, so the test fails if the limit moves by
    // one in either direction.
    game.editPlayer([](Player& player) { player.level = 13; });
    game.tap("mMainIntensify");
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 14)));
    EXPECT_FALSE(game.find("mTitle"));

    game.editPlayer([](Player& player) { player.level = 14; });
    openFromHome();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen"));
    EXPECT_EQ(game.textOf("mBackLbl"), Util::getLan("BUTTON_BACK"));
    EXPECT_TRUE(game.find("mStrenHint"));
    // The header counts the stones that the page in front spends: strengthening stones here,
    // refine stones on the refine page, and neither on the transfer page.
    EXPECT_TRUE(game.find("mStrongStoneCount") && !game.find("mScntStoneCount"));
    EXPECT_FALSE(game.find("mTransHint")) << "a page is built on its tab's first visit";
    game.tap("mSuccinct");
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 25)));
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen")) << "the refine tab is refused";
    game.tap("mStrenTile");
    game.settle();
    // The list takes touches slightly beyond its edge as its own: 15 points outside keep it open,
    // 25 points outside close it. The box is read before the touches, while the list is on screen.
    const Rect list = game.node("mScrollLayer").worldBox();
    game.tapAt({list.x - 15, list.centre().y});
    EXPECT_TRUE(game.find("mEquipTab1")) << "a touch just beside the list keeps it open";
    game.tapAt({list.centre().x, list.y - 25});
    game.settle();
    EXPECT_FALSE(game.find("mEquipTab1")) << "one farther off closes it";
    game.tap("mStrenTile");
    game.settle();
    game.back();
    EXPECT_FALSE(game.find("mEquipTab1")) << "the back key closes the list";
    EXPECT_TRUE(game.canTap("mStrenTile"));
    game.back();
    EXPECT_TRUE(game.canTap("main_helicopterButton")) << "and then leaves the forge";
}

TEST_F(Forge, AnEntryOnTheRefineTabBelowItsLevelShowsNoPageUntilAnotherTab) {
    // Level 20 lies between the two limits: enough for the forge, which opens at 14, but not for
    // refining, which opens at 25.
    game.editPlayer([](Player& player) { player.level = 20; });
    // Opens the forge by its route, past the home button, and asks for the third tab. That tab is
    // refused only after the forge is open, which leaves no page in front.
    use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam({.selectIndex = 3}));
    game.settle();
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 25)));
    EXPECT_FALSE(game.find("mStrenHint") || game.find("mTransHint") || game.find("mRefineHint"));
    game.tap("mBtntransfer");
    game.settle();
    EXPECT_TRUE(game.find("mTransHint"));
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("ENHANCE_TAB_TRANCEFER"));
}

TEST_F(Forge, TheSquadPickerHandsOverItsPieceWhichStrengthensAtTheShownPrice) {
    game.signIn();
    game.tap("mMainFabricate");
    for (const char* outlet : {"mBtnEquip", "heroItem2", "mSlot1", "mStrenBtn"}) {
        game.tap(outlet);
        game.wait(0.2);
    }
    game.settle();
    const PropInfoPtr bow = worn(2);
    EXPECT_EQ(game.textOf("mStrenName"), bow->name() + " (" + heroNameOn(2) + ")");
    EXPECT_EQ(game.textOf("mStrenLevel"), "+19");
    EXPECT_EQ(game.textOf("mStrenLevelNow"), Util::getLan("INTENSIFY_INTEN_LEVEL", 19));
    EXPECT_EQ(game.textOf("mStrenLevelNext"), "20");
    // The stones owned stand before the slash and the price of the next step after it.
    EXPECT_EQ(game.textOf("mStrenStones"), "200/3");
    EXPECT_EQ(game.textOf("mStrenGold"), std::to_string(EquipLevelUpData::getCfgDataByLevel(20)->gold))
        << "the next level's price";
    EXPECT_EQ(game.textOf("mStrenRate"), "90%");
    EXPECT_FALSE(game.find("mStrenAttr2Now")) << "a weapon has one attribute";
    for (const auto& [tab, empty] : {std::pair{"mBtntransfer", "mTrans1Add"}, {"mSuccinct", "mRefineAdd"}}) {
        game.tap(tab);
        game.settle();
        EXPECT_TRUE(game.find(empty)) << "only the first page takes the piece";
    }
    game.tap("mBtnIntensify");
    game.settle();

    // Every try costs, and a failure raises the next chance by the bonus of the reply.
    bool failed = false;
    for (int tries = 0; tries < 30 && !failed; ++tries) {
        // All of this is read before the try, which changes the purse, the stones and the piece in
        // place. The price is that of the level aimed at: a bow at +19 pays by the row of level
        // 20.
        const Amount gold = userData().gold;
        const int level = bow->dynamicData->strengthen;
        const EquipLevelUpConfig& step = *EquipLevelUpData::getCfgDataByLevel(level + 1);
        const Amount stones = use<WareHouseData>().getUserPropCount(kStrengthenStoneId);
        strengthenOnce();
        EXPECT_EQ(userData().gold, gold - step.gold);
        EXPECT_EQ(use<WareHouseData>().getUserPropCount(kStrengthenStoneId), stones - step.stone);
        EXPECT_EQ(game.textOf("mGoldCount"), std::to_string(userData().gold));
        EXPECT_EQ(game.textOf("mStrongStoneCount"), std::to_string(stones - step.stone));
        // A failed try leaves the level as it was, so comparing levels tells the outcome without
        // looking into the reply.
        failed = bow->dynamicData->strengthen == level;
        EXPECT_TRUE(game.shows(Util::getLan(failed ? "ENHANCE_FAILD" : "Desc_ItemUpgradeSuccess")));
        EXPECT_EQ(game.textOf("mStrenLevel"), "+" + std::to_string(bow->dynamicData->strengthen));
        EXPECT_EQ(game.textOf("mStrenRate"), rateOf(bow->dynamicData->strengthen));
        game.wait(1);
    }
    EXPECT_TRUE(failed) << "seed 1 fails within thirty tries";
    EXPECT_GT(userData().st_rate, 0);

    // Back leads to the screen from which the forge was opened, here the squad's equipment with
    // position 2 still selected, and not to home.
    game.tap("mBackBtn");
    game.settle();
    EXPECT_EQ(game.textOf("mQuadsTitle"), Util::getLan("BUTTON_EQUIP"));
    EXPECT_TRUE(game.node("heroItem2").named("mSelection").isShown());
    game.expectSameAsServer();
}

TEST_F(Forge, AStepWithoutStonesOrWithoutGoldShowsOnlyWhatItCosts) {
    game.signIn();
    struct Case {
        Amount stone;
        Amount gold;
    };
    const PropInfoPtr bow = worn(2);  // At +19: the row of level 20 prices its next step.
    openFromHome();
    openOn(bow);
    // Measured while the step costs both stones and gold, so it marks the place that the gold has
    // to take over when there are no stones.
    const float stonesAt = game.node("mStrenStones").worldBox().x;
    for (const Case& step : {Case{0, 2300}, Case{3, 0}}) {
        changeRowTwenty(
            [&](EquipLevelUpConfig& row) { std::tie(row.stone, row.gold) = std::tie(step.stone, step.gold); });
        // Picking the piece again makes the page show the changed row; the page that is open still
        // shows the old price.
        pick("mStrenTile", bow);
        const std::string label = std::to_string(step.stone) + " stones, " + std::to_string(step.gold) + " gold";
        EXPECT_EQ(game.find("mStrenStones") != nullptr, step.stone > 0) << label;
        EXPECT_EQ(game.find("mStrenGold") != nullptr, step.gold > 0) << label;
        if (step.stone == 0) {
            // Within the few points by which the gold icon is narrower than the stone's.
            EXPECT_NEAR(game.node("mStrenGold").worldBox().x, stonesAt, 8) << "the gold takes the stones' place";
        }
    }
}

/// The strengthen page's lines keep their own spacing: the gold 8 after the stones and its amount 3 after the coin;
/// a gain's little arrow 8 after the gain.
TEST_F(Forge, TheCostAndTheGainsKeepTheirSpacing) {
    game.signIn();
    openFromHome();
    openOn(worn(2));
    const auto left = [this](std::string_view outlet) { return game.node(outlet).worldBox().x; };
    const auto right = [this](std::string_view outlet) { return game.node(outlet).worldBox().right(); };
    // The arrow has no name of its own and is found as the gain's first child, so another child
    // put before it would be measured in its place.
    const auto arrowOf = [this](std::string_view gain) { return game.node(gain).children().front()->worldBox().x; };
    struct Gap {
        const char* between;
        float from, to, gap;
    };
    // The edges are measured as this array is filled, so the page must already show a piece with
    // both costs and both gains. World boxes are used because the nodes may have different
    // parents.
    const Gap gaps[] = {
        {"the stones and the coin", right("mStrenStones"), left("mStrenCoin"), 8},
        {"the coin and its amount", right("mStrenCoin"), left("mStrenGold"), 3},
        {"the level's gain and its arrow", right("mStrenLevelGain"), arrowOf("mStrenLevelGain"), 8},
        {"the attribute's gain and its arrow", right("mStrenAttr1Gain"), arrowOf("mStrenAttr1Gain"), 8},
    };
    for (const Gap& row : gaps) {
        EXPECT_NEAR(row.to - row.from, row.gap, 1) << row.between;
    }
}

TEST_F(Forge, TheChanceGrowsByTheBonusOfTheLastFailureUpToCertainty) {
    game.signIn();
    struct Case {
        int successRate;
        int bonus;
        std::string shown;
        float filled;
    };
    const PropInfoPtr bow = worn(2);
    openFromHome();
    openOn(bow);
    // The bar's scale at full length, taken from the first case, which therefore has to be the one
    // of 100%. The others are compared with it: 35 raised by 10 gives 38.5%, so the bar must have
    // 0.385 of this scale.
    std::optional<float> full;
    for (const Case& step :
         {Case{100, 0, "100%", 1}, Case{50, 20, "60%", 0.6f}, Case{90, 20, "100%", 1}, Case{35, 10, "38.5%", 0.385f}}) {
        changeRowTwenty([&](EquipLevelUpConfig& row) { row.success_rate = step.successRate; });
        // Written straight into the client's data, without the server knowing of it.
        userData().st_rate = step.bonus;
        pick("mStrenTile", bow);
        const float scale = game.node("mStrenBar").scaleX();
        if (!full) full = scale;
        EXPECT_EQ(game.textOf("mStrenRate"), step.shown) << step.successRate << " raised by " << step.bonus;
        EXPECT_NEAR(scale, *full * step.filled, 0.001) << step.successRate << " raised by " << step.bonus;
    }
    // Takes back the bonus that the cases wrote by hand, so that it does not linger in the user's
    // data.
    userData().st_rate = 0;
}

TEST_F(Forge, APieceStopsOneLevelAboveThePlayerAndAtTheTopOfTheTable) {
    game.signIn();
    // Takes the number of rows as the highest level, which holds as long as the table has one row
    // per level, starting at 1 without gaps.
    const int top = static_cast<int>(gameData().equiplevelup.size());
    const Id first = worn(1)->id;
    const Id second = worn(2)->id;
    game.editPlayer([&](Player& player) {
        // With the player at the table's top level, the cap of one above the player cannot come
        // first, so the end of the table is what stops the piece.
        player.level = top;
        record(player, first).strengthen = top - 1;
    });
    openFromHome();
    openOn(worn(1));
    for (int tries = 0; worn(1)->dynamicData->strengthen < top && tries < 40; ++tries) strengthenOnce();
    // The two caps have different texts: this one for the end of the table, and the one further
    // down for a piece that is one level above its player.
    EXPECT_EQ(game.textOf("mStrenCap"), Util::getLan("ENHACE_LEVEL_MAX"));
    EXPECT_FALSE(game.canTap("mStrenButton"));
    EXPECT_FALSE(game.find("mStrenStones") || game.find("mStrenRate") || game.find("mStrenLevelNext"));
    game.tap("mBackBtn");  // Within the effect's time.
    game.wait(1);

    game.editPlayer([&](Player& player) {
        // Player and piece both stand at 40, so one more step to 41 is allowed and the next is
        // not.
        player.level = 40;
        record(player, second).strengthen = 40;
    });
    openFromHome();
    openOn(worn(2));
    EXPECT_TRUE(game.canTap("mStrenButton")) << "at the player's level it takes one more";
    for (int tries = 0; worn(2)->dynamicData->strengthen == 40 && tries < 40; ++tries) strengthenOnce();
    EXPECT_EQ(game.textOf("mStrenCap"), Util::getLan("ENHANCE_MASSAGE_MAX"));
    EXPECT_FALSE(game.canTap("mStrenButton"));
    EXPECT_FALSE(game.find("mStrenLevelNext") || game.find("mStrenAttr1Next"));
    game.expectSameAsServer();
}

TEST_F(Forge, ShortagesSendNothingAndTheMallLeadsBackThroughANewForge) {
    // Prepares the purse, opens the forge on a piece that needs 3 stones, and tries once. Each
    // call edits the player anew, so nothing of the call before carries over, neither its open
    // popups nor its log of requests.
    const auto stonesAndGold = [this](Amount stones, Amount gold) {
        game.editPlayer([=](Player& player) {
            for (const PropPtr& item : player.prop) {
                if (item->prop_id == kStrengthenStoneId) item->amount = stones;
            }
            player.gold = gold;
        });
        openFromHome();
        openOn(worn(2));
        strengthenOnce();
    };
    // Short of both: 2 stones where 3 are needed, and no gold. The message that appears therefore
    // shows which of the two is checked first.
    stonesAndGold(2, 0);
    EXPECT_TRUE(game.shows(Util::getLan("ENHANCE_STONE_NOT_ENOUGH_TIP"))) << "stones come before gold";
    game.tap("alertButton1");
    game.settle();
    EXPECT_TRUE(game.canTap("mStrenButton"));

    // Stones in plenty, so that the check for gold is reached.
    stonesAndGold(200, 2299);
    EXPECT_TRUE(game.shows(Util::getLan("Desc_SureGotoGoldHand")));
    game.tap("doneButton");
    game.settle();
    EXPECT_TRUE(game.find("mGoldHandSure")) << "the gold hand opens over the forge";
    game.tap("mGoldHandSure");
    game.tap("mGoldHandClose");
    // The purse in the forge's header follows the gold won in the popup above it, without the
    // forge being opened again.
    EXPECT_EQ(game.textOf("mGoldCount"), std::to_string(userData().gold));
    // Has to be checked before the next edit, which starts the log afresh.
    EXPECT_TRUE(game.requests("equip/strengthen").empty());

    // Now only the stones are short. The alert's second button goes to the mall, while its first,
    // tapped above, just closes it.
    stonesAndGold(2, 1'000'000);
    game.tap("alertButton2");
    game.settle();
    EXPECT_FALSE(game.find("mStrenButton")) << "the mall replaces the forge";
    game.tap("mBackBtn");
    game.settle();
    EXPECT_TRUE(game.find("mStrenHint")) << "a new forge, with no piece chosen";
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen"));
    game.tap("mBackBtn");
    game.settle();
    EXPECT_TRUE(game.canTap("main_helicopterButton")) << "whose back leads where the first forge's did";
    EXPECT_TRUE(game.requests("equip/strengthen").empty());
}

TEST_F(Forge, TwoPiecesSwapTheirLevelsForDiamonds) {
    game.signIn();
    const PropInfoPtr bow = worn(1);
    const PropInfoPtr wrench = spare("Pipe Wrench");
    // Makes sure that position 1 has a suit to lose; otherwise the check after the swap would pass
    // without the swap having done anything.
    ASSERT_NE(SquadData::hasOpenedIntensifySuite(SquadData::getSquadDataById(1)), nullptr);
    openFromHome();
    game.tap("mBtntransfer");
    game.settle();
    EXPECT_FALSE(game.canTap("mTransButton"));
    EXPECT_FALSE(game.find("mStrongStoneCount") || game.find("mScntStoneCount")) << "no stones counted here";
    EXPECT_EQ(game.textOf("mLblStrenLvl1"), Util::getLan("INTENSIFY_INTEN_LEVEL", ""));
    game.tap("mTrans1Tile");
    game.settle();
    game.tap(cellOf(bow));
    game.settle();
    EXPECT_FALSE(game.canTap("mTransButton"));
    EXPECT_TRUE(game.find("mTransHint"));
    game.tap("mBtnIntensify");
    game.settle();
    game.tap("mBtntransfer");
    game.settle();
    EXPECT_EQ(game.textOf("mTrans1Name"), bow->name()) << "a page keeps its choice while the forge is open";
    game.tap("mTrans2Tile");
    game.settle();
    // Green marks the first tile's choice and yellow the second's, whichever tile's list is open.
    // Here the second tile's list shows the first tile's bow in green.
    EXPECT_EQ(game.node(cellOf(bow)).parent()->childByTag<Node>(1)->color(), COLOR_GREEN);
    game.tap("mEquipTab2");
    game.settle();
    game.tap(cellOf(wrench));
    game.settle();

    EXPECT_EQ(game.textOf("mTransName1"), bow->name());
    // Each side shows the level it is about to receive. The bow goes from +20 to +0 and the wrench
    // from +0 to +20, so the arrow points down on the first side and up on the second.
    EXPECT_EQ(game.textOf("mTransNew1"), "+0");
    EXPECT_EQ(game.textOf("mTransNew2"), "+20");
    EXPECT_TRUE(game.find("mTransDown1") && game.find("mTransUp2"));
    EXPECT_FALSE(game.find("mTransUp1") || game.find("mTransDown2"));
    EXPECT_EQ(game.textOf("mTransPrice"), "100");
    game.tap("mTrans1Tile");
    game.settle();
    game.tap("mEquipTab2");
    game.settle();
    EXPECT_EQ(game.node(cellOf(bow)).parent()->childByTag<Node>(1)->color(), COLOR_GREEN);
    EXPECT_EQ(game.node(cellOf(wrench)).parent()->childByTag<Node>(1)->color(), COLOR_YELLOW);
    game.tap(cellOf(bow));
    game.settle();

    game.tap("mTransButton");
    game.settle();
    EXPECT_TRUE(game.shows(Util::getLan("ENHANCE_TRACNEFER_SUCCESE")));
    // The prepared player owns 10000 diamonds, and the swap costs 100 whatever the two levels are
    // shown to be here.
    EXPECT_EQ(userData().cash, 9900);
    EXPECT_EQ(game.textOf("mDiamondCount"), "9900");
    game.wait(1);
    EXPECT_TRUE(game.find("mTrans1Add") && game.find("mTrans2Add"));
    EXPECT_FALSE(game.canTap("mTransButton"));
    EXPECT_EQ(bow->dynamicData->strengthen, 0);
    EXPECT_EQ(wrench->dynamicData->strengthen, 20);
    EXPECT_EQ(SquadData::hasOpenedIntensifySuite(SquadData::getSquadDataById(1)), nullptr)
        << "position 1 lost its suit";
    game.tap("mBtnIntensify");
    game.settle();
    pick("mStrenTile", wrench);
    EXPECT_EQ(game.textOf("mStrenLevel"), "+20");
    game.expectSameAsServer();

    // The same piece twice, and too few diamonds, send nothing; the diamonds are asked for first.
    game.tap("mBtntransfer");
    game.settle();
    for (const char* tile : {"mTrans1Tile", "mTrans2Tile"}) {
        game.tap(tile);
        game.settle();
        game.tap(cellOf(bow));
        game.settle();
    }
    game.tap("mTransButton");
    EXPECT_TRUE(game.shows(Util::getLan("Transfer_Error_Level")));
    // The single entry is the swap made above, so the attempt with the same piece on both tiles
    // added none.
    EXPECT_EQ(game.requests("equip/exchange").size(), 1U);
    // One diamond below the price of 100.
    game.editPlayer([](Player& player) { player.cash = 99; });
    openFromHome();
    game.tap("mBtntransfer");
    game.settle();
    for (const char* tile : {"mTrans1Tile", "mTrans2Tile"}) {
        game.tap(tile);
        game.settle();
        game.tap(cellOf(worn(1)));
        game.settle();
    }
    game.tap("mTransButton");
    game.settle();
    EXPECT_TRUE(game.find("doneButton") || game.find("storeButton")) << "the diamond popup";
    // The swap sent earlier is no longer counted, because the edit in between began a new log.
    EXPECT_TRUE(game.requests("equip/exchange").empty());
}

TEST_F(Forge, TheWayToTheStoreLeavesNoForgeBehindOnTheStack) {
    game.editPlayer([](Player& player) { player.cash = 99; });
    openFromHome();
    game.tap("mBtntransfer");
    game.settle();
    // Two different pieces, so that the diamonds are the only thing that stands in the way of the
    // swap.
    for (const auto& [tile, piece] : {std::pair{"mTrans1Tile", worn(1)}, {"mTrans2Tile", worn(2)}}) {
        game.tap(tile);
        game.settle();
        game.tap(cellOf(piece));
        game.settle();
    }
    game.tap("mTransButton");
    game.settle();
    game.tap("doneButton");
    game.settle();
    EXPECT_FALSE(game.find("mTitle"));
    ASSERT_TRUE(game.find("mSMLDoneBtn")) << "the store";
    game.tap("mSMLDoneBtn");
    game.settle();
    EXPECT_FALSE(game.find("mTitle")) << "the store's back leads home, not to the forge that it replaced";
    EXPECT_TRUE(game.find("mMainIntensify"));
}

TEST_F(Forge, ARefineWaitsToBeKeptOrDroppedAndOutlivesARelaunch) {
    game.signIn();
    const PropInfoPtr coat = worn(1, 2);
    openFromHome();
    game.tap("mSuccinct");
    game.settle();
    EXPECT_TRUE(game.find("mRefineHint"));
    EXPECT_FALSE(game.canTap("mRefineLeft") || game.canTap("mRefineRight"));
    EXPECT_EQ(game.node("mRefineLeft").as<Button>().frameName(ButtonState::disabled),
              game.node("mRefineRight").as<Button>().frameName(ButtonState::disabled))
        << "both look disabled";
    EXPECT_TRUE(game.find("mScntStoneCount") && !game.find("mStrongStoneCount"));
    game.tap("mRefineTile");
    game.settle();
    // A slot's tab shows all of its few pieces at once.
    for (int slot = 1; slot <= 4; ++slot) {
        game.tap("mEquipTab" + std::to_string(slot + 1));
        game.settle();
        for (const PropInfoPtr& piece : use<WareHouseData>().getUserEquipsByEquipType_2(slot)) {
            if (piece->dynamicData->obj != 0) continue;
            // Only pieces of quality 3 and above can be refined, and the list leaves out the
            // others instead of showing them disabled. Worn pieces are passed over, so this rule
            // is checked on the spares.
            EXPECT_EQ(game.find(cellOf(piece)) != nullptr, piece->staticData->quality >= 3) << piece->name();
        }
    }
    game.tap("mEquipTab3");
    game.settle();
    game.tap(cellOf(coat));
    game.settle();

    EXPECT_EQ(game.textOf("mRefineBase1"),
              Util::getLan("ATTR_NAME_1") + ":" + numberText(EquipData::getAttris(*coat).HP));
    // A row's bracket is spread over two labels: this one opens it with the total so far, and the
    // next closes it, with the maximum while nothing is pending and with the change once there is
    // a result.
    EXPECT_EQ(game.textOf("mRefineTotal1"), "(+0");
    const double maximum = IntensifyData::getSuccinctMaxValues(coat->prop_id, 20).HP;
    EXPECT_EQ(game.textOf("mRefineChange1"), Util::getLan("TW_SUCCINCT_MAX") + numberText(maximum) + ")");
    EXPECT_FALSE(game.find("mRefineUp1") || game.find("mRefineDown1"));
    EXPECT_EQ(game.textOf("mRefinePrice1"), "3000");
    EXPECT_EQ(game.textOf("mRefinePrice2"), "5");

    game.tap("mRefineLeft");
    game.settle();
    // One refine paid in gold costs 3000 and 5 stones: 1,000,000 becomes 997,000, and 200 stones
    // become 195.
    EXPECT_EQ(userData().gold, 997'000);
    EXPECT_EQ(game.textOf("mGoldCount"), "997000");
    EXPECT_EQ(game.textOf("mScntStoneCount"), "195");
    // The same two buttons change their meaning while a result is pending: left drops it and right
    // keeps it. Without one, they refine once and ten times.
    EXPECT_EQ(game.textOf("mRefineLeft"), Util::getLan("TW_SUCCINCT_GIVEUP"));
    EXPECT_EQ(game.textOf("mRefineRight"), Util::getLan("TW_SUCCINCT_REPLACE"));
    // A copy, because it is compared again after the relaunch and after the result has been kept.
    const std::vector<RefineAttr> pending = coat->dynamicData->refine.tmp;
    ASSERT_FALSE(pending.empty());
    // The page has three rows, so further changes are not looked for. Rows count from 1, and a
    // change of exactly 0 shows neither arrow.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, pending.size()); ++i) {
        const std::string row = std::to_string(i + 1);
        EXPECT_EQ(game.textOf("mRefineChange" + row), numberText(pending[i].v) + ")");
        EXPECT_EQ(game.find("mRefineUp" + row) != nullptr, pending[i].v > 0) << row;
        EXPECT_EQ(game.find("mRefineDown" + row) != nullptr, pending[i].v < 0) << row;
    }
    game.wait(1);

    game.editPlayer([](Player&) {});  // A relaunch.
    openFromHome();
    game.tap("mSuccinct");
    game.settle();
    pick("mRefineTile", worn(1, 2));
    EXPECT_EQ(game.textOf("mRefineRight"), Util::getLan("TW_SUCCINCT_REPLACE")) << "the result is the piece's";
    game.tap("mRefineRight");
    game.settle();
    EXPECT_EQ(game.textOf("mRefineLeft"), Util::getLan("TW_SUCCINCT"));
    const HeroAttrRecord kept = refineBonus(worn(1, 2)->dynamicData->refine.attr);
    EXPECT_EQ(game.textOf("mRefineTotal1"), "(+" + numberText(kept.HP));
    // The coat had no refined bonus before, so its total after keeping equals the pending changes
    // alone.
    EXPECT_EQ(kept, refineBonus(pending)) << "keeping adds the changes that were shown";

    // The other currency, chosen once, stays chosen for the next piece; two quick taps send one request.
    game.tap("mRefineChoice2");
    pick("mRefineTile", worn(2, 2));
    EXPECT_TRUE(game.find("mRefineCheck2") && !game.find("mRefineCheck1"));
    // The delay holds back the first reply, so that the second tap falls while the first request
    // is still under way.
    game.setNetworkDelay(1);
    for (int i = 0; i < 2; ++i) game.quickTap(game.node("mRefineLeft").worldBox().centre());
    game.untilText(Util::getLan("TW_SUCCINCT_REPLACE"));
    EXPECT_EQ(game.requests("equip/refine").size(), 1U);
    EXPECT_EQ(userData().cash, 9995);
    game.setNetworkDelay(0);
    game.tap("mRefineLeft");
    game.settle();
    // With the result dropped, the right button offers the tenfold refine again.
    EXPECT_EQ(game.textOf("mRefineRight"), Util::getLan("TW_SUCCINCT_10")) << "dropped";
    EXPECT_TRUE(worn(2, 2)->dynamicData->refine.attr.empty());
    game.expectSameAsServer();
}

TEST_F(Forge, RefiningStopsAtTheMaximaUntilStrengtheningRaisesThem) {
    game.signIn();
    const Id bow = worn(1)->id;
    game.editPlayer([bow](Player& player) {
        PropRecord& piece = record(player, bow);
        // One step below +30, where the maxima rise, so a single success is enough to make room
        // for refining.
        piece.strengthen = 29;
        // The limit depends on the piece and on its level. Giving the attack exactly this value
        // leaves nothing to gain at +29, and the page then refuses without asking the server.
        const double maximum = refineMaxima(*gameData().findProp(piece.prop_id), 29).ATK;
        piece.refine.attr = {{codeOf(Attr::ATK), maximum}};
    });
    openFromHome();
    game.tap("mSuccinct");
    game.settle();
    pick("mRefineTile", worn(1));
    EXPECT_FALSE(game.find("mRefineRow2")) << "a critical bonus of 0 shows no row";
    game.tap("mRefineLeft");
    EXPECT_TRUE(game.shows(Util::getLan("TW_SUCCINCT_MAX_WARNING")));
    EXPECT_TRUE(game.requests("equip/refine").empty());

    game.tap("mBtnIntensify");
    game.settle();
    pick("mStrenTile", worn(1));
    for (int tries = 0; worn(1)->dynamicData->strengthen < 30 && tries < 30; ++tries) strengthenOnce();
    game.tap("mSuccinct");
    game.settle();
    game.tap("mRefineLeft");
    game.settle();
    EXPECT_EQ(game.requests("equip/refine").size(), 1U) << "the maxima rose at +30";
    game.expectSameAsServer();
}

TEST_F(Forge, RefineShortagesSendNothingAndExactAmountsAreEnough) {
    // The order is gold, diamonds, refine stones. One refine takes 3000 gold or 5 diamonds, and 5
    // stones in either case.
    const auto withMoney = [this](Amount gold, Amount diamonds, Amount stones) {
        game.editPlayer([=](Player& player) {
            player.gold = gold;
            player.cash = diamonds;
            for (const PropPtr& item : player.prop) {
                if (item->prop_id == kRefineStoneId) item->amount = stones;
            }
        });
        openFromHome();
        game.tap("mSuccinct");
        game.settle();
        pick("mRefineTile", worn(1));
    };
    // One short in both currencies, with stones in plenty, so that each currency's own popup can
    // be seen.
    withMoney(2999, 4, 200);
    game.tap("mRefineLeft");
    EXPECT_TRUE(game.shows(Util::getLan("Desc_SureGotoGoldHand")));
    game.tap("backButton");
    game.settle();
    // Switches the payment to diamonds. The right button asks for ten refines but passes through
    // the same check of the purse.
    game.tap("mRefineChoice2");
    game.tap("mRefineRight");
    game.settle();
    EXPECT_TRUE(game.find("doneButton")) << "the diamond popup";
    game.tap("backButton");
    game.settle();
    EXPECT_TRUE(game.requests("equip/refine").empty());

    // The gold is exactly enough, so the refine is stopped by the stones alone, which are one
    // short.
    withMoney(3000, 0, 4);
    game.tap("mRefineLeft");
    EXPECT_TRUE(game.shows(Util::getLan("TW_SUCCINCT_NOT_ENOUGH")));
    EXPECT_TRUE(game.requests("equip/refine").empty());

    // Exactly the price of one refine: the tenfold request is sent and refused, and the single one
    // afterwards leaves no gold.
    withMoney(3000, 0, 5);
    game.tap("mRefineRight");
    game.settle();
    EXPECT_EQ(game.requests("equip/refine").size(), 1U) << "the tenfold refine checks the price of one";
    EXPECT_EQ(userData().gold, 3000) << "and the server refuses it";
    game.tap("doneButton");
    game.settle();
    game.tap("mRefineLeft");
    game.settle();
    EXPECT_EQ(userData().gold, 0);
    EXPECT_EQ(game.textOf("mRefineLeft"), Util::getLan("TW_SUCCINCT_GIVEUP"));
    game.expectSameAsServer();
}

TEST_F(Forge, TheQuestThatLightsTheForgeLeadsThereAndItsFirstPageSpeaksOnce) {
    game.editPlayer([](Player& player) {
        player.guide_new = 0;
        // Replaces the whole list, so this quest is the only one that can be claimed.
        player.quest = {std::make_shared<TaskRecord>(TaskRecord{.id = 13005})};
    });
    game.tap("achieveSprite");
    game.tap(game.node("quest13005").named("mTaskClaimButton"));
    game.tapAt({480, 620});
    readDialogues(game);
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen"));
    // Reading the dialogue to its end marks it as done, which is why the second visit below finds
    // no talk.
    EXPECT_TRUE(use<GuideRoutes>().IsNewFuncEnd(GetNewFuncTagByLevel(EQUIP_STRENGTHEN_2)));
    game.tap("mBackBtn");
    game.settle();
    openFromHome();
    EXPECT_FALSE(game.find("mTalkContent"));
    game.expectSameAsServer();
}

TEST_F(Forge, HammerTimeIsListedFromTheForgesLevelAndCountsFailedTriesToo) {
    game.signIn();
    static constexpr Id kHammerTime = 20034;
    // Each login starts a new day, which lists the daily quests afresh.
    game.editPlayer([](Player& player) {
        player.level = 13;
        player.day = 0;
    });
    game.tap("mTaskButton");
    EXPECT_FALSE(game.find("quest20034"));

    game.editPlayer([](Player& player) {
        player.level = 14;
        player.day = 0;
    });
    game.tap("mTaskButton");
    game.tap(game.node("quest20034").named("mTaskGotoButton"));
    game.settle();
    pick("mStrenTile", spare("Pipe Wrench"));
    for (int i = 0; i < 3; ++i) strengthenOnce();
    const auto counted = [this] {
        // Reads the saved player, so the count is the server's and not the one on screen. A quest
        // that is not listed gives -1, which cannot be mistaken for a count of 0.
        const Player saved = game.savedPlayer();
        const auto quest = std::ranges::find(saved.quest, kHammerTime, [](const TaskPtr& task) { return task->id; });
        return quest == saved.quest.end() ? -1 : (*quest)->count;
    };
    // Three tries count as three, whichever of them succeeded.
    EXPECT_EQ(counted(), 3);
    game.tap("mBackBtn");
    game.settle();
    game.tap("mTaskButton");
    // Read after the tries have spent their stones and before the claim, so the difference is the
    // reward alone.
    const Amount stones = use<WareHouseData>().getUserPropCount(kStrengthenStoneId);
    game.tap(game.node("quest20034").named("mTaskClaimButton"));
    game.tapAt({480, 620});
    game.settle();
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(kStrengthenStoneId), stones + 5);
    game.expectSameAsServer();
}

TEST_F(Forge, RefusedRequestsLeaveThePageAsItWasAndTheNextTapWorks) {
    game.signIn();
    openFromHome();
    pick("mStrenTile", worn(2));
    // The refusal applies to the next request on this path and is then used up, so the second try
    // gets a real answer.
    fakeRefusal("equip/strengthen", kRefusal);
    strengthenOnce();
    game.expect(Util::getLan("Error_" + std::to_string(kRefusal)));
    game.tap("doneButton");
    game.settle();
    EXPECT_EQ(game.textOf("mStrenLevel"), "+19");
    EXPECT_EQ(game.textOf("mStrenStones"), "200/3");
    strengthenOnce();
    // 200 less 3: the refused try cost nothing, and the second one was paid once.
    EXPECT_EQ(game.textOf("mStrongStoneCount"), "197");
    game.wait(1);

    game.tap("mBtntransfer");
    game.settle();
    pick("mTrans1Tile", worn(1));
    pick("mTrans2Tile", worn(3));
    fakeRefusal("equip/exchange", kRefusal);
    game.tap("mTransButton");
    game.expect(Util::getLan("Error_" + std::to_string(kRefusal)));
    game.tap("doneButton");
    game.settle();
    EXPECT_EQ(game.textOf("mTransName1"), worn(1)->name()) << "both choices and the preview stay";
    // The preview is crosswise, so the first side shows the level of the piece on the second tile.
    EXPECT_EQ(game.textOf("mTransNew1"), "+" + std::to_string(worn(3)->dynamicData->strengthen));
    game.tap("mTransButton");
    game.settle();
    EXPECT_EQ(userData().cash, 9900) << "the next tap transfers";
    game.wait(1);

    game.tap("mSuccinct");
    game.settle();
    pick("mRefineTile", worn(1));
    // The order matters. The accepted refine at the end of the first round leaves a result
    // pending, which turns the same left button into the one that drops it and sends the second
    // path.
    for (const char* path : {"equip/refine", "equip/saveattr"}) {
        SCOPED_TRACE(path);
        fakeRefusal(path, kRefusal);
        // The left button's text shows the page's state: a refusal must leave it alone, and an
        // accepted request must change it, from refining to dropping or back.
        const std::string left = game.textOf("mRefineLeft");
        game.tap("mRefineLeft");
        game.settle();
        game.expect(Util::getLan("Error_" + std::to_string(kRefusal)));
        game.tap("doneButton");
        game.settle();
        EXPECT_EQ(game.textOf("mRefineLeft"), left);
        game.tap("mRefineLeft");
        game.settle();
        EXPECT_NE(game.textOf("mRefineLeft"), left) << "the guard was freed";
    }
    game.expectSameAsServer();
}

TEST_F(Forge, ASuccessFlaresOnTheTileAndATransferEmptiesBothTilesAfterItsEffect) {
    game.signIn();
    const PropInfoPtr bow = worn(2);
    openFromHome();
    openOn(bow);
    // The flare is looked for below the tile's parent, since it may be drawn beside the button
    // rather than inside it.
    const Node& tile = *game.node("mStrenTile").parent();
    bool succeeded = false;
    bool failed = false;
    // Goes on until both a success and a failure have been seen, as the flare must appear for the
    // one and not for the other.
    for (int tries = 0; tries < 30 && !(succeeded && failed); ++tries) {
        const int level = bow->dynamicData->strengthen;
        game.tap("mStrenButton");
        // The effect lasts 800 ms: this looks at 0.3 s, while it plays, and the wait below brings
        // the time to 0.9 s, when it must have gone.
        game.wait(0.3);
        const bool success = bow->dynamicData->strengthen > level;
        (success ? succeeded : failed) = true;
        EXPECT_EQ(playsBelow(tile, "rays.png"), success) << "try " << tries;
        game.wait(0.6);
        EXPECT_FALSE(playsBelow(tile, "rays.png")) << "gone after 800 ms";
    }
    EXPECT_TRUE(succeeded && failed);

    game.tap("mBtntransfer");
    game.settle();
    const Node& page = *game.node("mTransButton").parent()->parent();
    // Swaps the levels of positions 1 and 3 and stops in the middle of the effect. It is called
    // twice, and the second call swaps the levels back.
    const auto transfer = [&] {
        pick("mTrans1Tile", worn(1));
        pick("mTrans2Tile", worn(3));
        game.tap("mTransButton");
        game.wait(0.3);
        EXPECT_TRUE(playsBelow(page, "glow.png"));
        EXPECT_TRUE(game.find("mTrans1Icon")) << "the tiles wait for the effect";
    };
    transfer();
    game.wait(1);
    EXPECT_FALSE(playsBelow(page, "glow.png"));
    EXPECT_TRUE(game.find("mTrans1Add") && game.find("mTrans2Add"));

    transfer();
    // Writes the level that the bow already has, and the bow is neither of the two pieces swapped.
    // The notice of a change is thus enough to end the effect, whatever the piece or its value.
    use<WareHouseData>().updateUserPropStrenthen(bow->id, bow->dynamicData->strengthen);
    EXPECT_FALSE(playsBelow(page, "glow.png")) << "a change of a piece ends the effect at once";
    EXPECT_TRUE(game.find("mTrans1Add") && game.find("mTrans2Add"));
    game.expectSameAsServer();
}

TEST_F(Forge, ClosingDuringAnEffectLeavesNothingBehind) {
    game.signIn();
    openFromHome();
    pick("mStrenTile", worn(2));
    // Left at once, with no time in between, so that the forge closes while the try is still being
    // dealt with. The two other pages below are left 0.3 s after their tap.
    game.tap("mStrenButton");
    game.tap("mBackBtn");
    game.settle();
    openFromHome();
    game.tap("mBtntransfer");
    game.settle();
    pick("mTrans1Tile", worn(1));
    pick("mTrans2Tile", worn(2));
    game.tap("mTransButton");
    game.wait(0.3);
    game.tap("mBackBtn");
    game.settle();
    openFromHome();
    game.tap("mSuccinct");
    game.settle();
    pick("mRefineTile", worn(1));
    game.tap("mRefineLeft");
    game.wait(0.3);
    game.tap("mBackBtn");
    game.wait(2);
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
    // Counted after every page has been visited once, so that nodes made once and kept are part of
    // the figure. Both layers count, as the forge and its popups may hang below either.
    const std::size_t nodes = nodesUnder(uiLayer()) + nodesUnder(CommonPopupLayer());
    // Ten visits let even a single node left behind by each add up to a clear difference.
    for (int visit = 0; visit < 10; ++visit) {
        openFromHome();
        for (const char* tab : {"mBtntransfer", "mSuccinct"}) {
            game.tap(tab);
            game.settle();
        }
        game.tap("mBackBtn");
        game.settle();
    }
    EXPECT_EQ(nodesUnder(uiLayer()) + nodesUnder(CommonPopupLayer()), nodes) << "no visit leaves a node behind";
    game.expectSameAsServer();
}

TEST_F(Forge, TheDefeatAdviceOpensItOverHome) {
    game.editPlayer([](Player& player) {
        // Heroes newly made and, by the next line, stripped of the equipment they wear are too
        // weak for the player's current stage, so the battle ends in the defeat that shows the
        // advice. The records are overwritten in place, which keeps the heroes' pointers.
        for (const HeroPtr& hero : player.hero) *hero = makeHero(gameData().requireHero(hero->hero_id));
        std::erase_if(player.prop, [](const PropPtr& item) { return item->obj != 0; });
    });
    startStage(game, userData().pve_id);
    game.untilShown("mFailed", 300);
    game.wait(3);
    game.tap("mAdviceCard3");
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen"));
    game.tap("mBackBtn");
    game.settle();
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
    game.expectSameAsServer();
}

TEST_F(Forge, AnEntrysPieceComesFirstInTheListAndShowsOnTheFirstTabAtOnce) {
    game.signIn();
    PropList sorted = use<WareHouseData>().getEquipProps();
    WareHouseData::equipSort(sorted);
    // A piece that is not first by itself, so that its move to the front can be told from the
    // usual order.
    const PropInfoPtr third = sorted.at(2);
    ASSERT_TRUE(SquadData::isEquipedByProp(third));
    use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam({.propId = third->id}));
    game.settle();
    EXPECT_EQ(game.textOf("mStrenLevel"), "+" + std::to_string(third->dynamicData->strengthen));
    game.tap("mStrenTile");
    game.settle();
    // Reads the list's data instead of its tiles, because rows out of view may not have been made.
    // The reference belongs to the open list, so it is used before the tap that closes it.
    const auto& listed = game.node("mScrollLayer").children().at(0)->as<SuperTileList<PropInfoPtr>>().getDatas();
    ASSERT_EQ(listed.size(), sorted.size());
    EXPECT_EQ(listed.front(), third);
    EXPECT_EQ(listed.at(1), sorted.at(0)) << "the others keep their order";
    EXPECT_EQ(listed.at(2), sorted.at(1));
    game.tapAt({20, 20});
    game.settle();
    for (const auto& [tab, empty] : {std::pair{"mBtntransfer", "mTrans1Add"}, {"mSuccinct", "mRefineAdd"}}) {
        game.tap(tab);
        game.settle();
        EXPECT_TRUE(game.find(empty)) << "the other pages wait for a choice";
    }
}

TEST_F(Forge, WithoutEquipmentEveryPageShowsItsHintAndAnUnknownPieceChangesNothing) {
    game.signIn();
    const Id first = worn(1)->id;
    // An id that the player does not own. The forge still opens and falls back on the first piece
    // of the list, which is the weapon of position 1.
    use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam({.propId = 987654321}));
    game.settle();
    EXPECT_EQ(game.textOf("mStrenLevel"),
              "+" + std::to_string(use<WareHouseData>().getUserPropById(first)->dynamicData->strengthen))
        << "the list keeps its order, and its first piece shows";
    game.tap("mBackBtn");
    game.settle();

    game.editPlayer([](Player& player) {
        // Removes worn pieces and spares alike but keeps the stones and other items, so the pages
        // open normally with nothing to choose.
        std::erase_if(player.prop,
                      [](const PropPtr& item) { return gameData().requireProp(item->prop_id).isEquipment(); });
    });
    openFromHome();
    for (const auto& [tab, hint] :
         {std::pair{"mBtnIntensify", "mStrenHint"}, {"mBtntransfer", "mTransHint"}, {"mSuccinct", "mRefineHint"}}) {
        // The first page is in front when the forge opens, so its tab need not take a tap.
        if (game.canTap(tab)) game.tap(tab);
        game.settle();
        EXPECT_TRUE(game.find(hint)) << tab;
    }
    game.expectSameAsServer();
}

TEST_F(Forge, AStrengthenedPieceRaisesItsHeroAndCompletesASuit) {
    game.signIn();
    const Id weapon = worn(2)->id;
    game.editPlayer([weapon](Player& player) {
        for (const PropPtr& item : player.prop) {
            // All that position 2 wears stands at +20 except the weapon at +19, so one success
            // completes the suit.
            if (item->obj == 2) item->strengthen = item->id == weapon ? 19 : 20;
        }
    });
    EXPECT_EQ(SquadData::hasOpenedIntensifySuite(SquadData::getSquadDataById(2)), nullptr);
    const double before = SquadData::getGridFightingVal(2, SquadData::TYPE_PVE);
    openFromHome();
    pick("mStrenTile", worn(2));
    for (int tries = 0; worn(2)->dynamicData->strengthen < 20 && tries < 30; ++tries) strengthenOnce();
    EXPECT_TRUE(
        game.shows("+" + numberText(std::floor(SquadData::getGridFightingVal(2, SquadData::TYPE_PVE) - before))))
        << "the rise of the fight value shows";
    game.tap("mBackBtn");
    game.settle();
    game.tap("mMainFabricate");
    game.tap("mBtnEquip");
    game.wait(0.2);
    game.tap("heroItem2");
    game.wait(0.2);
    // The frame's name carries the suit's level, so this also tells a suit of 20 from one of
    // another level.
    EXPECT_EQ(game.node("mSuitGlow").as<Sprite>().frameName(), "Hero_suit20.png");
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
