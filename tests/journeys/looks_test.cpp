// What a player meets on first sight of a screen: nothing runs off its board or the window, and every caption, note
// and dot says what it should.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "core/routes/recruit.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/recruit/explore_game.h"
#include "rules/api/arena.h"
#include "rules/constants.h"
#include "server/player.h"

namespace velmora {
namespace {

// Reads as left..right x bottom..top, so a box at x 10, y 20 that is 30 wide and 40 high gives
// "10..40 x 20..60".
std::string placeOf(const Rect& box) { return fmt::format("{}..{} x {}..{}", box.x, box.right(), box.y, box.top()); }

/// Whether `inner` lies in `outer`, at least `margin` points from each of its edges.
bool liesIn(const Rect& inner, const Rect& outer, float margin = 0) {
    // The bounds are inclusive: with no margin a box equal to `outer` still lies in it. With a
    // margin of 10 in an outer box from 0 to 400, the inner one may reach from 10 to 390. Y grows
    // upwards, so top() is the larger of the two heights.
    return inner.x >= outer.x + margin && inner.right() <= outer.right() - margin && inner.y >= outer.y + margin &&
           inner.top() <= outer.top() - margin;
}

/// The smallest board on show behind the middle of the node.
Rect boardBehind(const Node& node) {
    // Boards may be nested, so each match is weighed by its area and the smallest is kept; of two
    // equal ones the first found stays. With none at all it throws, so a caller never measures
    // against an empty box.
    std::optional<Rect> board;
    const Point middle = node.worldBox().centre();
    for (Node* shown : sight::shownNodes()) {
        const auto* sprite = dynamic_cast<const Sprite*>(shown);
        if (!sprite || sprite->frameName() != "panel.png") continue;
        const Rect box = sprite->worldBox();
        if (box.contains(middle) && (!board || box.width * box.height < board->width * board->height)) board = box;
    }
    if (!board) throw Error("no board behind the node");
    return *board;
}

/// The shown buttons under `root` whose title is `title`.
std::vector<Button*> buttonsTitled(const Driver& game, const Node& root, std::string_view title) {
    // The result keeps the order of shownNodes(), which callers rely on when they take front() or
    // back(). It is empty when nothing matches.
    std::vector<Button*> found;
    for (Node* shown : sight::shownNodes()) {
        auto* button = dynamic_cast<Button*>(shown);
        if (!button || game.textOf(*button) != title) continue;
        // Climbs from the button itself up to the top of its tree, comparing addresses. A button
        // with the same title elsewhere on the screen never meets `root` and is left out, and one
        // that does is added once.
        for (const Node* up = button; up; up = up->parent()) {
            if (up == &root) found.push_back(button);
        }
    }
    return found;
}

// Runs each of its tests once per window size. The size has to be known when the Driver is built,
// so each test makes its own Driver from options() instead of sharing one from the fixture.
class Looks : public testing::TestWithParam<Size> {
protected:
    DriverOptions options() const { return {.size = GetParam()}; }
};

// The width alone names the run, as w960 or w1136, because both sizes are 640 high. GoogleTest
// needs distinct names here, so a further size with one of these widths would need the height in
// its name too.
INSTANTIATE_TEST_SUITE_P(BothScreens, Looks, testing::Values(Size{960, 640}, Size{1136, 640}),
                         [](const auto& size) { return fmt::format("w{}", size.param.width); });

TEST_P(Looks, TheStoresPacksFillTheirBoardEvenlyWithRoomAroundTheirButtons) {
    Driver game(options());
    game.tap("mChargeButton");
    game.untilText("680 Diamonds", 3);
    const std::vector<Button*> buttons = buttonsTitled(game, game.node("mSMLSMScrollLayer"), "Exchange");
    // Fatal, because front() of an empty vector below would be undefined.
    ASSERT_FALSE(buttons.empty());
    const Rect board = boardBehind(*buttons.front());
    const Rect rows = game.node("mSMLSMScrollLayer").worldBox();
    // Compares the left gap with the right one: gaps of 20 and 22 points pass, 20 and 23 fail.
    EXPECT_NEAR(rows.x - board.x, board.right() - rows.right(), 2) << placeOf(rows) << " on " << placeOf(board);
    // Even gaps alone would also suit a narrow list in the middle of a wide board, so the left gap
    // is bounded as well.
    EXPECT_LT(rows.x - board.x, 40) << "an empty strip beside the rows";
    for (const Button* button : buttons) {
        // The part in sight is what gets judged. A button cut by the list's edge has a lower
        // visible box than its full one, and is passed over instead of being measured against the
        // board.
        const Rect box = sight::visibleBox(*button);
        if (box.height < button->worldBox().height) continue;  // Scrolled partly out of the list.
        EXPECT_TRUE(liesIn(box, board, 10)) << placeOf(box) << " on " << placeOf(board);
    }
}

TEST_P(Looks, TheArenasRewardLineStandsUnderThePlayersBoardAndAboveTheButtons) {
    Driver game(options());
    openArena(game);
    game.untilShown("mRobWarRewardDesc");
    const Rect line = game.node("mRobWarRewardDesc").worldBox();
    const Rect board = game.node("mRobWarOwnBoard").worldBox();
    const Rect buttons = game.node("mRobWarButtonChange").worldBox();
    // Sideways the line keeps 8 points clear of the board's edges. Upwards the order is buttons,
    // line, board, and edges that just touch are accepted.
    EXPECT_GE(line.x, board.x + 8) << placeOf(line) << " under " << placeOf(board);
    EXPECT_LE(line.right(), board.right() - 8) << placeOf(line) << " under " << placeOf(board);
    EXPECT_LE(line.top(), board.y) << placeOf(line) << " under " << placeOf(board);
    EXPECT_GE(line.y, buttons.top()) << placeOf(line) << " over " << placeOf(buttons);
}

TEST_P(Looks, EachBuildingsNameOnTheBaseShowsWholeOrNotAtAll) {
    Driver game(options());
    const Rect window = Rect::of(Size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    for (const char* outlet : {"helicopterLabel", "radarLabel", "deskLabel", "rankLabel", "mailLabel", "pvpLabel",
                               "prisonLabel", "bookLabel", "unionLabel"}) {
        const Rect box = game.node(outlet).worldBox();
        // A name may lie wholly outside the window; only one cut by its edge fails. At a width of
        // 960, a label at 900..950 or at 970..1020 passes, and one at 940..990 does not.
        EXPECT_TRUE(liesIn(box, window) || !box.overlaps(window)) << outlet << " at " << placeOf(box);
    }
}

TEST_P(Looks, TheForgesBackCaptionStandsOnTheTopBarBesideItsButton) {
    Driver game(options());
    game.tap("mMainIntensify");
    game.settle();
    const Rect caption = game.node("mBackLbl").worldBox();
    const Rect button = game.node("mBackBtn").worldBox();
    // The top 72 points of the window count as the bar, so at a height of 640 the caption's lower
    // edge must be at 568 or above.
    const float barBottom = static_cast<float>(GetParam().height) - 72;
    EXPECT_EQ(game.textOf("mBackLbl"), "Back");
    EXPECT_GE(caption.y, barBottom) << placeOf(caption);
    EXPECT_GE(caption.x, button.right()) << placeOf(caption) << " beside " << placeOf(button);
    EXPECT_FALSE(caption.overlaps(game.node("mStrongStoneLayer").worldBox()));
    EXPECT_FALSE(caption.overlaps(game.node("mTitle").worldBox()));
}

TEST_P(Looks, TheTanksCountdownStaysInFrontOfTheCreaturesThatWalkUnderIt) {
    Driver game(options());
    use<RecruitRoutes>().openExplore();  // The first visit fills the field.
    game.untilShown("mELShootBtn");
    game.editPlayer([](server::Player& player) {
        auto& field = player.explore.field;
        ASSERT_FALSE(field.empty());
        // Keeps the id of a creature already in the field and replaces the rest of its record;
        // members not named here take their defaults. This needs the first visit above, since the
        // field must hold a creature to replace.
        field.front() = {.id = field.front().id, .drevok = DREVOK_TYPE_1, .hp = 7, .time = player.energy_time};
    });
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELBossNoticeLayer", 5);
    const Node& panel = game.node("mELBossNoticeLayer");
    for (Drevok& drevok : use<ExploreGame>().DrevokTbl) {
        // A creature still walking would move on from the place it is given, so its actions end
        // first. Positions are relative to the parent, hence the panel's centre is converted
        // through each sprite's own parent.
        drevok.DSprite->stopAllActions();
        drevok.DSprite->setPosition(drevok.DSprite->parent()->toLocal(panel.worldBox().centre()));
    }
    game.step();
    const std::vector<Node*> shown = sight::shownNodes();
    // The index in the list of shown nodes, where a smaller one is taken to be further in front. A
    // node not in the list gets the list's length, say 50 of 50, so the assertion below first
    // makes sure that the panel itself was found.
    const auto depth = [&](const Node& node) { return std::ranges::find(shown, &node) - shown.begin(); };
    ASSERT_LT(depth(panel), std::ssize(shown));
    for (const Drevok& drevok : use<ExploreGame>().DrevokTbl) {
        EXPECT_LT(depth(panel), depth(*drevok.DSprite)) << "a creature in front of the countdown";
    }
}

TEST(FirstName, ThePopupOffersTheNameThatTheTopBarShows) {
    Driver game(Start::fresh);
    game.signIn();
    followGuideUntil(game, [&] { return game.find("nameField") != nullptr; });
    game.settle();
    const std::string shown = userData().name;
    int times = 0;
    // Each node whose text is exactly the name adds one; a node without text never equals it. The
    // count must be exactly two, so a name missing from either place fails, and so does a third
    // copy.
    for (const Node* node : sight::shownNodes()) times += sight::textOf(*node) == shown;
    EXPECT_EQ(times, 2) << shown << " on the top bar and in the empty field:\n" << game.dump();
    readDialogues(game);
    game.tap("doneButton");
    game.settle();
    // Compares with the player as the server saved it, so the name must have been accepted there
    // and not only drawn on the screen.
    EXPECT_EQ(game.savedPlayer().name, shown) << "the name offered is free for its player";
}

TEST(Login, TheRegionIsNewOnlyToAnAccountThatHasNotBegunThere) {
    for (const Start start : {Start::fresh, Start::veteran}) {
        Driver game({.start = start, .settings = {{"skip_guide", "true"}}});
        game.relaunch();
        game.untilShown("mWebDone");
        game.tap("mWebDone");
        game.settle();
        // One comparison covers both starts: the fresh account must see the mark, and the veteran
        // must not.
        EXPECT_EQ(game.shows("(New)"), start == Start::fresh) << game.dump();
    }
}

/// The recruitment building's dot follows the free draw, the half-price draws and the recruit cards, and nothing
/// else: a newcomer's three half-price draws light it, though they cost more diamonds than the newcomer holds.
/// The shown label of that text.
const Node* labelReading(const Driver& game, std::string_view text) {
    // Matches the whole text, not a part, and only labels, so a button with the same title is not
    // returned. The first match in the order of shownNodes() wins; with none the result is null,
    // which callers have to check.
    for (const Node* node : sight::shownNodes()) {
        if (dynamic_cast<const Label*>(node) && game.textOf(*node) == text) return node;
    }
    return nullptr;
}

TEST_P(Looks, TheHerosTwoBarsSayWhatTheyCount) {
    Driver game(options());
    game.tap("mMainHeroButton");
    game.settle();
    struct Bar {
        const char* tab;
        const char* outlet;
        const char* caption;
    };
    for (const Bar& bar : {Bar{"mTab1", "mRoleHeroUpgradeExp", "Cards for the next star"},
                           Bar{"mTab3", "mRoleTrainUpgradeExp", "Hero experience"}}) {
        if (game.canTap(bar.tab)) game.tap(bar.tab);  // The first is open.
        game.settle();
        const Node* caption = labelReading(game, bar.caption);
        ASSERT_TRUE(caption) << bar.caption;
        const Rect above = caption->worldBox();
        const Rect box = game.node(bar.outlet).worldBox();
        // The caption's lower edge must meet the bar's upper one within 8 points either way: over
        // a bar whose top is at 300, anywhere from 292 to 308. Sideways it may stick out by one
        // point at most.
        EXPECT_NEAR(above.y, box.top(), 8) << placeOf(above) << " over " << placeOf(box);
        EXPECT_TRUE(above.x >= box.x - 1 && above.right() <= box.right() + 1)
            << placeOf(above) << " over " << placeOf(box);
    }
}

TEST_P(Looks, AnEmptyMailboxSaysSoAndAFullOneDoesNot) {
    for (const bool empty : {true, false}) {
        Driver game(options());
        // The fake has to be in place before the mailbox is opened. The other round leaves the
        // reply alone, so it depends on the driver's usual player having mail.
        if (empty) fakeReply("email/info", {HttpResponse::kOk, R"({"ret":0,"data":[]})"});
        game.tap("main_mailButton");
        game.wait(1);
        game.settle();
        const Node* note = labelReading(game, "No mail yet. Rewards and letters from friends arrive here.");
        EXPECT_EQ(note != nullptr, empty);
        if (note) {
            EXPECT_TRUE(liesIn(note->worldBox(), game.node("mEMLList").worldBox()));
        }
    }
}

TEST(Titles, TheLibraryAndTheForgeOpenUnderTitlesOfTheirOwn) {
    Driver game;
    game.tap("main_bookButton");
    game.wait(0.5);
    // Both screens call their title mTitle, so the text is copied and the library left before the
    // forge is opened and asked for its own.
    const std::string library = game.textOf("mTitle");
    game.back();
    game.settle();
    game.tap("mMainIntensify");
    game.settle();
    EXPECT_NE(game.textOf("mTitle"), library);
}

TEST_P(Looks, TheFreeEditionsStoreSaysThatAPayingEditionStartsAnAccountOfItsOwn) {
    Driver game(options());
    game.tap("mChargeButton");
    game.untilText("680 Diamonds", 3);
    game.tap(*buttonsTitled(game, game.node("mSMLSMScrollLayer"), "Exchange").back());
    game.wait(0.3);
    const Node* note = nullptr;
    for (const Node* node : sight::shownNodes()) {
        // Nodes without text count as empty and cannot match. The search is for a part of the
        // text, since the note says more than these words, and the last match is kept.
        if (sight::textOf(*node).value_or("").find("an account of its own") != std::string::npos) note = node;
    }
    ASSERT_TRUE(note) << game.dump();
    const Rect window = Rect::of(Size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    EXPECT_TRUE(liesIn(note->worldBox(), window)) << placeOf(note->worldBox());
    // Works together with the check above: fitting into the window must not be bought by scaling
    // the note down below 30 points.
    EXPECT_GE(note->worldBox().height, 30) << "a note shrunk to fit the window is too small to read";
}

/// A look of one screen: how a player comes to it, and what a player would call wrong there, or nothing.
struct Look {
    const char* name;
    void (*reach)(Driver&);
    // An empty string means that all is well; any other text becomes the failure's message. It
    // runs after `reach`, on the same Driver.
    std::string (*fault)(Driver&);
};

void openDifficulties(Driver& game) {
    // Moves on by 8 hours and 59 minutes, 32,340 seconds, before the building is opened.
    game.advanceClock(9 * kSecondsPerHour - kSecondsPerMinute);  // A morning on which the copy is open.
    game.tap("main_aliveButton");
    game.tap("buildBtn2");
    game.tap("copy4003");
    game.settle();
}

/// The building's panel stays beneath the picker, and only the picker's own close button shows.
std::string secondCloseButton(Driver& game) {
    // The panel's button still exists under the picker, so it is judged by its place: its whole
    // box must lie in the picker's board.
    const Rect covered = game.node("mDailyPassCloseBtn").worldBox();
    const Rect board = game.node("mChooseBoard").worldBox();
    if (!game.canTap("mChooseCloseBtn")) return "the picker has no close button";
    return liesIn(covered, board) ? "" : "the panel's close button shows beside the picker's, at " + placeOf(covered);
}

// Serves both as the name in the faked record and as the text searched for afterwards, so the two
// cannot drift apart.
constexpr const char* kLongName = "Sunbringer of the Eastern Rooftops";

void openLogWithALongName(Driver& game) {
    const ArenaLogRecord fight{.type = ArenaLogRecord::attackWon,
                               .ct = use<ServerTime>().now() - 40,
                               .params = {.log = "1", .level = 22, .name = kLongName, .score = 12}};
    // Set before the arena is opened, so the log holds this single fight, 40 seconds old, whenever
    // it is asked for.
    fakeReply("arena/log", {HttpResponse::kOk, Json::object({{"data", encode(std::vector{fight})}}).dump()});
    openArena(game);
    game.tap("mRobWarButtonRecord");
    game.wait(1);
}

/// A long name takes two lines rather than a font too small to read.
std::string shrunkName(Driver& game) {
    // Casting a null pointer gives null again, so the one check below also covers a name that was
    // not found.
    const auto* name = dynamic_cast<const Label*>(labelReading(game, kLongName));
    if (!name) return "the name is not shown";
    const float height = name->textBox().height;
    // For a style of size 20, a text box 40 high on two lines passes, while one shrunk to 14
    // fails.
    return height >= name->style().size ? "" : fmt::format("its letters are {} points high", height);
}

// Each row is run at both sizes, so a new look needs only its two functions and a row. The name
// becomes part of the test's name and must be unique, made of letters, digits and underscores.
const Look kLooks[] = {
    {"DailyRunsDifficultiesShowOneCloseButton", openDifficulties, secondCloseButton},
    {"ALongNameInTheBattleLogKeepsItsSize", openLogWithALongName, shrunkName},
};

class Mended : public testing::TestWithParam<std::tuple<Look, Size>> {};

// Combine pairs each look with each size: two by two gives four tests, such as
// ALongNameInTheBattleLogKeepsItsSize_w960.
INSTANTIATE_TEST_SUITE_P(Looks, Mended,
                         testing::Combine(testing::ValuesIn(kLooks), testing::Values(Size{960, 640}, Size{1136, 640})),
                         [](const auto& info) {
                             return fmt::format("{}_w{}", std::get<0>(info.param).name, std::get<1>(info.param).width);
                         });

TEST_P(Mended, AsAPlayerSeesIt) {
    const auto& [look, size] = GetParam();
    Driver game({.size = size});
    look.reach(game);
    EXPECT_EQ(look.fault(game), "") << game.dump();
}

// Falls in the year 2096, so a free draw set for then stays out of reach during the test. It is
// beyond a signed 32-bit number, which EpochSeconds must be able to hold.
constexpr EpochSeconds kFarFuture = 4'000'000'000;

TEST(RecruitDot, LightsForAFreeDrawAHalfPriceDrawOrACardAndForNothingElse) {
    struct Case {
        const char* what;
        bool freeDraw;
        Amount halfPriceDraws;
        Amount cards;
        bool lit;
    };
    // Each row after the first switches on a single cause, so a dot that ignores that cause fails
    // under its own name. The first has none and must stay dark.
    for (const Case& c : {Case{"nothing", false, 0, 0, false}, Case{"a free draw", true, 0, 0, true},
                          Case{"half-price draws", false, 3, 0, true}, Case{"a card", false, 0, 1, true}}) {
        SCOPED_TRACE(c.what);
        Driver game({.start = Start::newcomer, .editBeforeSignIn = [&c](server::Player& player) {
                         // A time of 0 is long past, which makes the draw free at once.
                         player.next_box = c.freeDraw ? 0 : kFarFuture;
                         player.halfPriceDraws = c.halfPriceDraws;
                         player.cash = 100;
                         // Cards the newcomer already holds are removed first, so the amount is
                         // exactly the row's. No cards means no record at all, not a record of
                         // zero.
                         std::erase_if(player.prop, [](const auto& prop) { return prop->prop_id == kRecruitCardId; });
                         if (c.cards > 0)
                             player.prop.push_back(std::make_shared<PropRecord>(
                                 PropRecord{.id = ++player.lastOwnedId, .prop_id = kRecruitCardId, .amount = c.cards}));
                     }});
        game.relaunch();
        game.signIn();
        game.untilShown("main_helicopterButton");
        game.wait(1);
        const Node* dot = game.find("summonHeroNotice");
        // A dot that does not exist and one that is hidden both count as unlit.
        EXPECT_EQ(dot && dot->isShown(), c.lit);
    }
}

}  // namespace
}  // namespace velmora
