/*
 * Stages the activity screens in chosen states and takes their pictures. Some pages set up the
 * local server's calendar and player and then go through the game's own buttons; others hand
 * entries straight to ActivityCenterData and enter a layer through ActivityRoutes, with
 * fakeReply() answering some of the claims. In both cases the state has to stand before the screen
 * opens. The GalleryPage constants tie a page's name and starting player to its show function and
 * enter themselves in the registry when they are constructed.
 */
#include <fmt/format.h>

#include "base/clock.h"
#include "base/fields.h"
#include "core/game_tables.h"
#include "core/routes/activities.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "host/native/key_value_store.h"
#include "host/scene/scroll_view.h"
#include "rules/api/activities.h"
#include "rules/records.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

// The name is the language key made from the type, such as "ACTIVITY_NAME_8" for type 8. select()
// finds a row by the translation of that same key, so the two must stay in step.
server::CalendarRow forDays(int type, int days) {
    return {.type = type, .name = "ACTIVITY_NAME_" + std::to_string(type), .days = days};
}

void openCentre(Gallery& game) {
    game.tap("mActivityButton");
    game.wait(2);
}

/// Picks the centre's row of that activity, and waits until its rows are made.
void select(Gallery& game, int type) {
    // Names and icons are paired by index. That holds because findAll() sorts both by place, and
    // it needs one icon on show for each name, in the same order.
    const std::vector<Node*> names = game.findAll("mName");
    const std::vector<Node*> icons = game.findAll("mIcon");
    for (std::size_t row = 0; row < names.size(); ++row) {
        // Compares with the translated name, so it works in whatever language the game runs. The
        // type has to be in the list: without a match nothing is tapped, and the page that was
        // open stays.
        if (game.textOf(*names[row]) == Util::getLan("ACTIVITY_NAME_" + std::to_string(type))) game.tap(*icons[row]);
    }
    game.wait(1.5);
}

/// Every reward-tier activity, with something spent and recharged: claimable, not reached and claimed tiers.
void showTiers(Gallery& game) {
    game.server().setCalendar({forDays(Type::TYPE_LIMIT_GRADE, 14), forDays(Type::TYPE_TIMED_TURNING, 14),
                               forDays(Type::TYPE_TOTAL_CONSUMPTION, 14), forDays(Type::TYPE_CHARGE_FEEDBACK, 14),
                               forDays(Type::TYPE_TOTAL_CHARGE, 14)});
    game.editPlayer([&](server::Player& player) {
        // Days are numbered from the epoch by whole division: second 172,900 falls on day 2. Both
        // maps below take this number as their key, so the sums count for today.
        const std::int64_t today = game.clock().now() / kSecondsPerDay;
        player.rechargedByDay[today] = 120;
        player.spentByDay[today] = 700;
        player.level = 22;
    });
    openCentre(game);
    game.picture("first");
    // Level rush comes last because the claim after the loop is made on the page that the loop
    // leaves open.
    for (const int type : {Type::TYPE_TIMED_TURNING, Type::TYPE_TOTAL_CONSUMPTION, Type::TYPE_CHARGE_FEEDBACK,
                           Type::TYPE_TOTAL_CHARGE, Type::TYPE_LIMIT_GRADE}) {
        select(game, type);
        game.picture("type-" + std::to_string(type));
    }
    // Level rush: a claim, and the claimed tiers at the end of the list.
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(1);
    game.picture("claimed");
    const Point list = game.node("contentLayer").worldBox().centre();
    // The content follows the finger, so dragging upwards brings the end of the list. Three drags
    // cover up to 1800 points, and each rests before its release, so the list is not flung.
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("claimed-end");
}

