/*
 * Drives the whole game through its screens, against a local server, to check two activity popups:
 * the monthly login gifts and the slot machine. Taps go in through a Driver, and results are read
 * from three places that must agree: the nodes on screen, the client's held data and the player
 * saved by the server. The two journey fixtures follow one popup through claims, day changes,
 * refusals, logout and relaunch. The parameterised suite at the end then repeats each kind of
 * claim under each listed mishap and compares the client's rise with the server's. Every test
 * starts from a fresh newcomer, so no state passes between tests.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numeric>
#include <set>

#include "base/clock.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/shake_diamond_model.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "mishaps.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/activities/slot_reel.h"
#include "rules/api/session.h"
#include "rules/lists.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr int kMonthLogin = ActivityType::TYPE_MONTHLY_LOGIN_GIFT;
constexpr int kSlotMachine = ActivityType::TYPE_SHAKE_CASH;

/// Past the next 00:00 UTC, and back on the home screen, which fetches the new day's list.
void nextDay(Driver& game) {
    // A whole day is added, so the time of day stays the same and exactly one midnight is crossed,
    // whatever moment the test started at.
    game.advanceClock(kSecondsPerDay);
    game.wait(2);
    switchToScreen({});
    game.settle();
}

// The child with tag 1 is dereferenced unchecked, so the icon must be on screen and carry such a
// child, shown or hidden.
bool hasDot(Driver& game, std::string_view icon) { return game.node(icon).childByTag(1)->isVisible(); }

// The row is a place in the panel, not a day of the month: once the first gift is claimed, mDay1
// bears the title of day 2.
Button& giftButton(const Driver& game, int row) {
    return game.node(fmt::format("mDay{}", row)).named<Button>("mGiftButton");
}

// Joins the enabled state and the title, so that one comparison checks both and a failure prints
// both.
std::string titleOf(Button& button) { return button.isEnabled() ? "on " + button.title() : "off " + button.title(); }

class MonthLoginJourney : public testing::Test {
protected:
    void open() {
        game.tap("mGiftIcon");
        game.tap("mMonthLoginIcon");
        game.wait(1.5);
    }
    void close() {
        // The corner point lies beside the popup's body, and a touch there closes it.
        game.tapAt({4, 4});
        game.settle();
    }

    Driver game{DriverOptions{.start = Start::newcomer}};
};

TEST_F(MonthLoginJourney, EachDaysGiftIsClaimedOnceAndTheLastTakesTheIconAway) {
    EXPECT_TRUE(hasDot(game, "mGiftIcon"));
    open();
    EXPECT_FALSE(game.find("MainLayerScroll")) << "the home scene hides beneath";
    game.tapAt(game.node("HeroIcon").worldBox().centre());
    ASSERT_TRUE(game.find("mDay1")) << "a touch on the panel keeps it";
    EXPECT_EQ(titleOf(giftButton(game, 1)), "on " + Util::getLan("Desc_Gift15"));
    EXPECT_EQ(titleOf(giftButton(game, 2)), "off " + Util::getLan("MONTH_FETCH_TOMORROW"));
    EXPECT_EQ(titleOf(giftButton(game, 3)), "off " + Util::getLan("Desc_Gift15"));

    // Gold is noted on the client and on the server before the claim, so the test can compare the
    // rise on both sides without knowing the size of the gift.
    const Amount gold = userData().gold;
    const Amount savedGold = game.savedPlayer().gold;
    game.tap(giftButton(game, 1));
    game.expect(Util::getLan("Desc_RewardSuccess"));
    game.wait(1.5);
    const Amount gained = userData().gold - gold;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(game.savedPlayer().gold, savedGold + gained);
    // The claimed gift leaves the list and the rest move up: row 1 is now day 2, which can't be
    // claimed before tomorrow.
    EXPECT_EQ(game.textOf(game.node("mDay1").named("mDayTitle")), Util::getLan("MONTH_LOGIN_INDEX", 2));
    EXPECT_EQ(titleOf(giftButton(game, 1)), "off " + Util::getLan("MONTH_FETCH_TOMORROW"));
    EXPECT_FALSE(hasDot(game, "mGiftIcon"));
    close();
    EXPECT_TRUE(game.find("MainLayerScroll"));
    game.expectSameAsServer();
    // The comparison reads the held entry: one that says today's gift is still to claim differs.
    const ActivityPtr held = use<ActivityCenterData>().getActivityDataByType(kMonthLogin);
    // This copy is put back after the check. Without that, the client would go on holding the
    // altered status and later comparisons would fail.
    const Json claimed = held->data;
    auto state = decode<MonthLoginState>(claimed);
    state.status_today = 0;
    held->data = encode(state);
    EXPECT_THAT(game.differencesFromServer(), testing::HasSubstr("activity 1 today: client 0, server 1"));
    held->data = claimed;

    // A relaunch and a new sign-in rebuild the client's gold from the server, so a gift credited
    // twice there would show here.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(userData().gold, gold + gained) << "credited once";
    open();
    EXPECT_EQ(titleOf(giftButton(game, 1)), "off " + Util::getLan("MONTH_FETCH_TOMORROW"));
    close();

    nextDay(game);
    EXPECT_TRUE(hasDot(game, "mGiftIcon"));
    open();
    EXPECT_EQ(titleOf(giftButton(game, 1)), "on " + Util::getLan("Desc_Gift15"));
    close();
}

TEST_F(MonthLoginJourney, AfterTheThirtiethGiftThePanelNoLongerOffersIt) {
    // Without the daily recharge, which shares the gift icon.
    game.server().setCalendar(filtered(game.server().calendar(), [](const server::CalendarRow& row) {
        return row.type != ActivityType::TYPE_EVERYDAY_CHARGE;
    }));
    // Days 1 to 29 are entered as claimed, the last of them yesterday, which leaves the thirtieth
    // gift open today. The start is a day number times the seconds in a day, because the field
    // holds seconds.
    game.editPlayer([](server::Player& player) {
        server::ActivityProgress days{.type = kMonthLogin, .start = player.createdDay * kSecondsPerDay};
        for (int day = 1; day < 30; ++day) days.claimed.push_back(day);
        days.claimedOn = player.createdDay - 1;
        player.activities.push_back(days);
    });
    // The running client still holds the old calendar and progress; only after the relaunch and
    // sign-in does it show the edited ones.
    game.relaunch();
    game.signIn();
    open();
    game.tap(giftButton(game, 1));
    game.wait(1);
    EXPECT_FALSE(game.find("mDay1")) << "the popup stays, empty";
    close();
    // The daily recharge shares the gift icon: the icon stays exactly while that is listed and can be shown, and offers
    // it alone.
    const auto expectGiftIcon = [this] {
        // What to expect is worked out from the client's own data, so the check holds whether or
        // not the daily recharge is on offer. A failed ASSERT leaves only this lambda, and the
        // test goes on after it.
        const auto& centre = use<ActivityCenterData>();
        const bool shared = centre.checkIsOutOfCenterActivity(ActivityType::TYPE_EVERYDAY_CHARGE) &&
                            centre.hasModel(ActivityType::TYPE_EVERYDAY_CHARGE);
        ASSERT_EQ(game.find("mGiftIcon") != nullptr, shared);
        if (!shared) return;
        game.tap("mGiftIcon");
        EXPECT_FALSE(game.find("mMonthLoginIcon"));
        EXPECT_TRUE(game.find("mEverydayChargeIcon"));
        game.tapAt({4, 4});
    };
    expectGiftIcon();
    game.expectSameAsServer();
    // The first check saw the panel emptied within the session. This one sees the list as the
    // server sends it anew, with the finished activity left out.
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(use<ActivityCenterData>().getActivityDataByType(kMonthLogin));
    expectGiftIcon();
}

class SlotMachineJourney : public testing::Test {
protected:
    void open() {
        game.tap("mSlotMachineIcon");
        game.wait(0.5);
    }
    void close() {
        game.tapAt({4, 4});
        game.settle();
    }
    /// Pulls the lever and counts the frames until the reel stands; the claim button's state is noted at each.
    int pull(std::vector<bool>* claimable = nullptr) {
        game.tap("mLeverZone");
        const auto* popup = findScreen<ActivityShakeDiamondLayer>();
        int frames = 0;
        while (popup->reelMotion() && popup->reelMotion()->speed() > 0 && frames < 2000) {
            // Noted before the step, while the speed is still above zero, so the frame in which
            // the reel comes to rest is not among the notes.
            if (claimable) claimable->push_back(game.node("mShakeFetch").as<Button>().isEnabled());
            const int ticks = popup->reelMotion()->ticks();
            game.step();
            ++frames;
            EXPECT_EQ(popup->reelMotion()->ticks(), ticks + 1) << "one tick a frame, at frame " << frames;
        }
        return popup->reelMotion()->ticks();
    }
    /// The height of a day's reel window, as the layout makes it.
    double windowHeight(int day) { return game.node("mMainLayer").childByTag(day + 23)->size().height; }
    // Decodes the entry held by the client, not the server's record. Day 1 is at index 0, and the
    // entry must exist.
    std::vector<ShakeDay> savedDays() {
        const auto& held = use<ActivityCenterData>().getActivityDataByType(kSlotMachine);
        return decode<ShakeDiamondState>(held->data).shakeInfo;
    }

    Driver game{DriverOptions{.start = Start::newcomer}};
};

/// The ticks that a reel of that window's height takes to rest on the digit, known before its braking.
int ticksToRestOn(int digit, double windowHeight) {
    ReelMotion reel(windowHeight);
    // The body is empty because tick() itself moves the reel; the loop ends at the first step that
    // is no longer turning.
    while (reel.tick(digit) == ReelMotion::Step::turning) {
    }
    return reel.ticks();
}

TEST_F(SlotMachineJourney, ThreeDaysOfPullsPayTheirDigitsOnce) {
    EXPECT_TRUE(hasDot(game, "mSlotMachineIcon"));
    open();
    for (int day = 1; day <= 3; ++day) EXPECT_GT(windowHeight(day), 0) << "day " << day;
    const int ticks = pull();
    const int digit = savedDays().at(0).number;
    // The digit came by a server reply while the reel was already moving, yet the count must equal
    // that of a reel that knew it from the start.
    EXPECT_EQ(ticks, ticksToRestOn(digit, windowHeight(1)));
    EXPECT_EQ(game.node("mReel").as<ScrollView>().container().children().back()->as<Sprite>().frameName(),
              slotDigitFrame(digit));
    EXPECT_FALSE(hasDot(game, "mSlotMachineIcon"));
    // A second pull on the same day only raises a warning, which has to be closed before the popup
    // can be.
    game.tap("mLeverZone");
    game.expect(Util::getLan("SHAKE_DIAMOND_WARNING"));
    game.tapText(Util::getLan("BUTTON_OK"));
    close();
    open();
    EXPECT_FALSE(game.find("mReel")) << "the day shows its digit";
    close();

    nextDay(game);
    open();
    pull();
    close();
    nextDay(game);
    open();
    std::vector<bool> claimable;
    pull(&claimable);
    // The third digit may already be known while the reel still turns, but the prize can't be
    // claimed until it stands.
    EXPECT_FALSE(std::ranges::count(claimable, true)) << "not while the reel turns";
    EXPECT_TRUE(game.node("mShakeFetch").as<Button>().isEnabled());
    game.tap("mLeverZone");
    game.expect(Util::getLan("SHAKE_DIAMOND_WARNING2"));  // The last day before the end.
    game.tapText(Util::getLan("BUTTON_OK"));

    const std::vector<ShakeDay> days = savedDays();
    // The three digits are read as one decimal number, the first day in the hundreds: 3, 0 and 7
    // pay 307.
    const Amount prize = days[0].number * 100 + days[1].number * 10 + days[2].number;
    const Amount cash = userData().cash;
    game.tap("mShakeFetch");
    game.expect(Util::getLan("Desc_RewardSuccess"));
    EXPECT_EQ(userData().cash, cash + prize);
    EXPECT_FALSE(game.node("mShakeFetch").as<Button>().isEnabled());
    close();
    // With the prize paid the activity is over, so its icon goes at once, and the relaunch below
    // shows that it stays away.
    EXPECT_FALSE(game.find("mSlotMachineIcon"));
    game.expectSameAsServer();
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(game.find("mSlotMachineIcon"));
    EXPECT_EQ(userData().cash, cash + prize);
}

TEST_F(SlotMachineJourney, APullMadeWhileThePollHoldsTheLineLandsAndALostOneGivesUpUntilReopened) {
    open();
    game.setNetworkDelay(2);
    // This request takes the line first, so the pull's reply comes late and the reel has to wait
    // for its digit.
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    const int ticks = pull();
    // The late reply must not change the count: the reel still rests after as many ticks as one
    // that knew its digit all along.
    EXPECT_EQ(ticks, ticksToRestOn(savedDays().at(0).number, windowHeight(1)));
    game.setNetworkDelay(0);
    game.tap("mShakeExplain");
    EXPECT_TRUE(game.shows(Util::getLan("SHAKE_DIAMOND_EXPLAIN_TITLE")));

    // Tomorrow's pull is refused by the server: the reel coasts, gives up once, and the next opening may pull again.
    game.tapText(Util::getLan("BUTTON_OK"));
    close();
    nextDay(game);
    open();
    // The refusal meets the next pull only; the one made after reopening reaches the server again.
    fakeRefusal("gift/shakecash", 1000);
    game.tap("mLeverZone");
    // Closes the alert that the refusal raised, so that the one counted further down is the reel's
    // own.
    game.tapText(Util::getLan("BUTTON_OK"));
    const auto* popup = findScreen<ActivityShakeDiamondLayer>();
    game.until([popup] { return popup->reelMotion()->ticks() > 1200; }, "the reel to give up", 60);
    game.wait(1);
    // The extra second shows that the motion has stopped for good: it gave up on the first tick
    // past 1200 and has not ticked since. The single alert button shows that it said so once.
    EXPECT_EQ(popup->reelMotion()->ticks(), 1201);
    EXPECT_EQ(game.findAll("alertButton1").size(), 1U);
    game.expect(Util::getLan("EERSTR_NET_DCNCT_NTC"));
    game.tap("alertButton1");
    close();
    open();
    pull();
    // Index 1 is the second day, and status 1 marks it as pulled, so the refused attempt did not
    // use up the day.
    EXPECT_EQ(savedDays().at(1).status, 1);
    game.expectSameAsServer();
}

TEST_F(SlotMachineJourney, ThePullPlaysTheLeverAlternatesTheLightsAndHoldsThePopupTillItsReply) {
    open();
    Node& body = game.node("mMainLayer");
    auto& lever = body.childByTag(19)->as<Sprite>();
    Node& lights = *body.childByTag(1);
    // Three seconds of delay keep the reply away during all 45 frames below and the touch that
    // follows them.
    game.setNetworkDelay(3);
    game.quickTap(game.node("mLeverZone").worldBox().centre());

    std::vector<std::string> frames;
    std::set<std::vector<bool>> lightings;
    for (int frame = 0; frame < 45; ++frame) {
        const std::string shown(lever.frameName());
        // Repeats are dropped, so the list holds the order of the lever's pictures and not how
        // long each one was shown.
        if (frames.empty() || frames.back() != shown) frames.push_back(shown);
        std::vector<bool> lit;
        for (int light = 1; light <= 32; ++light) lit.push_back(lights.childByTag(light)->isVisible());
        lightings.insert(lit);
        game.step();
    }
    std::vector<std::string> expected;
    // The lever goes down through four pictures and back up through the same ones, ending where it
    // began.
    for (const int frame : {1, 2, 3, 4, 3, 2, 1}) expected.push_back(fmt::format("Slot_machine_handle_{}.png", frame));
    EXPECT_EQ(frames, expected);
    std::vector<bool> evens;
    std::vector<bool> odds;
    // Light 1 is at index 0 in these lists, as in those gathered above, so the patterns can be
    // compared directly.
    for (int light = 1; light <= 32; ++light) {
        evens.push_back(light % 2 == 0);
        odds.push_back(light % 2 == 1);
    }
    EXPECT_TRUE(lightings.contains(evens) && lightings.contains(odds));
    // A touch beside the body would normally close the popup, but it must have no effect until the
    // reply is in.
    game.quickTap({4, 4});
    EXPECT_TRUE(findScreen<ActivityShakeDiamondLayer>()) << "not while the pull is on its way";
    game.setNetworkDelay(0);
    // Gives the reply time to arrive and the reel time to stand, after which the same touch does
    // close the popup.
    game.wait(15);
    close();
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>());
}

TEST_F(SlotMachineJourney, WithNoEntryTheWindowsAreEmptyAndThePullIsRefused) {
    // Only the client's entries are dropped. The home screen is already drawn, so its icon can
    // still be tapped.
    use<ActivityCenterData>().clear();
    open();
    EXPECT_FALSE(game.find("mReel"));
    EXPECT_FALSE(game.node("mShakeFetch").as<Button>().isEnabled());
    game.tap("mLeverZone");
    game.expect(Util::getLan("SHAKE_DIAMOND_WARNING"));
    game.tap("alertButton1");

    // Idle, one pair of facing lights runs down the rows and back, a row every 100 ms.
    Node& lights = *game.node("mMainLayer").childByTag(1);
    // Gives the lower number when exactly two lights are lit and they stand 16 apart, so 5 and 21
    // give 5. Anything else gives 0, which is no light's number.
    const auto litPair = [&lights] {
        std::vector<int> lit;
        for (int light = 1; light <= 32; ++light) {
            if (lights.childByTag(light)->isVisible()) lit.push_back(light);
        }
        return lit.size() == 2 && lit[1] == lit[0] + 16 ? lit[0] : 0;
    };
    std::vector<int> places;
    // Sampling every 50 ms, twice per row, keeps a row from being skipped, and repeats are
    // dropped. A run down the 16 rows and back takes 30 steps, so 40 places hold row 16 and the
    // one after it wherever the sampling begins.
    for (int beat = 0; beat < 120 && places.size() < 40; ++beat) {
        const int place = litPair();
        if (places.empty() || places.back() != place) places.push_back(place);
        game.wait(0.05);
    }
    ASSERT_EQ(std::ranges::count(places, 0), 0) << "always one pair";
    const auto at16 = std::ranges::find(places, 16);
    ASSERT_NE(at16, places.end()) << testing::PrintToString(places);
    EXPECT_EQ(*(at16 + 1), 15) << "it turns back at the last row";
    for (const int beam : {2, 3, 4, 5, 6, 20, 21}) {
        EXPECT_TRUE(game.node("mMainLayer").childByTag(beam)->hasActions()) << "beam " << beam << " moves on";
    }
    // A touch on the body keeps the popup; one beside it closes it.
    game.tapAt(game.node("mMainLayer").worldBox().centre());
    EXPECT_TRUE(findScreen<ActivityShakeDiamondLayer>());
    close();
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>());
}

// The pull is already with the server when the player logs out. The long wait outlasts the reel,
// so anything it still did after the popup was gone would happen within the test.
TEST_F(SlotMachineJourney, ALogoutWhileTheReelTurnsLeavesNothingBehind) {
    open();
    game.tap("mLeverZone");
    game.wait(1);
    use<SessionRoutes>().logoutFromUserCenter("0");
    game.wait(30);
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>());
    game.signIn();
    open();
    EXPECT_FALSE(game.find("mReel")) << "today's pull was made";
    game.expectSameAsServer();
}

TEST_F(SlotMachineJourney, AnEndedSessionWhileTheReelTurnsEndsTheGameWithNoScriptError) {
    open();
    fakeRefusal("gift/shakecash", 2009);
    game.tap("mLeverZone");
    game.untilText("signed in elsewhere");
    // Makes sure of the test's premise: the session's end must be announced while the reel is
    // still moving.
    ASSERT_GT(findScreen<ActivityShakeDiamondLayer>()->reelMotion()->speed(), 0) << "the reel turns";
    game.wait(2);
    game.tap("doneButton");
    EXPECT_TRUE(game.hasEnded());
}

TEST_F(SlotMachineJourney, EachDaysWindowShowsTheReelItsDigitTheMissOrTheQuestionMark) {
    // Day 1 passes without a pull, which makes it the missed one; day 2 is today and day 3 is
    // still to come.
    nextDay(game);
    open();
    // Names what a window shows by its first child: a sprite by its picture, anything else as the
    // reel. An empty window gives the same answer, so the number of mReel nodes is checked
    // separately below.
    const auto face = [this](int day) -> std::string {
        const Node& window = *game.node("mMainLayer").childByTag(day + 23);
        const auto* sprite =
            window.children().empty() ? nullptr : dynamic_cast<const Sprite*>(window.children()[0].get());
        return sprite ? std::string(sprite->frameName()) : "the reel";
    };
    EXPECT_EQ(face(1), "Slot_machine_miss.png");
    EXPECT_EQ(face(2), "the reel");
    EXPECT_EQ(face(3), "Slot_machine_question.png");
    EXPECT_EQ(game.findAll("mReel").size(), 1U);
    pull();
    close();
    open();
    EXPECT_EQ(face(2), slotDigitFrame(savedDays().at(1).number));
    EXPECT_TRUE(game.findAll("mReel").empty());
    game.expectSameAsServer();
}

TEST_F(SlotMachineJourney, WithNoDayLeftToPullThePullIsRefusedAndNoReelTurns) {
    ShakeDiamondState state{.status_shake = 0, .shakeInfo = {{1, 3}, {1, 4}, {2, 0}}};
    // The state goes straight into the client and the server knows nothing of it, so this test
    // makes no comparison with the server.
    use<ActivityCenterData>().requestInitCallback({{.type = kSlotMachine, .data = encode(state)}});
    open();
    game.tap("mLeverZone");
    game.expect(Util::getLan("SHAKE_DIAMOND_WARNING"));
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>()->reelMotion());
    // The client refuses by itself: no request for a pull is sent at all.
    EXPECT_TRUE(game.requests("gift/shakecash").empty());
}

// Each claim is credited once, and each pull draws once, whatever happens to its reply.

enum class Claim { monthLogin, pull, slotPrize };

// One run of the suite: what is claimed, and what goes wrong with its reply.
struct CreditCase {
    Claim claim;
    Mishap mishap;
};

// GoogleTest finds this by the type's namespace and uses it to name the parameter of a failed run.
// Claims print as their place in the enum, so a pull is claim 1.
void PrintTo(const CreditCase& credit, std::ostream* out) {
    *out << "claim " << static_cast<int>(credit.claim) << ", mishap " << credit.mishap;
}

const EpochSeconds kDriverMoment = DriverOptions().time;

class PopupCreditedOnce : public testing::TestWithParam<CreditCase> {
protected:
    /// A claim across midnight starts 20 seconds before it; the slot machine's prize, which waits from the third day
    /// on, moves there on its day.
    static EpochSeconds startOf(const CreditCase& credit) {
        // The last second of the driver's day. For a moment of 200000 the day began at 172800, so
        // this is 259199; the start returned below is then 259179, and the next day begins at
        // 259200.
        const EpochSeconds dayEnd = kDriverMoment - kDriverMoment % kSecondsPerDay + kSecondsPerDay - 1;
        const bool nearMidnight = credit.mishap == Mishap::pastMidnight && credit.claim != Claim::slotPrize;
        return nearMidnight ? dayEnd - 20 : kDriverMoment;
    }
    Claim claim() const { return GetParam().claim; }

    /// Day 3 pulled, the first two missed: the prize is that digit.
    void readyThePrize() {
        game.editPlayer([](server::Player& player) {
            player.activities.push_back(
                {.type = kSlotMachine, .start = player.createdDay * kSecondsPerDay, .digits = {0, 0, 0}});
        });
        game.advanceClock(2 * kSecondsPerDay);
        game.wait(2);
        switchToScreen({});
        game.settle();
        game.tap("mSlotMachineIcon");
        game.wait(0.5);
        game.tap("mLeverZone");
        game.wait(15);
        game.tapAt({4, 4});
        game.settle();
    }
    void open() {
        if (claim() == Claim::monthLogin) {
            game.tap("mGiftIcon");
            game.tap("mMonthLoginIcon");
            game.wait(1.5);
        } else {
            game.tap("mSlotMachineIcon");
            game.wait(0.5);
        }
    }
    Node& button() const {
        if (claim() == Claim::monthLogin) return giftButton(game, 1);
        return claim() == Claim::pull ? game.node("mLeverZone") : game.node("mShakeFetch");
    }
    // For the gift and the prize the popup must be open, as the answer is read from its button.
    // For a pull the model is asked, because the lever zone is not a button that can be disabled.
    bool offersTheClaim() const {
        if (claim() == Claim::monthLogin) return giftButton(game, 1).isEnabled();
        if (claim() == Claim::pull) return use<ShakeDiamondModel>().canShakeToday();
        return game.node("mShakeFetch").as<Button>().isEnabled();
    }
    /// What the claim raises: gold for the day's gift, the digits drawn for a pull, diamonds for the prize.
    static Amount counterOf(const PlayerRecord& player, Claim claim) {
        return claim == Claim::monthLogin ? player.gold : player.cash;
    }
    // A pull pays nothing by itself, so its counter is the sum of the digits. The other days don't
    // change, so the sum rises by just the digit drawn.
    Amount counter() const {
        if (claim() != Claim::pull) return counterOf(userData(), claim());
        // The popup's own days, which outlive the day's end.
        Amount digits = 0;
        for (const ShakeDay& day : use<ShakeDiamondModel>().getDays()) digits += day.number;
        return digits;
    }
    // The same counter taken from the server's record. With no slot machine entry yet the sum is
    // 0, which is the right start for a first pull.
    Amount savedCounter() {
        const server::Player saved = game.savedPlayer();
        if (claim() != Claim::pull) return counterOf(saved, claim());
        Amount digits = 0;
        for (const server::ActivityProgress& progress : saved.activities) {
            if (progress.type == kSlotMachine)
                digits = std::accumulate(progress.digits.begin(), progress.digits.end(), 0);
        }
        return digits;
    }

    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already choose
    // the starting time here.
    Driver game{DriverOptions{.start = Start::newcomer, .time = startOf(GetParam())}};
};

TEST_P(PopupCreditedOnce, WhateverBecomesOfTheReply) {
    if (claim() == Claim::slotPrize) readyThePrize();
    open();
    const Amount before = counter();
    const Amount savedBefore = savedCounter();
    // Measured while the popup is open, because the mishap may take the button off the screen.
    const Point place = button().worldBox().centre();
    tapThrough(game, place, GetParam().mishap);
    game.wait(15);
    // The server's rise is the measure, and the client has to match it. For the pull and the prize
    // it is above zero only if the digit drawn is not 0.
    const Amount granted = savedCounter() - savedBefore;
    EXPECT_GT(granted, 0);
    // After a logout there is no signed-in player or popup to read, so that case is compared only
    // after signing in again.
    if (GetParam().mishap != Mishap::logout) {
        EXPECT_EQ(counter(), before + granted);
        EXPECT_FALSE(offersTheClaim());
    }
    game.tapAt({4, 4});
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    // The pull's counter comes from the popup's days, and the popup has not been opened since the
    // relaunch; the saved counter below covers that case.
    if (claim() != Claim::pull) {
        EXPECT_EQ(counter(), before + granted);
    }
    EXPECT_EQ(savedCounter(), savedBefore + granted) << "one draw, one credit";
    // Two cases are left out: past midnight a new day may rightly offer the next claim, and once
    // the prize is paid the slot machine has no icon left to open it by.
    if (GetParam().mishap != Mishap::pastMidnight && claim() != Claim::slotPrize) {
        open();
        EXPECT_FALSE(offersTheClaim());
    }
}

// All fifteen pairs of three claims and five mishaps are written out by hand, so a new claim or
// mishap is tested only once its pairs are added here.
INSTANTIATE_TEST_SUITE_P(
    ActivityPopups, PopupCreditedOnce,
    testing::Values(CreditCase{Claim::monthLogin, Mishap::none}, CreditCase{Claim::monthLogin, Mishap::replyDelayed},
                    CreditCase{Claim::monthLogin, Mishap::lineDown},
                    CreditCase{Claim::monthLogin, Mishap::pastMidnight}, CreditCase{Claim::monthLogin, Mishap::logout},
                    CreditCase{Claim::pull, Mishap::none}, CreditCase{Claim::pull, Mishap::replyDelayed},
                    CreditCase{Claim::pull, Mishap::lineDown}, CreditCase{Claim::pull, Mishap::pastMidnight},
                    CreditCase{Claim::pull, Mishap::logout}, CreditCase{Claim::slotPrize, Mishap::none},
                    CreditCase{Claim::slotPrize, Mishap::replyDelayed}, CreditCase{Claim::slotPrize, Mishap::lineDown},
                    CreditCase{Claim::slotPrize, Mishap::pastMidnight}, CreditCase{Claim::slotPrize, Mishap::logout}));

}  // namespace
}  // namespace velmora
