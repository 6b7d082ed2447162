// The figures of the item cell and of the warehouse's grid, read off the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "components/item_alerts.h"
#include "components/prop_item.h"
#include "core/colors.h"
#include "core/routes/items.h"
#include "data/static_data.h"
#include "drive/driver.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/heroes/piece_cells.h"
#include "support/figures.h"

namespace velmora {
namespace {

// The cells built here show this item, and the warehouse test finds the grid through it, so the
// player a plain Driver starts with has to own it.
constexpr Id kRecruitCard = 200009;

/// A part of a cell, as the cell places it.
struct Part {
    const char* name;
    const Node* node;
    Point place;
    // A width of zero, as an empty {} gives, leaves the size unchecked. That suits labels and
    // scaled pictures, whose place, anchor and scale say enough.
    Size size;
    Point anchor;
    float scale;
};

// Compares places and sizes to within a point, but anchors exactly and scales to float precision.
// Places are read as the node's own position, so they count in the space of its parent.
void expectParts(const std::vector<Part>& parts) {
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        // A part that was not found arrives as null and fails here under its name. The assertion
        // leaves only this helper: later parts go unchecked and the calling test runs on.
        ASSERT_TRUE(part.node);
        EXPECT_NEAR(part.node->position().x, part.place.x, 1);
        EXPECT_NEAR(part.node->position().y, part.place.y, 1);
        if (part.size.width > 0) {
            EXPECT_NEAR(part.node->size().width, part.size.width, 1);
            EXPECT_NEAR(part.node->size().height, part.size.height, 1);
        }
        EXPECT_EQ(part.node->anchor(), part.anchor);
        EXPECT_FLOAT_EQ(part.node->scale(), part.scale);
    }
}

// Looks at direct children only and returns the first match, or null, which expectParts then
// reports as a missing part.
const Sprite* childShowing(const Node& cell, std::string_view frame) {
    for (const Ref<Node>& child : cell.children()) {
        if (auto* sprite = dynamic_cast<const Sprite*>(child.get()); sprite && sprite->frameName() == frame) {
            return sprite;
        }
    }
    return nullptr;
}

TEST(ItemFigures, ACellLaysOutItsPartsAroundItsMiddle) {
    Driver game(Start::bare);
    const auto cell =
        makeNode<PropItem>(PropItemData{.prop_id = kRecruitCard, .num = 7}, PropItemParam{.enabledRedNotice = true});
    // The places below count from the cell's lower left corner, with 60, 60 as the middle: the red
    // dot at 60 + 54 - 12 centres on 102, 102. The count is anchored at its right end, so a longer
    // number grows leftwards from 110.8.
    EXPECT_EQ(cell->anchor(), (Point{0, 0}));
    EXPECT_EQ(cell->size(), PropItem::ITEM_SIZE);
    // The icon is 98 points square about the middle, so its own lower left corner lies at 11, 11.
    expectParts({
        {"button", &cell->getButton(), {60, 60}, {113, 113}, kMiddle, 1},
        {"back", childShowing(*cell, "Hero_quality_back.png"), {60, 60}, {}, kMiddle, 0.85F},
        {"count", &cell->getCountTTF(), {10.8F + 100, 10.8F + 5}, {}, {1, 0}, 1},
        {"red dot", cell->getRedNotice(), {60 + 54 - 12, 60 + 54 - 12}, {}, kMiddle, 1},
    });
    EXPECT_EQ(cell->getCountTTF().style().size, 23);
    EXPECT_EQ(cell->getEquipLbl().style().size, 22);
    // The world box includes the back's scale of 0.85 while size() leaves scale out, so this
    // compares the drawn width with the frame's.
    EXPECT_NEAR(childShowing(*cell, "Hero_quality_back.png")->worldBox().width, cell->getQualityCCS().size().width, 1)
        << "the back shows as large as the quality frame";
}

// Matches the whole text, because a material's owned and needed counts are two labels, "0" and
// "/3", side by side.
const Label* childReading(const Node& cell, std::string_view text) {
    for (const Ref<Node>& child : cell.children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get()); label && label->text() == text) return label;
    }
    return nullptr;
}

TEST(ItemFigures, AChainLinksArrowStartsAtTheCellsRightEdgeAndAMaterialsCountsMeetBelowItsIcon) {
    Driver game(Start::bare);
    // The arrow's left end lies 5 points in from the right edge of a cell of 120, and as far in on a smaller one.
    for (const float side : {120.F, 56.F}) {
        SCOPED_TRACE(side);
        const auto link = makeNode<ArrowPropItem>(kRecruitCard, side);
        // A side of 56 gives 0.467, which puts the arrow's left end at 53.7, 28. Only the place
        // shrinks with the cell: the arrow itself keeps a scale of 1.
        const float scale = side / 120;
        expectParts({{"arrow", childShowing(*link, "make_fabric02.png"), {115 * scale, 60 * scale}, {}, {0, 0.5F}, 1}});
    }
    // Of a cell of 120 the icon's lower left corner lies at 10.8, 10.8; of one of 88, at 7.9, 7.9.
    for (const auto& [side, corner] : {std::pair{120.F, 10.8F}, {88.F, 7.92F}}) {
        SCOPED_TRACE(side);
        const auto material =
            makeNode<ComPropItem>(PropCount{kRecruitCard, 3}, PropItemParam{.itemSize = Size{side, side}});
        const float scale = side / 120;
        const Label* owned = childReading(*material, "0");
        const Label* needed = childReading(*material, "/3");
        // For a side of 120 the counts meet at 67.8, -11.2, for 88 at about 49.7, -8.2. The
        // negative height puts them below the cell's own lower edge.
        const Point join{corner + 57 * scale, corner - 22 * scale};
        expectParts({{"owned", owned, join, {}, {1, 0.5F}, 1}});
        // Asserted again because a failure inside expectParts does not end this test, and both
        // labels are dereferenced from here on.
        ASSERT_TRUE(owned && needed);
        // Right after it the needed count, reading as one text: as wide together as "0/3" in one label.
        EXPECT_EQ(needed->anchor(), (Point{0, 0.5F}));
        EXPECT_NEAR(needed->position().y, join.y, 0.01);
        // Measured in the owned label's own style, so the expected width follows the font size, 28
        // or about 20.5, instead of being a fixed number.
        const Label whole("0/3", owned->style());
        EXPECT_NEAR(needed->boundingBox().right() - owned->boundingBox().x, whole.size().width, 1);
        EXPECT_NEAR(owned->style().size, 28 * scale, 0.01);
        EXPECT_NEAR(needed->style().size, 28 * scale, 0.01);
        EXPECT_EQ(owned->color(), COLOR_RED) << "fewer than are needed";
    }
}

