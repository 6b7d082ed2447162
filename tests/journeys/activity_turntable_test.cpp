/*
 * Plays the turntable popup as a player would, tapping nodes and stepping frames through a Driver,
 * and then compares what the labels show with the client's model, the requests sent and the
 * server's save. A test first puts its state in place, by editing the save or by crediting
 * payments, and then opens the popup on one of its three tabs: coins, wheel or board. The
 * fixture's tests follow single features, with the clock moved where a rule depends on the
 * window's end. The parameterised suite at the end crosses six claims with a list of mishaps and
 * checks that each claim is credited once, both in the save and after a fresh login.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/error.h"
#include "components/boards.h"
#include "core/colors.h"
#include "core/node_effects.h"
#include "core/routes/activities.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/quor_ombrel_model.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "journeys/mishaps.h"
#include "journeys/recharge_support.h"
#include "link/requests.h"
#include "modules/activities/quor_ombrel_coin_page.h"
#include "modules/activities/quor_ombrel_layer.h"
#include "modules/activities/quor_ombrel_spin_page.h"
#include "rules/api/activities.h"
#include "rules/api/session.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"
#include "support/figures.h"
namespace velmora {
namespace {

constexpr int kTurntable = ActivityType::TYPE_QUOROMBREL;

QuorOmbrelModel& model() { return use<QuorOmbrelModel>(); }

// The pointer may be empty, for instance after the activity list is cleared, so a caller that
// needs the window's times has to check it or be sure that the list has been fetched.
ActivityPtr entry() { return use<ActivityCenterData>().getActivityDataByType(kTurntable); }

/// The turntable's state in the save, made as the server makes it when it is first changed.
server::TurntableProgress& progressIn(server::Player& player, EpochSeconds start) {
    // A record belongs to one window of the activity, so the type alone is not enough: the same
    // type with another start is another window's progress.
    auto found = std::ranges::find_if(player.activities, [start](const server::ActivityProgress& progress) {
        return progress.type == kTurntable && progress.start == start;
    });
    if (found == player.activities.end()) {
        player.activities.push_back({.type = kTurntable, .start = start});
        // Adding to the vector may move its elements and invalidates the end iterator held in
        // `found`, so the new record is looked up again.
        found = std::prev(player.activities.end());
    }
    // A record can exist without its turntable part. The reference returned points into
    // `player.activities` and holds only until that vector grows, so use it inside the edit and do
    // not keep it.
    if (!found->turntable) found->turntable.emplace();
    return *found->turntable;
}

/// Changes the turntable in the save; the game is launched anew to read it.
void editTurntable(Driver& game, const std::function<void(server::TurntableProgress&)>& edit) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(entry());
    // Read before the edit, because the game is launched anew around it; the callback then works
    // on the plain number and not on the client's list.
    const EpochSeconds start = entry()->start.value_or(0);
    game.editPlayer([&](server::Player& player) { edit(progressIn(player, start)); });
}

/// Recharges enough, while the window runs, to stand first on the board.
void payToTheTop(Driver& game) {
    constexpr Id kLargestPack = 109;
    // The payments are credited on the server directly, without the client asking for them. Both
    // callers therefore relaunch and sign in before they look at the popup.
    for (int payment = 0; payment < 10; ++payment) game.server().creditPayment(game.uid(), kLargestPack);
}

/// That long after the window's end, back on the home screen with the list of then.
void afterTheEnd(Driver& game, EpochSeconds end, EpochSeconds seconds) {
    // The step is counted from the present server time, so the target is absolute and a second
    // call does not add to the first. A negative `seconds` lands before the end: with -5 the clock
    // stands five seconds short of it.
    game.advanceClock(static_cast<double>(end + seconds - use<ServerTime>().now()));
    game.wait(2);
    switchToScreen({});
    game.settle();
}

float heightOf(std::string_view text) {
    Label* label = labelWith(uiLayer(), text);
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. A missing
    // label is reported here and gives height 0.
    EXPECT_TRUE(label) << text;
    return label ? label->worldBox().centre().y : 0;
}

server::TurntableProgress savedProgress(Driver& game) {
    // With no entry in the list, or none with a start, `start` is 0 and the first turntable
    // progress of any window is taken.
    const EpochSeconds start = entry() ? entry()->start.value_or(0) : 0;
    // `saved` is a local snapshot, so the progress is returned by value. Call again after each
    // action to see its effect.
    server::Player saved = game.savedPlayer();
    for (const server::ActivityProgress& progress : saved.activities) {
        if (progress.type == kTurntable && (start == 0 || progress.start == start) && progress.turntable)
            return *progress.turntable;
    }
    // No progress saved yet reads as a default one, so a caller sees its default figures and not
    // an error.
    return {};
}

// The popup must be open, since the screen found is dereferenced at once. The page goes with its
// popup, so fetch it again after each opening and do not keep the reference.
const ActivityQuorOmbrelPage2& spinPage() { return findScreen<ActivityQuorOmbrelLayer>()->spinPage(); }

/// A part of the popup, on show or on a page that is not.
Node& part(std::string_view name) { return uiLayer().named(name); }
std::string textOf(std::string_view name) { return part(name).as<Label>().text(); }
/// A claim that a row offers.
bool offered(std::string_view name) {
    // A claim that is absent from the tree and one that is there but hidden both count as not
    // offered.
    const Node* claim = uiLayer().findNamed(name);
    return claim && claim->isVisible();
}
// Slots count from 1 in node names, while `item_info` counts from 0: slot 1 is `item_info[0]`.
bool wonShows(int slot) { return part(fmt::format("mWon{}", slot)).isVisible(); }

/// Where a prize stands on the ring as the player sees it: clockwise degrees from the top, about the pointer's hub.
double bearingOfPrize(int slot) {
    // The anchor is a fraction of the pointer's size, so multiplying the two gives the point it
    // turns about in its own coordinates, and `toWorld` puts that on the same footing as the
    // prize's centre.
    const Node& pointer = part("mPointer");
    const Point hub =
        pointer.toWorld({pointer.anchor().x * pointer.size().width, pointer.anchor().y * pointer.size().height});
    const Point prize = part(fmt::format("mWon{}", slot)).worldBox().centre();
    // `atan2` takes x before y here, which measures from straight up and clockwise: a prize
    // directly to the right gives 90. Prizes on the left give negative angles, and -22.5 has to
    // come out as 337.5 to match slot 8.
    return PointerSpin::wrap(std::atan2(prize.x - hub.x, prize.y - hub.y) * 180 / std::numbers::pi);
}

bool dotLit(Driver& /*game*/, int tab) { return part(fmt::format("mTabDot{}", tab)).isVisible(); }

