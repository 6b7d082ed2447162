// Random play, and real samples with small damage. What once found a fault has its own test beside the code.
#include <gmock/gmock.h>

#include "base/error.h"
#include "base/message_pack.h"
#include "base/settings.h"
#include "battle_support.h"
#include "core/routes/recruit.h"
#include "core/screen_switch.h"
#include "core/timeout.h"
#include "core/util.h"
#include "data/book_data.h"
#include "data/squad_data.h"
#include "drive/driver.h"
#include "drive/faulty_line.h"
#include "drive/monkey.h"
#include "drive/visits.h"
#include "host/native/pretend_sdk.h"
#include "host/net/network.h"
#include "link/broadcast_link.h"
#include "link/requests.h"
#include "modules/battle/battle_context.h"
#include "rules/api/campaign.h"
#include "rules/broadcast_frame.h"
#include "rules/error_codes.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"
#include "support/mutate.h"
#include "wire/damage.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

// Plays the game through a Driver, with a local server behind it, by random taps or a fixed walk,
// and damages what passes between the two: replies, requests, battle logs, stage data and
// broadcasts. Where a test allows the errors of damaged replies it plays inside errorsOf; an
// exception elsewhere fails the test. Several tests end by comparing the client with the server,
// after a fresh sign-in where damaged replies may have left the client's copy wrong. The services
// reached by use<>() belong to the running game, so a Driver has to be up before a helper asks for
// one. Several tests that inject faults count them and demand a minimum, so that a run in which
// hardly anything was damaged does not pass.
DriverOptions quietly(Start start) { return {.start = start, .seed = fuzzSeed(), .settings = {{"log_level", "off"}}}; }

// Cuts off as many characters as the server's address has, without checking that the URL starts
// with it, so this is for requests to the game's own server. Callers compare the result with
// prefixes such as "equip/", so the address must include the slash at its end.
std::string pathOf(const HttpRequest& request, Driver& game) {
    return request.url.substr(game.server().address().size());
}

// Port and signature key are read at the moment of the call. A client that is kept over a
// relaunch, as the one inside a stored damagingProxy is, relies on both staying the same.
WireClient clientOf(Driver& game) { return {game.server().port(), use<Settings>().text("signature_key")}; }

TEST(Monkey, ANewPlayerIsNeverStuck) {
    Driver game(quietly(Start::fresh));
    playMonkey(game, 400);
}

TEST(Monkey, AVeteranIsNeverStuck) {
    Driver game(quietly(Start::veteran));
    playMonkey(game, 600);
}

/// A veteran who starts on what a button of the home screen opens. Each on a game of its own, so that they run side
/// by side.
struct Opening {
    // Name of the outlet to tap, and also the name of the test case, so it must be unique in the
    // list and hold nothing but letters, digits and underscores, as GoogleTest demands.
    const char* opener;
    int steps;
    /// One that pays, so that the store's pay screen comes up too.
    const char* edition = nullptr;
};

class FromTheBase : public testing::TestWithParam<Opening> {};

