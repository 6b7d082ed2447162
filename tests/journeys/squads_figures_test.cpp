#include <gtest/gtest.h>

#include <cmath>

#include "components/tile_list.h"
#include "core/routes/squads.h"
#include "data/squad_data.h"
#include "drive/driver.h"
#include "journeys/squad_pieces.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

class SquadFigures : public testing::Test {
protected:
    void openSquads() {
        game.tap("mMainFabricate");
        game.settle();
    }

    void openTab(std::string_view tab) {
        openSquads();
        game.tap(tab);
        game.settle();
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(SquadFigures, APositionsStarsStandUnderItsHead) {
    game.signIn();
    openSquads();
    expectFigures(game, {{"mStars", 41, 86, 133, 20, 0, kLowerLeft, 0.75F}});
    const Node& head = game.node("mPosition1").named("mHead");
    const Node& stars = game.node("mPosition1").named("mStars");
    EXPECT_NEAR(stars.worldBox().centre().x, head.worldBox().centre().x, 1) << "the head stands over its stars";
}

/// The strip under the equipment and books tabs: a tile of 120 for each position from 25 in, its cell at 0.9.
TEST_F(SquadFigures, ThePositionStripStandsItsCellsOneToATileFromTheLeft) {
    game.signIn();
    openTab("mBtnEquip");
    expectFigures(game, {
                            {"heroItem1", 85, 62, 110, 110, 0, kMiddle, 0.9F},
                            {"heroItem2", 205, 62, 110, 110, 0, kMiddle, 0.9F},
                            {"heroItem6", 685, 62, 110, 110, 0, kMiddle, 0.9F},
                            // Every cell holds its stars alike, in a bar of a head's width.
                            {"mStars", 5, 20, 133, 20, 0, kLowerLeft, 0.75F},
                        });
    game.tap("mBtnBook");
    game.settle();
    expectFigures(game, {{"heroItem4", 445, 62, 110, 110, 0, kMiddle, 0.9F}});
}

TEST_F(SquadFigures, AnEquipmentSlotDrawsItsIconAndFrameInsideItAndTheBadgeAboveItsNeighbour) {
    game.editPlayer([](server::Player& player) {
        // Four pieces strengthened to 30 make a suit once they are worn.
        player.prop.clear();
        for (int slot = 1; slot <= 4; ++slot) {
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{
                .id = ++player.lastOwnedId, .prop_id = kPlainWeapon + slot - 1, .amount = 1, .strengthen = 30}));
        }
    });
    openTab("mBtnEquip");
    // Every slot places its parts alike, so the first on show stands for all.
    const std::vector<Figure> slot{
        {"mIcon", 52, 52, 94, 94, 0, kMiddle, 0.8F},
        {"mFrame", 52, 52, 104, 104, 0, kMiddle, 0.94F},
    };
    expectFigures(game, slot);
    expectFigures(game, {{"mSuitBtn", 31, 33, 62, 66, 0, kMiddle, 1, 20}});

    game.tap("mQuickEquipBtn");
    game.settle();
    ASSERT_EQ(game.textOf("mSuitBtn"), "+30");
    expectFigures(game, slot);
    expectFigures(game, {
                            {"mSuitBtn", 31, 33, 62, 66, 0, kMiddle, 1, 20},
                            // Behind the hero, in the middle of the stage.
                            {"mSuitGlow", 307, 218, 380, 380, 0, kMiddle, 1, -2},
                            {"mHeroBack", 307, 218, 340, 340, 0, kMiddle, 1, -20},
                        });
}

/// Two bonuses to a line, each cell half the list wide and a quarter of its height and 10 high, the lines 3 apart.
TEST_F(SquadFigures, TheSuitsBonusesStandTwoToALine) {
    game.signIn();
    openTab("mBtnEquip");
    game.tap("mSuitBtn");
    game.settle();
    const Size list = game.node("mSuitStrengAttriScrollLayer").size();
    const float width = list.width / 2;
    const float height = list.height / 4 + 10;
    // Each by its top left corner.
    constexpr Point kTopLeft{0, 1};
    const float second = list.height - height - 3;
    expectFigures(game, {
                            {"mBonus1", 0, list.height, width, height, 0, kTopLeft, 1},
                            {"mBonus2", width, list.height, width, height, 0, kTopLeft, 1},
                            {"mBonus3", 0, second, width, height, 0, kTopLeft, 1},
                            {"mBonus4", width, second, width, height, 0, kTopLeft, 1},
                        });
}