std::string titleOf(Driver& game, std::string_view outlet) { return game.node(outlet).as<Button>().title(); }

/// What the player holds of a prize: gold and diamonds are money, the rest are warehouse items.
Amount held(Id propId) {
    if (propId == 200000) return userData().gold;
    if (propId == 200001) return userData().cash;
    return use<WareHouseData>().getUserPropCount(propId);
}

// GoogleTest builds a new fixture for each test, so each test starts with a Driver of its own and
// sets up its own state.
class TurntableJourney : public testing::Test {
protected:
    void open(int tab = 1) {
        game.tap("mTurntableIcon");
        // The popup grows as it opens, and a tab tapped too early would move away from under the
        // finger, so it gets a second to come to rest. Tab 1 is the one it opens on and needs no
        // tap.
        game.wait(1);
        if (tab == 2) game.tap("button_power");
        if (tab == 3) game.tap("button_rank");
        // The board is filled by a reply from the server, so its tab is given longer than the
        // other two.
        game.wait(tab == 3 ? 2.5 : 0.3);
    }
    void close() {
        // The corner lies beside the panel, and a touch there closes the popup.
        game.tapAt({4, 4});
        game.settle();
    }
    /// Taps the draw and steps frame by frame until the pointer rests. Gives the frames it turned.
    int drawAndWatch(Amount* coinsAtReply = nullptr) {
        game.tap("mTurntableDraw");
        // The pointer starts only when the reply arrives. The cap of 600 frames lets the test fail
        // on the next expectation instead of hanging when no reply comes.
        int frames = 0;
        while (!spinPage().isTurning() && frames < 600) {
            game.step();
            ++frames;
        }
        EXPECT_TRUE(spinPage().isTurning()) << "the reply came and the pointer spins";
        // Read on the very frame that the turn begins, so a test can tell that the coins are taken
        // with the reply and not when the pointer rests.
        if (coinsAtReply) *coinsAtReply = std::stoll(textOf("mWheelCoins"));
        int turned = 1;  // The frame on which the reply came took the first step.
        while (spinPage().isTurning() && turned < 1000) {
            const int steps = spinPage().spin()->steps();
            game.step();
            ++turned;
            // Each frame must advance the spin by exactly one step, including the frame on which
            // it comes to rest. Going from 340 to rest has to give 341; only a stop from 400 steps
            // or more may leave the count as it was.
            EXPECT_EQ(spinPage().spin()->steps(), steps + (spinPage().isTurning() || steps < 400 ? 1 : 0));
        }
        // The spin's own count is returned; `turned` serves only to bound the loop.
        return spinPage().spin()->steps();
    }

    Driver game;
};

TEST_F(TurntableJourney, TheDaysCoinsRaiseBothPagesAndPutOutTheirDot) {
    // The route is entered twice with no frame between, as a hasty double tap could do, and the
    // second entry must not stack another popup.
    use<ActivityRoutes>().ActivityQuorOmbrelLayerEnter();
    use<ActivityRoutes>().ActivityQuorOmbrelLayerEnter();
    game.wait(1);
    EXPECT_EQ(game.findAll("mainLayer").size(), 1U) << "one popup";
    EXPECT_TRUE(game.find("mTurntableIcon")->isVisible()) << "the home screen stays beneath";

    // The panel and its tabs keep a touch; beside them it closes the popup.
    for (const char* inside : {"roleSprite", "button_level", "titleLabel"}) {
        // `tapAt` touches a place, whatever stands there. `button_level` is disabled as the tab
        // shown, and even so the touch must not fall through to what closes the popup.
        game.tapAt(game.node(inside).worldBox().centre());
        EXPECT_TRUE(findScreen<ActivityQuorOmbrelLayer>()) << inside;
    }
    EXPECT_FALSE(game.node("button_level").as<Button>().isEnabled()) << "the tab shown";
    EXPECT_EQ(game.textOf("titleLabel"), Util::getLan("COLLECT_COIN"));
    EXPECT_TRUE(dotLit(game, 1));
    EXPECT_EQ(textOf("mCoinLabel"), "0");
    EXPECT_EQ(textOf("mWheelCoins"), "0");

    game.tap("mDailyCoins");
    game.expect(Util::getLan("EVENT_24_RECORD3", userData().name));
    // The day's coins are 3. The wheel's label is checked while its page is hidden, so both pages
    // must be refreshed by the one reply.
    EXPECT_EQ(textOf("mCoinLabel"), "3");
    EXPECT_EQ(textOf("mWheelCoins"), "3");
    EXPECT_FALSE(game.node("mDailyCoins").as<Button>().isEnabled());
    EXPECT_EQ(titleOf(game, "mDailyCoins"), Util::getLan("SIL_GOT"));
    // The two dots have separate causes: the first goes out with the day's coins taken, the second
    // stays while the wheel still has something to offer.
    EXPECT_FALSE(dotLit(game, 1));
    EXPECT_TRUE(dotLit(game, 2)) << "draws are left";
    EXPECT_EQ(savedProgress(game).score, 3);

    game.tap("button_power");
    EXPECT_EQ(game.textOf("titleLabel"), Util::getLan("TURN_TABLE"));
    EXPECT_TRUE(game.node("button_level").as<Button>().isEnabled());
    EXPECT_FALSE(game.node("button_power").as<Button>().isEnabled());
    close();
    EXPECT_FALSE(findScreen<ActivityQuorOmbrelLayer>());
    game.expectSameAsServer();

    // The popup is built anew, so the disabled button now has to come from the stored state and
    // not from the earlier tap.
    open();
    EXPECT_FALSE(game.node("mDailyCoins").as<Button>().isEnabled()) << "taken today";
    close();
}

