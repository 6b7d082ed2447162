/*
 * Plays through the library, where a squad's books are devoured, shelved and bought, by tapping
 * named nodes of a running game and reading back labels, bars and recorded requests. The tests
 * share a fixture whose game waits to sign in, so a test first calls signIn, or editPlayer when it
 * needs a changed save, and then open. Small helpers turn books into node names and walk the
 * devour page by child tags. Server trouble is staged with a network delay or with replies queued
 * before the tap that meets them. Many tests close by comparing the game's state with the
 * server's.
 */
#include <gmock/gmock.h>

#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/popup_stack.h"
#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/book_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/ui.h"
#include "link/requests.h"
#include "modules/forge/book_select_popup.h"
#include "modules/forge/book_shelf_page.h"
#include "modules/forge/library_screen.h"
#include "rules/api/campaign.h"
#include "rules/books.h"
#include "rules/error_codes.h"
#include "rules/lists.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

using server::Player;

// Ids of kinds of book in the tables, not of owned copies. The tests rely on their colours: this
// one is orange, kSecretsOfSurvival purple and kManualOfBrawling blue.
constexpr Id kMasteryOfSurvival = 270501;
constexpr Id kSecretsOfSurvival = 270401;
constexpr Id kManualOfBrawling = 270302;

// Picker rows are named by the id of the owned copy, so two copies of one book have different
// rows. Exchange buttons go by the table id instead, since nothing is owned yet: 270401 gives
// "exchange270401".
std::string rowOf(const PropInfoPtr& book) { return "book" + std::to_string(book->id); }
std::string exchangeOf(Id propId) { return "exchange" + std::to_string(propId); }

// Positions and slots count from 1 here. The position must exist, as its data is dereferenced, and
// callers read the result at once, so the slot must hold a book.
PropInfoPtr bookOn(int pos, int slot) { return BookData::getSquadBook1(slot, *SquadData::getSquadDataById(pos)); }

// Raises lastOwnedId before using it, so the new copy gets an id that no earlier grant had. With
// lastOwnedId at 40 the book becomes 41 and the counter stays at 41.
void giveBook(Player& player, Id propId) {
    player.prop.push_back(
        std::make_shared<PropRecord>(PropRecord{.id = ++player.lastOwnedId, .prop_id = propId, .amount = 1}));
}

// Looks among unworn books alone. The tests use quality 2 for green books, which are devoured
// without a question, and 3 for blue ones, which bring up a warning.
PropList freeBooksOfQuality(int quality) {
    return filtered(use<BookData>().getUnEquipedBooks(),
                    [quality](const PropInfoPtr& book) { return book->staticData->quality == quality; });
}

class Library : public testing::Test {
protected:
    // Expects the main screen to be showing. It has to be called again after an editPlayer that
    // launches the game anew, because that run starts outside the library.
    void open() {
        game.tap("main_bookButton");
        game.wait(0.5);
    }

    /// The veteran's position 1 reads Manual of Survival.
    void chooseGoal(const PropInfoPtr& book) {
        // The goal picker goes away by itself once a row is tapped, so no close button is pressed
        // here. The waits let it arrive and leave before the next tap.
        game.tap("mGoalBtn");
        game.wait(0.4);
        game.tap(rowOf(book));
        game.wait(0.4);
    }

    // Unlike the goal picker, this one stays open from tap to tap, so several books can be chosen
    // before mCloseBtn ends it. It takes five at most: a sixth pushes out the oldest choice.
    void chooseMaterials(const PropList& books) {
        game.tap("mMaterial1");
        game.wait(0.4);
        for (const PropInfoPtr& book : books) game.tap(rowOf(book));
        game.tap("mCloseBtn");
        game.wait(0.4);
    }

