/*
 * Compares the places and sizes of the arena's panels with fixed figures once the panels have come
 * to rest. Most panels are checked against a table for named nodes; the wrapped rules and the
 * cells of the squads and opponents are found by walking the node tree instead. The battle log
 * gets a made-up reply, so that its single row has known contents. The panels are given time to
 * settle before they are measured, since a node still moving would give other numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/util.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "host/net/network.h"
#include "host/scene/scroll_view.h"
#include "modules/arena/war_rules.h"
#include "support/figures.h"

namespace velmora {
namespace {

// One won fight that can be replayed, some minutes old.
constexpr const char* kOneFight =
    R"({"ret":0,"data":[{"type":10201,"ct":1,"params":{"log":"7","level":30,"name":"Ghost","score":5}}]})";

TEST(ArenaFigures, TheBattleLogListsItsFightsInRowsOfItsWidth) {
    Driver game;
    openArena(game);
    fakeReply("arena/log", {HttpResponse::kOk, kOneFight});
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    // The figures agree among themselves: a row of 808 by 80 with its middle at 404, 40 starts at
    // the corner and fills the list's width of 808.
    expectFigures(game, {
                            {"warRecordHolder", 480, 322, 808, 440, 0, kMiddle, 1},
                            {"warRecordList", 0, 0, 808, 440, 0, kLowerLeft, 1},
                            {"warRecordRow", 404, 40, 808, 80, 0, kMiddle, 1},
                            {"mResult", 162, 40, 0, 0, 26, {1, 0.5F}, 1},
                            {"mPoints", 34.67F, 16, 0, 0, 23, kMiddle, 1},
                            {"mLevel", 26, 23, 0, 0, 26, kMiddle, 1},
                            {"mReplayBtn", 70, 34.5F, 64, 65, 0, {0, 0.5F}, 1},
                            {"mName", 142, 34.5F, 240, 64, 26, {0, 0.5F}, 1},
                            {"mAge", 498, 34.5F, 0, 0, 23, {1, 0.5F}, 1},
                        });
}

TEST(ArenaFigures, TheRulesWrapWithinTheirBoxInAListOfTheBoardsWidth) {
    Driver game;
    WarRulesLayerEnter(7);
    game.settle();
    expectFigures(game, {{"bigBoard", 480, 320, 800, 480, 0, kMiddle, 1}});
    const Node& rule = *shownLabelReading(Util::getLan("Rob_rule_1"));
    EXPECT_EQ(rule.size().width, 760);
    // Climbs from the label to the nearest scroll view. The loop ends with null if there is none,
    // which the assertion below catches before the size is read.
    const Node* list = rule.parent();
    while (list && !dynamic_cast<const ScrollView*>(list)) list = list->parent();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), (Size{808, 440}));
}

// The places of the cells whose tile has a child of that tag, below a list's container, from the top left.
std::vector<Point> cellPlaces(Node& container, int tag) {
    // Walks the tree with its own stack, so the order of finding means nothing until the sort. A
    // matching node is recorded and not searched further, so tiles nested in it are not counted;
    // the container itself never counts as a tile.
    std::vector<Point> places;
    std::vector<Node*> pending{&container};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (node != &container && node->childByTag(tag)) {
            places.push_back(node->worldBox().centre());
            continue;
        }
        for (const Ref<Node>& child : node->children()) pending.push_back(&*child);
    }
    // Higher y comes first, then smaller x: (20, 200), (5, 100), (10, 200) become (10, 200), (20,
    // 200), (5, 100). The heights are compared exactly, so tiles of one row need the same y to
    // keep their order from the left.
    std::ranges::sort(places, [](Point a, Point b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return places;
}

TEST(ArenaFigures, TheSquadsAndTheOpponentsStandInCellsOfTheirSize) {
    // The cells must keep their size in the wider window too.
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.size = window});
        openArena(game);
        game.wait(2);
        struct Pitch {
            const char* container;
            int tag;
            Size cell;
        };
        // Squads in cells of 131 by 131, opponents of 310 by 135, filled row by row from the top left.
        for (const Pitch& row :
             {Pitch{"mRobLayerRightHeadArea", 7, {131, 131}}, {"mRobWarChooseRight", 8, {310, 135}}}) {
            SCOPED_TRACE(row.container);
            const std::vector<Point> places = cellPlaces(game.node(row.container), row.tag);
            // The first two places are read below and are taken to be neighbours in the top row.
            ASSERT_GE(places.size(), 2U);
            EXPECT_NEAR(places[1].x - places[0].x, row.cell.width, 1);
            EXPECT_NEAR(places[1].y, places[0].y, 1);
            for (std::size_t i = 1; i < places.size(); ++i) {
                // Skips the top row, with 1 of tolerance. Each lower tile must lie one cell height
                // below the first, so the check expects two rows at most: a third row of squads
                // would lie 262 below, not 131.
                if (places[i].y < places[0].y - 1) {
                    EXPECT_NEAR(places[0].y - places[i].y, row.cell.height, 1);
                }
            }
        }
    }
}

TEST(ArenaFigures, TheExchangeShopsGoodsStandOnTheirBoard) {
    Driver game;
    openArena(game);
    game.tap("mRobWarButtonShop");
    game.wait(1);
    expectFigures(game, {
                            {"mShopContent", 480, 320, 840, 640, 0, kMiddle, 1},
                            // The frame at its own size, stretched 1.18 times in height alone.
                            {"mBoard", 420, 302, 840, 500, 0, kMiddle, 1},
                            {"mGoods", 420, 552, 810, 470, 0, {0.5F, 1}, 1},
                            {"mIconBtn", 95, 216, 113, 113, 0, {0.5F, 1}, 1},
                            {"mCloseBtn", 826, 576, 56, 56, 0, kMiddle, 1},
                        });
    EXPECT_FLOAT_EQ(game.node("mBoard").scaleY(), 1.18F);
    // The goods' view stands within the board's frame.
    const Rect board = game.node("mBoard").worldBox();
    // Only the sides are compared. With both centred on 420 in the figures above, goods 810 wide
    // reach from 15 to 825 and the board from 0 to 840.
    const Rect goods = game.node("mGoods").worldBox();
    EXPECT_GE(goods.x, board.x);
    EXPECT_LE(goods.x + goods.width, board.x + board.width);
}

}  // namespace
}  // namespace velmora
