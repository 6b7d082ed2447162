#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/shake_diamond_model.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/activities/slot_reel.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr int kMonthLogin = ActivityType::TYPE_MONTHLY_LOGIN_GIFT;
constexpr int kSlotMachine = ActivityType::TYPE_SHAKE_CASH;

/// Past the next 00:00 UTC, and back on the home screen, which fetches the new day's list.
void nextDay(Driver& game) {
    game.advanceClock(kSecondsPerDay);
    game.wait(2);
    switchToScreen({});
    game.settle();
}

bool hasDot(Driver& game, std::string_view icon) { return game.node(icon).childByTag(1)->isVisible(); }

Button& giftButton(Driver& game, int row) { return game.node(fmt::format("mDay{}", row)).named<Button>("mGiftButton"); }

std::string titleOf(Button& button) { return button.isEnabled() ? "on " + button.title() : "off " + button.title(); }

class MonthLoginJourney : public testing::Test {
protected:
    void open() {
        game.tap("mGiftIcon");
        game.tap("mMonthLoginIcon");
        game.wait(1.5);
    }
    void close() {
        game.tapAt({4, 4});
        game.settle();
    }

    Driver game{DriverOptions{.start = Start::newcomer}};
};

TEST_F(MonthLoginJourney, EachDaysGiftIsClaimedOnceAndTheLastTakesTheIconAway) {
    EXPECT_TRUE(hasDot(game, "mGiftIcon"));
    open();
    EXPECT_EQ(titleOf(giftButton(game, 1)), "on " + Util::getLan("Desc_Gift15"));
    EXPECT_EQ(titleOf(giftButton(game, 2)), "off " + Util::getLan("MONTH_FETCH_TOMORROW"));
    EXPECT_EQ(titleOf(giftButton(game, 3)), "off " + Util::getLan("Desc_Gift15"));

    const Amount gold = userData().gold;
    const Amount savedGold = game.savedPlayer().gold;
    game.tap(giftButton(game, 1));
    game.expect(Util::getLan("Desc_RewardSuccess"));
    game.wait(1.5);
    const Amount gained = userData().gold - gold;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(game.savedPlayer().gold, savedGold + gained);
    EXPECT_EQ(game.textOf(game.node("mDay1").named("mDayTitle")), Util::getLan("MONTH_LOGIN_INDEX", 2));
    EXPECT_EQ(titleOf(giftButton(game, 1)), "off " + Util::getLan("MONTH_FETCH_TOMORROW"));
    EXPECT_FALSE(hasDot(game, "mGiftIcon"));
    close();
    game.expectSameAsServer();
    // The comparison reads the held entry: one that says today's gift is still to claim differs.
    const ActivityPtr held = use<ActivityCenterData>().getActivityDataByType(kMonthLogin);
    const Json claimed = held->data;
    auto state = decode<MonthLoginState>(claimed);
    state.status_today = 0;
    held->data = encode(state);
    EXPECT_THAT(game.differencesFromServer(), testing::HasSubstr("activity 1 today: client 0, server 1"));
    held->data = claimed;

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
    game.editPlayer([](server::Player& player) {
        server::ActivityProgress days{.type = kMonthLogin, .start = player.createdDay * kSecondsPerDay};
        for (int day = 1; day < 30; ++day) days.claimed.push_back(day);
        days.claimedOn = player.createdDay - 1;
        player.activities.push_back(days);
    });
    open();
    game.tap(giftButton(game, 1));
    game.wait(1);
    EXPECT_FALSE(game.find("mDay1")) << "the popup stays, empty";
    close();
    EXPECT_FALSE(game.find("mGiftIcon")) << "nothing else shares the gift icon";
    game.expectSameAsServer();
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(use<ActivityCenterData>().getActivityDataByType(kMonthLogin));
    EXPECT_FALSE(game.find("mGiftIcon"));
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
            if (claimable) claimable->push_back(game.node("mShakeFetch").as<Button>().isEnabled());
            game.step();
            ++frames;
        }
        return popup->reelMotion()->ticks();
    }
    std::vector<ShakeDay> savedDays() {
        const auto& held = use<ActivityCenterData>().getActivityDataByType(kSlotMachine);
        return decode<ShakeDiamondState>(held->data).shakeInfo;
    }

    Driver game{DriverOptions{.start = Start::newcomer}};
};

/// The ticks that a reel of the layout's window takes to rest on the digit, known before its braking.
int ticksToRestOn(int digit) {
    constexpr double kWindowHeight = 140;
    ReelMotion reel(kWindowHeight);
    while (reel.tick(digit) == ReelMotion::Step::turning) {
    }
    return reel.ticks();
}

TEST_F(SlotMachineJourney, ThreeDaysOfPullsPayTheirDigitsOnce) {
    EXPECT_TRUE(hasDot(game, "mSlotMachineIcon"));
    open();
    const int ticks = pull();
    const int digit = savedDays().at(0).number;
    EXPECT_EQ(ticks, ticksToRestOn(digit));
    EXPECT_EQ(game.node("mReel").as<ScrollView>().container().children().back()->as<Sprite>().frameName(),
              slotDigitFrame(digit));
    EXPECT_FALSE(hasDot(game, "mSlotMachineIcon"));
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
    EXPECT_FALSE(std::ranges::count(claimable, true)) << "not while the reel turns";
    EXPECT_TRUE(game.node("mShakeFetch").as<Button>().isEnabled());

    const std::vector<ShakeDay> days = savedDays();
    const Amount prize = days[0].number * 100 + days[1].number * 10 + days[2].number;
    const Amount cash = userData().cash;
    game.tap("mShakeFetch");
    game.expect(Util::getLan("Desc_RewardSuccess"));
    EXPECT_EQ(userData().cash, cash + prize);
    EXPECT_FALSE(game.node("mShakeFetch").as<Button>().isEnabled());
    close();
    EXPECT_FALSE(game.find("mSlotMachineIcon"));
    game.expectSameAsServer();
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(game.find("mSlotMachineIcon"));
    EXPECT_EQ(userData().cash, cash + prize);
}

TEST_F(SlotMachineJourney, WithNoDayLeftToPullThePullIsRefusedAndNoReelTurns) {
    ShakeDiamondState state{.status_shake = 0, .shakeInfo = {{1, 3}, {1, 4}, {2, 0}}};
    use<ActivityCenterData>().requestInitCallback({{.type = kSlotMachine, .data = encode(state)}});
    open();
    game.tap("mLeverZone");
    game.expect(Util::getLan("SHAKE_DIAMOND_WARNING"));
    EXPECT_FALSE(findScreen<ActivityShakeDiamondLayer>()->reelMotion());
    EXPECT_TRUE(game.requests("gift/shakecash").empty());
}

}  // namespace
}  // namespace velmora