TEST_F(TurntableJourney, EachDrawCostsItsRungAndThePointerRestsOnThePrize) {
    // The score must cover all the rungs of the ladder together, because a draw that costs more
    // than the coins held is not sent.
    editTurntable(game, [](server::TurntableProgress& ring) { ring.score = 1200; });
    open(2);
    const std::vector<Amount> ladder = spinPage().ladder();
    ASSERT_EQ(ladder.size(), 8U);
    EXPECT_EQ(ladder.front(), 0);
    for (int draw = 1; draw <= 8; ++draw) {
        // The ladder is indexed from 0 and the draws from 1. The first rung is 0, which is why the
        // first title speaks of a free chance and not of a price.
        const Amount price = ladder[draw - 1];
        EXPECT_EQ(titleOf(game, "mTurntableDraw"),
                  draw == 1 ? Util::getLan("FIRST_CHANCE_FREE") : Util::getLan("COIN_WILL_COST", price));
        // A copy, taken before the draw, so that the reply cannot change the prizes under the
        // comparison.
        const TurntableInfo ring = model().getTurnTableData()->info;
        // A draw wins the prize whose `money` equals the price paid, so the slot is known before
        // the tap.
        const auto won = std::ranges::find(ring.item_info, price, &TurntablePrize::money);
        ASSERT_NE(won, ring.item_info.end());
        const int slot = static_cast<int>(won - ring.item_info.begin()) + 1;
        const Amount coins = model().getCoinCount();
        const Amount before = held(won->prop_id);

        Amount coinsAtReply = 0;
        const int steps = drawAndWatch(&coinsAtReply);
        EXPECT_EQ(coinsAtReply, coins - price) << "the coins go when the reply comes, draw " << draw;
        // Eight slots share the circle, 45 degrees each, with the first one's middle at 22.5. Slot
        // 3 is therefore at 22.5 + 90 = 112.5 and slot 8 at 337.5. The three checks compare the
        // spin's angle, the rotation drawn and the prize's real place on the screen, so a ring
        // laid out differently from the pointer's reckoning fails too.
        EXPECT_NEAR(spinPage().spin()->angle(), 22.5 + 45 * (slot - 1), 1e-6) << "draw " << draw;
        EXPECT_NEAR(game.node("mPointer").rotation(), 22.5 + 45 * (slot - 1), 1e-3);
        EXPECT_GE(steps, draw == 1 ? 334 : 333);
        EXPECT_LE(steps, 346);
        EXPECT_TRUE(wonShows(slot));
        EXPECT_NEAR(bearingOfPrize(slot), 22.5 + 45 * (slot - 1), 0.5) << "the prize stands where the pointer rests";
        EXPECT_EQ(held(won->prop_id), before + won->amount) << "in the warehouse, draw " << draw;
        EXPECT_FALSE(game.find("mPropRewardLayer")) << "no reward popup";
    }
    // After the eighth draw there is no rung left to name. The ninth tap only brings a message,
    // and the request count stays at 8.
    EXPECT_EQ(titleOf(game, "mTurntableDraw"), "");
    game.tap("mTurntableDraw");
    game.expect(Util::getLan("NEED_REFRESH_TABLE"));
    EXPECT_EQ(game.requests("turntable/buyitem").size(), 8U);
    EXPECT_TRUE(dotLit(game, 2)) << "free resets are left";
    close();
    game.expectSameAsServer();
}

TEST_F(TurntableJourney, WhileThePointerTurnsOnlyTheDrawAndTheResetWait) {
    editTurntable(game, [](server::TurntableProgress& ring) { ring.score = 100; });
    open(2);
    game.tap("mTurntableDraw");
    // One second is enough for the reply to come and well short of the whole turn, so the taps
    // that follow meet a moving pointer.
    game.wait(1);
    ASSERT_TRUE(spinPage().isTurning());
    game.tap("mTurntableDraw");
    game.expect(Util::getLan("TURN_TABLE_FREQUENTLY"));
    // The draw answers a tap during the turn with a message, but the reset stays silent: no
    // confirmation may open.
    game.tap("mTurntableReset");
    EXPECT_FALSE(game.find("alertButton1")) << "a reset waits without a word";
    game.tap("mTurntableRules");
    game.expect(Util::getLan("QUOR_OMBREL_RULE"));
    game.tap("alertButton1");
    game.tap("mBuyCoin");
    EXPECT_TRUE(game.find("mSureButton")) << "coins are sold while the pointer turns";
    game.tap("mBoardClose");
    // Leaving the wheel's page and coming back must not stop or restart the turn.
    game.tap("button_level");
    game.tap("button_power");
    EXPECT_TRUE(spinPage().isTurning());
    game.wait(6);
    EXPECT_FALSE(spinPage().isTurning());
    // One request, although the draw was tapped twice: the tap during the turn was refused on the
    // client.
    EXPECT_EQ(game.requests("turntable/buyitem").size(), 1U);

    // Closing the popup mid-turn stops it; the prize is the player's, and shows won at the next opening.
    game.tap("mTurntableDraw");
    game.wait(1);
    close();
    game.wait(6);
    open(2);
    const TurntableInfo ring = model().getTurnTableData()->info;
    // `buy_times` is the number of the next draw, not of those made: it starts at 1, so two draws
    // leave it at 3.
    EXPECT_EQ(ring.buy_times, 3);
    for (int slot = 1; slot <= 8; ++slot) {
        // Prizes are won in the order of the ladder, so after two draws exactly those priced up to
        // the second rung show as won.
        const bool won = ring.item_info[slot - 1].money <= spinPage().ladder()[1];
        EXPECT_EQ(wonShows(slot), won) << slot;
    }
    close();
    game.expectSameAsServer();
}