/// Level rush with every tier reached: the last rows claim four rewards each.
void showFullRows(Gallery& game) {
    game.server().setCalendar({forDays(Type::TYPE_LIMIT_GRADE, 14)});
    // The one change to the player: these tiers go by level, so no recharge or spending is needed.
    game.editPlayer([](server::Player& player) { player.level = 50; });
    openCentre(game);
    const Point list = game.node("contentLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("four-rewards");
}

/// A page open across its activity's end.
void showEnded(Gallery& game) {
    game.server().setCalendar({forDays(Type::TYPE_LIMIT_GRADE, 1)});
    // The calendar is set before the relaunch, so the new session signs in with the one-day
    // activity already in force.
    game.relaunch();
    game.signIn();
    openCentre(game);
    // The time left until midnight, and one second more. At 04:00, 14,400 seconds of the day are
    // gone, so the clock moves on by 72,001 and stands at 00:00:01 of the next day, while the page
    // stays open.
    game.advanceClock(static_cast<double>(kSecondsPerDay - use<ServerTime>().now() % kSecondsPerDay) + 1);
    game.wait(1.5);
    game.picture("ended");
}

void showEmpty(Gallery& game) {
    game.server().setCalendar({});
    game.relaunch();
    game.signIn();
    openCentre(game);
    game.picture("empty");
}

/// What a new account meets: its centre from the calendar alone, scrolled to the end of its list.
void showNewAccount(Gallery& game) {
    // Nothing is staged beforehand: the page shows what the newcomer's own calendar gives, so a
    // change to that calendar changes these pictures.
    openCentre(game);
    game.picture("first");
    const Point list = game.node("scrollLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("list-end");
}

/// The growth fund of a VIP 2 player at level 22: the offer, the purchase, and a claim once bought.
void showGrowthFund(Gallery& game) {
    // Three things have to come together: the VIP level for the purchase, the cash to pay for it,
    // and a player level that has reached at least one reward to claim afterwards.
    game.editPlayer([](server::Player& player) {
        player.level = 22;
        player.vip = 2;
        player.cash = 1500;
    });
    openCentre(game);
    select(game, Type::TYPE_GROWTH_PLAN);
    game.picture("not-bought");
    game.tap("mBuyButton");
    game.wait(0.5);
    game.picture("confirm");
    // Confirms the purchase. The claim below depends on it, for without the fund a reached level
    // stays locked, as showGrowthFundRefusals() pictures.
    game.tap("alertButton1");
    game.wait(1);
    game.picture("bought");
    // The topmost claim button, by the order of findAll(). at() throws when there is none, so the
    // page fails there and does not read past the end.
    game.tap(*game.findAll("mFundClaim").at(0));
    game.wait(1);
    game.picture("claimed");
    const Point list = game.node("contentLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("list-end");
}

/// What a player below VIP 2 meets: the alert in place of the purchase, and a reached level that waits for the fund.
void showGrowthFundRefusals(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        player.level = 22;
        // One level below what the purchase asks for, with the player level kept at 22, so that
        // the VIP level is what stands in the way.
        player.vip = 1;
    });
    openCentre(game);
    select(game, Type::TYPE_GROWTH_PLAN);
    game.tap("mBuyButton");
    game.wait(0.5);
    game.picture("vip-too-low");
    // The alert has to go first. While it covers the list, tap() would find no claim button within
    // reach and give up after its patience.
    game.tap("alertButton1");
    game.tap(*game.findAll("mFundClaim").at(0));
    game.wait(0.2);
    game.picture("locked");
}

// The registry keeps the address of each page, so pages have to be constants that live as long as
// the program. A filter matches any part of a name: "activity-tiers" also runs
// "activity-tiers-full".
const GalleryPage newAccount("activity-new-account", Start::newcomer, showNewAccount);
const GalleryPage tiers("activity-tiers", Start::veteran, showTiers);
const GalleryPage fullRows("activity-tiers-full", Start::veteran, showFullRows);
const GalleryPage ended("activity-ended", Start::veteran, showEnded);
const GalleryPage empty("activity-empty", Start::veteran, showEmpty);
const GalleryPage growthFund("activity-growth-fund", Start::veteran, showGrowthFund);
const GalleryPage growthFundRefusals("activity-growth-fund-refusals", Start::veteran, showGrowthFundRefusals);

// The pages of the weekly sign-in, the festival, the welfare week and the shelter.
namespace pages {

// The last midnight in UTC, by cutting off the seconds of the day: 100,000 gives 86,400. The
// entries below count from it, so that their days begin and end at midnight.
EpochSeconds today() {
    const EpochSeconds now = use<ServerTime>().now();
    return now - now % kSecondsPerDay;
}

/// A week with these statuses from Monday, today being `day`.
ActivityEntry signInEntry(int day, std::vector<int> statuses, int bonus = 0) {
    constexpr std::array<std::pair<Id, Amount>, 7> kRewards{
        {{200000, 20000}, {230001, 3}, {200001, 50}, {229002, 3}, {220004, 20}, {260009, 2}, {200009, 2}}};
    WeekRecord week{.day = day, .extra_gift = {.prop_id = 260007, .amount = 1, .status = bonus}};
    // Rewards and statuses are read by id - 1 without a check, so callers have to give seven
    // statuses, Monday first.
    for (int id = 1; id <= 7; ++id) {
        const auto [propId, amount] = kRewards[id - 1];
        // The whole division adds one on the last day alone: days 1 to 6 give their own number for
        // double_, and day 7 gives 8.
        week.week_list.push_back(
            {.id = id, .prop_id = propId, .amount = amount, .double_ = id + id / 7, .status = statuses[id - 1]});
    }
    // Counts back from today, so the entry fits whatever weekday the clock really shows: day 1
    // starts today, and day 6 started five days ago.
    const EpochSeconds monday = today() - (day - 1) * kSecondsPerDay;
    return {.type = ActivityType::TYPE_SIGN_IN,
            .start = monday,
            .end = monday + 7 * kSecondsPerDay - 1,
            .data = encode(week),
            .name = "ACTIVITY_NAME_8"};
}

ActivityEntry shelterEntry(std::string status, int fetchCount) {
    const EpochSeconds day = today();
    ShelterState state{.status = std::move(status), .energy = 60};
    // Each window lasts two hours and ends a second before the full hour, so the first runs from
    // 04:00:00 to 05:59:59. showShelter() relies on the gap between it and the one at 10:00.
    for (const int hour : {4, 10, 13}) {
        state.time.push_back({day + hour * kSecondsPerHour, day + (hour + 2) * kSecondsPerHour - 1});
    }
    return {.type = ActivityType::TYPE_TEMP_SHELTER,
            .start = day,
            .end = day + kSecondsPerDay - 1,
            .data = encode(state),
            .name = "ACTIVITY_NAME_9",
            .fetchCount = fetchCount};
}

// The end is the last second that belongs to the activity: seven days from a Monday midnight end
// on Sunday at 23:59:59. No data is given, so this suits activities that need none.
ActivityEntry timedEntry(int type, std::string name, EpochSeconds start, int days) {
    return {.type = type, .start = start, .end = start + days * kSecondsPerDay - 1, .name = std::move(name)};
}

/// Opens the centre on that activity, over this list.
void openCentre(Gallery& game, const std::vector<ActivityEntry>& entries, int first) {
    // Gives the list to the centre's data first, because the layer is entered with nothing but the
    // type to open on. The server's calendar has no part in this. Within this namespace the name
    // hides the openCentre() that taps the button.
    use<ActivityCenterData>().requestInitCallback(entries);
    use<ActivityRoutes>().ActivityCenterLayerEnter(first);
    game.settle();
    game.wait(1);
}

// Has to come between two openCentre() calls of a page, since each enters a new layer and the old
// one would stay beneath it.
void closeCentre(Gallery& game) {
    game.tap("mBtnClose");
    game.settle();
}

std::vector<ActivityEntry> theOthers() {
    // A start yesterday puts both on their second day, so they are still running beside the entry
    // under test.
    const EpochSeconds start = today() - kSecondsPerDay;
    return {timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", start, 7),
            timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", start, 3)};
}

void showSignIn(Gallery& game) {
    // The driver's Tuesday: Monday missed, today to claim, the rest to come.
    auto entries = theOthers();
    // Put at the front on purpose: the later states of this page replace entries.front() and leave
    // the other two as they are.
    entries.insert(entries.begin(), signInEntry(2, {0, 0, 0, 0, 0, 0, 0}));
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("today");
    // Further down: Monday missed, and the days to come.
    const Point list = game.node("mSignInDay2").worldBox().centre();
    // Half a second and 240 points move the list by a part of its length, so the middle of the
    // week stays in view.
    game.drag(list, list + Point{0, 240}, 0.5);
    game.wait(1);
    game.picture("week");
    closeCentre(game);

    // Saturday with five days signed, one of them double: the bonus waits.
    entries.front() = signInEntry(6, {2, 1, 0, 2, 1, 1, 0});
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("bonus");
    closeCentre(game);

    // Sunday, all claimed.
    entries.front() = signInEntry(7, {2, 1, 1, 2, 1, 1, 2}, 1);
    // The last argument sets the status of the extra gift to 1. The two entries before leave it at
    // 0.
    openCentre(game, entries, ActivityType::TYPE_SIGN_IN);
    game.picture("claimed");
}

void showShelter(Gallery& game) {
    // The driver's clock stands at 04:00 UTC, inside the first window.
    const auto at = [&](std::string status, int fetchCount, std::string_view name) {
        // A new list for each picture, so the shelter's windows are reckoned from the day on which
        // the clock stands at that moment.
        auto entries = theOthers();
        entries.insert(entries.begin(), shelterEntry(std::move(status), fetchCount));
        openCentre(game, entries, ActivityType::TYPE_TEMP_SHELTER);
        game.picture(name);
        closeCentre(game);
    };
    at("000", 0, "open");
    at("100", 1, "taken");
    // From 04:00 to 07:00, past the first window, which ends at 05:59:59, and before the second at
    // 10:00. The state is the same as in "taken", so the two pictures differ by the time alone.
    game.advanceClock(3 * kSecondsPerHour);
    at("100", 1, "between");
}

void showNotices(Gallery& game) {
    // Cleared at the start, so that the page does not depend on what the store kept from an
    // earlier opening.
    use<KeyValueStore>().setBool("welfareActivityOpened", false);
    const EpochSeconds start = today() - kSecondsPerDay;
    const std::vector<ActivityEntry> running{timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", start, 7),
                                             timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", start, 3)};
    openCentre(game, running, ActivityType::TYPE_WELFARE_WEEK);
    game.picture("welfare");
    closeCentre(game);
    openCentre(game, running, ActivityType::TYPE_DUANWU);
    game.picture("festival");
    closeCentre(game);

    // Both ended an hour ago, yet still listed.
    const EpochSeconds over = today() - 7 * kSecondsPerDay - kSecondsPerHour;
    // Different starts give the same end. Seven days from `over`, and three days from four days
    // later, both end at 22:59:59 of yesterday.
    const std::vector<ActivityEntry> ended{
        timedEntry(ActivityType::TYPE_WELFARE_WEEK, "ACTIVITY_NAME_16", over, 7),
        timedEntry(ActivityType::TYPE_DUANWU, "ACTIVITY_NAME_27", over + 4 * kSecondsPerDay, 3)};
    openCentre(game, ended, ActivityType::TYPE_WELFARE_WEEK);
    game.picture("welfare-ended");
    closeCentre(game);
    openCentre(game, ended, ActivityType::TYPE_DUANWU);
    game.picture("festival-ended");
}

/// The seven-day login on `day`, with these gifts taken, and the welfare week and the festival beside it.
std::vector<ActivityEntry> sevenDayEntries(int day, std::vector<int> status) {
    // Places the start so that today is the given day of the seven. Day 1 starts today, and day 7
    // is the last that is still running. Day 8 gives an end one second before today began, which
    // "past-the-week" uses.
    const EpochSeconds start = today() - (day - 1) * kSecondsPerDay;
    auto entries = theOthers();
    entries.insert(entries.begin(), {.type = ActivityType::TYPE_WEEKLY_LOGIN,
                                     .start = start,
                                     .end = start + 7 * kSecondsPerDay - 1,
                                     .data = encode(WeeklyLoginState{.day = day, .status = std::move(status)}),
                                     .name = "ACTIVITY_NAME_15"});
    return entries;
}

void showSevenDay(Gallery& game) {
    // Enough VIP level and cash to get as far as the question whether to buy. The purchase itself
    // is cancelled, so the cash is not spent.
    game.editPlayer([](server::Player& player) {
        player.vip = 4;
        player.cash = 5000;
    });
    openCentre(game, sevenDayEntries(1, {0, 0, 0}), ActivityType::TYPE_WEEKLY_LOGIN);
    game.picture("first-day");
    game.tap(*game.node("mToday3").childByTag(3));
    game.wait(0.5);
    game.picture("buy-confirm");
    // Found by its translated title, so the tap holds in any language. The question has to close
    // before closeCentre() can reach the close button.
    game.tapText(Util::getLan("BUTTON_CANCEL"));
    closeCentre(game);

    openCentre(game, sevenDayEntries(3, {1, 0, 1}), ActivityType::TYPE_WEEKLY_LOGIN);
    game.picture("partly-taken");
    closeCentre(game);

    openCentre(game, sevenDayEntries(7, {1, 1, 1}), ActivityType::TYPE_WEEKLY_LOGIN);
    game.picture("last-day");
    closeCentre(game);

    openCentre(game, sevenDayEntries(8, {0, 0, 0}), ActivityType::TYPE_WEEKLY_LOGIN);
    game.picture("past-the-week");
    closeCentre(game);

    // Comes last because the first picture of the question needs the higher VIP level. The alert
    // may stay open, as nothing follows it.
    game.editPlayer([](server::Player& player) { player.vip = 0; });
    openCentre(game, sevenDayEntries(2, {1, 0, 0}), ActivityType::TYPE_WEEKLY_LOGIN);
    game.tap(*game.node("mToday3").childByTag(3));
    game.wait(0.3);
    game.picture("vip-too-low");
}

const GalleryPage signIn("activity-sign-in", Start::veteran, showSignIn);
const GalleryPage shelter("activity-shelter", Start::veteran, showShelter);
const GalleryPage notices("activity-notices", Start::veteran, showNotices);
const GalleryPage sevenDay("activity-seven-day", Start::veteran, showSevenDay);

}  // namespace pages

/// Makes the activity list hold that entry alone, as a "gift/info" would.
template <class State>
void holdActivity(Gallery& game, int type, const State& state) {
    // Replaces the whole list and gives neither start nor end, so it suits layers that draw on
    // their state alone. It has to run before the layer is entered. Being a template, it takes
    // whatever state type encode() can handle.
    use<ActivityCenterData>().requestInitCallback(
        {{.type = type, .data = encode(state), .name = fmt::format("ACTIVITY_NAME_{}", type)}});
    game.settle();
}

MonthLoginState monthFrom(int firstUnclaimed, int statusToday) {
    MonthLoginState state{.status_today = statusToday};
    // Days before the first unclaimed one get 1, the others 0: with 4, days 1 to 3 are claimed and
    // days 4 to 30 are not.
    for (int day = 1; day <= 30; ++day) state.info.push_back({day, day < firstUnclaimed ? 1 : 0});
    return state;
}

void showMonthLogin(Gallery& game) {
    holdActivity(game, ActivityType::TYPE_MONTHLY_LOGIN_GIFT, monthFrom(4, 0));
    use<ActivityRoutes>().ActivityMonthLoginLayerEnter();
    game.wait(1.5);
    game.picture("today");

    // Puts the open layer away before the next is entered. tapAt() goes by place and not by node,
    // so it needs no close button to be found.
    game.tapAt({4, 4});
    // 28 days claimed, and the status of today set to match, so nothing is left to claim until
    // tomorrow.
    holdActivity(game, ActivityType::TYPE_MONTHLY_LOGIN_GIFT, monthFrom(29, 1));
    use<ActivityRoutes>().ActivityMonthLoginLayerEnter();
    game.wait(1.5);
    game.picture("claimed-today");
}

const GalleryPage monthLogin("month-login", Start::veteran, showMonthLogin);

/// Seven days: the first `claimed` claimed, the next `claimable` claimable, the rest locked.
DailyRechargeState rechargeDays(int claimed, int claimable) {
    DailyRechargeState state{.status_today = claimable > 0 ? 1 : 0};
    // The claimed days come first, then the claimable ones. With 2 and 1, the seven statuses are
    // 2, 2, 1, 0, 0, 0, 0. Whatever goes beyond the seventh day is cut off by the loop.
    for (int day = 1; day <= 7; ++day)
        state.info.push_back({day, day <= claimed ? 2 : day <= claimed + claimable ? 1 : 0});
    return state;
}

void showEverydayCharge(Gallery& game) {
    // Runs one state from the entry to the closed layer, so that the calls below can follow each
    // other in any order.
    const auto show = [&game](const DailyRechargeState& state, std::string_view name) {
        holdActivity(game, ActivityType::TYPE_EVERYDAY_CHARGE, state);
        use<ActivityRoutes>().ActivityEverydayChargeLayerEnter();
        game.wait(1.5);
        game.picture(name);
        game.tapAt({4, 4});
        game.settle();
    };
    show(rechargeDays(2, 1), "claimable");
    show(rechargeDays(0, 0), "locked");
    show(rechargeDays(7, 0), "all-claimed");

    // Day 3 claimed: its row goes last, after the locked days.
    holdActivity(game, ActivityType::TYPE_EVERYDAY_CHARGE, rechargeDays(2, 1));
    use<ActivityRoutes>().ActivityEverydayChargeLayerEnter();
    game.wait(1.5);
    // Has to stand before the tap that sends the request. The fake answers for the server because
    // holdActivity() changes the game's list and not the server's records. It serves one request
    // and then steps aside.
    fakeReply("gift/rechargedays", {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"num":30}]}})"});
    // The button is sought inside its row, as other rows may hold one of the same name.
    game.tap(game.node("mDay1").named("mGiftButton"));
    game.wait(0.3);
    game.picture("just-claimed");
}

