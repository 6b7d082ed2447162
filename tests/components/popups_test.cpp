/*
 * Opens the game's popups by the calls the game itself uses, works them by taps, and checks what
 * they report, how deep they are stacked and where their parts stand. The callbacks handed to them
 * write words into one shared record, which a test reads and empties in one go, so that the order
 * and number of calls show in a single string. The Popups fixture gives each test a bare game;
 * tests that need another start, window or edition make their own driver. A popup's parts are
 * measured once the game has settled or waited, since they move while it opens.
 */
#include <gmock/gmock.h>

#include "components/alert.h"
#include "components/boards.h"
#include "components/goods_detail.h"
#include "components/icons.h"
#include "components/level_up_popup.h"
#include "components/new_hero_reveal.h"
#include "components/system_popups.h"
#include "core/colors.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/guide.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "drive/driver.h"
#include "host/audio/audio.h"
#include "host/native/pretend_sdk.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "rules/api/session.h"
#include "rules/constants.h"
#include "rules/game_data.h"
#include "rules/heroes.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct Heard {
    std::string words;
};
// Each word is followed by a space, which is why the expected strings end in one.
void hear(const std::string& word) { use<Heard>().words += word + " "; }
std::function<void()> says(std::string word) {
    return [word] { hear(word); };
}
// The count is joined to the word, so a report of 3 to "steps" is heard as "steps3 ".
std::function<void(int)> counts(std::string word) {
    return [word](int count) { hear(word + std::to_string(count)); };
}
// Reading also empties the record, so the next check sees only what was called since.
std::string heard() { return std::exchange(use<Heard>().words, {}); }

struct Popups : testing::Test {
    Node& openStandard(const std::string& text) { return createPopupExt7("", CreateMultiLabelLayer({text})); }

    Driver game{Start::bare};
};

TEST_F(Popups, ARewardRowCentresItsItemsOnItsOriginAHundredAndTwentyApart) {
    struct Row {
        int items;
        std::vector<float> centres;
    };
    for (const auto& [items, centres] : {Row{1, {0}}, Row{2, {-60, 60}}, Row{3, {-120, 0, 120}}}) {
        // The list holds the same reward several times over, and each entry must get an item of
        // its own rather than be merged with its equals.
        Node& row = uiLayer().addChild(CreatePorpLayerByServerInfo(RewardList(items, {GOLD_PROP_ID, 5})));
        row.setPosition(480, 320);
        std::vector<float> seen;
        for (const Ref<Node>& item : row.children()) {
            // Measured from the row's own place at 480. Of n items the first stands at -60 * (n -
            // 1): 0 for one, -60 for two, -120 for three.
            seen.push_back(item->worldBox().centre().x - 480);
            EXPECT_FLOAT_EQ(item->worldBox().centre().y, 320);
        }
        EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(0.01f), centres)) << items << " items";
    }
}

TEST_F(Popups, TheTopmostTakesTheTouchesAndTheDepthComesBackInAnyOrder) {
    Node& lowest = openStandard("lowest");
    const Alert alert = Alert::show("", "middle", {.callbacks = {says("alert")}});
    openStandard("top");
    game.settle();
    // An open popup adds 2 to the depth, so the two standard ones and the alert between them make
    // 6.
    EXPECT_EQ(Current_popup_layer(), 6);
    EXPECT_FALSE(game.canTap("alertButton1"));

    // The lowest goes first, from beneath the other two. That also leaves a single "doneButton",
    // the top one's, for the next tap to find.
    closePopup(lowest);
    game.tap("doneButton");
    EXPECT_FALSE(game.shows("top"));
    game.tap("alertButton1");
    alert.close();
    EXPECT_EQ(heard(), "alert ");
    // They were closed lowest, top, middle, which is not the reverse of their opening, and still
    // the depth has to end at exactly 0.
    EXPECT_EQ(Current_popup_layer(), 0);
    EXPECT_TRUE(CommonPopupLayer().children().empty());
}