    // Goes down from the devour page one child tag at a time: {2, 5, 1} means the child tagged 2,
    // its child 5, and that one's child 1, the level label. A change of tags or nesting on the
    // page breaks these paths, and a tag must exist at its step.
    Node& part(std::initializer_list<int> tags) {
        Node* node = &game.node("mIntensifyPage");
        for (const int tag : tags) node = node->childByTag(tag);
        return *node;
    }
    std::string textAt(std::initializer_list<int> tags) { return part(tags).as<Label>().text(); }
    bool shownAt(std::initializer_list<int> tags) { return part(tags).isShown(); }
    // The bar has no tag of its own in this path: it is the first child of the node at {2, 2, 1},
    // so a child placed before it would be read in its stead.
    float extraBar() { return part({2, 2, 1}).children().at(0)->as<ProgressBar>().percentage(); }

    // Takes a text key, not a text, so the tests hold whatever wording the language table gives.
    bool says(std::string_view key) { return game.shows(Util::getLan(key)); }

    // Nothing is signed in when a test body starts. The first editPlayer therefore changes the
    // save before the one sign-in, while a later one costs a new launch.
    Driver game{DriverOptions{.signInLater = true}};
};

/// The pages' container of 758 by 566 lies under the back caption and the counters, which it reaches.
TEST_F(Library, ItsPagesStandUnderTheCaptionAndTheCounters) {
    game.signIn();
    open();
    // The counters show on the exchange tab alone, so their layer has to be measured from there.
    game.tap("mBtnExchange");
    game.settle();
    expectFigures(game, {
                            {"mPageContainer", 480, 2, 758, 566, 0, {0.5F, 0}, 1},
                            {"mBtnBackLayer", 74, 622, 70, 30, 0, {0, 1}, 1, 3},
                            {"mMoneyLayer", 940, 558, 0, 0, 0, {1, 1}, 1, 5},
                        });
}

/// The shelf is a clear layer of the whole container, its grid over all of it and its empty text at half its width
/// and 0.7 of its height, with no board of its own behind.
TEST_F(Library, TheShelfFillsThePagesContainer) {
    // Takes away worn books as well as free ones, since the shelf lists both and its empty text
    // needs a shelf with nothing on it.
    game.editPlayer([](Player& player) {
        std::erase_if(player.prop, [](const auto& item) {
            return gameData().requireProp(item->prop_id).ptype == GoodsTypeConstants::PROP_TYPE_11;
        });
    });
    open();
    game.tap("mBtnBookStorage");
    game.settle();
    const Size grid = game.node("mBookShelf").size();
    EXPECT_NEAR(grid.width, 758, 1);
    EXPECT_NEAR(grid.height, 566, 1);
    // The text's place follows from the container: 758 / 2 = 379 across and 566 * 0.7 = 396.2 up.
    expectFigures(game, {
                            {"mShelfLayer", 0, 0, 758, 566, 0, {0, 0}, 1},
                            {"mShelfEmpty", 379, 396.2F, 400, 150, 26, kMiddle, 1},
                        });
    EXPECT_EQ(game.node("mShelfLayer").parent()->children().size(), 1U) << "nothing stands behind the shelf";
}

TEST_F(Library, OpensFromLevelThirtyOnTheDevourPageAndLeadsBackHome) {
    // One level below the threshold, the button answers with a notice and builds no page.
    game.editPlayer([](Player& player) { player.level = 29; });
    game.tap("main_bookButton");
    EXPECT_TRUE(game.shows("Opens at level 30."));
    EXPECT_FALSE(game.find("mIntensifyPage"));

    // This second edit launches the game again, so the level 30 player starts from the main screen
    // and the notice of the run before is gone.
    game.editPlayer([](Player& player) { player.level = 30; });
    open();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("BUTTON_INTENSIFY"));
    EXPECT_EQ(game.textOf("mBackLbl"), Util::getLan("BUTTON_BACK"));
    EXPECT_GE(game.node("mBackLbl").worldBox().x, game.node("mBtnBack").worldBox().right());
    EXPECT_TRUE(says("BOOK_TIP1"));
    // The node tagged 2 holds the goal's name, level and figures, and stays hidden until a goal is
    // chosen.
    EXPECT_FALSE(shownAt({2}));
    // Both buttons need a goal first. Without one the tip stays, no picker title appears, and the
    // quick button keeps its adding caption instead of turning into the clearing one.
    for (const char* button : {"mMaterial1", "mQuickBtn"}) {
        game.tap(button);
        game.wait(0.4);
        EXPECT_TRUE(says("BOOK_TIP1")) << button;
        EXPECT_FALSE(game.find("lblTitle")) << button << " opens nothing without a goal";
        EXPECT_EQ(game.textOf("mQuickBtn"), Util::getLan("QUICK_ADD_BOOK"));
    }
    EXPECT_FALSE(game.find("mOrangeNum"));
    game.tap("mBtnBack");
    EXPECT_TRUE(game.find("main_bookButton"));
    EXPECT_FALSE(says("NOT_AVAILABLE"));
}