TEST_P(FromTheBase, IsNeverStuck) {
    DriverOptions options = quietly(Start::veteran);
    // Has to come before the Driver is made, which takes the options in its constructor. Without
    // an edition the driver's own setting stands.
    if (GetParam().edition) options.settings["edition"] = GetParam().edition;
    Driver game(options);
    game.settle();
    game.tap(GetParam().opener);
    game.settle();
    playMonkey(game, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Monkey, FromTheBase,
                         testing::Values(
                             // The friends, the mailbox, the forge and the library.
                             Opening{"mMainFriend", 300}, Opening{"main_mailButton", 300},
                             Opening{"mMainIntensify", 300}, Opening{"main_bookButton", 300},
                             // The activities and their popups.
                             Opening{"mActivityButton", 300}, Opening{"mGiftIcon", 300},
                             Opening{"mSlotMachineIcon", 300},
                             // The store, the mall, the arena and the leaderboards.
                             Opening{"mChargeButton", 200, "SDK_TAVROMEN_ANDROID"},
                             Opening{"mMainShop", 200, "SDK_TAVROMEN_ANDROID"},
                             Opening{"main_robButton", 200, "SDK_TAVROMEN_ANDROID"},
                             Opening{"main_rankButton", 200, "SDK_TAVROMEN_ANDROID"}),
                         [](const auto& info) { return std::string(info.param.opener); });

TEST(Monkey, IsNeverStuckInTheExploreGame) {
    Driver game(quietly(Start::veteran));
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    playMonkey(game, 300);
}

// Turns a running day number into a day of the calendar that counts from 1. With the fourteen days
// of the fortnight, activity day 4 gives 0 % 14 + 1 = 1, day 17 gives 13 % 14 + 1 = 14, and day 18
// is 1 again. Meant for days from 4 on, where the difference is not negative.
std::int64_t cycleDayOf(EpochSeconds time) { return (server::activityDay(time) - 4) % kMonkeyCalendarDays + 1; }

TEST(Monkey, SeedsSpreadItsRunsOverEveryDayOfTheActivityCalendar) {
    std::set<std::int64_t> days;
    for (std::uint64_t seed = 0; seed < kMonkeyCalendarDays; ++seed)
        days.insert(cycleDayOf(monkeyStartTime(seed, DriverOptions{}.time)));
    // There are as many seeds as days, so a full set means both that no two seeds share a day and
    // that no day is left out.
    EXPECT_EQ(days.size(), static_cast<std::size_t>(kMonkeyCalendarDays));
}

/// A few seeds whose days either all fall on the first three of the fortnight or none does.
struct ActivityDays {
    std::vector<std::uint64_t> seeds;
    // What the seeds are expected to give. The test checks it against the calendar before it
    // plays, then uses it to decide whether the pages of those days must be there or must be
    // missing.
    bool firstThreeDays;
};

class SeedsOfTheSameDays : public testing::TestWithParam<ActivityDays> {};

/// A few runs find the pages of the activities that their days list, and no others. The draw and strengthening
/// activities run on the first three days of the fortnight only, the summon ranking a day longer for its rewards.
TEST_P(SeedsOfTheSameDays, MeetThePagesOfTheActivitiesOfTheirDays) {
    // These have to be met whichever group of seeds runs.
    const std::vector<std::string> everyDay{
        "ccb/ActivityChargeFeedbackLayer.ccbi",  "ccb/ActivityGrowthPlanLayer.ccbi",
        "ccb/ActivityRecruitDiscountLayer.ccbi", "ccb/ActivitySignInLayer.ccbi",
        "ccb/ActivityTempShelterLayer.ccbi",     "ccb/ActivityWeeklyLoginLayer.ccbi",
        "ccb/ActivityWelfareWeekLayer.ccbi"};
    const std::vector<std::string> firstThreeDays{
        "ccb/ActivityCallHeroLayer.ccbi", "ccb/ActivityDuanwuLayer.ccbi", "ccb/ActivityEquipStrengthenLayer.ccbi",
        "ccb/ActivityLimitRecruitHeroLayer.ccbi", "ccb/ActivityStrengthenFavorableLayer.ccbi"};
    // Gathered over the games of all seeds in the group: a page counts once any one of them has
    // met it, since a single random run may miss some.
    ScreenVisits seen;
    for (const std::uint64_t seed : GetParam().seeds) {
        SCOPED_TRACE(seed);
        DriverOptions options = quietly(Start::veteran);
        options.seed = seed;
        // The seed settles the day as well as the taps, so changing a seed in the table may move
        // its run to another part of the calendar.
        options.time = monkeyStartTime(seed, options.time);
        // Guards the table of seeds. If monkeyStartTime came to place a seed on another day, the
        // test would stop here with that seed in the trace, and not end in a puzzling list of
        // missing pages.
        ASSERT_EQ(cycleDayOf(options.time) <= 3, GetParam().firstThreeDays);
        Driver game(options);
        Monkey monkey(game, seed, {.unsteady = false});
        // From the centre each time, as a player who comes for the activities.
        for (int round = 0; round < 300; ++round) {
            // One move towards the centre a round: the button if it can be tapped, otherwise one
            // step back. From a deep screen it takes several rounds to return, and the monkey
            // still makes its four steps in each, 1200 in a game.
            if (!game.find("mActivityCenterLayer"))
                game.canTap("mActivityButton") ? game.tap("mActivityButton") : game.back();
            for (int step = 0; step < 4; ++step) monkey.act();
        }
        monkey.checkAgainstServer();
        // The record belongs to this game, which ends with the loop's body, so it is copied out
        // here.
        seen.addAll(game.visits());
    }
    EXPECT_THAT(seen.seen(), testing::IsSupersetOf(everyDay));
    // Holds in both directions: for the first three days each page must have been seen, for later
    // days a single one of them is a failure.
    for (const std::string& page : firstThreeDays)
        EXPECT_EQ(seen.seen().contains(page), GetParam().firstThreeDays) << page;
}

// Apart, so that the two run side by side.
INSTANTIATE_TEST_SUITE_P(Monkey, SeedsOfTheSameDays,
                         testing::Values(ActivityDays{{13, 0, 1}, true}, ActivityDays{{4, 6, 9}, false}),
                         [](const auto& info) { return info.param.firstThreeDays ? "TheFirstThree" : "Later"; });

/// The server takes in each request whose reply is lost: the resend must get its reply again and apply nothing twice.
TEST(Monkey, AVeteranWhoseRepliesAreLostIsNeverStuckAndAgreesWithTheServer) {
    Driver game(quietly(Start::veteran));
    game.setLineFaults({.lostReplies = 0.3});
    Monkey monkey(game, fuzzSeed());
    for (int step = 0; step < 600; ++step) monkey.act();
    // The line is made sound again first, so that lost replies cannot disturb the comparison
    // itself.
    game.setLineFaults({});
    monkey.checkAgainstServer();
    // Shows that the faults did strike. Without it the test would also pass if no reply had been
    // lost.
    EXPECT_GT(game.repliesLost(), 5);
}

TEST(Monkey, TheRecordOfWhatShowedHoldsScreensPopupsBuiltInCodeAndThePhonesOwnWindows) {
    Driver game(quietly(Start::veteran));
    game.tap("mMainWarehouse");
    game.back();
    game.back();  // The quit question, over the home screen.
    // The login layer is not opened by the taps above but passed while the driver starts the game,
    // so the record has to begin with the launch. The dialog is the quit question.
    EXPECT_THAT(game.visits().seen(),
                testing::IsSupersetOf({"WebView", "LoginLayer", "MainLayer", "WareHouseLayer", "TwoButtonDialog"}));
}

/// A proxy in front of the server that damages that share of the replies to paths that start so, and counts them.
std::function<std::optional<HttpResponse>(const HttpRequest&)> damagingProxy(Driver& game, Random& random, double share,
                                                                             int& damaged, std::string prefix = "") {
    // The returned function holds the game, the random source and the counter by reference, so all
    // three must outlive its use as an intercept. The prefix and the wire client are its own. An
    // empty prefix matches every path.
    return [&game, &random, share, &damaged, prefix = std::move(prefix),
            wire = clientOf(game)](const HttpRequest& request) -> std::optional<HttpResponse> {
        // An empty optional means that the proxy does not answer the request itself. The chance is
        // drawn last, so requests without a form or with another path use up no random number.
        if (!request.form || !pathOf(request, game).starts_with(prefix) || !random.chance(share)) return std::nullopt;
        // The request does reach the server, which applies it; only the answer is spoiled. The
        // save may therefore move on while the client learns nothing usable of it, which is why
        // tests sign in again before they compare. A post without an answer counts as an empty
        // object.
        const std::string body = wire.post(pathOf(request, game), formText(*request.form)).value_or("{}");
        ++damaged;
        // About one damaged reply in twenty is broken as raw bytes and may not even parse. The
        // others stay well-formed JSON, so that they get past the parser and reach the code that
        // reads the fields.
        if (random.chance(0.05)) return HttpResponse{HttpResponse::kOk, mutatedBytes(body, random)};
        Json reply = Json::parse(body);
        // Only "data" is altered and "ret" stays as the server sent it, so a success still looks
        // like one and its handler runs on the wrong values. Each change works on the result of
        // the one before.
        for (int changes = random.between(1, 4); changes > 0; --changes)
            reply.set("data", mutated(reply["data"], random));
        return HttpResponse{HttpResponse::kOk, reply.dump()};
    };
}

/// A new player, in the guide, and a veteran.
class BehindAProxy : public testing::TestWithParam<Start> {};

TEST_P(BehindAProxy, ThatDamagesOneReplyInFourIsNeverStuck) {
    Driver game(quietly(GetParam()));
    Random random(fuzzSeed());
    int damaged = 0;
    Monkey monkey(game, random.next());
    // Nothing that can be tapped for a minute throws, and fails the test; the errors of damaged replies do not.
    game.errorsOf([&] {
        // The proxy is built anew for each step, while the random source and the counter live
        // outside the loop, so the damage goes on where it was and does not repeat itself.
        for (int step = 0; step < 1500; ++step) {
            // A relaunch forgets the proxy.
            use<Network>().intercept = damagingProxy(game, random, 0.25, damaged);
            monkey.act();
        }
    });
    EXPECT_GT(damaged, 5);
}

INSTANTIATE_TEST_SUITE_P(Monkey, BehindAProxy, testing::Values(Start::fresh, Start::veteran),
                         [](const auto& info) { return info.param == Start::fresh ? "ANewPlayer" : "AVeteran"; });

/// A list builds its rows a few a frame, so what a damaged reply does may show a little after it came. Long after, an
/// error is the game's own.
TEST(Fuzz, AnErrorSoonAfterADamagedReplyIsCountedAndOneLongAfterFails) {
    Driver game(quietly(Start::veteran));
    // A share of 1 damages every reply, so the request that failAfter sends is certain to be
    // followed by a damaged one.
    game.setLineFaults({.damagedReplies = 1});
    const Lifetime owner;
    // Sends a request, then throws from a timer the given number of seconds later; setTimeout
    // takes milliseconds, so 0.3 becomes 300. A failed ASSERT leaves just this lambda: no timer is
    // set, and the expectation that follows fails as well.
    const auto failAfter = [&](double seconds, const char* what) {
        ASSERT_TRUE(sendRequestToServerPost(RaidRankRequest{}));
        Timeout::setTimeout(
            owner, [what] { throw Error(what); }, seconds * 1000);
    };
    failAfter(0.3, "a row of the damaged list");
    // Long enough for the timer at 0.3 seconds to fire within it. The error must not come out of
    // this call, but be listed among those of the damage.
    game.wait(1);
    EXPECT_THAT(game.errorsOfDamage(),
                testing::Contains(testing::Key(testing::HasSubstr("a row of the damaged list"))));
    failAfter(3, "long after");
    // The timer fires after 3 of the 4 seconds, too long after the reply to be put down to it, so
    // the error comes out of wait itself.
    EXPECT_THROW(game.wait(4), Error);
}

TEST(Fuzz, DamagedRepliesEndACallbackAtWorst) {
    Driver game(quietly(Start::veteran));
    Random random(fuzzSeed());
    int damaged = 0;
    // Made once and put back in every round, so the count and the random sequence run on over the
    // relaunches.
    const auto damage = damagingProxy(game, random, 0.7, damaged);

    for (int round = 0; round < 4; ++round) {
        game.errorsOf([&] {
            use<Network>().intercept = damage;
            Monkey monkey(game, random.next());
            for (int step = 0; step < 150; ++step) monkey.act();
            // Inside errorsOf, so an error that comes up while the spoiled game is being left is
            // allowed too. The relaunch also drops the proxy, and the sign-in after the last round
            // gets sound replies.
            game.relaunch();
        });
    }
    EXPECT_GT(damaged, 10);
    // Loads the player afresh. The copy in the client was built from damaged replies and could not
    // be expected to match.
    game.signIn();
    game.expectSameAsServer();
}

/// The explore game, which no button leads to, with its own replies damaged.
TEST(Fuzz, DamagedExploreRepliesEndACallbackAtWorst) {
    Driver game(quietly(Start::veteran));
    Random random(fuzzSeed());
    int damaged = 0;
    const auto damage = damagingProxy(game, random, 0.8, damaged, "search/");
    // A damaged reply may keep a button from appearing, which is no failure here, so a missing
    // outlet is passed over.
    const auto tapIfThere = [&game](std::string_view outlet) {
        if (game.canTap(outlet)) game.tap(outlet);
    };
    for (int round = 0; round < 6; ++round) {
        game.errorsOf([&] {
            use<Network>().intercept = damage;
            use<RecruitRoutes>().openExplore();
            // Fixed waits are used from here on, as a damaged reply may mean that a thing to wait
            // for never shows.
            game.wait(1);
            for (int shot = 0; shot < 3; ++shot) {
                tapIfThere("mELShootBtn");
                game.wait(2.1);
            }
            tapIfThere("mELRayBtn");
            game.wait(0.5);
            // The question appears only if the tap on the ray button got through, so its answer
            // depends on it.
            if (game.shows(Util::getLan("EL_ASK_USE_RAY_BOMB"))) game.tapText(Util::getLan("BUTTON_OK"));
            game.wait(9);
            tapIfThere("mExploreLayerPropLayerExitBtn");
            tapIfThere("mELShootBtn");
            game.relaunch();
        });
    }
    EXPECT_GT(damaged, 5);
    use<Network>().intercept = {};
    game.signIn();
    game.expectSameAsServer();
}

/// The forge's and the library's pages, with the replies of their interfaces damaged.
TEST(Fuzz, DamagedForgeAndLibraryRepliesEndACallbackAtWorst) {
    Driver game(quietly(Start::veteran));
    Random random(fuzzSeed());
    int damaged = 0;
    const auto damage = damagingProxy(game, random, 0.8, damaged, "equip/");
    // Also closes the popup that an error may have opened, which would otherwise lie over the
    // outlets that come next.
    const auto tapIfThere = [&game](const std::string& outlet) {
        if (game.canTap(outlet)) game.tap(outlet);
        game.wait(0.5);
        if (game.canTap("doneButton")) game.tap("doneButton");  // An error's popup.
    };
    // Starts from the home screen. The names are worked out before the first tap, from the squad
    // as it is then: an item with id 57 is looked for as "owned57". The veteran must have a squad
    // entry 1, as it is dereferenced unchecked.
    const auto play = [&] {
        const auto owned = [](const PropInfoPtr& item) { return item ? "owned" + std::to_string(item->id) : ""; };
        const PropInfoPtr book = BookData::getSquadBook1(1, *SquadData::getSquadDataById(1));
        // The order is a walk through the screens: strengthening, transfer and refining in the
        // forge, back to the home screen, then the library and back. Most names can be tapped only
        // once earlier ones have worked, and a missing one is skipped silently, so a wrong entry
        // can cut off the rest unnoticed. The undamaged walk at the end of the test is there to
        // show that.
        const std::vector<std::string> taps = {"mMainIntensify",
                                               "mStrenTile",
                                               owned(SquadData::getSquadEquip(2, 1)),
                                               "mStrenButton",
                                               "mStrenButton",
                                               "mBtntransfer",
                                               "mTrans1Tile",
                                               owned(SquadData::getSquadEquip(1, 1)),
                                               "mTrans2Tile",
                                               owned(SquadData::getSquadEquip(3, 1)),
                                               "mTransButton",
                                               "mSuccinct",
                                               "mRefineTile",
                                               owned(SquadData::getSquadEquip(1, 2)),
                                               "mRefineLeft",
                                               "mRefineLeft",
                                               "mRefineRight",
                                               "mBackBtn",
                                               "main_bookButton",
                                               "mGoalBtn",
                                               book ? "book" + std::to_string(book->id) : "",
                                               "mQuickBtn",
                                               "mDevourBtn",
                                               "mBtnExchange",
                                               "exchange" + std::to_string(BookData::getExchangeCfgDatas().at(1)->id),
                                               "alertButton2",
                                               "maskLayer",
                                               "mBtnBack"};
        for (const std::string& outlet : taps) tapIfThere(outlet);
    };
    for (int round = 0; round < 4; ++round) {
        use<Network>().intercept = damage;
        // Just the walk may raise errors. The relaunch and the sign-in after it stand outside and
        // have to succeed, and they bring the next round back to its starting point.
        game.errorsOf(play);
        game.relaunch();
        game.signIn();
    }
    EXPECT_GT(damaged, 10);
    game.expectSameAsServer();

    // Number of requests sent so far to each interface of the two screens, in a fixed order, so
    // that two results can be compared index by index.
    const auto sent = [&game] {
        std::vector<std::size_t> counts;
        for (const char* path : {"equip/strengthen", "equip/exchange", "equip/refine", "equip/saveattr",
                                 "equip/strengthenbook", "equip/exchangebook"})
            counts.push_back(game.requests(path).size());
        return counts;
    };
    // The damaged rounds were applied to the real save and may have used up pages. This refills
    // entries that the player already holds and adds none.
    game.editPlayer([](server::Player& player) {
        for (const PropPtr& item : player.prop) {
            if (item->prop_id == kPurplePageId) item->amount = 100;
        }
    });
    const std::vector<std::size_t> before = sent();
    // Now with sound replies, as the last relaunch dropped the proxy, and outside errorsOf, so any
    // error fails the test.
    play();
    EXPECT_TRUE(game.canTap("main_bookButton")) << "both screens were left by their back buttons";
    const std::vector<std::size_t> after = sent();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_GT(after[i], before[i]) << "every page sends, interface " << i;
    game.expectSameAsServer();
}

TEST(Fuzz, DamagedRequestsAreAnsweredAndLeaveASoundSave) {
    Driver game(quietly(Start::veteran));
    const Id uid = game.uid();
    playMonkey(game, 600);
    std::map<std::string, Form> samples;
    for (const HttpExchange& exchange : game.requests()) {
        const std::string path = pathOf(exchange.request, game);
        // A later request to the same path replaces the earlier one, so each path keeps its latest
        // form as the sample.
        if (exchange.request.form && !path.starts_with("drevok/")) samples[path] = *exchange.request.form;
    }
    ASSERT_GE(samples.size(), 5U);

    WireClient wire = clientOf(game);
    // Signs in with the game's own device id, so the damaged requests act on the player whose save
    // is read at the end.
    wire.signIn(use<PretendSdk>().deviceId());
    Random random(fuzzSeed());
    // Copies each entry, so the fields can be erased without touching the samples.
    for (auto [path, fields] : samples) {
        // These belong to the session and the signature, not to the interface. They are taken out
        // so that the damage falls on the request's own fields; prepare then makes the form ready
        // to send. A path with nothing else in its form is skipped by the loop below.
        for (const char* common : {"session_key", "_sid", "request_num", "sig"}) fields.erase(common);
        for (int attempt = 0; attempt < 40 && !fields.empty(); ++attempt) {
            const Form form = mutated(fields, random);
            // Any numeric code will do, a refusal included. An answer without a number in "ret",
            // or the code for a server fault, is a failure.
            const auto code = wire.exchange(path, wire.prepare(path, form))["ret"].asInteger();
            EXPECT_TRUE(code && *code != static_cast<int>(ErrorCode::serverFault)) << path << ' ' << formText(form);
        }
    }
    // Checks what the accepted requests left behind: no balance below zero, and no item kept with
    // an amount of zero or less.
    const server::Player saved = game.server().readPlayer(uid);
    EXPECT_THAT((std::array{saved.gold, saved.cash, saved.energy, saved.survival}), testing::Each(testing::Ge(0)));
    for (const PropPtr& item : saved.prop) EXPECT_GT(item->amount, 0);
}

// Like the damage in damagingProxy, but on the whole document and not just its "data". The sample
// must be valid JSON, so callers pass an undamaged text each time and never an earlier result.
std::string damagedText(const std::string& sample, Random& random) {
    if (random.chance(0.15)) return mutatedBytes(sample, random);
    Json json = Json::parse(sample);
    for (int changes = random.between(1, 3); changes > 0; --changes) json = mutated(json, random);
    return json.dump();
}

/// Any fight ends within five minutes of its own time, on a layer that a tap or a timer leaves.
void watchToTheEnd(Driver& game) {
    use<Scheduler>().setTimeScale(20);
    // Either outcome will do, as damaged data may turn the fight around.
    game.until([&] { return game.find("mVictory") || game.find("mFailed"); }, "the outcome", 20);
    game.until(
        [&] {
            // Tapped again at each check, at a fixed point and not on an outlet, until the battle
            // layer is empty; a tap that comes too early does no harm.
            game.quickTap({20, 300});
            return sceneLayer(BATTLE_LAYER_TAG).children().empty();
        },
        "the way out");
    game.settle();
    expectBattleGone(game);
}

TEST(Fuzz, ADamagedBattleLogIsRefusedOrReplayedToAnEnd) {
    Driver game(quietly(Start::veteran));
    startArenaFight(game);
    game.untilShown("mCombatPvpSettleLayer", 120);
    // The sample is the log that the client itself sent after a real arena fight, so the replay
    // starts from a form that it can read.
    const std::string log = sentField(game, "arena/battle", "log");
    tapBeside(game);

    Random random(fuzzSeed());
    int replayed = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string text = damagedText(log, random);
        SCOPED_TRACE(text);
        use<BattleRoutes>().EntryPvpBattleReplay(text, {random.chance(0.5), "Rival", 12, CurrentExitFunc()});
        game.wait(0.5);
        // No battle on the layer after half a second means that the log was refused, and then the
        // player must be told so.
        if (sceneLayer(BATTLE_LAYER_TAG).children().empty()) {
            game.expect(Util::getLan("Video_Can_Not_Play"));
            game.wait(2);
        } else {
            watchToTheEnd(game);
            ++replayed;
        }
    }
    // Keeps the test from passing when nearly every damaged log is turned away before a fight
    // begins.
    EXPECT_GT(replayed, 10);
}

