/*
 * Checks signing in, sessions, request numbers, names and accounts by sending requests and
 * comparing the replies with the saved player. A form from client.prepare is signed and numbered
 * but not yet sent, so a test can alter it, send it twice, or send it after a restart or a later
 * sign-in. Refusals go through expectRefused, which also fails when the player has changed. Where
 * a case needs a certain state, the test writes it into the save with edit or give before it sends
 * anything.
 */
#include "rules/api/session.h"

#include <fmt/core.h>

#include <set>
#include <thread>

#include "rules/api/activity_list.h"
#include "rules/api/equip.h"
#include "rules/api/hero.h"
#include "rules/api/home.h"
#include "rules/api/payment.h"
#include "rules/api/prop.h"
#include "rules/api/rank.h"
#include "rules/api/recruit.h"
#include "rules/signature.h"
#include "server/routes.h"
#include "server/save/save_file.h"
#include "server/server_fixture.h"
#include "server/service.h"

namespace velmora::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// A stacked prop that UseGoldCardRequest uses up, so that what is left tells how many requests
// were applied.
constexpr Id kWallet = 240001;

TEST(Signature, CoversThePathAndTheSortedEncodedFields) {
    // Worked out apart from this code, over "user/setname&a=1&name=J%C3%B6%20%26".
    EXPECT_EQ(requestSignature("key", "user/setname", {{"name", "Jö &"}, {"a", "1"}, {"sig", "left out"}}),
              "4d81447738b45e3c94379a54699dff22f1eceb1ecd77cb7102071754af98a631");
}

TEST_F(ServerTest, ANewPlayerGetsThroughTheLoginChain) {
    EXPECT_EQ(client.get("jsonconf/info"), content.read("jsonconf.txt"));
    EXPECT_THAT(client.get("SDK_NONE/announcement.html?v=1").value(), HasSubstr("WELCOMETOVELMORA"));

    client.send(StartGameRequest{});
    const PlayerRecord record = client.send(UserInfoRequest{});
    EXPECT_GT(record.uid, 99999);
    EXPECT_EQ(record.guide, 0);
    // The clock is a manual one and stands still, so the time can be compared exactly.
    EXPECT_EQ(record.server_time, kMorning);
    EXPECT_LE(record.next_box, record.server_time);
    EXPECT_EQ(record.pve_id, 100101);
    EXPECT_EQ(record.pve_scene.size(), 1U);
    EXPECT_FALSE(record.quest.empty());

    const auto more = client.send(UserInfoMoreRequest{});
    // The lines below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(more.position.size(), 6U);
    EXPECT_EQ(more.position[0]->hero.at(0).id, record.captain);
    EXPECT_TRUE(more.position[1]->hero.empty());
    EXPECT_EQ(more.prop.at(0)->prop_id, kRecruitCardId);
    client.send(UserPowerRequest{.pvp = 0, .pve = 1234.5});
    const auto activities = client.send(ActivityListRequest{});
    EXPECT_TRUE(findBy(activities, &ActivityEntry::type, ActivityType::TYPE_RECRUIT_DISCOUNT))
        << "the half-price draws of a new account";
}

TEST_F(ServerTest, TheSettingSkipsTheGuideForNewAccountsOnly) {
    settings.set("skip_guide", "true");
    restart();
    // The second player is made only after the restart, under the new setting. The fixture's own
    // player was made with it off and has to stay at guide 0, as checked last.
    const Player skipped = server->readPlayer(server->playerOfDevice("second"));
    EXPECT_EQ(skipped.guide, 8000);
    EXPECT_EQ(skipped.hero.size(), 3U);
    EXPECT_EQ(saved().guide, 0);
}