void showFirstCharge(Gallery& game) {
    for (const auto& [status, name] : {std::pair{0, "unpaid"}, std::pair{1, "claimable"}}) {
        holdActivity(game, ActivityType::TYPE_FIRST_CHARGE, FirstRechargeState{.status = status});
        use<ActivityRoutes>().ActivityFirstChargeLayerEnter();
        game.wait(1.5);
        game.picture(name);
        // The claim is made in the second round alone, on the layer that is already open, so
        // "claimed" follows directly from "claimable".
        if (status == 1) {
            fakeReply("gift/firstrecharge",
                      {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"num":50}]}})"});
            game.tap("mFetchButton");
            game.wait(0.3);
            game.picture("claimed");
        }
        game.tapAt({4, 4});
        game.settle();
    }
}

const GalleryPage firstCharge("first-charge", Start::veteran, showFirstCharge);

const GalleryPage everydayCharge("everyday-charge", Start::veteran, showEverydayCharge);

// Mind the order of the arguments: the status of the shake comes before the general status, the
// other way round from the fields they fill.
ShakeDiamondState slotDays(std::vector<ShakeDay> days, int statusShake, int status = 0) {
    return {.end_time = 0, .status = status, .status_shake = statusShake, .shakeInfo = std::move(days)};
}

void showSlotMachine(Gallery& game) {
    holdActivity(game, ActivityType::TYPE_SHAKE_CASH, slotDays({{1, 5}, {0, 0}, {0, 0}}, 0));
    use<ActivityRoutes>().ActivityShakeDiamondLayerEnter();
    game.wait(1);
    game.picture("idle");

    // The answer to one pull: the first day keeps its 5, the second gets a 2, and the third stays
    // open. Its first day has to agree with the state held above.
    fakeReply(
        "gift/shakecash",
        {HttpResponse::kOk,
         R"({"ret":0,"data":{"shakeInfo":[{"status":1,"number":5},{"status":1,"number":2},{"status":0,"number":0}]}})"});
    game.tap("mLeverZone");
    // The pictures go by time: after 3 seconds the reels are still turning, and after 15 in all
    // they have stopped. A longer or shorter spin would need other waits here.
    game.wait(3);
    game.picture("spinning");
    game.wait(12);
    game.picture("stopped");
    game.tap("mLeverZone");
    game.picture("pulled-already");

    // The notice of the second pull has to be answered first, and the corner tap then closes the
    // machine itself.
    game.tapText("OK");
    game.tapAt({4, 4});
    holdActivity(game, ActivityType::TYPE_SHAKE_CASH, slotDays({{1, 5}, {2, 0}, {1, 8}}, 1));
    use<ActivityRoutes>().ActivityShakeDiamondLayerEnter();
    game.wait(1);
    game.picture("claimable");
    // The amount 508 has the digits 5, 0 and 8 of the three days held above, so a change to those
    // numbers calls for a change here.
    fakeReply("gift/getshakecash",
              {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"amount":508}]}})"});
    game.tap("mShakeFetch");
    game.wait(0.3);
    game.picture("claimed");
}