TEST_F(Library, TheSquadsBookPickerOpensItWithThatBookAndBackLeadsToTheBooksTab) {
    game.signIn();
    game.tap("mMainFabricate");
    game.tap("mBtnBook");
    game.wait(0.5);
    // The book is looked up before the taps, because the row in the squad's picker is named by its
    // owned id.
    const PropInfoPtr book = bookOn(1, 1);
    game.tap("mSlot1");
    game.tap("owned" + std::to_string(book->id));
    game.tap("mStrenBtn");
    game.wait(0.5);
    EXPECT_EQ(textAt({2, 3}), Util::getLan(book->staticData->name));
    EXPECT_TRUE(shownAt({2, 4})) << "its wearer";
    // Back returns to where the library was entered from, here the squad's books tab and not the
    // main screen.
    game.tap("mBtnBack");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("mQuadsTitle"), Util::getLan("BUTTON_BOOK"));
}

TEST_F(Library, BuildsEachPageAtItsTabsFirstVisitWithTheEntrysBook) {
    game.signIn();
    const PropInfoPtr book = bookOn(2, 1);
    // Index 3 opens the exchange page, which has no use for the book. The id must be kept until
    // the devour tab is first visited, where the page is then built with this goal.
    switchToScreen(use<ForgeRoutes>().BookIntensifyLayer.getPopupParam({.selectIndex = 3, .bookId = book->id}));
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("shop_exchange"));
    EXPECT_TRUE(game.find("mOrangeNum"));
    EXPECT_FALSE(game.find("mIntensifyPage") || game.find("mBookShelf"));
    game.tap("mBtnIntensify");
    EXPECT_EQ(textAt({2, 3}), Util::getLan(book->staticData->name));
    EXPECT_FALSE(game.find("mOrangeNum")) << "the counters show on the exchange tab alone";
    EXPECT_FALSE(game.find("mBookShelf"));
}