TEST_F(Popups, AnAlertWaitsForTheBusyLayerUnlessItLiesOnAStandardPopup) {
    // The busy layer stays visible for the whole test: it blocks the first alert, and the second
    // must be reachable in spite of it.
    sysTouchSwallowLayer().setVisible(true);
    const Alert alone = Alert::show("Title", "text");
    game.settle();
    EXPECT_FALSE(game.canTap("alertButton1"));
    alone.close();

    openStandard("beneath");
    // The second caption is no key of the language table and is shown as it stands. The callbacks
    // pair with the buttons by position, so the empty one belongs to cancel.
    Alert::show("Title", "text", {.buttons = {"BUTTON_CANCEL", "No key"}, .callbacks = {{}, says("second")}});
    game.tapText("No key");
    EXPECT_EQ(heard(), "second ");
    game.expect("beneath");
}

TEST_F(Popups, AnAlertDrawsItsTitleTextAndButtonRowAsLaidOut) {
    struct Row {
        std::vector<std::string> buttons;
        std::vector<float> centres;
    };
    for (const auto& [buttons, centres] : std::initializer_list<Row>{
             {{"BUTTON_OK"}, {470}},
             {{"BUTTON_CANCEL", "BUTTON_OK"}, {374.5F, 585.5F}},
         }) {
        const Alert alert = Alert::show("Title", "text", {.buttons = buttons});
        game.settle();
        const auto& title = game.node("alertTitle").as<Label>();
        EXPECT_EQ(title.color(), COLOR_CYAN);
        EXPECT_EQ(title.style().size, 20);
        const Node& content = *game.node("alertText").parent();
        // The title's centre is converted into the space of the text's parent, so the 485 is a
        // height within the alert's content and not on the screen.
        EXPECT_FLOAT_EQ(content.toLocal(title.worldBox().centre()).y, 485);
        const auto& text = game.node("alertText").as<Label>();
        EXPECT_EQ(text.color(), COLOR_WHITE);
        EXPECT_EQ(text.style().size, 20);
        for (std::size_t i = 0; i < centres.size(); ++i) {
            auto& button = game.node("alertButton" + std::to_string(i + 1)).as<Button>();
            EXPECT_EQ(button.titleLabel().text(), Util::getLan(buttons[i]));
            EXPECT_FLOAT_EQ(button.worldBox().centre().x, centres[i]) << buttons.size() << " buttons";
            EXPECT_EQ(button.anchor(), (Point{0, 0}));
            // The anchor is the lower left corner, so the position lies half a width, 95.5 of 191,
            // left of the centre. In the pair the centres are 211 apart, which leaves a gap of 20
            // between the buttons.
            EXPECT_FLOAT_EQ(button.position().x, centres[i] - 95.5F) << "its left edge";
            EXPECT_FLOAT_EQ(button.position().y, 165) << "half a button above the board's lower edge";
            EXPECT_EQ(button.size(), (Size{191, 70}));
            EXPECT_EQ(button.titleLabel().style().size, 20);
        }
        // Each alert names its buttons alike, so this one has to be gone before the next is looked
        // up.
        alert.close();
        game.settle();
    }
}

TEST_F(Popups, ASecondTapDuringThePopOutReachesNothingOfIt) {
    createPopup("", "sure?", says("done"), says("after"));
    game.settle();
    // The place is noted before the first tap, because the button can't be looked up by name once
    // the popup is on its way out.
    const Point done = game.node("doneButton").worldBox().centre();
    game.quickTap(done);
    game.quickTap(done);
    // A second "done" here would mean that the closing popup still took touches and ran its action
    // twice.
    EXPECT_EQ(heard(), "done after ");
}

TEST_F(Popups, AOneLineContentSetsItsColouredTextsSideBySide) {
    const Ref<Node> line = CreateMultiLabelOneLine({{"Cost: "}, {"50", COLOR_RED}});
    EXPECT_EQ(line->anchor(), kCentreAnchor);
    ASSERT_EQ(line->children().size(), 2U);
    const auto& first = line->children()[0]->as<Label>();
    const auto& second = line->children()[1]->as<Label>();
    EXPECT_EQ(std::pair(first.text(), first.color()), std::pair(std::string("Cost: "), COLOR_WHITE));
    EXPECT_EQ(std::pair(second.text(), second.color()), std::pair(std::string("50"), COLOR_RED));
    // The first text starts at the line's left edge and the second at the first one's right, so
    // the line is as wide as both together, with no gap.
    EXPECT_FLOAT_EQ(first.boundingBox().x, 0);
    EXPECT_FLOAT_EQ(second.boundingBox().x, first.boundingBox().right()) << "each starts where the last ends";
    EXPECT_FLOAT_EQ(line->size().width, first.boundingBox().width + second.boundingBox().width);
    EXPECT_FLOAT_EQ(line->size().height, second.boundingBox().height);
}