TEST_F(TurntableJourney, AResetIsFreeTwiceThenCostsFiftyDiamonds) {
    editTurntable(game, [](server::TurntableProgress& ring) { ring.score = 1000; });
    open(2);
    // One draw is made first so that the reset has something to undo, and the wait lets the
    // pointer rest, since no reset opens while it turns.
    game.tap("mTurntableDraw");
    game.wait(7);
    const Amount cash = userData().cash;
    // `left` is the count shown before each reset: 2, then 1, and 0 after the loop. The second
    // reset acts on a ring with no draw made and still uses up a free one.
    for (const int left : {2, 1}) {
        EXPECT_EQ(textOf("mFreeResets"), Util::getLan("FREE_RESET_TIMES", left));
        game.tap("mTurntableReset");
        game.expect(Util::getLan("CONFIRM_REFRESH"));
        game.tap("alertButton1");
        EXPECT_EQ(userData().cash, cash) << "free";
        EXPECT_EQ(titleOf(game, "mTurntableDraw"), Util::getLan("FIRST_CHANCE_FREE"));
    }
    EXPECT_EQ(textOf("mFreeResets"), Util::getLan("FREE_RESET_TIMES", 0));
    const TurntableInfo ring = model().getTurnTableData()->info;
    for (int slot = 1; slot <= 8; ++slot) EXPECT_FALSE(wonShows(slot));
    // The reset sets the count back to 1, so the next draw is the free one again.
    EXPECT_EQ(ring.buy_times, 1);

    game.tap("mTurntableReset");
    // Once the free resets are used up, the confirmation carries the cost as an added sentence.
    // `alertButton1` accepts and `alertButton2` declines.
    game.expect(Util::getLan("CONFIRM_REFRESH") + Util::getLan("REFRESH_COST_TIP"));
    game.tap("alertButton2");
    EXPECT_EQ(userData().cash, cash) << "declined";
    game.tap("mTurntableReset");
    game.tap("alertButton1");
    EXPECT_EQ(userData().cash, cash - 50);
    EXPECT_EQ(game.savedPlayer().cash, cash - 50);
    close();
    game.expectSameAsServer();

    // Too few diamonds: the shortage popup, and nothing is sent.
    game.editPlayer([](server::Player& player) { player.cash = 49; });
    open(2);
    // The free resets stay used up in the save, so this reset would cost diamonds, and 49 is one
    // short of 50. The requests are compared with the count just before the tap, since earlier
    // resets may be listed too.
    const std::size_t resets = game.requests("turntable/refresh").size();
    game.tap("mTurntableReset");
    game.expect(Util::getLan("Desc_SureGotoDiamond"));
    EXPECT_EQ(game.requests("turntable/refresh").size(), resets);
}

TEST_F(TurntableJourney, FiveCoinsCostFiftyDiamondsAndShowOnBothPages) {
    open(2);
    const Amount cash = userData().cash;
    game.tap("mBuyCoin");
    // The purchase box starts at one coin, so four taps make five, at 10 diamonds each: 50 in all.
    for (int more = 1; more < 5; ++more) game.tap("mAddButton");
    EXPECT_EQ(game.textOf("mTotal"), "50");
    game.tap("mSureButton");
    game.settle();
    EXPECT_EQ(userData().cash, cash - 50);
    EXPECT_EQ(textOf("mWheelCoins"), "5");
    game.tap("button_level");
    EXPECT_EQ(textOf("mCoinLabel"), "5");

    // Too few coins: said so, and nothing is sent.
    editTurntable(game, [](server::TurntableProgress& ring) {
        ring.score = 5;
        ring.buyTimes = 2;
    });
    close();
    // With `buyTimes` at 2 the next draw is the second one, which is not free and costs more than
    // the five coins given.
    open(2);
    game.tap("mTurntableDraw");
    game.expect(Util::getLan("COIN_NOT_ENOUGH"));
    EXPECT_TRUE(game.requests("turntable/buyitem").empty());
    close();
    game.expectSameAsServer();
}

TEST_F(TurntableJourney, TheCoinRecordListsTheNewestFirstAndHoldsThePopupStill) {
    open();
    game.tap("mDailyCoins");
    // The two seconds keep the log's entries apart in time, so that which is the newer is beyond
    // doubt.
    game.wait(2);
    game.tap("button_power");
    game.tap("mBuyCoin");
    game.tap("mAddButton");
    game.tap("mSureButton");
    game.settle();
    game.tap("button_level");
    game.tap("mCoinRecord");
    game.wait(1);
    const std::vector<TurntableLogEntry> log = savedProgress(game).log;
    // The day's coins come first and the purchase second: the save appends, while the popup shows
    // the list the other way round. A greater height means nearer the top.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_GT(heightOf(coinRecordLine(log[1])), heightOf(coinRecordLine(log[0]))) << "the newest at the top";
    EXPECT_THAT(coinRecordLine(log[0]), testing::HasSubstr(TimeFormatUtil::formatC(log[0].time)));

    // Under the record the popup takes no touch.
    for (const char* under : {"button_power", "button_rank", "mCoinRecord"}) EXPECT_FALSE(game.canTap(under)) << under;
    // Each press of the back key closes only the topmost layer: the first the record, the second
    // the popup itself.
    game.back();
    game.settle();
    EXPECT_TRUE(findScreen<ActivityQuorOmbrelLayer>()) << "the back key closes the record first";
    EXPECT_TRUE(game.canTap("button_power"));
    game.back();
    game.settle();
    EXPECT_FALSE(findScreen<ActivityQuorOmbrelLayer>());
    game.expectSameAsServer();
}