TEST_F(Library, ABookEatsItsMaterialsAndItsWearerGrows) {
    game.signIn();
    open();
    // This goal stands at level 1 with 0 of 80 experience, and the figures below are counted from
    // there.
    const PropInfoPtr goal = bookOn(1, 1);
    chooseGoal(goal);
    EXPECT_EQ(textAt({2, 3}), "Manual of Survival");
    EXPECT_EQ(textAt({2, 5, 1}), "Level:1");
    EXPECT_EQ(textAt({2, 6, 1}), "Health:360");
    EXPECT_EQ(textAt({2, 2, 2}), "0");
    EXPECT_EQ(textAt({2, 2, 4}), "/80");
    EXPECT_FALSE(shownAt({2, 2, 3}));
    EXPECT_TRUE(says("BOOK_TIP2"));

    // The quick choice brings 50 experience: 50 / 80 fills 62.5 percent of the bar and falls short
    // of level 2, so no arrow shows. A second press on the same button clears the choice.
    game.tap("mQuickBtn");
    EXPECT_EQ(textAt({2, 2, 3}), "+50");
    EXPECT_FLOAT_EQ(extraBar(), 62.5f);
    EXPECT_FALSE(shownAt({2, 5, 2})) << "no level arrow";
    EXPECT_EQ(game.textOf("mQuickBtn"), Util::getLan("CLEAR_BOOKS"));
    game.tap("mQuickBtn");
    EXPECT_EQ(game.textOf("mQuickBtn"), Util::getLan("QUICK_ADD_BOOK"));

    // Six green books are needed, one more than the picker holds, to see which of them gives way.
    const PropList green = freeBooksOfQuality(2);
    ASSERT_GE(green.size(), 6U);
    game.tap("mMaterial1");
    game.wait(0.4);
    for (std::size_t i = 0; i < 6; ++i) game.tap(rowOf(green[i]));
    EXPECT_EQ(game.textOf("lblTitle"), Util::getLan("TW_SELECT_MATERIALS") + ":5/5") << "the sixth drops the first";
    game.tap("mCloseBtn");
    game.wait(0.4);
    // Choices 1 to 5 remain after the sixth tap dropped choice 0. At 20 experience a book they
    // bring 100, which passes the 80 for level 2 and leaves 20 of the next 120.
    const PropList eaten(green.begin() + 1, green.begin() + 6);
    EXPECT_EQ(textAt({2, 2, 3}), "+100");
    EXPECT_TRUE(shownAt({2, 5, 2}));
    EXPECT_EQ(textAt({2, 5, 3}), "2");
    EXPECT_EQ(textAt({2, 6, 3}), "540");
    EXPECT_TRUE(says("BOOK_TIP3"));

    // Read before devouring, so that the growth of the wearer's total can be compared with the
    // book's own: 540 - 360 = 180 more health.
    const double health = SquadData::getAttri(1, SquadData::TYPE_PVE).HP;
    game.tap("mDevourBtn");
    game.tap("mDevourBtn");
    // Long enough for the reply and for the 1.3 s of effects, after which the labels show the new
    // level.
    game.wait(2);
    EXPECT_EQ(game.requests("equip/strengthenbook").size(), 1U) << "two taps, one request";
    EXPECT_EQ(textAt({2, 5, 1}), "Level:2");
    EXPECT_EQ(textAt({2, 2, 2}), "20");
    EXPECT_EQ(textAt({2, 2, 4}), "/120");
    EXPECT_EQ(textAt({2, 6, 1}), "Health:540");
    // The devoured copies must be gone from the warehouse too, not just from the material slots.
    for (const PropInfoPtr& book : eaten) EXPECT_FALSE(use<WareHouseData>().getUserPropById(book->id));
    EXPECT_EQ(SquadData::getAttri(1, SquadData::TYPE_PVE).HP, health + 540 - 360);
    game.expectSameAsServer();
}

TEST_F(Library, ABlueMaterialAsksFirstAndATopBookEatsNothing) {
    // Guarantees a free blue book whatever the save holds, so that front() below has something to
    // return.
    game.editPlayer([](Player& player) { giveBook(player, kManualOfBrawling); });
    open();
    chooseGoal(bookOn(1, 1));
    chooseMaterials({freeBooksOfQuality(3).front()});
    game.tap("mDevourBtn");
    EXPECT_TRUE(game.shows(Util::getLan("BOOK_WARNING1", "Blue")));
    // The first button of the alert declines: nothing is sent and the choice is kept. The second
    // one, used on the exchange page, confirms.
    game.tap("alertButton1");
    EXPECT_TRUE(game.requests("equip/strengthenbook").empty());
    EXPECT_TRUE(says("BOOK_TIP3")) << "the materials stay";

    game.tap("mBtnBack");
    // The goal's id is taken while the present run is still there and captured by value, since the
    // edit launches the game anew.
    game.editPlayer([goal = bookOn(1, 1)->id](Player& player) {
        for (const auto& item : player.prop) {
            // The comma joins both assignments under the one condition, so other items keep their
            // values. Strengthen 10 is the top level, at which devouring ends in a tip and no
            // request.
            if (item->id == goal) item->strengthen = 10, item->experience = 1000000;
        }
    });
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    game.tap("mDevourBtn");
    EXPECT_TRUE(says("BOOK_TOP_LEVEL_TIP"));
    EXPECT_TRUE(game.requests("equip/strengthenbook").empty());
}