TEST_F(Popups, TheStandardPopupLeavesClosingToItsCallbacks) {
    createPopupExt7("Title", makeNode(), {}, says("second"), {.okCallback = says("ok")});
    game.tap("doneButton");
    // The done button runs the second button's callback and then okCallback, and leaves the popup
    // open, as the tap on its back button right after shows.
    EXPECT_EQ(heard(), "second ok ");
    game.tap("backButton");
    EXPECT_EQ(Current_popup_layer(), 0);

    createPopupExt7(std::nullopt, makeNode());
    game.settle();
    // The first tap lands on the popup itself and changes nothing; the one near the window's
    // corner falls beside it and closes it.
    game.tapAt({480, 320});
    EXPECT_EQ(Current_popup_layer(), 2);
    game.tapAt({20, 20});
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST_F(Popups, TheDialogIsTakenOverByALaterCall) {
    createPopupWithDiamon("", "revive?", 20, says("x"), says("x"));
    createPopupWithDiamon("", "revive?", 30, says("x"), says("unblock"));
    game.settle();
    EXPECT_FALSE(game.shows("20"));
    createExitPopup("", "leave?", says("leave"), says("stay"));
    createExitPopup("", "leave?", says("leave"), says("stay"));
    EXPECT_FALSE(game.shows("30"));
    // Four calls have been made, yet the depth is that of one popup: each call took over the
    // dialog instead of stacking another on it.
    EXPECT_EQ(Current_popup_layer(), 2);
    game.tap("backButton");
    // The first call's callbacks are never heard, and "stay" comes once although two calls were
    // given it. The "unblock" of the replaced cost dialog is still run, so whatever waits on it is
    // released.
    EXPECT_EQ(heard(), "unblock stay ");
}

TEST_F(Popups, NoneStaysMarkedOpenAfterTheLayersAreCleared) {
    // Each opener puts the word "mark" somewhere on its popup, so one check serves them all.
    const std::function<void()> openers[] = {
        [] { createPopup("mark", ""); },         [] { createPopupExt1({"mark"}); },
        [] { createPopupExt2({"mark"}); },       [] { createPopupExt3({"mark"}); },
        [] { createPopupExt4("mark", "", ""); }, [] { createPopupExt5({.propName = "mark"}); },
        [] { createPopupExt6({"mark"}); },       [] { CreateBigPopup("mark", makeNode()); }};
    for (const auto& open : openers) {
        open();
        // Clearing takes the popup away without its close button. If its mark of being open
        // outlived that, the next call would be refused and "mark" not be found.
        ClearUILayer();
        open();
        open();
        game.settle();
        game.expect("mark");
        // Opened twice in a row, it must still count as one popup at most, and one is 2 deep.
        EXPECT_LE(Current_popup_layer(), 2);
        ClearUILayer();
    }
}

TEST_F(Popups, TheStepperStopsAtItsBounds) {
    // The count starts at 2 within 1 to 3: one step down reaches the lower bound, two steps up the
    // upper. The popup shows the count times stepCnt, 3 * 5 = 15, but reports the count, 3.
    createPopupExt1({.onConfirm = counts("steps"), .minCnt = 1, .maxCnt = 3, .defaultCnt = 2, .stepCnt = 5});
    game.tap("minusButton");
    EXPECT_FALSE(game.canTap("minusButton"));
    game.tap("plusButton");
    game.tap("plusButton");
    EXPECT_FALSE(game.canTap("plusButton"));
    game.expect("15");
    game.tap("doneButton");
    EXPECT_EQ(heard(), "steps3 ");

    // The bounds govern the buttons, not the count: a step up from below the lower bound enables minus.
    createPopupExt1({.minCnt = 3, .maxCnt = 5, .defaultCnt = 1});
    // The count of 1 is already below the lower bound of 3, so there is nothing to step down to.
    // One step up gives 2, still below it, and minus is enabled all the same.
    EXPECT_FALSE(game.canTap("minusButton"));
    EXPECT_EQ(game.node("minusButton").color(), COLOR_DISABLE);
    game.tap("plusButton");
    EXPECT_TRUE(game.canTap("minusButton"));
    EXPECT_EQ(game.node("minusButton").color(), COLOR_ENABLE);
    game.expect("2");
}

TEST_F(Popups, ACostChoosesItsActionByWhatIsOwned) {
    // The second popup needs 10, and so does the first after one step up: 2 exchanges at 5 each.
    // Owning 10 is therefore just enough and owning 9 is one short, which tests the edge of the
    // comparison.
    for (const Amount owned : {10, 9}) {
        createPopupExt2({"", "", counts("enough"), counts("short"), CASH_PROP_ID, 12, 5, owned});
        game.tap("plusButton");
        // Two exchanges of 12 goods each.
        game.expect("24");
        game.tap("doneButton");
        createPopupExt3(
            {"", "", "", says("enough"), says("short"), CASH_PROP_ID, 10, owned, says("back"), says("done")});
        game.tap("doneButton");
    }
    createPopupExt3({.onEnough = says("enough"), .onBack = says("back")});
    game.tap("backButton");
    createPopupExt5({.sureHandler = says("sure"), .closeHandler = says("close")});
    game.tap("closeButton");
    // In the cost popup "done" follows both "enough" and "short", so its last callback runs
    // whichever way the choice went.
    EXPECT_EQ(heard(), "enough2 enough done short2 short done back close ");
}

TEST_F(Popups, TheBigBoardIsAloneAndLiesUnderThePopups) {
    // The standard popup is opened before the board, so the board can lie beneath it only by its
    // layer and not by the order of opening.
    openStandard("above");
    EXPECT_TRUE(CreateBigPopup("Rules", makeNode(), says("closed")));
    // A second board is refused while the first is open, and the call says so by its result.
    EXPECT_FALSE(CreateBigPopup("Other", makeNode()));
    game.settle();
    EXPECT_FALSE(game.canTap("closeButton"));
    game.tap("doneButton");
    game.tap("closeButton");
    EXPECT_EQ(heard(), "closed ");
    EXPECT_TRUE(uiLayer().children().empty());
}

/// The shown label that reads `text`.

TEST_F(Popups, TheBigBoardStandsWithItsBannerAndCloseButtonAsLaidOut) {
    auto content = makeNode(kBigPopupContentSize);
    content->setAnchor(kMiddle);
    content->setName("rules");
    CreateBigPopup("Rules", content);
    game.settle();
    // The window is of the design size, so the banner's place on the window is in design units too.
    expectFigures(
        game,
        {
            {"bigBoard", 480, 320, 0, 0, 0, kMiddle, 1},
            {"rules", 480, 322, 0, 0, 0, kMiddle, 1},
            {"closeButton", 845, 515, 56, 56, 0, kMiddle, 1},
            {"bigBoardBanner", 480, 320 + game.node("bigBoard").size().height / 2, 0, 0, 0, {0.5F, 0.2F}, COMMON_SCALE},
            {"bigBoardTitle", 255, 60, 0, 0, 31, kMiddle, 1},
        });
    EXPECT_EQ(game.node("bigBoardTitle").as<Label>().color(), COLOR_BUTTON_NORMAL);
}

TEST_F(Popups, TheGiftAndDifficultyPopupsStandAsLaidOut) {
    CreateCommonGiftPopup("Gift", makeNode());
    game.settle();
    expectFigures(game, {{"giftArea", 480, 310, 670, 580, 0, kMiddle, 1}, {"Gift", 480, 590, 0, 0, 35, kMiddle, 1}});
    // The gift area is 580 high around 310, so it reaches from 20 to 600, and the title at 590 is
    // still on it. Such a tap must not count as one beside the popup.
    game.tapAt({480, 590});
    EXPECT_EQ(Current_popup_layer(), 2) << "a tap on the title is on the popup";
    ClearUILayer();

    // The three areas run down the window like stairs, each 150 lower and 40 further right than
    // the one before.
    CreateMultiHardLevelPopup({10, 20, 30}, counts("level"));
    game.wait(1.2);
    expectFigures(game, {
                            {"difficultyArea1", 440, 470, 340, 120, 0, kMiddle, 1},
                            {"difficultyArea2", 480, 320, 340, 120, 0, kMiddle, 1},
                            {"difficultyArea3", 520, 170, 340, 120, 0, kMiddle, 1},
                            {"difficulty2", 217.5F, 63.5F, 337, 120, 0, kMiddle, 1},
                        });
    // The lights are counted because the place is checked only inside the loop: if no light were
    // found, that check would never run and the test would pass.
    int lights = 0;
    for (const Ref<Node>& part : game.node("difficulty2").children()) {
        if (const auto* light = dynamic_cast<const Sprite*>(part.get());
            light && light->frameName() == "activity_lievel02_light.png") {
            ++lights;
            EXPECT_EQ(light->position(), (Point{60, 59}));
        }
    }
    EXPECT_EQ(lights, 1);
}

TEST_F(Popups, ADifficultyIsReportedAndATapBesideCloses) {
    CreateMultiHardLevelPopup({10, 20, 30}, counts("level"));
    game.wait(1.2);
    game.tapAt({520, 170});
    // The report is the place in the list, counted from 1, and not the level: the third entry
    // gives 3, not 30.
    EXPECT_EQ(heard(), "level3 ");
    game.tapAt({20, 20});
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST_F(Popups, TheGoodsDetailListsTheKnownGoodsInOrderAndClosesOnce) {
    constexpr Id kNoSuchItem = 999999;
    // The unknown item stands between two known ones, so leaving it out must neither cut the list
    // short nor change the order of the rest.
    MallGoodsDetailLayer({{CASH_PROP_ID, 200}, {kNoSuchItem, 1}, {GOLD_PROP_ID, 5}});
    game.settle();
    std::vector<std::string> names;
    for (const Ref<Node>& row : game.node("mGoodsRows").children()) names.push_back(row->named<Label>("mName").text());
    EXPECT_EQ(names, (std::vector<std::string>{Util::getLan(gameData().requireProp(CASH_PROP_ID).name) + "*200",
                                               Util::getLan(gameData().requireProp(GOLD_PROP_ID).name) + "*5"}));
    EXPECT_GT(Current_popup_layer(), 0);

    game.tapAt({20, 20});
    // The board has to be gone and the depth back at 0 after the one tap; a close that ran twice
    // would take the depth down twice.
    EXPECT_FALSE(game.find("mGoodsBoard"));
    EXPECT_EQ(Current_popup_layer(), 0);
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/click_special.mp3");
}

TEST_F(Popups, PricesReadCaptionIconAndAmountWhereLaidOut) {
    createPopupExt2({"Title", "Text", {}, {}, CASH_PROP_ID, 12, 50});
    game.settle();
    expectFigures(game, {
                            {"priceCaption", 394, 250, 0, 0, 32, kMiddle, 1},
                            {"priceIcon", 488, 258, 0, 0, 0, kMiddle, 0.5F},
                            {"priceAmount", 520, 250, 0, 0, 32, {0, 0.5F}, 1},
                        });
    EXPECT_EQ(game.node("priceCaption").as<Label>().text(), "售价:");
    EXPECT_EQ(game.node("priceAmount").as<Label>().text(), "50");
    ClearUILayer();

    createPopupWithDiamon("Title", "Text", 20, says("done"));
    game.settle();
    expectFigures(game, {
                            {"costIcon", 570, 250, 0, 0, 0, kMiddle, 1},
                            {"costAmount", 625, 250, 0, 0, 26, kMiddle, 1},
                        });
    // The amount's order of 35 puts it above the text's 10, should both lie in the same parent.
    EXPECT_EQ(game.node("costAmount").zOrder(), 35);
    EXPECT_EQ(shownLabelReading("Text")->zOrder(), 10) << "the text lies above the board and the buttons";
    EXPECT_NEAR(shownLabelReading("Text")->worldBox().centre().y, 330, 1) << "the text keeps its place over a cost";
    ClearUILayer();

    // The cost row shows the item's icon at half its size.
    createPopupExt3({.title = "Title", .content = "Text", .propID = CASH_PROP_ID, .needed = 5});
    game.settle();
    // The row has no name to look up, so it is reached through the label of its amount, the needed
    // 5.
    const Node& amount = *shownLabelReading("5");
    const Node& row = *amount.parent();
    int icons = 0;
    for (const Ref<Node>& part : row.children()) {
        if (dynamic_cast<const Sprite*>(part.get())) {
            ++icons;
            EXPECT_FLOAT_EQ(part->scale(), 0.5F);
        }
    }
    // Makes sure that the loop met an icon and checked its scale, and met no second one.
    EXPECT_EQ(icons, 1);
}

TEST_F(Popups, TheSaleShowsItsItemInAWiderFrameAboveTheDescriptionsBox) {
    createPopupExt5({.propID = kRefineStoneId, .propName = "Stone", .propQua = 3, .propCnt = 2, .propIntro = "Text"});
    game.settle();
    const Node& icon = game.node("saleIcon");
    // The frame is a child of the icon, so its place is in the icon's own space: half the icon's
    // size is its centre. The scale of 123 / 113 makes it about 9% larger than its image.
    expectFigures(game, {
                            {"saleIntro", 480, 328, 375, 130, 0, kMiddle, 1},
                            {"saleFrame", icon.size().width / 2, icon.size().height / 2, 0, 0, 0, kMiddle, 123.F / 113},
                            {"doneButton", 480, 168, 191, 70, 0, kMiddle, 1},
                        });
    EXPECT_EQ(game.node("closeButton").size(), (Size{56, 56}));
    for (const Ref<Node>& part : icon.children()) {
        // The frame is passed over, as it can't be above itself; the icon's other parts must have
        // a higher order to be drawn over it.
        if (part.get() != &game.node("saleFrame")) {
            EXPECT_GT(part->zOrder(), game.node("saleFrame").zOrder()) << "the frame lies beneath the icon";
        }
    }
}

TEST_F(Popups, TheStepperCountsOnAWidenedPlateBetweenItsSigns) {
    createPopupExt1({.title = "Title", .content = "Text", .maxCnt = 3});
    game.settle();
    // The signs stand 130 to either side of the count's 480, level with the plate at 284, while
    // the number itself sits 2 lower.
    expectFigures(game, {
                            {"count", 480, 282, 0, 0, 26, kMiddle, 1},
                            {"minusButton", 350, 284, 58, 57, 0, kMiddle, 1},
                            {"plusButton", 610, 284, 58, 57, 0, kMiddle, 1},
                        });
    const Node& back = game.node("countBack");
    EXPECT_EQ(back.position(), (Point{480, 284}));
    // The plate is stretched by different amounts across and up, so the two scales are checked
    // apart.
    EXPECT_FLOAT_EQ(back.scaleX(), 1.2F);
    EXPECT_FLOAT_EQ(back.scaleY(), 1.3F);
    EXPECT_EQ(game.node("count").as<Label>().color(), COLOR_WHITE);
}

TEST_F(Popups, TheTwoLineNoticeSetsEveryTextAtOneSize) {
    createPopupExt4("Title", "First", "Second");
    game.settle();
    expectFigures(game, {
                            {"Title", 480, 440, 0, 0, 25, kMiddle, 1},
                            {"First", 480, 317, 450, 160, 25, kMiddle, 1},
                            {"Second", 480, 261, 450, 160, 25, kMiddle, 1},
                            {"doneButton", 480, 192, 191, 70, 0, kMiddle, 1},
                        });
    // The button's caption follows the notice's size of 25, not the 32 that the name popup gives
    // to its own.
    EXPECT_EQ(game.node("doneButton").as<Button>().titleLabel().style().size, 25);
}

/// Every system popup on the standard board: a cyan title (smaller on the two-line notice, whose texts share one size),
/// a white text, and its buttons alike on "set_button2.png", 191 by 70, captioned in the buttons' colour, back to the
/// left of done.
TEST_F(Popups, TheSystemPopupsShareTheStandardBoardsLook) {
    // What differs between the popups is held here, and what they share is checked in the loop.
    // The title's size is 32 unless a case gives another, as the two-line notice does.
    struct Case {
        const char* what;
        std::function<void()> open;
        bool twoButtons;
        float titleY;
        float titleSize = 32;
    };
    // createPopup comes twice because its callback decides the buttons: with one it shows back and
    // done, without one a single button.
    const std::vector<Case> cases{
        {"standard", [] { createPopupExt7("Title", CreateMultiLabelLayer({"Text"}), {}, says("done")); }, true, 460},
        {"dialog", [] { createPopup("Title", "Text", says("done")); }, true, 444},
        {"notice dialog", [] { createPopup("Title", "Text"); }, false, 444},
        {"stepper", [] { createPopupExt1({.title = "Title", .content = "Text", .maxCnt = 3}); }, true, 444},
        {"exchange",
         [] {
             createPopupExt2({"Title", "Text", {}, {}, CASH_PROP_ID});
         },
         true, 440},
        {"cost", [] { createPopupExt3({.title = "Title", .content = "Text", .propID = CASH_PROP_ID}); }, true, 444},
        {"two-line cost",
         [] { createPopupExt6({.title = "Title", .content = "Text", .content2 = "More", .propID = CASH_PROP_ID}); },
         true, 444},
        {"two-line notice", [] { createPopupExt4("Title", "Text", "More"); }, false, 440, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        game.settle();
        const Label* title = shownLabelReading("Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->color(), COLOR_CYAN);
        EXPECT_EQ(title->style().size, c.titleSize);
        EXPECT_NEAR(title->worldBox().centre().y, c.titleY, 2) << "at the centre of a window of the design size";
        ASSERT_TRUE(shownLabelReading("Text"));
        EXPECT_EQ(shownLabelReading("Text")->color(), COLOR_WHITE);
        std::vector<Button*> buttons;
        for (const char* outlet : {"backButton", "doneButton"}) {
            // A popup may lack a button or merely hide it. The cast of a null result is null as
            // well, so both cases leave the button out of the list.
            if (auto* button = dynamic_cast<Button*>(game.find(outlet)); button && button->isShown())
                buttons.push_back(button);
        }
        ASSERT_EQ(buttons.size(), c.twoButtons ? 2U : 1U);
        for (Button* button : buttons) {
            EXPECT_EQ(button->frameName(), "set_button2.png");
            EXPECT_EQ(button->size(), (Size{191, 70}));
            EXPECT_EQ(button->titleLabel().color(), COLOR_BUTTON_NORMAL);
        }
        // The names were searched in the order back, done, so with both shown the first in the
        // list is back.
        if (c.twoButtons) {
            EXPECT_EQ(buttons[0]->title(), Util::getLan("BUTTON_BACK"));
            EXPECT_EQ(buttons[1]->title(), Util::getLan("BUTTON_DONE"));
            EXPECT_LT(buttons[0]->worldBox().centre().x, buttons[1]->worldBox().centre().x);
        }
        // The cases use the same names and texts, so a popup left open would be found in place of
        // the next.
        ClearUILayer();
        game.settle();
    }
}

TEST(HeroReveal, StandsInTheMiddleWithItsPortraitAtTheDesignsWidthAndClosesOnTime) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.start = Start::newcomer, .size = window});
        // Searches from the end of the table for its last rare hero. The result is used unchecked,
        // so the table must have at least one.
        const HeroConfig& rare = *std::ranges::find_if(gameData().hero.rbegin(), gameData().hero.rend(), isRare);
        Node& layer = CommonPopupLayer();
        int closed = 0;
        PlayGetNewHeroAnimationETRL(rare.id, rare.rank, layer, [&closed] { ++closed; });
        game.wait(1);
        const Node& reveal = *layer.childByTag<Node>(99999);
        EXPECT_EQ(reveal.touchPriority(), COMPOPUP_PRIORITY + 1000);
        // The holder's scale is the inverse of the window's horizontal scale, so that the two
        // cancel: a window scaled by 1.25 would get a holder of 0.8.
        const float holder = 1 / ResolutionScaleX();
        expectFigures(game, {
                                {"mExploreNewHero", window.width / 2, 320, window.width, 640, 0, kMiddle, 1},
                                {"mENHHeadIcon", 200, 240, 400, 480, 0, kMiddle, 0.92F},
                            });
        const Node& portrait = *game.node("mENHHeadIcon").parent();
        EXPECT_FLOAT_EQ(portrait.scale(), holder) << "the portrait's holder gives back the window's widening";
        EXPECT_NEAR(game.node("mENHHeadIcon").worldBox().width, 400 * 0.92F * holder, 1);
        // With the second already waited this makes 4.9, just short of the five, and the next 0.2
        // goes just past them.
        game.wait(3.9);
        EXPECT_EQ(closed, 0);
        game.wait(0.2);
        EXPECT_EQ(closed, 1) << "it closes by itself after five seconds";
        EXPECT_FALSE(layer.childByTag<Node>(99999));

        // A tap closes it once half a second has passed, not before.
        PlayGetNewHeroAnimationETRL(rare.id, rare.rank, layer, [&closed] { ++closed; });
        // The first tap comes at about 0.3 seconds and must be ignored, the second at about 0.6
        // and must close it.
        game.wait(0.3);
        game.quickTap({20, 20});
        EXPECT_TRUE(layer.childByTag<Node>(99999));
        game.wait(0.3);
        game.quickTap({20, 20});
        EXPECT_FALSE(layer.childByTag<Node>(99999));
        // One closing by time and one by tap: the tap that came too early has not called back.
        EXPECT_EQ(closed, 2);
    }
}