const GalleryPage slotMachine("slot-machine", Start::veteran, showSlotMachine);

void showChests(Gallery& game) {
    game.tap("mChestIcon");
    game.wait(1);
    game.picture("chests");
    // The chests are named after their prop ids, so these taps depend on the ids in the game's
    // tables.
    game.tap("mChest260005");
    game.wait(0.3);
    game.picture("copper");
    game.tapAt({4, 4});
    game.tap("mChest260007");
    game.wait(0.3);
    game.picture("gold");
    game.tapAt({4, 4});
    // Two taps in a row: the first closes the opened chest, the second the list of chests, so that
    // the icon can be reached again.
    game.tapAt({4, 4});

    // Takes away everything the player owns, keys as well as chests. The pictures that follow
    // therefore show what is offered in their place.
    game.editPlayer([](server::Player& player) { player.prop.clear(); });
    game.tap("mChestIcon");
    game.wait(1);
    game.picture("none-owned");
    game.tap("mChest260005");
    game.wait(0.2);
    game.picture("copper-needed");
    // Together with the 0.2 above this makes two seconds, time for the message about the copper
    // chest to leave before the next tap.
    game.wait(1.8);
    game.tap("mChest260006");
    game.wait(0.3);
    game.picture("silver-offer");
    game.tap("alertButton2");
    game.wait(0.3);
    game.picture("silver-purchase");
    game.tapAt({4, 4});
    game.tapAt({4, 4});

    // A silver chest without its key: the key is offered, and once bought the chest can be opened.
    game.editPlayer([](server::Player& player) {
        // The counter is raised before it is used, so the record gets an id of its own and later
        // ones go on from there.
        player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, 260006, 1}));
    });
    game.tap("mChestIcon");
    game.wait(1);
    game.tap("mChest260006");
    game.wait(0.3);
    game.picture("key-offer");
    game.tap("alertButton2");
    // Accepts the purchase that the second alert button opened. Unlike the silver chest above, the
    // key is really bought.
    game.tap("mSureButton");
    game.wait(0.4);
    game.picture("key-bought");
}