TEST_F(Library, QuickAddedMaterialsCountAsTheOldestChoicesOfThePicker) {
    game.signIn();
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    // One more book from the top of the list pushes out the first of the five, which lie far below.
    game.tap("mMaterial1");
    game.wait(0.4);
    // The quick choice already fills the five places, so this tap makes a sixth and the count
    // stays at 5/5. If the picker did not know of the quick choice, it would read 1/5.
    game.tap(rowOf(freeBooksOfQuality(2).front()));
    EXPECT_EQ(game.textOf("lblTitle"), Util::getLan("TW_SELECT_MATERIALS") + ":5/5");
    game.tap("mCloseBtn");
    game.wait(0.4);
    int filled = 0;
    // A slot counts as filled when its node tagged 2 has a child. The comparison adds 1 or 0, so
    // five filled slots give 5 and a hole left by the dropped book would give 4.
    for (int slot = 1; slot <= 5; ++slot) filled += !part({1, 5, 2, slot, 2}).children().empty();
    EXPECT_EQ(filled, 5);
}

TEST_F(Library, AnOrangeGoalIsFedNoPurpleOrOrangeBookUnasked) {
    game.signIn();
    // An orange goal, with only a purple and an orange book free beside it.
    const auto keepOnly = [this](std::vector<Id> freeBooks) {
        game.editPlayer([freeBooks](Player& player) {
            // Items of other types stay, and so do books whose obj is not 0, so the squad keeps
            // what it wears.
            std::erase_if(player.prop, [](const PropPtr& item) {
                return item->obj == 0 &&
                       gameData().requireProp(item->prop_id).ptype == GoodsTypeConstants::PROP_TYPE_11;
            });
            for (const Id book : freeBooks) giveBook(player, book);
        });
        open();
        // Found by its table id, as the copy's owned id is new with the edit. The goal must
        // therefore be among the books just given.
        chooseGoal(use<WareHouseData>().getUserPropByCfgId(kMasteryOfSurvival));
        game.tap("mQuickBtn");
    };
    // The first book becomes the goal. The other two are free but above what the quick choice
    // takes for an orange goal, so it picks nothing and says nothing.
    keepOnly({kMasteryOfSurvival, kSecretsOfSurvival, kMasteryOfSurvival + 1});
    EXPECT_EQ(game.textOf("mQuickBtn"), Util::getLan("QUICK_ADD_BOOK")) << "no materials";
    EXPECT_TRUE(says("BOOK_TIP2"));
    EXPECT_FALSE(says("BOOK_EMPTY2")) << "and no note";
    game.tap("mDevourBtn");
    EXPECT_TRUE(says("BOOK_EMPTY_WARNING"));

    game.tap("mBtnBack");
    keepOnly({kMasteryOfSurvival});
    // Here no free book is left beside the goal, and that is the case which brings the note.
    EXPECT_TRUE(says("BOOK_EMPTY2"));

    // Chosen by hand, the first material above green names the warning.
    game.tap("mBtnBack");
    keepOnly({kMasteryOfSurvival, kSecretsOfSurvival, kManualOfBrawling});
    // Purple is tapped before blue. The warning names purple because it comes first among the
    // materials above green.
    chooseMaterials({use<WareHouseData>().getUserPropByCfgId(kSecretsOfSurvival),
                     use<WareHouseData>().getUserPropByCfgId(kManualOfBrawling)});
    game.tap("mDevourBtn");
    EXPECT_TRUE(game.shows(Util::getLan("BOOK_WARNING1", Util::getLan("TW_PURPLE"))));
    game.tap("alertButton1");
    EXPECT_TRUE(game.requests("equip/strengthenbook").empty());
}