TEST_F(TurntableJourney, ItsTextsTakeTheColoursAndSizesThatTheyAreGiven) {
    open();
    game.tap("mDailyCoins");
    game.wait(2);
    game.tap("mCoinRecord");
    game.wait(1);
    const std::vector<TurntableLogEntry> log = savedProgress(game).log;
    ASSERT_EQ(log.size(), 1U);
    // One text and the looks it must have; an empty colour or size is not checked. The label is
    // found through a function, so the search runs inside the loop, under the trace that names the
    // text.
    struct Look {
        const char* name;
        std::function<Label*()> find;
        std::optional<Color> color;
        std::optional<float> size;
    };
    // The inner lambda keeps only the pointer to the name, so pass string literals, which live as
    // long as the program.
    const auto named = [](const char* name) { return [name] { return &part(name).as<Label>(); }; };
    const std::vector<Look> looks = {
        {"the period", named("mCoinPagePeriod"), COLOR_YELLOW, std::nullopt},
        {"the record's heading", named("mRecordHeading"), COLOR_CYAN, 29},
        {"a record row", [&] { return labelWith(uiLayer(), coinRecordLine(log[0])); }, std::nullopt, 26},
        {"a prize's won label, 36 points at the slot's scale of 0.4", named("mWon1"), std::nullopt, 36 * 0.4f},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const Label* label = look.find();
        ASSERT_TRUE(label);
        if (look.color) {
            EXPECT_EQ(label->color(), *look.color);
        }
        if (look.size) {
            // A label can be written large and drawn small, so the size seen is the style's points
            // times its scale: 36 at 0.4 gives 14.4.
            EXPECT_FLOAT_EQ(label->style().size * label->scaleX(), *look.size);
        }
    }
}

TEST_F(TurntableJourney, TheRecordAndTheBoardsRewardsStandAtTheirSizes) {
    open();
    game.tap("mDailyCoins");
    game.wait(2);
    game.tap("mCoinRecord");
    game.wait(1);
    expectFigures(game, {{"mRecordList", 76, 102, 808, 440, 0, {0, 0}, 1}});
    EXPECT_EQ(labelWith(uiLayer(), coinRecordLine(savedProgress(game).log.at(0)))->size().width, 760);
    game.back();
    game.settle();
    close();

    // A payment equal to the first tier's value reaches that tier, which makes the board show its
    // claim.
    const Amount tier = QuorOmbrelModel::getChargeCfgData().front()->value;
    editTurntable(game, [tier](server::TurntableProgress& ring) { ring.pay = tier; });
    open(3);
    // The icon is reached by tags from the claim's row, so a change in the order of tags there
    // needs a change here.
    const Node& icon = *part("mTierClaim1").parent()->childByTag(3)->childByTag(1);
    // Drawn at 0.6, the 120 units show as 72.
    EXPECT_EQ(icon.size(), (Size{120, 120}));
    EXPECT_FLOAT_EQ(icon.scale(), 0.6F);
}

// The sizes expected are those before scaling. The slot's back, 155 at 0.4, comes to 62 and so
// fills the slot exactly, and 31 is its middle.
TEST_F(TurntableJourney, ASlotsPicturesAndTextsTakeTheirScales) {
    open(2);
    // Places are within the slot, which shows at 62 by 62; its texts are 36 points drawn at 0.4.
    expectFigures(game, {
                            {"mSlotBack1", 31, 31, 155, 155, 0, kMiddle, 0.4F},
                            {"mSlotIcon1", 31, 31, 130, 130, 0, kMiddle, 0.4F},
                            {"mSlotCover1", 31, 31, 128, 128, 0, kMiddle, 0.5F},
                            {"mSlotCount1", 57, 5, 0, 0, 36, {1, 0}, 0.4F},
                            {"mSlotName1", 31, -1, 240, 50, 36, {0.5F, 1}, 0.4F},
                        });
    // The won label waits hidden until its prize is won.
    const Label& won = part("mWon1").as<Label>();
    // The hidden label already has its final place and scale, so winning the prize has only to
    // reveal it.
    EXPECT_EQ(won.position(), (Point{31, 31}));
    EXPECT_EQ(won.style().size, 36);
    EXPECT_FLOAT_EQ(won.scale(), 0.4F);
}

/// The popup's first frame lays all of it: the board's round trip waits, as its page opens hidden, until the popup
/// rests or its tab is chosen, and goes once; the barker's picture waits a frame.
TEST_F(TurntableJourney, TheFirstFrameLeavesTheBoardAndTheBarkerForLater) {
    // Counted afresh at each call, so each check below compares a new count with the one taken
    // before the first opening.
    const auto asked = [this] { return game.requests("turntable/getpayrank").size(); };
    const std::size_t before = asked();
    // The tap is handled as the finger lifts, in the frame that the popup opens on.
    const auto tapNow = [this](std::string_view outlet) { game.quickTap(game.node(outlet).worldBox().centre()); };
    tapNow("mTurntableIcon");
    ASSERT_TRUE(findScreen<ActivityQuorOmbrelLayer>());
    EXPECT_EQ(asked(), before) << "not on opening";
    // Nor the barker, the costliest picture, which shows from the next frame on.
    EXPECT_EQ(part("roleSprite").as<Sprite>().frameName(), "");
    game.step();
    EXPECT_EQ(part("roleSprite").as<Sprite>().frameName(), "ombrel_head_l.png");
    // The constant is in milliseconds and `wait` takes seconds; the extra tenth carries the clock
    // past the end of the pop-in.
    game.wait(kPopInMilliseconds / 1000 + 0.1);
    EXPECT_EQ(asked(), before + 1) << "once it rests";
    game.tap("button_rank");
    game.wait(1);
    // Choosing the tab after the popup has rested must not ask a second time, as the board is
    // already there.
    EXPECT_EQ(asked(), before + 1);
    EXPECT_NE(textOf("mBoardRank"), "--") << "the board came";
    close();

    tapNow("mTurntableIcon");
    // A finger would slip off the tab as the popup grows.
    game.node("button_rank").as<Button>().click();
    // The other order: the tab comes first and sends the request, and the popup coming to rest
    // afterwards must not send one more.
    EXPECT_TRUE(part("ranklistCCLayer").isVisible());
    EXPECT_EQ(asked(), before + 2) << "its tab chosen while the popup pops in";
    game.wait(1);
    EXPECT_EQ(asked(), before + 2);
    EXPECT_NE(textOf("mBoardRank"), "--");
}