const GalleryPage chests("chests", Start::veteran, showChests);

/// The turntable's entry with that state, running for two more days or ended that long ago.
void holdTurntable(Gallery& game, const TurntableState& state, EpochSeconds endsIn = 2 * kSecondsPerDay) {
    // The start lies three days back in all cases. A negative `endsIn` puts the end into the past,
    // which is how the board's page gets an activity that is over.
    const EpochSeconds now = use<ServerTime>().now();
    use<ActivityCenterData>().requestInitCallback({{.type = ActivityType::TYPE_QUOROMBREL,
                                                    .start = now - 3 * kSecondsPerDay,
                                                    .end = now + endsIn,
                                                    .data = encode(state),
                                                    .name = "ACTIVITY_NAME_24"}});
    game.settle();
}

/// The board that the next rank request gets.
void fakeBoard(const TurntableRankData& board) {
    // Serves a single request, so it has to be called again before each opening of the rank tab.
    fakeReply("turntable/getpayrank", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(board).dump() + "}"});
}

void openTurntable(Gallery& game, int tab) {
    use<ActivityRoutes>().ActivityQuorOmbrelLayerEnter();
    game.wait(1);
    // The layer opens on the first tab, so a tap is needed for the second and third alone. The
    // third waits longer, since its board has to be fetched.
    if (tab > 1) game.tap(tab == 2 ? "button_power" : "button_rank");
    game.wait(tab == 3 ? 2.5 : 0.3);
}