TEST(ItemFigures, TheWarehouseGridSetsWholeCellsEightApartAcrossAndTwoDown) {
    Driver game;
    game.tap("mMainWarehouse");
    game.wait(1);
    std::vector<const Node*> cells;
    // The name belongs to the button inside a cell; the cell is its parent, and the grid is the
    // parent of that.
    for (const Node* button : game.findAll("item" + std::to_string(kRecruitCard))) cells.push_back(button->parent());
    ASSERT_FALSE(cells.empty());
    const Node& grid = *cells.front()->parent();
    std::vector<Point> places;
    for (const Ref<Node>& child : grid.children()) {
        if (dynamic_cast<const PropItem*>(child.get())) places.push_back(child->position());
    }
    ASSERT_GE(places.size(), 6U);
    // Cells of one row share exactly the same height, so counting those level with the first gives
    // the columns. With four of them places[4] begins the second row, which the six cells asserted
    // above make sure is there.
    const int columns = static_cast<int>(std::ranges::count(places, places.front().y, &Point::y));
    EXPECT_EQ(columns, 4) << "the area of a 960 wide window holds four columns of 128";
    EXPECT_NEAR(places[0].x, 0, 1);
    // A step of 128 is a cell of 120 and a gap of 8; the step of 122 down to the next row is 120
    // and 2.
    EXPECT_NEAR(places[1].x, 128, 1);
    EXPECT_NEAR(places[columns].y, places[0].y - 122, 1);
    EXPECT_NEAR(game.node("mWareHouseScrollArea").size().width, 4 * 128, 1) << "the area holds just its columns";
}

TEST(ItemFigures, AChestsItemsComeOutAtItsMouthAndLandInTheirSlots) {
    Driver game;
    use<ItemRoutes>().ChestPropRewardLayerEnter(260005, RewardList(6, {kRecruitCard, 1}));
    game.wait(2.4);
    // The reference is read again after the next wait, so it relies on the flight staying in the
    // scene until the item has landed. It is not used after the longer wait that brings the list.
    Node& first = *game.node("mFlights").children().front();
    EXPECT_EQ(first.position(), (Point{460, 220}));
    EXPECT_FLOAT_EQ(first.scale(), 0.1F);
    game.wait(0.5);
    EXPECT_EQ(first.position(), (Point{104, 512}));
    EXPECT_FLOAT_EQ(first.scale(), 1);
    game.wait(3);
    expectFigures(game, {{"mList", 44, 332, 960, 240, 0, {0, 0}, 1}, {"mChestClose", 950, 630, 56, 56, 0, {1, 1}, 1}});
}

TEST(ItemFigures, TheBuyPopupsBoardAndTheIconOfItsCurrency) {
    Driver game;
    // The currency pictures differ in size and the scale evens them out to 32 points: 0.7 suits
    // one about 46 wide, 0.5 one of 64. The drop is how far the icon's centre lies below the
    // row's.
    const struct {
        Id currency;
        float scale, drop;
    } icons[] = {{CurrencyTypeConstants::DIAMOND, 0.7F, 3},
                 {CurrencyTypeConstants::GOLD, 1, 0},
                 {CurrencyTypeConstants::PLUNDER, 0.5F, 0}};
    for (const auto& [currency, scale, drop] : icons) {
        SCOPED_TRACE(currency);
        // The offer's own icon stays the same through the loop, so only the currency can change
        // the scale of the total's icon.
        BuyPropAlert({.name = "Ration", .amount = 5, .icon = "icon_gold.png", .currencyType = currency, .price = 10});
        game.settle();
        Node& icon = game.node("mTotalIcon");
        EXPECT_FLOAT_EQ(icon.scale(), scale);
        EXPECT_NEAR(icon.size().width * scale, 32, 0.5) << "as large as the others";
        EXPECT_NEAR(icon.worldBox().centre().y, game.node("mTotalRow").worldBox().centre().y - drop, 0.5)
            << "below the row's line";
        expectFigures(game, {
                                {"mBoardClose", 370, 435, 56, 56, 0, kMiddle, 1},
                                {"mName", 155, 425, 210, 60, 26, {0, 0.5F}, 1},
                                {"mTotalRow", 207.5F, 135, 0, 0, 0, kMiddle, 1},
                                {"mSureButton", 207.5F, 70, 191, 70, 0, kMiddle, 1},
                            });
        // Closed before the next turn opens another, so that the names find a single board.
        game.tap("mBoardClose");
    }
}

}  // namespace
}  // namespace velmora
