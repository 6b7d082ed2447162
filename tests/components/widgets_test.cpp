/*
 * Drives small interface parts in a scene and checks what they show and report, from tips and
 * check boxes to paged strips, star rows and the fight value effect. Most tests share a fixture
 * with a Driver on a bare scene and a list of numbers, seen, that callbacks append to, so the
 * order of events is checked along with their values. A test puts nodes on a layer, attaches the
 * part, presses, drags or waits through the Driver, and then reads the nodes. Popups last only as
 * long as their press or effect, so they are read before the release or the wait that removes
 * them.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "components/check_box.h"
#include "components/common_cell.h"
#include "components/fighting_effect.h"
#include "components/icon_decorations.h"
#include "components/page_controller.h"
#include "components/page_scroll_view.h"
#include "components/page_viewer.h"
#include "components/progress_effect.h"
#include "components/tip.h"
#include "components/tips_bubble.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/util.h"
#include "drive/driver.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"

namespace velmora {
namespace {

using testing::ElementsAre;

struct Widgets : testing::Test {
    static Button& addButton(Point place) {
        Button& button = uiLayer().add<Button>("slot.png");
        button.setPosition(place);
        return button;
    }

    // Lays the cells side by side in a strip 300 wide and appends a pointer to each to the
    // caller's vector. The strip's container owns the cells, so the pointers hold only as long as
    // the strip does. Three cells of 300 give a content 900 wide.
    static ScrollView& addStrip(std::vector<Node*>& cells, int count, float cellWidth) {
        auto& strip = uiLayer().add<ScrollView>(Size{300, 100}, ScrollView::Direction::horizontal);
        strip.setContentSize({static_cast<float>(count) * cellWidth, 100});
        for (int i = 0; i < count; ++i) {
            cells.push_back(&strip.container().add(Size{cellWidth, 100}));
            cells.back()->setX(static_cast<float>(i) * cellWidth);
        }
        return strip;
    }

    std::vector<int> seen;
    // Declared after seen, so it is destroyed before the vector that the callbacks write to.
    Driver game{Start::bare};
};

TEST_F(Widgets, ATipShowsInsideTheWindowOnlyWhileItsButtonIsHeld) {
    Button& corner = addButton({930, 610});
    // The Tip is a temporary, gone by the end of this statement, so what regTip() leaves on the
    // button has to work without it.
    Tip{}.regTip(corner, "A rather long name of an item");
    game.press(corner.position());
    const Rect box = CommonPopupLayer().children().at(0)->worldBox();
    // The button's centre is 30 points from the right edge, too near for the long text: the box is
    // held at the window's edge, 960, and hangs below the button.
    EXPECT_FLOAT_EQ(box.right(), 960);
    EXPECT_FLOAT_EQ(box.top(), corner.worldBox().y);
    game.release();
    EXPECT_FALSE(game.shows("long name"));

    // Here no release follows: taking the button away during the press has to close the tip as
    // well.
    game.press(corner.position());
    corner.removeFromParent();
    EXPECT_FALSE(game.shows("long name"));
}

TEST_F(Widgets, ATipStandsFivePointsAroundItsTextWithTheFirstLineBelow) {
    Button& button = addButton({480, 200});
    const Tip tip;
    struct Case {
        std::string text1, text2;
    };
    for (const Case& row : {Case{"Refine Stone", ""}, Case{"Level 3", "Deals heavy damage to one foe"}}) {
        // The callback holds row by reference, so the press that asks for the text has to come
        // within the same turn of the loop.
        tip.regTip(button, [&row] { return TipText{row.text1, row.text2}; });
        game.press(button.position());
        const Node& box = *CommonPopupLayer().children().at(0);
        std::vector<const Label*> lines;
        // A std::function, because the lambda has to call itself by name. It visits a node before
        // its children, so lines follows the order of the tree.
        const std::function<void(const Node&)> gather = [&](const Node& node) {
            if (const auto* label = dynamic_cast<const Label*>(&node)) lines.push_back(label);
            for (const auto& child : node.children()) gather(*child);
        };
        gather(box);
        ASSERT_EQ(lines.size(), row.text2.empty() ? 1U : 2U) << row.text1;
        // The second line's label comes earlier in the tree than the first line's, so the first is
        // at the back. With a single label, back and front are the same one.
        const Label& first = *lines.back();
        EXPECT_EQ(first.text(), row.text1);
        EXPECT_EQ(first.color(), COLOR_BLUE);
        float top = first.worldBox().top();
        if (!row.text2.empty()) {
            const Label& second = *lines.front();
            EXPECT_EQ(second.color(), COLOR_YELLOW);
            EXPECT_FLOAT_EQ(second.worldBox().y, first.worldBox().top() + tip.textVGap)
                << "the second line stands above";
            top = second.worldBox().top();
        }
        const Rect frame = box.worldBox();
        // The margin is measured under the lowest label and over the highest, which is the second
        // line where there is one.
        EXPECT_FLOAT_EQ(first.worldBox().y - frame.y, 5) << row.text1;
        EXPECT_FLOAT_EQ(frame.top() - top, 5) << row.text1;
        game.release();
    }
}

TEST_F(Widgets, TheBubbleTakesTheSideWithRoomAndGoesWithThePressOrTheIcon) {
    initTipsLayer();
    float lastX = 0;
    for (const float x : {100.f, 800.f}) {
        Button& icon = addButton({x, 30});
        // The tag is the id under which the bubble's item is looked up, so it has to be set before
        // the press.
        icon.setTag(200001);
        sysRegisterTips(icon, ShowPropTips);
        game.press(icon.position());
        const Rect bubble = sceneLayer(SYS_TIPS_LAYER_TAG).children().at(0)->worldBox();
        // Both sides are true for the icon at 100, whose bubble starts to its right, and both are
        // false for the one at 800, whose bubble starts to its left.
        EXPECT_EQ(bubble.x > x, x < 480);
        lastX = bubble.x;
        EXPECT_GE(bubble.y, 0);
        game.expect("Found in");
        const auto* text = dynamic_cast<const Label*>(&game.node("tipsText"));
        ASSERT_TRUE(text);
        const PropConfig& item = *gameData().findProp(200001);
        EXPECT_EQ(text->text(), Util::getLan(item.name) + "\n" + Util::getLan(item.desc) + "\n" +
                                    Util::getLan("DESC_SOURCE") + Util::getLan(item.source) + "\n")
            << "one label, its lines joined";
        EXPECT_EQ(text->color(), COLOR_BUTTON_NORMAL);
        // The first bubble goes with the release, the second with the removal of its icon while
        // that is still pressed.
        x < 480 ? game.release() : icon.removeFromParent();
        game.settle();
        EXPECT_FALSE(game.shows("Found in"));
    }

    // A node with room on neither side keeps the side and place of the bubble before it.
    Button& wide = addButton({480, 30});
    // Centred at 480, the node reaches from 30 to 930 and leaves 30 points on each side, too few
    // for a bubble.
    wide.setSize({900, 40});
    wide.setTag(200001);
    sysRegisterTips(wide, ShowPropTips);
    game.press(wide.position());
    EXPECT_EQ(sceneLayer(SYS_TIPS_LAYER_TAG).children().at(0)->worldBox().x, lastX)
        << "where the bubble of the icon at 800 stood, on its left";
    game.release();
}

TEST_F(Widgets, TheBubbleWithoutASourceHasTheNameAndTheDescriptionOnly) {
    initTipsLayer();
    Button& icon = addButton({100, 30});
    icon.setTag(200001);
    sysRegisterTips(icon, ShowPropTipsNoSource);
    game.press(icon.position());
    const auto& text = game.node("tipsText").as<Label>();
    const PropConfig& item = *gameData().findProp(200001);
    EXPECT_EQ(text.text(), Util::getLan(item.name) + "\n" + Util::getLan(item.desc) + "\n");
    EXPECT_FALSE(game.shows("Found in"));
    game.release();

    // The tag is read at the press, not at registration, so the button registered above now asks
    // for an item that does not exist.
    icon.setTag(404);
    game.press(icon.position());
    EXPECT_EQ(game.find("tipsBubble"), nullptr) << "no row, no bubble";
    game.release();
}

/// The bubble hangs from the node's upper corner on the side with room, a third of its text's height a line, in
/// design units that the window's width scales; its text stands in by a twentieth from that corner.
TEST(TipsBubble, IsPlacedAndSizedByItsTextOnEitherSide) {
    struct Row {
        float windowWidth;
        float iconX;
        bool left;
    };
    constexpr std::string_view kLines = "A name\nA description that runs on past one line of the bubble\n";
    constexpr float kTolerance = 1;
    for (const Row& row : {Row{960, 800, true}, Row{960, 100, false}, Row{1136, 900, true}}) {
        SCOPED_TRACE(row.windowWidth + row.iconX);
        // Each row needs a window of its own width, so the Driver is made here and the fixture,
        // with its fixed one, is not used.
        Driver game({.start = Start::bare, .size = {row.windowWidth, 640}});
        initTipsLayer();
        Button& icon = uiLayer().add<Button>("slot.png");
        icon.setSize({80, 80});
        icon.setPosition(row.iconX, 300);
        sysShowTips(icon, "A name", "A description that runs on past one line of the bubble");
        const Size measured = Label(kLines, 18).size();
        // Measured without wrapping, the text is three lines high, counting the empty one after
        // the last break, so a third of its height is one line. The name and the empty line take
        // 2, and the description takes one for each 240 points begun: a width of 450 would give 2
        // + 2 = 4 lines, plus 20 points.
        const float height = measured.height / 3 * (2 + std::ceil(measured.width / 240)) + 20;
        // A window 960 wide shows design units as they are; one of 1136 scales them by about 1.18.
        const float r = row.windowWidth / 960;
        // The icon is 80 by 80 around (iconX, 300), so its upper edge is at 340 and its sides are
        // 40 points off: for the icon at 800 the bubble hangs from (760, 340).
        const Point corner{row.iconX + (row.left ? -40.f : 40.f), 340};
        // An anchor x of 1 puts the right edge on the corner, so the bubble reaches to the left; 0
        // makes it reach to the right.
        const float side = row.left ? 1 : 0;

        const Node& bubble = game.node("tipsBubble");
        EXPECT_NEAR(bubble.position().x, corner.x, kTolerance);
        EXPECT_NEAR(bubble.position().y, corner.y, kTolerance);
        EXPECT_EQ(bubble.size(), (Size{240, height}));
        EXPECT_EQ(bubble.anchor(), (Point{side, 1}));
        EXPECT_FLOAT_EQ(bubble.scale(), r);

        const Node& holder = game.node("tipsTextLayer");
        EXPECT_EQ(holder.position(), bubble.position());
        EXPECT_EQ(holder.size(), (Size{240, 184}));
        // An anchor outside the node shifts it into the bubble: 0.05 of 240 is 12 points from the
        // side, and 0.05 of 184 is 9.2 points from the top, both before scaling.
        EXPECT_NEAR(holder.anchor().x, row.left ? 1.05 : -0.05, 0.001);
        EXPECT_NEAR(holder.anchor().y, 1.05, 0.001);
        EXPECT_FLOAT_EQ(holder.scale(), r);

        const auto& text = game.node("tipsText").as<Label>();
        EXPECT_EQ(text.style().size, 18);
        EXPECT_EQ(text.size().height, height);
        EXPECT_EQ(text.anchor(), (Point{side, 1}));
        const Rect letters = text.worldBox();
        const Rect frame = bubble.worldBox();
        EXPECT_GE(letters.x, frame.x) << "the text keeps inside the bubble";
        EXPECT_LE(letters.right(), frame.right());
    }
}

TEST_F(Widgets, ACheckBoxTogglesAndARadioBoxOnlySelects) {
    for (const bool radio : {false, true}) {
        Node& trigger = uiLayer().add(Size{50, 50});
        DBCheckBox box(trigger, trigger.add(),
                       {.radioType = radio, .changedCallback = [&](bool on) { seen.push_back(on); }});
        // Two taps hit the trigger, which covers 0 to 50, and the third lands beside it and must
        // change nothing.
        game.tapAt({25, 25});
        game.tapAt({25, 25});
        game.tapAt({75, 25});
        EXPECT_EQ(box.getState(), radio ? 1 : 0);
    }
    // The check box reports 1 and then 0. The radio box reports 1 and is silent at the second tap,
    // since it is already on.
    EXPECT_THAT(seen, ElementsAre(1, 0, 1));
}

TEST_F(Widgets, ProgressStopsAtAFullBarAndCanGoOnFromItsOwnEvent) {
    auto& bar = uiLayer().add<ProgressBar>("bar_green.png");
    auto& text = uiLayer().add<Label>();
    ProgressEffect effect({.progressUI = bar, .progressText = text, .incVal = 100});
    effect.addObserver(effect, ProgressEffect::complete, [&] {
        seen.push_back(static_cast<int>(effect.getCurValue()));
        // Ends the chain: without this, each completed run would start another one from its own
        // event.
        if (seen.size() > 1) return;
        effect.setProgress(0, 1000);
        effect.addValue(250);
    });
    effect.setProgress(350, 900);
    // 350 + 1500 would be 1850, but the run stops at 900. The run that the observer starts
    // completes at 250 of 1000, so the event marks the end of a run, not a full bar.
    effect.addValue(1500);
    game.wait(2);
    EXPECT_THAT(seen, ElementsAre(900, 250));
    EXPECT_EQ(text.text(), "250/1000");
    EXPECT_FLOAT_EQ(bar.percentage(), 25);
}

TEST_F(Widgets, ProgressValuesSetAloneWaitForARedrawAndTheNextRunStartsFromThem) {
    auto& bar = uiLayer().add<ProgressBar>("bar_green.png");
    auto& text = uiLayer().add<Label>();
    ProgressEffect effect({.progressUI = bar, .progressText = text, .incVal = 100});
    // The two setters only store their values; the text and the bar stay as they were until
    // updateUI() draws them.
    effect.setStartValue(400);
    effect.setEndValue(800);
    EXPECT_EQ(text.text(), "");
    EXPECT_FLOAT_EQ(bar.percentage(), 0);
    effect.updateUI();
    EXPECT_EQ(text.text(), "400/800");
    EXPECT_FLOAT_EQ(bar.percentage(), 50);

    // Runs from the 400 set above and is cut off at the end value of 800 instead of reaching 1400.
    effect.addValue(1000);
    game.wait(1);
    EXPECT_EQ(effect.getCurValue(), 800);
    EXPECT_EQ(text.text(), "800/800");
}

TEST_F(Widgets, PagesThatAreTurnedMidSlideEachGoBackToThePoolOnce) {
    Node& container = uiLayer().add(Size{300, 100});
    // Two nodes are just enough for a page that leaves and one that comes. If a third were taken
    // before one is given back, size() - 1 would wrap round on the empty pool and at() would
    // throw.
    std::vector<Ref<Node>> pool{makeNode(), makeNode()};
    const auto take = [&](int page) {
        auto node = pool.at(pool.size() - 1);
        pool.pop_back();
        node->setTag(page);
        return node;
    };
    const auto giveBack = [&](const Ref<Node>& page) {
        seen.push_back(page->tag());
        pool.push_back(page);
    };
    PageViewer viewer(container, {.totalPage = 6, .getPageViewCallback = take, .removePageViewCallback = giveBack});
    // The short waits make each new turn fall into a slide that is still running, so page 3 has to
    // be back in the pool before page 6 can be taken. The first 9 is brought down to 6, the last
    // page; the second one asks for the page already there and gives nothing back.
    for (const int page : {3, 1, 9, 9}) {
        viewer.pageAt(page);
        game.wait(0.1);
    }
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre(3, 1));
    ASSERT_EQ(container.children().size(), 1U);
    EXPECT_EQ(container.children()[0]->tag(), 6);
    EXPECT_EQ(container.children()[0]->position(), Point{});

    // Fewer pages: an ask beyond the new last one brings that one.
    viewer.setTotalPage(4);
    viewer.pageAt(9);
    EXPECT_EQ(viewer.getCurrentPageIndex(), 4);
    EXPECT_EQ(viewer.currentPage()->tag(), 4);
}

TEST_F(Widgets, ADragTurnsTheOffsetPagerAndItSnaps) {
    std::vector<Node*> cells;
    ScrollView& strip = addStrip(cells, 3, 300);
    PageScrollView pager(strip, uiLayer().add(strip.size()), {.hGap = 0, .selectOffset = 10});
    EXPECT_EQ(pager.getSelectIndex(), 1) << "before any turn";
    pager.addObserver(pager, PageScrollView::page_changed,
                      [&](ValueChange<int> page) { seen.push_back(page.newValue); });
    // The drags of 30 and 60 points make a single turn between them, to page 1 counted from 0, and
    // the strip comes to rest at -300, one page along.
    game.drag({200, 50}, {170, 50});
    game.drag({200, 50}, {140, 50});
    game.settle();
    // This neither turns the page nor reports one: seen keeps its single entry and the offset
    // stays at -300.
    pager.setPageNum(3);
    EXPECT_THAT(seen, ElementsAre(1));
    EXPECT_FLOAT_EQ(strip.offset().x, -300);
    // After a turn the index is selectOffset plus the page counted from 0: 10 + 1 here and 10 + 0
    // after the flick below. Before the first turn it was 1, without the offset.
    EXPECT_EQ(pager.getSelectIndex(), 11);

    // A flick that carries the strip past its first page in one move turns to that page, and it stays there.
    game.drag({20, 50}, {400, 50}, 0);
    EXPECT_THAT(seen, ElementsAre(1, 0));
    EXPECT_FLOAT_EQ(strip.offset().x, 0);
    EXPECT_EQ(pager.getSelectIndex(), 10);
}

TEST_F(Widgets, TheCarouselBringsTheFirstCellBackAfterTheLast) {
    std::vector<Node*> cells;
    ScrollView& strip = addStrip(cells, 5, 100);
    LoopPageScrollView carousel(strip, uiLayer().add(strip.size()), {.cellWidth = 100, .hGap = 0});
    carousel.setUIItems(cells);
    // The finger moves 250 points to the left, which takes the last cell from 400 to 150. The
    // first would stand at -250; the length of the round, 5 * 100, is added and puts it at 250,
    // right after the last.
    game.drag({290, 50}, {40, 50});
    EXPECT_NEAR(cells[4]->position().x, 150, 0.1);
    EXPECT_NEAR(cells[0]->position().x, 250, 0.1);
}

TEST_F(Widgets, TheSnappingCarouselComesToRestOnACell) {
    std::vector<Node*> cells;
    ScrollView& strip = addStrip(cells, 5, 100);
    PageScrollViewV2 carousel(strip, uiLayer().add(strip.size()), {.cellWidth = 100, .hGap = 0});
    carousel.setUIItems(cells);
    game.drag({200, 50}, {140, 50});
    // The strip goes on moving after the finger lifts, hence the wait. A drag of 60 points is no
    // whole number of cells 100 wide, yet the third cell has to end exactly at 0.
    game.wait(1);
    EXPECT_NEAR(cells[2]->position().x, 0, 0.1);
}

TEST_F(Widgets, TheControllerReportsEachPageItTurnsTo) {
    PageController<int> pages(std::vector<int>(10), 3,
                              [&](auto page) { seen.push_back(static_cast<int>(page.size())); });
    pages.pre();
    pages.last();
    pages.next();
    pages.pre();
    pages.setDataProvider({});
    pages.last();
    // Ten records in pages of three make 3, 3, 3 and 1, so last() hands over a single record.
    // next() on the last page reports nothing and pre() goes back to a full page. With the records
    // gone, an empty page is still reported.
    EXPECT_THAT(seen, ElementsAre(3, 1, 3, 0, 0));
}

TEST_F(Widgets, ACommonCellSwapsItsLookAndCountsPresses) {
    Node& cell = uiLayer().addChild(create_common_layer());
    set_Common_layer_rim_layer_visible(cell, true);
    game.tap("cellButton");
    EXPECT_TRUE(get_common_layer_part(cell, COMMON_LAYER_RIM_LAYER_SEL).isVisible());
    // The tap puts the selected rim in place of the unselected background, and the badge holds the
    // number of presses so far.
    EXPECT_FALSE(get_common_layer_part(cell, COMMON_LAYER_BG_LAYER_UNSEL).isVisible());
    EXPECT_EQ(get_common_layer_part(cell, COMMON_LAYER_RIGHT_BADGE).as<Label>().text(), "1");
}

TEST_F(Widgets, StarsBeyondTheMaximumTurnToTheSecondTier) {
    const auto tiers = [](const Node& stars) {
        std::string text;
        for (const auto& star : stars.children()) {
            const std::string_view frame = star->as<Sprite>().frameName();
            // One character for each star, in child order; a frame that is neither of the two
            // filled stars is written as '-', an unfilled place.
            text += frame == "star_icon.png" ? '1' : frame == "star_icon_level2.png" ? '2' : '-';
        }
        return text;
    };
    Node& head = uiLayer().add(Size{80, 80});
    EXPECT_EQ(tiers(AddMedalForHeroIcon(head, 0, 4)), "1");
    // Seven stars on a row of five fill it once, and the 7 - 5 = 2 left over turn the first two to
    // the second tier. The call above shows that a count of 0 still gives one star.
    EXPECT_EQ(tiers(AddMedalForHeroIcon(head, 7, 4)), "22111");
    // The second call replaced the row made by the first instead of laying another over it.
    EXPECT_EQ(head.children().size(), 1U);
    EXPECT_EQ(tiers(AddHeroStarLayer(head, 2, kNoTag, 6)), "11----");
    EXPECT_EQ(AddHeroStarLayer(head, 6).children().front()->tag(), 6);
}

/// On a head of 133 points and an item icon of 113, the sides that the decorations are measured on.
TEST_F(Widgets, StarRowsStandAndAreScaledAsMeasuredOnTheirIcon) {
    struct Row {
        const char* what;
        const Node& stars;
        std::vector<float> xs;
        float y;
        float scale;
    };
    Node& head = uiLayer().add(Size{133, 133});
    Node& battleHead = uiLayer().add(Size{133, 133});
    Node& medal = uiLayer().add(Size{113, 113});
    AddStarForMedal(medal, 3);
    // In the two rows the stars stand 24 points apart around 65, the middle of a row 130 wide:
    // five begin at 65 - 2 * 24 = 17 and three at 65 - 24 = 41. The medal's stars are children of
    // the icon itself and stand 27 apart.
    for (const Row& row : std::initializer_list<Row>{
             {"hero row", AddMedalForHeroIcon(head, 5, 4), {17, 41, 65, 89, 113}, 15, 1},
             {"battle row", AddMedalForBattleHeroIcon(battleHead, 3, kNoTag, 5, 0.8F), {41, 65, 89}, 34, 0.8F},
             {"medal stars", medal, {28, 55, 82}, 90, 1},
         }) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(row.stars.children().size(), row.xs.size());
        for (std::size_t i = 0; i < row.xs.size(); ++i) {
            const Node& star = *row.stars.children()[i];
            EXPECT_NEAR(star.position().x, row.xs[i], 1);
            EXPECT_NEAR(star.position().y, row.y, 1);
            EXPECT_FLOAT_EQ(star.scale(), row.scale);
        }
    }
    // Both rows are centred at 66.5, half of the head's 133 points. The battle row's 0.8 is set on
    // the row as well as on each of its stars, so the two scales multiply.
    for (const Node* row : {head.children().front().get(), battleHead.children().front().get()}) {
        EXPECT_EQ(row->size(), (Size{130, 30}));
        EXPECT_EQ(row->position(), (Point{66.5F, 20}));
        EXPECT_EQ(row->anchor(), (Point{0.5F, 0.5F}));
    }
    EXPECT_FLOAT_EQ(battleHead.children().front()->scale(), 0.8F);
}

TEST_F(Widgets, AnItemIconsLabelsStandWhereTheyAreMeasuredOnItsSide) {
    Node& icon = uiLayer().add(Size{113, 113});
    struct Case {
        const Label& label;
        std::string text;
        Point anchor;
        Point place;
    };
    // The level stands a tenth of the side in from the left and the top: 11.3, and 113 - 11.3 =
    // 101.7. The count is anchored at its lower right corner, so a longer number grows to the
    // left.
    for (const auto& [label, text, anchor, place] : std::initializer_list<Case>{
             {AddCountLabelForProp(icon, {"7"}), "7", {1, 0}, {100, 5}},
             {AddLevelForSprite(IconType::item, icon, 12).as<Label>(), "LV:12", {0, 1}, {11.3F, 101.7F}},
         }) {
        EXPECT_EQ(label.text(), text);
        EXPECT_EQ(label.anchor(), anchor) << text;
        EXPECT_FLOAT_EQ(label.position().x, place.x) << text;
        EXPECT_FLOAT_EQ(label.position().y, place.y) << text;
        EXPECT_EQ(label.style().size, 23) << text;
        EXPECT_EQ(label.color(), COLOR_WHITE) << text;
    }
}

TEST_F(Widgets, OnlyARiseOfTheFightValueShowsAndItRemovesItself) {
    // The fall to -35 adds nothing, so the one child found in the popup layer belongs to 1205. It
    // has four flames, one for each digit and none for the sign.
    ShowFightValEffect(-35);
    ShowFightValEffect(1205);
    EXPECT_EQ(game.node("flames").children().size(), 4U);
    EXPECT_EQ(CommonPopupLayer().children().size(), 1U);
    EXPECT_EQ(game.node("number").as<Label>().text(), "+1205");
    game.wait(1.5);
    EXPECT_TRUE(CommonPopupLayer().children().empty());

    // A flame stands under each character after the sign, at -7 + k * (its width - 12), squeezed to 0.85.
    FightingEffect::create(-35);
    // Made directly, the effect shows a fall as well; leaving falls out is up to
    // ShowFightValEffect().
    EXPECT_EQ(game.node("number").as<Label>().text(), "-35");
    const auto& flames = game.node("flames").children();
    ASSERT_EQ(flames.size(), 2U);
    // Counts from 1 because place 0 belongs to the sign. With flames 52 wide, the two would stand
    // at -7 + 40 = 33 and -7 + 80 = 73.
    for (std::size_t k = 1; k <= flames.size(); ++k) {
        const Node& flame = *flames[k - 1];
        EXPECT_FLOAT_EQ(flame.position().x, -7 + static_cast<float>(k) * (flame.size().width - 12)) << k;
        EXPECT_FLOAT_EQ(flame.position().y, -15) << k;
        EXPECT_FLOAT_EQ(flame.scaleY(), 0.85F) << k;
    }
    game.wait(1.5);
    EXPECT_TRUE(CommonPopupLayer().children().empty());
}

}  // namespace
}  // namespace velmora