TEST_F(Library, ADroppedOrRefusedDevourLeavesTheButtonWorking) {
    game.signIn();
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    // With a second's delay the ranking request below is still under way when the devour button is
    // pressed, and the devour request is dropped.
    game.setNetworkDelay(1);
    ASSERT_TRUE(sendRequestToServerPost(RaidRankRequest{}));
    // Sent straight to the button, because a tap waits for the game to settle and the other
    // request would be answered by then.
    game.node("mDevourBtn").as<Button>().send(ButtonEvent::upInside);
    game.wait(2);
    game.setNetworkDelay(0);
    EXPECT_TRUE(game.requests("equip/strengthenbook").empty());

    // Queues one refusal. The next devour uses it up, and the one after reaches the server.
    fakeRefusal("equip/strengthenbook", static_cast<int>(ErrorCode::itemWorn));
    game.tap("mDevourBtn");
    game.tap("doneButton");
    EXPECT_TRUE(says("BOOK_TIP3")) << "goal and materials stay";
    game.tap("mDevourBtn");
    game.wait(2);
    // The refused request and its repeat count here, the dropped one does not. The quick choice's
    // 50 experience leaves the book at level 1.
    EXPECT_EQ(game.requests("equip/strengthenbook").size(), 2U);
    EXPECT_EQ(textAt({2, 5, 1}), "Level:1");
    game.expectSameAsServer();
}

TEST_F(Library, ADamagedReplyEndsOneCallbackAndLeavesThePagesWorking) {
    game.signIn();
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    // Answered in the server's place, so the two part ways: only the pages are looked at here.
    fakeReply("equip/strengthenbook", {HttpResponse::kOk, R"({"ret":0,"data":{"id":"many","experience":[]}})"});
    // The reply carries a word as id and a list as experience. Errors raised during the callback
    // are collected, and one at most may come of it.
    const auto errors = game.errorsOf([&] {
        game.tap("mDevourBtn");
        game.wait(1);
    });
    EXPECT_LE(errors.size(), 1U);
    // Leaving and coming back builds the page afresh, and the same devour must then go through
    // with the server's own answer.
    game.tap("mBtnBack");
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    game.tap("mDevourBtn");
    game.wait(2);
    EXPECT_EQ(game.requests("equip/strengthenbook").size(), 2U);
    const Id goal = bookOn(1, 1)->id;
    const Player saved = game.savedPlayer();
    // Searches the saved items by id through the projection, so the page is compared with what the
    // server stored and not with the game's own copy.
    const auto stored = std::ranges::find(saved.prop, goal, [](const auto& item) { return item->id; });
    ASSERT_NE(stored, saved.prop.end());
    EXPECT_EQ(textAt({2, 2, 2}), std::to_string((*stored)->experience)) << "the page shows the server's answer";
}

TEST_F(Library, AGoalFromTheShelfDuringTheEffectsStaysAndLeavingThenIsSafe) {
    game.signIn();
    open();
    chooseGoal(bookOn(1, 1));
    game.tap("mQuickBtn");
    game.tap("mDevourBtn");
    // Quicker than taps, which wait for the game to settle: all within the 1.3 s of the effects.
    const auto press = [this](const std::string& button) {
        // A press is both events in turn, sent past the driver's settling. Three presses of 0.2 s
        // take 0.6 s, well within the effects.
        game.node(button).as<Button>().send(ButtonEvent::down);
        game.node(button).as<Button>().send(ButtonEvent::upInside);
        game.wait(0.2);
    };
    const PropInfoPtr other = bookOn(1, 2);
    press("mBtnBookStorage");
    press("shelf" + std::to_string(other->id));
    press("mBtnSure");
    // Outlasts the effects of the first devour, whose end must not put the old goal back over the
    // one just chosen.
    game.wait(1.5);
    EXPECT_EQ(textAt({2, 3}), Util::getLan(other->staticData->name));

    game.tap("mQuickBtn");
    game.tap("mDevourBtn");
    // Leaves half a second into the effects, then runs on for two more, so that whatever was still
    // due comes up with the page already gone.
    game.wait(0.5);
    game.tap("mBtnBack");
    game.wait(2);
    EXPECT_TRUE(game.find("main_bookButton"));
    game.expectSameAsServer();
}