TEST_F(TurntableJourney, TheBoardOffersTheTiersReachedAndTheBandOnlyOnceItIsFinal) {
    const Amount tier = QuorOmbrelModel::getChargeCfgData().front()->value;
    editTurntable(game, [tier](server::TurntableProgress& ring) { ring.pay = tier; });
    open(3);
    // Payment written into the save reaches the tier and shows as the amount paid, but does not
    // rank the player. For that the test credits real payments further down.
    EXPECT_EQ(textOf("mBoardPay"), std::to_string(tier));
    EXPECT_EQ(textOf("mBoardRank"), Util::getLan("Desc_NotInList")) << "not on the board";
    EXPECT_THAT(game.textOf(*part("ranklistCCLayer").childByTag(1)),
                testing::StartsWith(Util::getLan("chongbang_desc1")))
        << "the time left";
    const Amount gold = userData().gold;
    game.tap(part("mTierClaim1"));
    // A second tap while the claim is on its way sends nothing more.
    if (offered("mTierClaim1")) game.quickTap(part("mTierClaim1").worldBox().centre());
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer")) << "the reward popup";
    game.tapAt({4, 4});
    game.settle();
    EXPECT_GT(userData().gold, gold);
    EXPECT_FALSE(offered("mTierClaim1"));
    EXPECT_EQ(game.requests("turntable/getpayaward").size(), 1U);
    close();
    game.expectSameAsServer();

    // Between the end and the half hour after it the ranked rows say nothing and offer nothing.
    const EpochSeconds end = entry()->end.value();
    // The end is read before this, while the entry is that of the running window. The payments
    // have to come before the clock passes that end to count for the board.
    payToTheTop(game);
    game.relaunch();
    game.signIn();
    // Ten minutes past the end is inside the half hour in which the rank is shown but its reward
    // is not yet offered.
    afterTheEnd(game, end, 600);
    open(3);
    EXPECT_EQ(textOf("mBoardRank"), "1");
    EXPECT_FALSE(offered("mRankClaim"));
    EXPECT_FALSE(game.shows(Util::getLan("chongbang_desc12"))) << "no state either";
    game.expect(Util::getLan("chongbang_desc1") + Util::getLan("ACTIVITY_FINISHED"));
    close();

    // At least 600 + 1800 = 2400 seconds after the end, so the half hour of 1800 is over and the
    // ranking is final.
    game.advanceClock(1800);
    game.wait(1);
    open(3);
    const Amount cash = userData().cash;
    game.tap(part("mRankClaim"));
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer"));
    game.tapAt({4, 4});
    game.settle();
    EXPECT_GT(userData().cash, cash);
    EXPECT_FALSE(offered("mRankClaim"));
    game.expect(Util::getLan("Desc_StateRewarded"));
    close();
    game.expectSameAsServer();
    // Opened again, so the missing claim now rests on what the server says and not on the row
    // changed by the tap.
    open(3);
    EXPECT_FALSE(offered("mRankClaim")) << "claimed once";
}

TEST_F(TurntableJourney, AfterTheDaysClearingTheIconFetchesTheListBeforeItOpens) {
    // With the client's list empty the icon has no entry to open, so the first tap only fetches
    // the list, once, and the second one opens the popup.
    use<ActivityCenterData>().clear();
    const std::size_t lists = game.requests("gift/info").size();
    game.tap("mTurntableIcon");
    game.settle();
    EXPECT_FALSE(findScreen<ActivityQuorOmbrelLayer>());
    EXPECT_EQ(game.requests("gift/info").size(), lists + 1);
    open();
    EXPECT_TRUE(findScreen<ActivityQuorOmbrelLayer>());
}

TEST_F(TurntableJourney, AfterTheEndOnlyTheWheelAndTheBoardStayOpen) {
    editTurntable(game, [](server::TurntableProgress& ring) { ring.score = 100; });
    const EpochSeconds end = entry()->end.value();
    // Opened while it runs: the coin button stays on till its first tap after the end.
    afterTheEnd(game, end, -5);
    open(2);
    // The popup was opened five seconds before the end, and these ten carry it across while it
    // stays open.
    game.wait(10);
    EXPECT_TRUE(game.node("mBuyCoin").as<Button>().isEnabled());
    // The button is not switched off by the clock: this tap finds the window over, says so and
    // disables it, without a request being sent.
    game.tap("mBuyCoin");
    game.expect(Util::getLan("ACTIVITY_FINISHED"));
    EXPECT_FALSE(game.node("mBuyCoin").as<Button>().isEnabled());
    EXPECT_TRUE(game.requests("turntable/buycash").empty());
    close();

    // Opened after it: no day's coins and no recharge, but the server still draws.
    afterTheEnd(game, end, 60);
    open();
    EXPECT_FALSE(game.node("mDailyCoins").as<Button>().isEnabled());
    EXPECT_FALSE(game.node("mTurntableRecharge").as<Button>().isEnabled());
    game.tap("button_power");
    game.tap("mTurntableDraw");
    game.wait(7);
    // One draw made after the end moves the count from 1 to 2.
    EXPECT_EQ(model().getTurnTableData()->info.buy_times, 2);
    close();
    game.expectSameAsServer();
}