void closeTurntable(Gallery& game) {
    game.tapAt({4, 4});
    game.settle();
}

void showTurntable(Gallery& game) {
    openTurntable(game, 1);
    game.picture("coins");
    game.tap("mDailyCoins");
    game.wait(2);
    game.picture("coins-claimed");
    game.tap("button_power");
    game.tap("mBuyCoin");
    // The loop taps four times, which brings the number to five if the dialog starts at one. The
    // cash of the veteran has to cover it.
    for (int more = 1; more < 5; ++more) game.tap("mAddButton");
    game.tap("mSureButton");
    game.wait(1);
    // Back to the first tab, where the record is opened, so that it lists the purchase as well as
    // the daily coins.
    game.tap("button_level");
    game.tap("mCoinRecord");
    game.wait(1);
    game.picture("record");
    game.tap("closeButton");
    game.wait(1);

    game.tap("button_power");
    game.wait(0.3);
    game.picture("wheel");
    game.tap("mTurntableDraw");
    // Two seconds catch the wheel in motion, and five more let it stop and show the prize.
    game.wait(2);
    game.picture("spinning");
    game.wait(5);
    game.picture("won");
    // Pictures the refusal, so the coins claimed and bought above must not suffice for two draws.
    game.tap("mTurntableDraw");
    game.wait(0.3);
    game.picture("no-coins");
    closeTurntable(game);
}