TEST_F(Library, TheShelfShowsWornBooksFirstAndEveryTapShowsTheDetail) {
    game.signIn();
    open();
    game.tap("mBtnBookStorage");
    game.wait(1);
    const auto& shelf = game.node("mBookShelf").as<SuperTileList<PropInfoPtr>>().getDatas();
    const auto worn = [](const PropInfoPtr& book) { return BookData::isEquiped(book->id) != nullptr; };
    // Partitioned means that no worn book follows a free one. A shelf with no worn book would pass
    // that as well, so the first entry is checked too.
    EXPECT_TRUE(std::ranges::is_partitioned(shelf, worn));
    EXPECT_TRUE(worn(shelf.front()));

    const PropInfoPtr book = bookOn(1, 1);
    // The same book twice in a row: the second tap on an entry that was tapped last must open the
    // detail again.
    for (int time = 0; time < 2; ++time) {
        game.tap("shelf" + std::to_string(book->id));
        EXPECT_TRUE(game.shows("Manual of Survival(")) << "its wearer in brackets";
        EXPECT_TRUE(game.shows("Level:1"));
        game.tapAt({30, 30});
        EXPECT_FALSE(game.find("mBtnSure"));
    }
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("BUTTON_BOOKSHELF"))
        << "the background closes it and changes nothing";
}

TEST_F(Library, ThePickerAndABooksDetailCloseByTheirExits) {
    game.signIn();
    open();
    const PropInfoPtr book = bookOn(1, 1);
    game.tap("mGoalBtn");
    game.wait(0.4);
    // Shows that the row was there, since its absence after the exit would otherwise prove
    // nothing.
    ASSERT_TRUE(game.find(rowOf(book)));
    BookIntensifySelectLayerExit();
    game.wait(1);
    EXPECT_FALSE(game.find(rowOf(book)));
    // Being tappable again also means that no mask of the closed picker is left over the page.
    EXPECT_TRUE(game.canTap("mGoalBtn"));

    game.tap("mBtnBookStorage");
    game.wait(1);
    const std::string onShelf = "shelf" + std::to_string(book->id);
    game.tap(onShelf);
    ASSERT_TRUE(game.find("mBtnSure"));
    BookItemDetailLayerExit();
    game.wait(1);
    EXPECT_FALSE(game.find("mBtnSure"));
    EXPECT_TRUE(game.canTap(onShelf));
}

TEST_F(Library, PagesBuyBooksThatTheShelfAndThePickersShowAtOnce) {
    game.signIn();
    open();
    // The goal picker has read the books once already.
    game.tap("mGoalBtn");
    game.wait(0.4);
    game.tap("mCloseBtn");
    game.tap("mBtnExchange");
    game.wait(1);
    EXPECT_EQ(game.textOf("mOrangeNum"), "100");
    EXPECT_EQ(game.textOf("mPurpleNum"), "100");
    EXPECT_EQ(BookData::getExchangeCfgDatas().size(), 16U);
    EXPECT_EQ(BookData::getExchangeCfgDatas().front()->id, kMasteryOfSurvival);

    // Costs 30 purple pages, which takes the counter from 100 to 70.
    game.tap(exchangeOf(kSecretsOfSurvival));
    game.tap("alertButton2");
    game.wait(1);
    EXPECT_EQ(game.textOf("mPurpleNum"), "70");
    EXPECT_TRUE(game.shows("Secrets of Survival"));
    game.tap("maskLayer");
    // An orange book costs 50 pages, so two purchases bring 100 down to 0 and the third try must
    // fail.
    for (int time = 0; time < 2; ++time) {
        game.tap(exchangeOf(kMasteryOfSurvival));
        game.tap("alertButton2");
        game.wait(1);
        game.tap("maskLayer");
    }
    EXPECT_EQ(game.textOf("mOrangeNum"), "0");
    game.tap(exchangeOf(kMasteryOfSurvival));
    game.tap("alertButton2");
    EXPECT_TRUE(game.shows(Util::getLan("SHUYE_NOT_ENOUGH", "Orange Page")));
    // One purple and two orange purchases. The try without pages is turned down by the game itself
    // and adds no request.
    EXPECT_EQ(game.requests("equip/exchangebook").size(), 3U);

    const PropInfoPtr bought = use<WareHouseData>().getUserPropByCfgId(kSecretsOfSurvival);
    ASSERT_TRUE(bought);
    game.tap("mBtnBookStorage");
    game.wait(1.5);
    EXPECT_TRUE(game.find("shelf" + std::to_string(bought->id)));
    game.tap("mBtnIntensify");
    game.tap("mGoalBtn");
    game.wait(0.4);
    // Reads the list's data and not the rows on show, so the new book counts even where it would
    // need scrolling to.
    const auto& listed = game.node("mScrollLayer").children().at(0)->as<SuperTileList<PropInfoPtr>>().getDatas();
    EXPECT_TRUE(contains(listed, bought)) << "in the goal picker at once";
    game.expectSameAsServer();
}