/// The k-th hero's cell stands with its middle at 155 k - 60, 71 above the strip's foot.
TEST_F(SquadFigures, TheHeroChooserSpacesItsCellsByTheirPitch) {
    game.signIn();
    openSquads();
    game.tap(game.node("mPosition1").named("mChangeBtn"));
    game.settle();
    const auto& strip = game.node("mChangeHeroScrollArea").children()[0]->as<TileList<HeroPtr>>();
    const std::vector<HeroPtr>& heroes = strip.getDatas();
    ASSERT_GE(heroes.size(), 3U);
    std::vector<std::string> names;
    for (int k = 0; k < 3; ++k) names.push_back("hero" + std::to_string(heroes[k]->hero_id));
    expectFigures(game, {
                            {"mStars", 0, 0, 133, 20, 0, kLowerLeft, 0.75F},
                            // The cell's touch area, over its head.
                            {"mCellBtn", 50, 60, 149, 148, 0, kMiddle, 1},
                            {names[0].c_str(), 35, 11, 120, 120, 0, kLowerLeft, 1},
                            {names[1].c_str(), 190, 11, 120, 120, 0, kLowerLeft, 1},
                            {names[2].c_str(), 345, 11, 120, 120, 0, kLowerLeft, 1},
                        });
}

TEST_F(SquadFigures, AnotherPlayersSquadDrawsItsSlotsAsTheEquipmentTabDoes) {
    game.signIn();
    use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(
        {{.pos = 1,
          .hero = std::make_shared<HeroRecord>(HeroRecord{.hero_id = 1007, .level = 9}),
          .equip = {{.prop_id = kPlainWeapon}}}},
        "Night Owl");
    game.settle();
    expectFigures(game, {
                            {"heroItem1", 85, 62, 110, 110, 0, kMiddle, 0.9F},
                            {"mIcon", 52, 52, 94, 94, 0, kMiddle, 0.8F},
                            {"mFrame", 52, 52, 104, 104, 0, kMiddle, 0.94F},
                        });
    game.tap("mToggleBtn");
    game.settle();
    // No book is worn: the placeholder stands as small as a book would.
    expectFigures(game, {{"mIcon", 52, 52, 94, 94, 0, kMiddle, 0.8F}});
}

/// Another player's squad: the root stands so that its panel, 170 in from it, is centred on the window, and the
/// position's page keeps the places of the equipment page without its attribute panel.
TEST(OtherSquadFigures, ThePanelIsCentredOnTheWindowAndThePageStandsAsTheEquipmentPage) {
    for (const float width : {960.0F, 1136.0F}) {
        SCOPED_TRACE(width);
        Driver game({.size = {width, 640}});
        use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(
            {{.pos = 1,
              .hero = std::make_shared<HeroRecord>(HeroRecord{.hero_id = 1007, .level = 9}),
              .equip = {{.prop_id = kPlainWeapon}}},
             {.pos = 2}},
            "Night Owl");
        game.settle();
        expectFigures(game, {
                                {"maskLayer", 170, 13, 750, 590, 0, kLowerLeft, 1},
                                {"mChangeEqipLayer", (width - 750) / 2 - 170, 0, 1090, 640, 0, kLowerLeft, 1},
                                {"mPageView", 109, 0, 0, 0, 0, kLowerLeft, 1},
                                {"mSlotGrid", 119, 37, 0, 0, 0, kLowerLeft, 1},
                                {"mSlot1", 435, 248, 104, 104, 0, kLowerLeft, 1},
                                {"mSlot6", 435, 0, 104, 104, 0, kLowerLeft, 1},
                                {"mSlot3", -50, 248, 104, 104, 0, kLowerLeft, 1},
                                {"mSlot5", -50, 0, 104, 104, 0, kLowerLeft, 1},
                                {"mPortrait", 373, 219, 240, 288, 0, kMiddle, 1},
                                {"mNameBack", 258, 389, 230, 42, 0, {0, 0.5F}, 1},
                                {"mHeroName", 372, 389, 200, 34, 25, kMiddle, 1},
                                {"mToggleBtn", 365, 34, 190, 60, 0, kMiddle, 1},
                            });
        const Rect page = game.node("mPageView").worldBox();
        const Rect caption = game.node("mToggleBtn").as<Button>().titleLabel().worldBox();
        EXPECT_NEAR(std::round(caption.centre().x - page.x), 364, 1) << "the toggle's label";
        const Rect panel = game.node("maskLayer").worldBox();
        EXPECT_NEAR(panel.centre().x, width / 2, 1);
        for (const char* shown : {"mSlot3", "mSlot1", "heroItem1", "heroItem6"}) {
            const Rect box = game.node(shown).worldBox();
            EXPECT_TRUE(box.x >= panel.x + 8 && box.right() <= panel.right() - 8)
                << shown << " stands inside the panel";
        }
        EXPECT_LE(game.node("mCloseBtn").worldBox().right(), width);
        // A position without a hero shows its tip where the portrait would stand.
        game.tap("heroItem2");
        game.settle();
        expectFigures(game, {{"mNoHero", 271, 213, 0, 0, 22, {0, 0.5F}, 1}});
    }
}

}  // namespace
}  // namespace velmora