TEST(LevelUp, OpensWhatTheNewLevelBrings) {
    Driver game({.start = Start::bare, .settings = {{"edition", "SDK_GELD_ANDROID"}}});
    use<UnlockLevels>().readGameConf();
    auto& guide = use<GuideRoutes>();
    // The guide's routes are replaced by ones that only record their call, so the test sees which
    // of them the popup starts, and in what order, without a guide being played.
    guide.TalkLayerEnter = [](Id dialogue, std::function<void()>, bool) { hear("talk" + std::to_string(dialogue)); };
    guide.NewFuncGuideEnd = [](int tag) { hear("end" + std::to_string(tag)); };
    guide.NewFunctionTip = [](int level) { hear("tip" + std::to_string(level)); };
    // The user is already at the new level when the popup opens. Its argument is the number of
    // levels gained, so it works back from 10 to show 8 as the old one.
    userData().level = 10;
    userData().energy = 55;
    // A stage of city 1002 is on record while no such city is listed; the list checked at the end
    // must have gained it.
    userData().pve_pass = {std::make_shared<PassRecord>(PassRecord{.scene_id = 1002})};

    UserLevelUpPopup(2);
    game.settle();
    game.expect("LV.8→LV.10");
    game.expect("15→55");
    EXPECT_EQ(heard(), "talk4001 end1 ");
    game.tap("doneButton");
    // The tip for the new level waits for the done button, while the talk and the guide's end came
    // at the opening.
    EXPECT_EQ(heard(), "tip10 ");
    ASSERT_EQ(userData().pve_scene.size(), 1U);
    EXPECT_EQ(userData().pve_scene[0].id, 1002);
    EXPECT_THAT(use<PretendSdk>().calls(), Contains(HasSubstr("upgradeData")));
}

