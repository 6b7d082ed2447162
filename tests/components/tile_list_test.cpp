/*
 * Checks the slot arithmetic of tile grids on its own, then whole lists in a scene that a Driver
 * taps, drags and lets run. The fixture's make() builds a list whose callbacks write into the
 * fixture's records; a test fills it with setData(), acts on rows by their place in the view and
 * compares those records. Lists come back by reference and stand on the UI layer, so a reference
 * must not be used once ClearUILayer() has run.
 */
#include "components/tile_list.h"

#include <gmock/gmock.h>

#include <numeric>

#include "core/layers.h"
#include "drive/driver.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kVertical = ScrollView::Direction::vertical;

// Each value equals its place counted from 1, as the list counts too, so a 2 in an expectation
// names both the second record and its value.
std::vector<int> upTo(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TEST(TileGrid, FillsRowsFromTheTopAndKeepsThemInsideTheContent) {
    // Five slots fit in a row, so slot 6 opens the second: 400 - 155 = 245 is the bottom of the
    // first row and 245 - 155 = 90 that of the second. A page includes the row cut by the lower
    // edge: 400 / 155 rounds up to 3 rows of 5.
    const TileGrid plain({.direction = kVertical}, {600, 400}, 7);
    EXPECT_EQ(plain.slot(1).origin(), (Point{0, 245}));
    EXPECT_EQ(plain.slot(6).origin(), (Point{0, 90}));
    EXPECT_EQ(plain.pageSize(), 15);

    // Four columns of 130 leave 80 points, shared out over five gaps of 16, one of them before the
    // first column: 16 + 3 * (130 + 16) = 454.
    const TileGrid spread({.direction = kVertical, .itemWidth = 130, .autoAdjustGap = true}, {600, 400}, 7);
    EXPECT_EQ(spread.slot(4).x, 454);
    EXPECT_EQ(spread.pageSize(), 12);

    // Offset 5, nine rows of 155 and eight gaps of 8 give a height of 1464, so the last row stands
    // exactly on 0.
    const TileGrid gapped({.direction = kVertical, .itemWidth = 600, .vgap = 8, .yOffset = 5}, {600, 400}, 9);
    EXPECT_EQ(gapped.slot(1).top(), gapped.contentSize().height - 5);
    EXPECT_EQ(gapped.slot(9).y, 0);

    // With no direction given the grid fills columns: two slots fit into a height of 400, so 13
    // records need 7 columns of 120.
    EXPECT_EQ(TileGrid({}, {600, 400}, 13).contentSize(), (Size{840, 400}));
}

/// Rows of 300 by 100 in a view of 300 by 300, whose lower left corner is at (100, 200).
struct Tiles : testing::Test {
    // Overrides the direction and row size of whatever the caller passed. The callbacks hold this,
    // so a list must not outlive the fixture.
    template <class List = TileList<int>>
    List& make(TileListParam param) {
        param.direction = kVertical;
        param.itemWidth = 300;
        param.itemHeight = 100;
        Node& container = uiLayer().add(Size{300, 300});
        container.setPosition(100, 200);
        const auto createRow = [this](int record, int) {
            ++made;
            const auto row = makeNode<Button>("row.png");
            row->setSize({300, 100});
            row->setTag(record);
            return TileCell{row, row.get()};
        };
        return List::create(
            container, param,
            {.createItemCallback = createRow,
             .highlightCallback = [this](Node& row,
                                         bool on) { on ? void(lit.insert(row.tag())) : void(lit.erase(row.tag())); },
             .selectCallback =
                 [this](const auto& selection) { selected.push_back(selection.data ? *selection.data : 0); },
             .clickCallback =
                 [this](const auto& selection) {
                     // Noted before onClick runs, since onClick may refill or destroy the list
                     // that the selection came from.
                     clicked.push_back(*selection.data);
                     if (onClick) onClick();
                 }});
    }

    // The view covers y from 200 to 500, so row 1 is tapped at 450, its middle. Rows count from
    // the top of the view, not of the content; 0 and 4 hit 550 and 150, outside the view.
    void tapRow(float row) { game.tapAt({250, 550 - 100 * row}); }

    int made = 0;
    std::set<int> lit;
    std::vector<int> selected;
    std::vector<int> clicked;
    std::function<void()> onClick;
    // Declared last so that it is destroyed first, while the records that the callbacks write to
    // still exist.
    Driver game{Start::bare};
};

TEST_F(Tiles, TheInitialChoiceIsMadeOnceAndATapMovesIt) {
    auto& list = make({});
    list.setData(upTo(3));
    tapRow(2);
    tapRow(2);
    // The initial choice reports both a selection and a click of record 1; the second tap on row 2
    // is a click but no new selection.
    EXPECT_THAT(selected, ElementsAre(1, 2));
    EXPECT_THAT(clicked, ElementsAre(1, 2, 2));
    EXPECT_THAT(lit, ElementsAre(2));
    list.setData(upTo(3));
    EXPECT_EQ(list.getSelectItemData(), nullptr);
}

TEST_F(Tiles, AMultipleChoiceDropsItsOldestAndToggles) {
    auto& list = make({.initSelectIndexs = {}, .maxSelectCount = 2, .toggles = true});
    list.setData(upTo(3));
    EXPECT_EQ(list.getMaxSelectCount(), 2);
    for (const float row : {1, 2, 3, 3}) tapRow(row);
    // Choosing 3 exceeds the maximum of 2 and drops 1, the oldest. Tapping 3 again turns it off,
    // and the callback reports 2, the choice that is left.
    EXPECT_THAT(selected, ElementsAre(1, 2, 3, 2));
    EXPECT_THAT(lit, ElementsAre(2));

    // Dropping a chosen record by its value leaves the newest remaining one current; an unchosen one changes nothing.
    tapRow(1);
    list.removeSelectItemByData(1);
    list.removeSelectItemByData(3);
    EXPECT_THAT(selected, ElementsAre(1, 2, 3, 2, 1, 2));
    EXPECT_THAT(lit, ElementsAre(2));
}

TEST_F(Tiles, ADragScrollsWithoutTappingAndClippedRowsTakeNoTouch) {
    auto& list = make({.initSelectIndexs = {}});
    list.setData(upTo(8));
    tapRow(4);
    game.drag({250, 250}, {250, 450});
    game.wait(2);
    tapRow(0);
    EXPECT_THAT(clicked, IsEmpty());
    EXPECT_GT(list.offset().y, list.minOffset().y + 150);
    list.moveToLast();
    // At the end of eight rows the view holds 6, 7 and 8.
    tapRow(3);
    EXPECT_THAT(clicked, ElementsAre(8));
}

TEST_F(Tiles, ARemovedRecordsSuccessorTakesItsPlaceAndSelection) {
    auto& list = make({.initSelectIndexs = {2}});
    list.setData(upTo(3));
    list.removeItemByData(2);
    EXPECT_THAT(lit, ElementsAre(3));
    list.removeItemByData(1);
    tapRow(1);
    EXPECT_EQ(clicked.back(), 3);
    list.removeItemByData(3);
    EXPECT_EQ(list.getSelectItem(), nullptr);
}

/// As many rows dropped from the end at once leave the records, places and selection that dropping them one by one
/// leaves: with the selected row among them or above them, and with more asked for than there are.
TEST_F(Tiles, TheLastRowsDroppedAtOnceLeaveWhatDroppingThemOneByOneLeaves) {
    const struct {
        int drop;
        int selected;
    } cases[] = {{1, 2}, {3, 5}, {3, 7}, {6, 1}, {7, 3}, {10, 4}};
    for (const auto& [drop, selected] : cases) {
        auto& atOnce = make({.initSelectIndexs = {selected}});
        auto& oneByOne = make({.initSelectIndexs = {selected}});
        for (auto* list : {&atOnce, &oneByOne}) list->setData(upTo(7));
        atOnce.removeLastItems(drop);
        // The test for empty guards back(), which is undefined on an empty vector: a drop of 10
        // ends after 7 turns.
        for (int i = 0; i < drop && !oneByOne.getDatas().empty(); ++i)
            oneByOne.removeItemByData(oneByOne.getDatas().back());

        const auto shown = [](const TileList<int>& list) {
            std::vector<std::pair<int, Point>> rows;
            for (const auto& row : list.getItems()) rows.emplace_back(row->tag(), row->position());
            return rows;
        };
        EXPECT_EQ(atOnce.getDatas(), oneByOne.getDatas()) << drop << " of 7";
        EXPECT_EQ(shown(atOnce), shown(oneByOne)) << drop << " of 7";
        EXPECT_EQ(atOnce.contentSize(), oneByOne.contentSize()) << drop << " of 7";
        const auto chosen = [](const TileList<int>& list) { return list.getSelectIndexes(); };
        EXPECT_EQ(chosen(atOnce), chosen(oneByOne)) << drop << " of 7, " << selected << " selected";
        ClearUILayer();
    }
}

TEST_F(Tiles, ACallbackMayRefillOrRemoveTheListWhileItIsMakingRows) {
    for (const bool timed : {false, true}) {
        auto& refilled = make({.timed = timed, .initSelectIndexs = {2}});
        // Set before the fill, since the initial choice clicks in the midst of making the 50 rows.
        // The single row found later shows that making rows for the old records stopped.
        onClick = [&] { refilled.setData({7}); };
        refilled.setData(upTo(50));
        game.settle();
        EXPECT_EQ(refilled.getItems().size(), 1U);
        EXPECT_TRUE(refilled.isValid());

        made = 0;
        onClick = ClearUILayer;
        // No reference to this list is kept, because the click on its second row destroys it; made
        // stays at 2 as no row is asked for after that.
        make({.timed = timed, .initSelectIndexs = {2}}).setData(upTo(50));
        game.settle();
        EXPECT_EQ(made, 2);
    }
}

TEST_F(Tiles, APagedListReachesItsLastRecordEvenAfterARemoval) {
    auto& list = make<SuperTileList<int>>({.initSelectIndexs = {2, 20}, .maxSelectCount = 5});
    list.setData(upTo(30));
    game.settle();
    // Three rows fill the view; record 20 is chosen without a row having been made for it.
    EXPECT_EQ(made, 3);
    EXPECT_THAT(list.getSelectDatas(), ElementsAre(2, 20));

    list.removeItemByData(1);
    const Handle<> top = list.getItem(1);
    list.moveToLast();
    game.settle();
    EXPECT_LE(list.getItems().size(), 12U) << "the rows on the way were not made";
    EXPECT_THAT(list.getSelectDatas(), ElementsAre(2, 20));
    EXPECT_LE(list.container().children().size(), 8U);
    tapRow(3);
    EXPECT_EQ(clicked.back(), 30);

    // Back in the middle, the rows that were skipped are made as they come into view.
    list.setOffset({list.offset().x, -1400});
    game.settle();
    tapRow(1);
    // The 29 remaining records make 2900 points. At offset -1400 the view's top is at 1700, with
    // (2900 - 1700) / 100 = 12 rows above it, so its first row is the 13th, which is record 14.
    EXPECT_EQ(clicked.back(), 14);

    ClearUILayer();
    EXPECT_FALSE(top);
}

}  // namespace
}  // namespace velmora