TEST_F(VeteranTest, BadRequestsAreRefusedAndChangeNothing) {
    const std::string wallet = std::to_string(give(kWallet, 5));
    // An id that does exist, but in the rival's save; to this player it has to look like no item
    // at all.
    const std::string foreign = std::to_string(server->readPlayer(server->makeVeteran("rival")).prop.back()->id);
    const std::string_view path = UseGoldCardRequest::kPath;
    // Numbers are tried at their edges. With 5 held, the greatest 64-bit number can be read and
    // fails only for lack of items, while twenty nines do not fit and make a bad request. The tag
    // 4294967297 is 2^32 + 1 and would turn into the valid tag 1 if cut to 32 bits; 3 has two bits
    // set, where a tag is a single one. The bytes C3 28 are not valid UTF-8.
    const struct {
        std::string_view path;
        Form fields;
        ErrorCode code;
    } cases[] = {
        {"prop/nothing", {}, ErrorCode::unknownPath},
        {path, {{"id", wallet}, {"num", "1"}, {"session_key", "guess"}}, ErrorCode::sessionEnded},
        {path, {{"id", wallet}, {"num", "1"}, {"request_num", "soon"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", ""}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "0"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "-1"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "1.5"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "1 OR 1"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "99999999999999999999"}}, ErrorCode::badRequest},
        {path, {{"id", wallet}, {"num", "9223372036854775807"}}, ErrorCode::notEnoughItems},
        {path, {{"id", wallet}, {"num", "6"}}, ErrorCode::notEnoughItems},
        {path, {{"id", foreign}, {"num", "1"}}, ErrorCode::noSuchItem},
        {StrengthenRequest::kPath, {{"id", wallet}}, ErrorCode::wrongItem},
        {UserGuideRequest::kPath, {{"tag", "4294967297"}}, ErrorCode::badRequest},
        {UserGuideRequest::kPath, {{"tag", "16777216"}}, ErrorCode::badRequest},
        {UserGuideRequest::kPath, {{"tag", "-1"}}, ErrorCode::badRequest},
        {UserGuideRequest::kPath, {{"tag", "3"}}, ErrorCode::badRequest},
        {UserPowerRequest::kPath, {{"pvp", "nan"}, {"pve", "1"}}, ErrorCode::badRequest},
        {UserPushRequest::kPath, {{"push", "1,1,1"}}, ErrorCode::badRequest},
        {UserPushRequest::kPath, {{"push", "1,1,1,1,1,2"}}, ErrorCode::badRequest},
        {SetNameRequest::kPath, {{"name", "\xC3\x28"}}, ErrorCode::badRequest},
        {ScriptErrorRequest::kPath, {{"err", std::string(300'000, 'x')}}, ErrorCode::requestTooLarge},
    };
    // The fields given to prepare stand in place of its own, as with session_key and request_num,
    // and are signed with the rest. So each form has a good signature and is refused for the fault
    // in its row.
    for (const auto& bad : cases) expectRefused(bad.path, formText(client.prepare(bad.path, bad.fields)), bad.code);

    // One good form, never sent as it is; each step below spoils it in one way. First it goes to
    // another path, which the signature covers too.
    Form form = client.prepare(path, {{"id", wallet}, {"num", "1"}});
    expectRefused(SellPropRequest::kPath, formText(form), ErrorCode::badSignature);
    // A missing signature and the true first ten characters: comparing only as far as the shorter
    // one reaches would let both through.
    for (const std::string& sig : {std::string(), form.at("sig").substr(0, 10)}) {
        Form cut = form;
        cut["sig"] = sig;
        expectRefused(path, formText(cut), ErrorCode::badSignature);
    }
    form["num"] = "2";
    expectRefused(path, formText(form), ErrorCode::badSignature);
    expectRefused(path, "", ErrorCode::badSignature);
}

TEST_F(VeteranTest, WhatTheGameNumbersIsRefusedWithoutANumber) {
    // This prepares the numbered run below, in which BuySkillPointRequest has to be accepted as
    // well.
    edit([](Player& player) { player.skill_point = 0; });
    const struct {
        std::string_view path;
        Form fields;
    } cases[] = {
        {BuyGoldRequest::kPath, {}},
        {BuyEnergyRequest::kPath, {}},
        {BuySkillPointRequest::kPath, {}},
        {UseGoldCardRequest::kPath, toForm(UseGoldCardRequest{give(kWallet, 5), 1})},
        {RegisterRequest::kPath, toForm(RegisterRequest{"Ann", "password"})},
        {UserInfoRequest::kPath, {}},
        {StartGameRequest::kPath, toForm(StartGameRequest{})},
    };
    for (const auto& unnumbered : cases) {
        // The form without a number goes first, while the player is still as the row needs it; the
        // numbered one is accepted and may change the save for the rows after it.
        expectRefused(unnumbered.path, formText(asideForm(unnumbered.path, unnumbered.fields)), ErrorCode::badRequest);
        // And taken with one, so that the refusal is not for anything else.
        const Json numbered = client.exchange(unnumbered.path, client.prepare(unnumbered.path, unnumbered.fields));
        EXPECT_TRUE(numbered["ret"].isEmpty()) << unnumbered.path << ' ' << numbered.dump();
    }

    // What goes without one: the quiet sync and the progress reports, and what the game asks again whenever no answer
    // came, each shown to bear that where it is tested.
    std::set<std::string_view> unnumbered;
    // The set is taken from the route table itself, so a route that gains or loses its exemption
    // fails the match until the list below is changed with it.
    const Routes routes;
    for (const std::string_view path : routes.paths()) {
        if (routes.find(path)->unnumbered) unnumbered.insert(path);
    }
    EXPECT_THAT(unnumbered, testing::UnorderedElementsAre(NotificationRequest::kPath, UserGuideRequest::kPath,
                                                          UserDotRequest::kPath, ScriptErrorRequest::kPath,
                                                          QuestAwardRequest::kPath, ActivityListRequest::kPath,
                                                          PayStateRequest::kPath, CheckOrderRequest::kPath,
                                                          SdkPayRequest::kPath, CheckBalanceRequest::kPath));
}

TEST_F(VeteranTest, WhatTheGameSendsWithoutANumberBearsComingTwice) {
    // What waits to be told goes with the first sync; one that follows a lost one tells it again.
    EXPECT_FALSE(sendAside(NotificationRequest{})["data"]["list"].items().empty());
    const struct {
        std::string_view path;
        Form fields;
    } cases[] = {
        {NotificationRequest::kPath, {{"again", "1"}}},
        {NotificationRequest::kPath, {}},
        {UserGuideRequest::kPath, toForm(UserGuideRequest{4})},
        {UserDotRequest::kPath, toForm(UserDotRequest{12})},
        {ScriptErrorRequest::kPath, toForm(ScriptErrorRequest{"boom"})},
        {ActivityListRequest::kPath, {}},
        {PayStateRequest::kPath, {}},
    };
    for (const auto& aside : cases) {
        SCOPED_TRACE(aside.path);
        // The first sending may change the player, as a new guide tag does. The save is therefore
        // noted between the two, and only the second has to leave it alone.
        const Json first = sendAside(aside.path, aside.fields);
        EXPECT_TRUE(first["ret"].isEmpty()) << first.dump();
        const Json once = encode(saved());
        EXPECT_EQ(sendAside(aside.path, aside.fields), first);
        EXPECT_TRUE(encode(saved()) == once) << "applied twice";
    }
}

TEST_F(ServerTest, AFormOfMoreFieldsThanAnyRequestTakesIsTurnedAwayBeforeItIsRead) {
    // A body as large as the port takes, without a signature: each of its fields looked up among the others held a
    // worker for seconds.
    constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string wide;
    // Three letters taken as digits in base 62 give each field its own name: 0 gives "000", 62
    // gives "010". That allows 238,328 names, more than the 52,000 used, so no field repeats
    // another. With the & each takes 4 bytes, 208,000 in all.
    for (std::size_t i = 0; i < 52'000; ++i) {
        wide += {kLetters[i % 62], kLetters[i / 62 % 62], kLetters[i / 62 / 62], '&'};
    }
    const auto start = std::chrono::steady_clock::now();
    // The body has no signature, yet the code is not badSignature: the fields are counted before
    // the signature is looked at.
    expectRefused(UserInfoRequest::kPath, wide, ErrorCode::requestTooLarge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    // Signed, a few fields too many are turned away as well, and one of each route's own is let in.
    Form padded;
    for (int i = 0; i < 40; ++i) padded[fmt::format("pad{}", i)] = "1";
    expectRefused(UserInfoRequest::kPath, formText(client.prepare(UserInfoRequest::kPath, padded)),
                  ErrorCode::requestTooLarge);
    // The refusals have cost the client nothing: its session still holds and its next number is
    // taken.
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
}

TEST_F(ServerTest, RequestsThatWouldSwellInMemoryAreTurnedAway) {
    // Three ranges that each cover the whole file would ask for three copies of it in one reply.
    EXPECT_EQ(client.statusOf("GET", "jsonconf/info", {{"Range", "bytes=0-,0-,0-"}}), 400);
    EXPECT_EQ(client.statusOf("PUT", "user/info", {}), 400);
}

TEST_F(ServerTest, ASecondSignInEndsTheFirstSession) {
    WireClient second = newClient();
    second.signIn(kDevice);
    EXPECT_EQ(second.send(UserInfoRequest{}).uid, uid);
    // The first client still signs correctly, but its session key was replaced when the same
    // device signed in again.
    expectRefused(UserInfoRequest{}, ErrorCode::sessionEnded);
}

TEST_F(ServerTest, AResendIsAppliedOnceEvenAcrossARestart) {
    // The stack starts at 5. Three sendings of the first form, one of them after a restart, take
    // one card and leave 4; six of the second take one more and leave 3.
    const Form use = toForm(UseGoldCardRequest{give(kWallet, 5), 1});
    const std::string_view path = UseGoldCardRequest::kPath;
    const Form first = client.prepare(path, use);
    const Json reply = client.exchange(path, first);
    EXPECT_EQ(client.exchange(path, first), reply);
    restart();
    // The reply has to come from the save here, since the server that worked it out is gone.
    EXPECT_EQ(client.exchange(path, first), reply);
    EXPECT_EQ(owned(kWallet), 4);

    const Form second = client.prepare(path, use);
    {
        // Leaving the block joins the threads, so all six replies are in before the cards are
        // counted. The form is prepared once, outside them, so that they all send the same number.
        std::vector<std::jthread> senders;
        for (int i = 0; i < 6; ++i)
            senders.emplace_back([&] { EXPECT_TRUE(client.exchange(path, second)["ret"].isEmpty()); });
    }
    EXPECT_EQ(owned(kWallet), 3);
    // Only the latest request is answered again. The second form has taken that place, so the
    // first is now stale.
    expectRefused(path, formText(first), ErrorCode::staleRequest);
    // Another request under the latest number is no resend of it.
    Form other = toForm(UseGoldCardRequest{give(kWallet, 3), 2});
    other["request_num"] = second.at("request_num");
    expectRefused(path, formText(client.prepare(path, other)), ErrorCode::staleRequest);
}

/// Copies of what the game sent, the start of the game among them, as a replay sends them.
TEST_F(ServerTest, ACopyOfTheGamesStartLetsNoEarlierRequestRunAgain) {
    // Sends a form, expects it to be accepted, and hands it back with its path to be sent again
    // later.
    const auto taken = [&](std::string_view path, const Form& fields) {
        Form form = client.prepare(path, fields);
        EXPECT_TRUE(client.exchange(path, form)["ret"].isEmpty()) << path;
        return std::pair{path, form};
    };
    edit([](Player& player) { player.cash = 5 * DIAM_CNT_TEN; });
    std::vector<std::pair<std::string_view, Form>> earlier{taken(StartGameRequest::kPath, toForm(StartGameRequest{}))};
    for (int i = 0; i < 5; ++i) earlier.push_back(taken(DrawRequest::kPath, toForm(DrawRequest{RAFFLE_DIAM_MULTIP})));
    // The purse is filled again so that an old draw could be paid for. Otherwise a lack of cash
    // might refuse it and hide that its number had been let through.
    edit([](Player& player) { player.cash = 5 * DIAM_CNT_TEN; });

    // The latest is a resend, and gets its reply; none of them is paid again.
    for (std::size_t i = 0; i + 1 < earlier.size(); ++i) {
        // Entry 0 is the start of the game. If its copy set the count of numbers back, the draws
        // after it would be taken as new. The loop stops before the last entry, which is the
        // latest request.
        expectRefused(earlier[i].first, formText(earlier[i].second), ErrorCode::staleRequest);
    }
    const Player before = saved();
    // The reply is the one kept from the draw, and the player stays as the refill left it.
    EXPECT_EQ(client.exchange(DrawRequest::kPath, earlier.back().second)["data"]["cash"].asInteger(), DIAM_CNT_TEN);
    EXPECT_TRUE(encode(saved()) == encode(before));
}

/// After more requests than the greatest step between two numbers, as the game sends in a few minutes of play.
TEST_F(ServerTest, ALateCopyOfTheGamesStartLeavesItsNextRequestAlone) {
    const Form start = client.prepare(StartGameRequest::kPath, toForm(StartGameRequest{}));
    EXPECT_TRUE(client.exchange(StartGameRequest::kPath, start)["ret"].isEmpty());
    for (int i = 0; i < 70; ++i) client.send(UserInfoRequest{});
    // If this copy moved the count back to the start's own number, the next request would lie more
    // than the greatest step ahead and be refused.
    expectRefused(StartGameRequest::kPath, formText(start), ErrorCode::staleRequest);
    const Json next = client.exchange(UserInfoRequest::kPath, client.prepare(UserInfoRequest::kPath, {}));
    EXPECT_EQ(next["data"]["uid"].asInteger(), uid) << next.dump();
}

/// The game numbers from 1 again after a logout, and signs in before it starts: its start counts in the new session.
TEST_F(ServerTest, TheGameStartsAfterEachSignInAndGoesOnAfterAReconnect) {
    // This takes the first session's numbers far beyond those of a new client, so the sign-ins
    // below fail if the old count is carried over.
    for (int i = 0; i < 70; ++i) client.send(UserInfoRequest{});
    // Prepared in the first session and held back until others have replaced it.
    const Form old = client.prepare(UserInfoRequest::kPath, {});
    // In the second round the sign-in follows a session that had its own start and restart.
    for (int round = 0; round < 2; ++round) {
        WireClient game = newClient();
        game.signIn(kDevice);
        const Form start = game.prepare(StartGameRequest::kPath, toForm(StartGameRequest{}));
        const Json started = game.exchange(StartGameRequest::kPath, start);
        EXPECT_TRUE(started["ret"].isEmpty()) << started.dump();
        EXPECT_EQ(game.exchange(StartGameRequest::kPath, start), started) << "a start whose reply was lost, again";
        EXPECT_EQ(game.send(UserInfoRequest{}).uid, uid);
        // The server goes away and comes back; the game goes on with its session and its numbers.
        restart();
        game.setPort(server->port());
        EXPECT_EQ(game.send(UserInfoRequest{}).uid, uid);
    }
    // The refusal has to name the ended session, not the number.
    expectRefused(UserInfoRequest::kPath, formText(old), ErrorCode::sessionEnded);
}

TEST_F(ServerTest, AnAccountLeadsToItsPlayerAndNoSecretIsKeptOrLogged) {
    using Reply = RegisterRequest::Reply;
    // The quote and the SQL words would break a statement that was put together from text.
    const std::string password = "hunter2'; DROP --";
    // Nineteen letters are too long for an account name, and the reply says so in its status; the
    // request itself is not refused.
    EXPECT_EQ(client.send(RegisterRequest{std::string(19, 'a'), password}).status, Reply::kMalformed);
    const Reply made = client.send(RegisterRequest{"Ann", password});
    ASSERT_EQ(made.status, Reply::kOk);

    // Recent writes may still be in the -wal file beside the save, so both are searched, along
    // with the log, which the fixture keeps from debug level up.
    const std::string traces =
        readFile(savePath(folder.path())) + readFile(savePath(folder.path()).string() + "-wal") + logged();
    // The server has to know all four again when they are sent, yet none may be found as plain
    // text.
    for (const std::string& secret : {password, made.device_id, client.sessionKey(), std::string(kDevice)}) {
        EXPECT_EQ(traces.find(secret), std::string::npos) << secret;
    }

    WireClient other = newClient();
    other.signIn("other-device");
    // Account names are compared without regard to case, so ANN is Ann, and a wrong password gets
    // the same answer as a taken name.
    EXPECT_EQ(other.send(RegisterRequest{"ANN", "guess"}).status, Reply::kTaken);
    // The list is built before the loop runs, so the second registration is sent while this client
    // is still signed in as other-device. With the right password it yields an id that leads to
    // the first player.
    for (const std::string& accountId : {other.send(RegisterRequest{"Ann", password}).device_id, made.device_id}) {
        other.signIn(accountId);
        EXPECT_EQ(other.send(UserInfoRequest{}).uid, uid);
    }
}

TEST_F(ServerTest, AnSdkAccountIsBoundToOnePlayer) {
    const BindingRequest binding{.open_id = "friend-1", .platform = "SDK_LORVIK_ANDROID"};
    EXPECT_EQ(client.send(binding).status, BindingRequest::Reply::kBound);
    WireClient other = newClient();
    other.signIn("other-device");
    // The first binding holds: another player cannot take over the same open_id.
    EXPECT_EQ(other.send(binding).status, BindingRequest::Reply::kTaken);

    LoginRequest login{.token = "wrong", .platform = binding.platform, .open_id = binding.open_id};
    expectRefused(login, ErrorCode::signInRefused);
    // An empty token and the true first three characters, in case only the shorter length is
    // compared.
    for (const std::string& token : {std::string(), settings.text("edition_token").substr(0, 3)}) {
        login.token = token;
        expectRefused(login, ErrorCode::signInRefused);
    }
    login.token = settings.text("edition_token");
    // The session key from the login is put into the form in place of the client's own, so the
    // reply shows which player the login led to.
    const Form info = client.prepare(UserInfoRequest::kPath, {{"session_key", client.send(login).session_key}});
    EXPECT_EQ(client.exchange(UserInfoRequest::kPath, info)["data"]["uid"].asInteger(), uid);
}

TEST_F(ServerTest, PretendSdkSignInsAreAcceptedOnLoopbackOnly) {
    // The server is closed first because the store below opens the same folder. The service is
    // then asked directly, so that the test can say for itself whether a request came from
    // loopback.
    server.reset();
    Store store(folder.path(), false);
    Service service(tables, {.signatureKey = settings.text("signature_key")}, store, clock, log, {});
    const auto ret = [&](const LoginRequest& login, bool fromLoopback) {
        const std::string body = formText(client.prepare(LoginRequest::kPath, toForm(login)));
        // A reply that was accepted has no ret, which decodes to the zero code, ErrorCode{}.
        return decode<ErrorCode>(Json::parse(service.answer({LoginRequest::kPath, body, fromLoopback}).json)["ret"]);
    };
    const LoginRequest sdk{.token = "t", .platform = "SDK_TAVRO", .openid = "someone"};
    // The same login goes in twice and only its origin differs. A plain device sign-in from
    // elsewhere is still accepted, as the third case shows.
    EXPECT_EQ(ret(sdk, true), ErrorCode{});
    EXPECT_EQ(ret(sdk, false), ErrorCode::signInRefused);
    EXPECT_EQ(ret({.device_id = "far-away"}, false), ErrorCode{});
}

TEST_F(ServerTest, TheFirstNameIsFreeAndARenameIsPaid) {
    const std::pair<std::string, ErrorCode> refused[] = {
        {"  ", ErrorCode::nameEmpty},     {std::string(15, 'a'), ErrorCode::nameTooLong},
        {"a\nb", ErrorCode::nameInvalid}, {" Ann", ErrorCode::nameInvalid},
        {"{2}", ErrorCode::nameInvalid},  {"AURELIA", ErrorCode::nameTaken}};
    for (const auto& [name, code] : refused) expectRefused(SetNameRequest{name}, code);

    // Enough for one rename at 100 but not for two: 50 is left, and the last request is refused.
    edit([](Player& player) { player.cash = 150; });
    // This name has 14 characters in 21 bytes and is accepted, while 15 plain letters are refused
    // above; the length is not counted in bytes.
    EXPECT_EQ(client.send(SetNameRequest{"Zoë O'Hara 末日生"}).amount, 0);
    EXPECT_EQ(saved().name, "Zoë O'Hara 末日生");
    // The free naming works once, even though the player could pay; a later change has to ask for
    // the paid one.
    expectRefused(SetNameRequest{"Bea"}, ErrorCode::alreadyNamed);
    EXPECT_EQ(client.send(SetNameRequest{"Bea", SetNameRequest::kPaidRename}).amount, 100);
    EXPECT_EQ(saved().cash, 50);
    expectRefused(SetNameRequest{"Cy", SetNameRequest::kPaidRename}, ErrorCode::notEnoughDiamonds);
}

TEST_F(ServerTest, NamesThatHideOrTurnCharactersAreRefusedAndLookAlikesAreTaken) {
    // Among these are characters without width, marks that turn the writing direction, unusual
    // spaces and line breaks, and a soft hyphen, placed at the start, in the middle or at the end,
    // so that trimming alone would not do.
    const std::string hiding[] = {
        "Ann\u200B",  "A\u200Dnn",     "\uFEFFAnn",     "Ann\u202E", "An\u2028n", "Ann\u00A0", "Ann\u00AD",
        "Ann\u3000x", "Ann\U000E0041", "Ann\U0001D173", "\u2066Ann", "A\u0085nn", "Ann\u061C",
    };
    for (const std::string& name : hiding) expectRefused(SetNameRequest{name}, ErrorCode::nameInvalid);

    // A name saved before these were refused still holds its look.
    const Id other = server->playerOfDevice("other-device");
    // Written straight into the save, past the checks of SetNameRequest. DAVE then has to match it
    // although the case differs and a character without width stands in the middle.
    server->editPlayer(other, [](Player& player) { player.name = "Da\u200Bve"; });
    expectRefused(SetNameRequest{"DAVE"}, ErrorCode::nameTaken);
    // Only the whole name counts as taken, not its beginning.
    EXPECT_EQ(client.send(SetNameRequest{"Dave Two"}).amount, 0);
}

TEST_F(ServerTest, SwitchesAndIntroductionsAreKept) {
    client.send(UserPushRequest{{1, 1, 1, 1, 0, 1}});
    client.send(UserGuideRequest{1});
    // The highest tag that is shown to be accepted; 1 << 24 is refused elsewhere. Tags gather as
    // bits, so 1 and 8388608 give 8388609 below.
    client.send(UserGuideRequest{1 << 23});
    client.send(UserDotRequest{7000});
    // Written out as it came, the line break would let the rest pass for an error line of the
    // log's own.
    client.send(ScriptErrorRequest{"first\n[error] forged"});
    // After this the values can only come from the save, while the log text belongs to the fixture
    // and goes on.
    restart();
    const PlayerRecord record = client.send(UserInfoRequest{});
    EXPECT_THAT(record.push, testing::ElementsAre(1, 1, 1, 1, 0, 1));
    EXPECT_EQ(record.guide_new, 1 + (1 << 23));
    EXPECT_EQ(record.guide, 0);
    EXPECT_THAT(logged(), testing::AllOf(HasSubstr("forged"), Not(HasSubstr("\n[error]"))));
}

TEST_F(ServerTest, EachGiftCodeWorksOnceForEachPlayer) {
    using Reply = GiftCodeRequest::Reply;
    const Amount before = saved().cash;
    EXPECT_EQ(client.send(GiftCodeRequest{"welcomeToVelmora"}).status, Reply::kOk);
    // The same code in other letters counts as the same one, so it is used up. Of the three tries
    // only the first pays, and the cash grows by 300 once.
    EXPECT_EQ(client.send(GiftCodeRequest{"WELCOMETOVELMORA"}).status, Reply::kUsed);
    EXPECT_EQ(client.send(GiftCodeRequest{"AAAAAAAAAAAAAAAA"}).status, Reply::kUnknown);
    EXPECT_EQ(saved().cash, before + 300);

    // A new player, for whom no code has been used yet, so the whole list can be tried.
    client.signIn("other-device");
    const Json codes = readJsonFile(content.locate("server/gift_codes.json"));
    for (const auto& [code, gifts] : codes.members()) {
        EXPECT_EQ(code.size(), 16U);
        // As many items have to arrive as the file lists for the code; their kinds and amounts are
        // not compared.
        EXPECT_EQ(client.send(GiftCodeRequest{code}).items.size(), gifts.items().size()) << code;
    }
}

TEST_F(VeteranTest, OwnedIdsAreUniqueAcrossAllPlayers) {
    std::set<Id> ids;
    server->makeVeteran("rival");
    for (const RankEntry& player : client.send(LevelRankRequest{}).list) {
        // The insert fails on an id that is already in the set, whether it came from this player
        // or from an earlier one.
        for (const PropPtr& record : server->readPlayer(player.uid).prop) EXPECT_TRUE(ids.insert(record->id).second);
    }
    // Without a lower bound the test would also pass on an empty ranking or on players who own
    // nothing.
    EXPECT_GT(ids.size(), 500U);
}

}  // namespace
}  // namespace velmora::server