TEST(NamePopup, StandsAsLaidOut) {
    Driver game(Start::newcomer);
    createPopupExt8();
    game.settle();
    // The title has no name of its own and is found by its text. The string is kept in a variable
    // because the figure is given only a pointer to its characters.
    const std::string title = Util::getLan("POP_STR_1");
    expectFigures(game, {
                            {title.c_str(), 480, 390, 0, 0, 26, kMiddle, 1},
                            {"nameField", 480, 326, 361, 53, 0, kMiddle, 1},
                            {"doneButton", 480, 246, 191, 70, 0, kMiddle, 1},
                        });
    EXPECT_EQ(shownLabelReading(title)->zOrder(), 10);
    EXPECT_EQ(shownLabelReading(title)->color(), COLOR_CYAN);
    EXPECT_EQ(game.node("doneButton").as<Button>().titleLabel().style().size, 32);
}

TEST(NamePopup, StaysUntilTheServerAcceptsAName) {
    Driver game(Start::newcomer);
    use<GuideRoutes>().incCurGuideIndexGL = [](int) { hear("guide"); };
    createPopupExt8();
    game.tap("nameField");
    // All 150 characters must arrive in the field uncut, so that the refusal afterwards is the
    // server's answer to the whole name.
    game.type(std::string(150, '{'));
    EXPECT_EQ(game.textOf("nameField"), std::string(150, '{')) << "the server, not the field, judges a name";
    game.tap("doneButton");
    // The name popup is still open, and the notice of the refusal above it brings the depth from 2
    // to 4.
    EXPECT_EQ(Current_popup_layer(), 4);
    game.tap("doneButton");
    // The guide must not move on while no name has been accepted.
    EXPECT_EQ(heard(), "");

    // Opened again, the popup takes the place of the refused one: had both stayed, a single tap on
    // done could not bring the depth to 0.
    createPopupExt8();
    game.tap("doneButton");
    EXPECT_EQ(heard(), "guide ");
    EXPECT_EQ(Current_popup_layer(), 0);
    // The name offered by default ends in the player's id without its first five digits: 1000012
    // would give "Survivor12". An id shorter than five digits would make substr throw.
    EXPECT_EQ(userData().name, "Survivor" + std::to_string(game.uid()).substr(5));
    // The server's saved player must carry the same name as the client's copy, so the name was
    // stored and not just shown.
    EXPECT_EQ(game.savedPlayer().name, userData().name);
}

}  // namespace
}  // namespace velmora