TEST(TurntableRecharge, ARechargeBringsItsCoinsAndTenfoldPayAndTheButtonLeadsToTheStore) {
    // Outside the fixture, since this test needs a Driver set up with the options for paying.
    Driver game(paying());
    game.tap("mTurntableIcon");
    game.wait(1);
    EXPECT_EQ(textOf("mPayLabel"), "0");
    // The popup has to close as the store opens, or it would lie over it.
    game.tap("mTurntableRecharge");
    game.settle();
    EXPECT_FALSE(findScreen<ActivityQuorOmbrelLayer>());
    game.untilShown("mSMLDoneBtn", 3);
    game.tap("mSMLDoneBtn");
    game.settle();
    EXPECT_TRUE(game.find("mTurntableIcon")) << "Back leads home";

    // The pack of 680 diamonds has the price 68.
    constexpr Amount kPrice = 68;
    recharge(game);
    // One price feeds two figures: 68 as coins for the wheel, and ten times that, 680, as pay for
    // the board.
    EXPECT_EQ(model().getCoinCount(), kPrice);
    EXPECT_EQ(model().getPayCount(), 10 * kPrice);
    game.tap("mTurntableIcon");
    game.wait(1);
    EXPECT_EQ(textOf("mCoinLabel"), std::to_string(kPrice));
    EXPECT_EQ(textOf("mPayLabel"), std::to_string(10 * kPrice));
    game.tapAt({4, 4});
    game.expectSameAsServer();
    // Signing in again reads both figures from the server, so a credit made only on the client
    // would fail here.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(model().getCoinCount(), kPrice);
    EXPECT_EQ(model().getPayCount(), 10 * kPrice);
}

TEST_F(TurntableJourney, WithThePollHoldingTheLineTheBoardFillsAndAResetGoesOutOnce) {
    // The delay makes the poll hold the connection for two seconds, so the board's request has to
    // wait its turn behind it instead of being lost.
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    open(3);
    game.wait(3);
    game.setNetworkDelay(0);
    EXPECT_NE(textOf("mBoardRank"), "--") << "the board came";
    EXPECT_TRUE(game.find("mRankList"));

    game.tap("button_power");
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    game.tap("mTurntableReset");
    game.tap("alertButton1");
    // Long enough for the delayed poll and then the delayed reset to finish. Only then can the
    // single request be told from one that was sent again.
    game.wait(6);
    game.setNetworkDelay(0);
    EXPECT_EQ(game.requests("turntable/refresh").size(), 1U);
    EXPECT_EQ(textOf("mFreeResets"), Util::getLan("FREE_RESET_TIMES", 1));
    close();
    game.expectSameAsServer();
}

// Each claim and purchase is credited once, whatever becomes of its reply.

enum class Claim { daily, draw, reset, coins, tier, rank };

// One case of the suite: what is claimed and what goes wrong around its reply.
struct CreditCase {
    Claim claim;
    Mishap mishap;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case;
// without it the case would show as raw bytes.
void PrintTo(const CreditCase& credit, std::ostream* out) {
    *out << "claim " << static_cast<int>(credit.claim) << ", mishap " << credit.mishap;
}

// The time at which a Driver starts when no other is given.
const EpochSeconds kDriverMoment = DriverOptions().time;

class TurntableCreditedOnce : public testing::TestWithParam<CreditCase> {
protected:
    /// A claim across midnight starts a few seconds before one; the rank reward waits past the end, till then.
    static EpochSeconds startOf(const CreditCase& credit) {
        // Rounds down to the day's start and goes on to its last second. A moment of 200000 gives
        // 172800 + 86399 = 259199, so the near-midnight start, 20 earlier, is 21 seconds before
        // the next day.
        const EpochSeconds dayEnd = kDriverMoment - kDriverMoment % kSecondsPerDay + kSecondsPerDay - 1;
        const bool nearMidnight = credit.mishap == Mishap::pastMidnight && credit.claim != Claim::rank;
        return nearMidnight ? dayEnd - 20 : kDriverMoment;
    }
    Claim claim() const { return GetParam().claim; }

    /// The score that a claim on the wheel spends, given before the first sign-in to the turntable's window as the
    /// server's calendar places it. The rank is paid for while the game runs, and the tier's payment comes from the
    /// game's own tables (`prepare`).
    static DriverOptions optionsFor(const CreditCase& credit) {
        DriverOptions options{.time = startOf(credit)};
        if (credit.claim == Claim::rank || credit.claim == Claim::tier) return options;
        // Shared by the two callbacks, which run after this function has returned: the first
        // stores the server's calendar and the second reads it to find the window. The second
        // therefore depends on the first having run.
        auto calendar = std::make_shared<std::vector<server::CalendarRow>>();
        options.prepareServer = [calendar](server::LocalServer& server) { *calendar = server.calendar(); };
        options.editBeforeSignIn = [calendar, day = server::activityDay(options.time)](server::Player& player) {
            const auto row = std::ranges::find(*calendar, kTurntable, &server::CalendarRow::type);
            const auto window = row == calendar->end() ? std::nullopt : server::latestWindow(*row, day, day);
            // Without a window there is no start to file the score under, so the set-up stops here
            // with a clear reason.
            if (!window) throw Error("the calendar lists no turntable today");
            progressIn(player, window->start).score = 500;
        };
        return options;
    }