TEST_F(Library, ADroppedOrRefusedExchangeLeavesTheButtonWorking) {
    game.signIn();
    open();
    game.tap("mBtnExchange");
    game.wait(1);
    game.setNetworkDelay(1);
    ASSERT_TRUE(sendRequestToServerPost(RaidRankRequest{}));
    // Both the offer and its confirmation are sent directly: a tap would wait until the ranking
    // request was answered, and nothing would be dropped.
    game.node(exchangeOf(kSecretsOfSurvival)).as<Button>().send(ButtonEvent::upInside);
    game.node("alertButton2").as<Button>().send(ButtonEvent::upInside);
    game.wait(2);
    game.setNetworkDelay(0);
    EXPECT_TRUE(game.requests("equip/exchangebook").empty());

    fakeRefusal("equip/exchangebook", static_cast<int>(ErrorCode::notEnoughItems));
    game.tap(exchangeOf(kSecretsOfSurvival));
    game.tap("alertButton2");
    game.tap("doneButton");
    // A refusal must take no pages. After the repeat the counter reads 70, so the book was paid
    // for once.
    EXPECT_EQ(game.textOf("mPurpleNum"), "100");
    game.tap(exchangeOf(kSecretsOfSurvival));
    game.tap("alertButton2");
    game.wait(1);
    EXPECT_EQ(game.requests("equip/exchangebook").size(), 2U);
    EXPECT_EQ(game.textOf("mPurpleNum"), "70");
    game.expectSameAsServer();
}

TEST_F(Library, TenVisitsLeaveNothingBehind) {
    game.signIn();
    const std::size_t screens = uiLayer().children().size();
    // Visits rotate by the remainder of 3: 0 devours and goes back, 1 leaves from beneath an open
    // detail, 2 goes back without devouring. Ten visits give 4, 3 and 3 of them.
    for (int visit = 0; visit < 10; ++visit) {
        open();
        for (const char* tab : {"mBtnBookStorage", "mBtnExchange", "mBtnIntensify"}) game.tap(tab);
        chooseGoal(bookOn(1, 1));
        game.tap("mQuickBtn");
        if (visit % 3 == 0) game.tap("mDevourBtn");
        if (visit % 3 != 1) {
            game.tap("mBtnBack");
            continue;
        }
        // Left from beneath the detail of a shelved book, as a tip's go-to or a logout leaves.
        game.tap("mBtnBookStorage");
        game.tap("shelf" + std::to_string(bookOn(1, 1)->id));
        // An empty target leads to the main screen, where the next visit's open starts, and has to
        // take the open detail away with the library.
        switchToScreen({});
        game.settle();
    }
    // The count from before the first visit must come back exactly, and no popup may still be
    // counted as open.
    EXPECT_EQ(uiLayer().children().size(), screens);
    EXPECT_FALSE(findScreen<BookIntensifyLayer>());
    EXPECT_EQ(Current_popup_layer(), 0);
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