/// Scrolls the board that many rows of 135 points down.
void scrollBoard(Gallery& game, float rows) {
    auto& list = game.node("mRankList").as<ScrollView>();
    // Sets the offset directly, without a drag, so the place is exact: 10 rows add 1350 points and
    // 2.5 rows add 337.5, which cuts a row in half.
    list.setOffset({0, list.offset().y + rows * 135});
    game.wait(0.5);
}

void showTurntableBoard(Gallery& game) {
    // Starts from a copy of the state that the server gave, so the fields not changed below keep
    // real values. found() ends the page with an error when the activity is not running.
    TurntableState state =
        decode<TurntableState>(found(use<ActivityCenterData>().getActivityDataByType(ActivityType::TYPE_QUOROMBREL),
                                     "wheel of fortune running")
                                   ->data);
    fakeBoard({});
    openTurntable(game, 3);
    game.picture("empty");
    closeTurntable(game);

    // Ten on the board, the player fourth, the first tier claimed and the second reached.
    TurntableRankData board;
    for (int rank = 1; rank <= 10; ++rank) {
        // The fourth row bears the player's own name and uid, so the board can tell it as the own
        // one. The others get made-up uids from 90001 on and names from "Survivor 4037" to
        // "Survivor 4370".
        board.list.push_back({rank, rank == 4 ? userData().name : fmt::format("Survivor {}", 4000 + rank * 37),
                              rank == 4 ? userData().uid : 90000 + rank});
    }
    // Index 3 is the fourth row. The player's own rank is sent beside the list, and the two have
    // to agree.
    board.rank = board.list[3];
    state.pay = 1000;
    state.pay_gift = {2, 0, 0, 0, 0, 0};
    holdTurntable(game, state);
    fakeBoard(board);
    openTurntable(game, 3);
    game.picture("ranked");
    scrollBoard(game, 10);
    game.picture("tiers");
    closeTurntable(game);

    // Past the half hour after the end: the own row claims its band, once.
    holdTurntable(game, state, -kSecondsPerDay / 2);
    // The earlier fake was used up by the "ranked" opening, so the same board is put in place
    // again.
    fakeBoard(board);
    openTurntable(game, 3);
    scrollBoard(game, 2.5f);
    game.picture("claimable");
    state.rank_award = 1;
    // The new state and the next board are set while the old layer is still open. It shows them
    // once it is closed and entered again.
    holdTurntable(game, state, -kSecondsPerDay / 2);
    fakeBoard(board);
    closeTurntable(game);
    openTurntable(game, 3);
    scrollBoard(game, 2.5f);
    game.picture("claimed");
}

const GalleryPage turntable("turntable", Start::veteran, showTurntable);
const GalleryPage turntableBoard("turntable-board", Start::veteran, showTurntableBoard);

}  // namespace
}  // namespace velmora