    void prepare() {
        if (claim() != Claim::rank && claim() != Claim::tier) {
            ASSERT_TRUE(entry());
            // The score was written under the server's window before sign-in. Finding it through
            // the client's entry proves that both sides mean the same window.
            EXPECT_EQ(savedProgress(game).score, 500) << "in the window that the game lists";
            return;
        }
        if (claim() == Claim::rank) {
            // Paid while it runs, and signed in again past the half hour after its end.
            const EpochSeconds end = entry()->end.value();
            payToTheTop(game);
            // An hour past the end, which is beyond the half hour that the rank's reward waits.
            game.advanceClock(static_cast<double>(end + 3600 - use<ServerTime>().now()));
            game.relaunch();
            game.signIn();
            return;
        }
        // This relaunches the game, so it has to happen before the popup is opened.
        editTurntable(game, [](server::TurntableProgress& ring) {
            ring.score = 500;
            ring.pay = QuorOmbrelModel::getChargeCfgData().front()->value;
        });
    }
    // Goes up to the last tap before the one under test, so that `button` finds a node ready to be
    // tapped.
    void open() {
        game.tap("mTurntableIcon");
        game.wait(1);
        const bool wheel = claim() == Claim::draw || claim() == Claim::reset || claim() == Claim::coins;
        if (wheel) game.tap("button_power");
        if (claim() == Claim::tier || claim() == Claim::rank) {
            game.tap("button_rank");
            game.wait(2.5);
        }
        if (claim() == Claim::tier) {
            // The tiers come after the ten ranks.
            auto& list = part("mRankList").as<ScrollView>();
            // Ten rows of 135 move the list on by 1350, which brings the first tier to where the
            // first rank stood.
            list.setOffset({0, list.offset().y + QuorOmbrelModel::kRewardedRanks * 135.f});
        }
        // The last step of a purchase is the tap that the mishap meets.
        if (claim() == Claim::reset) game.tap("mTurntableReset");
        if (claim() == Claim::coins) game.tap("mBuyCoin");
        game.settle();
    }
    // For a reset and for bought coins the claim is the confirming button, not the one on the
    // wheel's page, because only the confirmation sends the request.
    Node& button() const {
        switch (claim()) {
            case Claim::daily: return game.node("mDailyCoins");
            case Claim::draw: return game.node("mTurntableDraw");
            case Claim::reset: return game.node("alertButton1");
            case Claim::coins: return game.node("mSureButton");
            case Claim::tier: return game.node("mTierClaim1");
            case Claim::rank: return game.node("mRankClaim");
        }
        return game.node("");
    }
    /// What the claim raises, on the client and in the save.
    Amount counter() const {
        switch (claim()) {
            case Claim::daily:
            case Claim::coins: return model().getCoinCount();
            case Claim::draw: return model().getTurnTableData()->info.buy_times;
            // The client holds the free resets left, which fall, while the save counts those made.
            // Subtracting makes both rise alike: with 1 of 2 left this gives 1, the same as
            // `resets`.
            case Claim::reset: return TurntableResetRequest::kFreeResets - model().getTurnTableData()->info.times;
            case Claim::tier: return userData().gold;
            case Claim::rank: return userData().cash;
        }
        return 0;
    }
    // Has to measure the same thing as `counter` for each claim, since the test adds the rise
    // found here to the client's earlier figure.
    Amount savedCounter() {
        const server::TurntableProgress saved = savedProgress(game);
        switch (claim()) {
            case Claim::daily:
            case Claim::coins: return saved.score;
            case Claim::draw: return saved.buyTimes;
            case Claim::reset: return saved.resets;
            case Claim::tier: return game.savedPlayer().gold;
            case Claim::rank: return game.savedPlayer().cash;
        }
        return 0;
    }
    // Needs the case while the fixture is being built, which works because GoogleTest sets the
    // parameter before it constructs the fixture.
    Driver game{optionsFor(GetParam())};
};

TEST_P(TurntableCreditedOnce, WhateverBecomesOfTheReply) {
    prepare();
    open();
    const Amount before = counter();
    const Amount savedBefore = savedCounter();
    // Only the place is kept, since the mishap may take the button itself away.
    const Point place = button().worldBox().centre();
    tapThrough(game, place, GetParam().mishap);
    // Covers a late reply and, for a draw, the whole turn of the pointer.
    game.wait(8);
    // The gain is taken from the save, whatever its size, and then required of the client, so the
    // test needs no list of rewards.
    const Amount granted = savedCounter() - savedBefore;
    EXPECT_GT(granted, 0);
    // After a logout there is no popup to compare; the client's figure is checked only at the
    // login further down.
    if (GetParam().mishap != Mishap::logout) {
        EXPECT_EQ(counter(), before + granted) << "the popup shows it";
        if (claim() == Claim::draw) {
            // Across midnight too the pointer rests on the prize won, which shows won.
            const TurntableInfo ring = model().getTurnTableData()->info;
            // This was the first draw, so the prize won is the one priced at the first rung of the
            // ladder.
            const auto won = std::ranges::find(ring.item_info, spinPage().ladder().front(), &TurntablePrize::money);
            const int slot = static_cast<int>(won - ring.item_info.begin()) + 1;
            EXPECT_NEAR(spinPage().spin()->angle(), 22.5 + 45 * (slot - 1), 1e-6);
            EXPECT_TRUE(wonShows(slot));
        }
        // The first tap closes a reward popup if one lies on top, or else the turntable itself;
        // the second is made only if the turntable is still there.
        game.tapAt({4, 4});
        game.settle();
        if (game.find("mainLayer")) game.tapAt({4, 4});
    }
    game.settle();
    if (GetParam().mishap == Mishap::pastMidnight) {
        // After the day has changed the home screen is entered anew before the client is compared
        // with the server.
        switchToScreen({});
        game.settle();
    }
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    // A claim repeated or credited late would show here as a second rise in the save, and on the
    // next line as a client that disagrees with it.
    EXPECT_EQ(savedCounter(), savedBefore + granted) << "credited once";
    EXPECT_EQ(counter(), before + granted) << "as a fresh login shows it";
}

/// Every claim with every mishap.
std::vector<CreditCase> everyCase() {
    std::vector<CreditCase> cases;
    // The claims are listed by hand, so a new one has to be added here as well as to the fixture's
    // switches.
    for (const Claim claim : {Claim::daily, Claim::draw, Claim::reset, Claim::coins, Claim::tier, Claim::rank}) {
        for (const Mishap mishap : kClaimMishaps) {
            cases.push_back({claim, mishap});
        }
    }
    return cases;
}

// GoogleTest numbers the cases in the order of the list, with the mishaps running fastest: if
// there were five of them, case 7 would be the draw with the third mishap.
INSTANTIATE_TEST_SUITE_P(Turntable, TurntableCreditedOnce, testing::ValuesIn(everyCase()));

}  // namespace
}  // namespace velmora
