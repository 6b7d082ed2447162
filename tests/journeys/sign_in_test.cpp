/*
 * Drives the weekly sign-in panel through real taps and checks what it shows, what the player then
 * owns and what the server has saved. Each test begins the game with open(), which may first edit
 * the server's player, then claims cells by position and compares stamps, statuses and amounts. A
 * status is 0 while unclaimed, 1 after a single payment and 2 once the doubled amount is paid.
 * Owned amounts are read before a claim, so that the checks are on the difference.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "core/colors.h"
#include "core/routes/home.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/net/network.h"
#include "host/scene/label.h"
#include "journeys/owned.h"
#include "server/player.h"

namespace velmora {
namespace {

// Positions count from 1, so a day's entry in week_list is at position - 1. The bonus has its own
// cell after the seven days and its own record, extra_gift.
constexpr int kMonday = 1, kTuesday = 2, kSaturday = 6, kBonus = 8;
constexpr Id kSoda = 230001;
constexpr Id kGoldChest = 260007;

/// The driver's clock stands on a Tuesday.
class SignIn : public testing::Test {
protected:
    void open(const std::function<void(server::Player&)>& edit = {}) {
        game.beginFrom(edit);
        use<HomeRoutes>().onDailyMaketClicked();
        game.settle();
    }

    Node& cell(int position) { return game.node("signIn" + std::to_string(position)); }
    bool stamped(int position) { return cell(position).named("mOverlay").isVisible(); }
    std::string stampText(int position) { return cell(position).named<Label>("mStampStr").text(); }
    void claim(int position) { game.tap(cell(position).named("mItemBtn")); }
    // Reads the server's saved player, not the client's copy, so a stamp drawn without a saved
    // claim would not pass for one.
    int savedStatus(int position) {
        const server::Player player = game.savedPlayer();
        return position == kBonus ? player.week->extra_gift.status : player.week->week_list.at(position - 1).status;
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(SignIn, AHeldItemTellsWhatItIsAndEachCellItsDay) {
    open();
    const PropConfig& item = *PropData::getPropCfgById(userData().week->week_list.at(kSaturday - 1).prop_id);
    const std::string source = "来源: " + Util::getLan(item.source);
    // Holding a cell shows its tip and must not claim it, hence the check below that no award
    // request went out.
    game.press(sight::tapPlace(cell(kSaturday).named("mItemBtn")).value());
    game.wait(0.5);
    EXPECT_TRUE(game.shows(Util::getLan(item.name)));
    EXPECT_TRUE(game.shows(Util::getLan(item.desc)));
    EXPECT_TRUE(game.shows(source));
    game.release();
    game.settle();
    EXPECT_FALSE(game.shows(source)) << "only while it is held";
    EXPECT_TRUE(game.requests("week/award").empty());

    EXPECT_EQ(cell(kSaturday).named<Label>("mCaption").text(), Util::getLan("SIL_WEEK") + Util::getLan("SIL_SAT"));
    const auto& extra = cell(kBonus).named<Label>("mCaption");
    EXPECT_EQ(extra.text(), Util::getLan("SIL_EXTRA"));
    EXPECT_EQ(extra.color(), COLOR_GREEN);
    EXPECT_EQ(game.node("mSILBtnRefreshStr").color(), COLOR_BUTTON_NORMAL);
}

TEST_F(SignIn, TodayIsPaidAsTheServerSaysAndStampedOnce) {
    open();
    EXPECT_EQ(stampText(kMonday), Util::getLan("SIL_MISS"));
    EXPECT_FALSE(stamped(kTuesday));
    EXPECT_EQ(cell(kTuesday).named<Label>("mVipBadgeStr").text(), "V2 x2");
    const Amount sodas = owned(kSoda);
    claim(kTuesday);
    EXPECT_EQ(stampText(kTuesday), Util::getLan("SIL_GOT"));
    EXPECT_EQ(savedStatus(kTuesday), 2) << "the veteran is VIP 3, above the day's doubling";
    // The doubled payment comes to 6, that is 3 twice.
    EXPECT_EQ(owned(kSoda), sodas + 6);
    // A second tap on a stamped cell must send nothing: the count of 1 below covers both taps.
    claim(kTuesday);
    EXPECT_EQ(game.requests("week/award").size(), 1U);
    game.expectSameAsServer();

    // A currency: Monday's gold, as if it were Monday.
    game.tap("mSILBtnClose");
    open([](server::Player& player) { player.week->day = kMonday; });
    const Amount gold = use<PlayerData>().getGold();
    claim(kMonday);
    EXPECT_EQ(use<PlayerData>().getGold(), gold + 40000);
    game.expectSameAsServer();

    // Reopens the panel in the same game, without open(), so the stamp must come from the kept
    // state and not from the tap that drew it.
    game.tap("mSILBtnClose");
    use<HomeRoutes>().onDailyMaketClicked();
    game.settle();
    EXPECT_EQ(stampText(kMonday), Util::getLan("SIL_GOT"));
}

TEST_F(SignIn, AMakeUpAtTheDoublingLevelPaysTheSecondHalfOnce) {
    open([](server::Player& player) { player.vip = 1; });
    // Read before either claim, so the 6 checked at the end is the sum of both halves: status goes
    // from 0 to 1 at VIP 1, then to 2 at VIP 2.
    const Amount sodas = owned(kSoda);
    claim(kTuesday);
    EXPECT_EQ(savedStatus(kTuesday), 1);
    game.tap("mSILBtnClose");

    open([](server::Player& player) { player.vip = 2; });
    EXPECT_FALSE(stamped(kTuesday));
    claim(kTuesday);
    EXPECT_EQ(savedStatus(kTuesday), 2);
    EXPECT_EQ(owned(kSoda), sodas + 6);
    game.expectSameAsServer();
}

TEST_F(SignIn, TheFifthClaimedDayOpensTheBonus) {
    open([](server::Player& player) {
        player.week->day = kSaturday;
        // Indexes count from 0: Monday, Tuesday, Thursday and Friday are claimed. That makes four,
        // so the first tap on the bonus sends nothing, and Saturday's claim is the fifth.
        for (const int day : {0, 1, 3, 4}) player.week->week_list[day].status = 1;
    });
    claim(kBonus);
    EXPECT_TRUE(game.requests("week/extra").empty());
    claim(kSaturday);
    EXPECT_FALSE(stamped(kBonus));
    const Amount chests = owned(kGoldChest);
    claim(kBonus);
    EXPECT_EQ(savedStatus(kBonus), 1);
    EXPECT_EQ(owned(kGoldChest), chests + 1);
    EXPECT_EQ(userData().week->extra_gift.status, 1);
    game.expectSameAsServer();
}

TEST_F(SignIn, TheOpenPanelMovesOnToTheNextDayAtMidnightUtc) {
    open();
    // The hours pass one by one with a second of play after each, so the panel stays open and
    // running while Tuesday turns into Wednesday.
    for (int hour = 0; hour < 21; ++hour) {
        game.advanceClock(kSecondsPerHour);
        game.wait(1);
    }
    game.wait(70);
    EXPECT_EQ(userData().week->day, kTuesday + 1);
    EXPECT_EQ(stampText(kTuesday), Util::getLan("SIL_MISS"));
    claim(kTuesday + 1);
    EXPECT_EQ(savedStatus(kTuesday + 1), 2);
}

TEST_F(SignIn, AnItemMissingFromTheTablesLeavesOnlyItsOwnCellEmpty) {
    open([](server::Player& player) { player.week->week_list[kMonday - 1].prop_id = 299999; });
    EXPECT_FALSE(cell(kMonday).named("mItem").isVisible());
    EXPECT_EQ(cell(kTuesday).named<Label>("mCaption").text(), Util::getLan("SIL_WEEK") + Util::getLan("SIL_TUE"));
    claim(kTuesday);
    EXPECT_EQ(savedStatus(kTuesday), 2);
    // Claiming Tuesday must leave the broken cell's own day unclaimed.
    EXPECT_EQ(savedStatus(kMonday), 0);
}

}  // namespace
}  // namespace velmora