TEST(Fuzz, AStageFromADamagedReplyEndsAndCanBeLeft) {
    constexpr Id kStage = 100102;
    Driver game(quietly(Start::veteran));
    Random random(fuzzSeed());
    // The damage is done behind the request layer, which would turn much of it away.
    const Lifetime listening;
    // Changes the stored reply in place at the moment the battle starts to load. The observer
    // lasts as long as its Lifetime, which is declared after the random source and so ends before
    // it.
    use<NotificationCenter>().addObserver(listening, NotifycationBattleLoadingCreate, [&random] {
        std::string& reply = use<StageBattleContext>().BattleInitRequestStr;
        reply = damagedText(reply, random);
    });
    for (int round = 0; round < 30; ++round) {
        // An empty result in the server's place keeps the player as he is, and the stage open.
        fakeReply("pve/finish", {HttpResponse::kOk, R"({"ret":0,"data":{}})"});
        startStage(game, kStage);
        // Comes after startStage because the damage is done during it; earlier, the trace would
        // show the text of the round before.
        SCOPED_TRACE(use<StageBattleContext>().BattleInitRequestStr);
        watchToTheEnd(game);
    }
}

TEST(Fuzz, DamagedBroadcastsAreShownOrDropped) {
    Driver game(quietly(Start::veteran));
    Random random(fuzzSeed());
    constexpr std::array kKinds{TCP_EVENT_SYS_ACTIVITY,    TCP_EVENT_ANC_PVPRANK,      TCP_EVENT_ANC_GETNEWHERO,
                                TCP_EVENT_ANC_OPENBOX,     TCP_EVENT_ANC_STREGHENPROP, TCP_EVENT_ANC_HEROSTARUP,
                                TCP_EVENT_ANC_HEROUPGRADE, TCP_EVENT_ANC_VIPUP};
    for (int round = 0; round < 2000; ++round) {
        // Every field listed is filled whatever the kind, so that each kind finds values to show
        // and the damage has something to hit.
        const BroadcastFrame sample{.p = random.pick(kKinds),
                                    .msg = "News",
                                    .name = "Wren",
                                    .name1 = "Pip",
                                    .name2 = "Moth",
                                    .rank = 3,
                                    .hero_id = 1001,
                                    .prop_id = 250107,
                                    .level = 20,
                                    .star = 3,
                                    .quality = 4};
        // A new stream each round, so that the remains of a broken frame cannot swallow the next
        // one.
        MessageStream stream;
        // Half of the rounds damage the packed bytes, which mostly tests the framing and decoding.
        // The other half damage the values and pack them properly, so that wrong contents reach
        // the code that shows them.
        stream.feed(random.chance(0.5) ? mutatedBytes(packFrame(sample), random)
                                       : packMessage(mutated(encode(sample), random)));
        std::optional<std::string> message;
        try {
            // Gives no message while the frame is incomplete, for instance if its length was
            // damaged, and throws if the bytes make no sense.
            message = stream.next();
        } catch (const Error&) {
            continue;  // Garbage, on which the link is dropped.
        }
        // Outside the try block on purpose: an error while the client handles a message that was
        // readable fails the test.
        if (message) use<BroadcastLink>().tcp_recv_data(*message);
        game.step();
    }
    // Lets broadcasts that are still waiting their turn be shown, so that an error in one of the
    // last comes up too.
    game.wait(20);
}

}  // namespace
}  // namespace velmora
