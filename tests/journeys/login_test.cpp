/*
 * Checks the way from the logo through sign-in to the running game, for several store editions and
 * for slow, failing or senseless answers. A pretend SDK is scripted before the step that asks it,
 * server replies are queued in the same way, and the posted forms, SDK calls, saved values and log
 * are read afterwards. Most tests build their own driver, pass the logo and press the start
 * button, while relaunch stands for closing and reopening the game. Further tests cover the
 * driver's own rules for editing a save before sign-in, how tables are loaded, and the back key's
 * way out.
 */
#include <gmock/gmock.h>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/session.h"
#include "core/user_data.h"
#include "core/util.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "host/native/device_platform.h"
#include "host/native/key_value_store.h"
#include "host/native/pretend_sdk.h"
#include "link/session.h"
#include "server/player.h"
#include "support/files.h"

namespace velmora {
namespace {

using namespace testing;

// Skips the guide, so that a new player lands on the ordinary main screen. The default start is a
// fresh one.
DriverOptions launchOf(std::string edition, Start start = Start::fresh) {
    return {.start = start, .settings = {{"edition", std::move(edition)}, {"skip_guide", "true"}}};
}

void passLogo(Driver& game) {
    game.untilShown("mWebDone");
    game.tap("mWebDone");
}

// Asks for both signs, since a key can already be held while the login layer still stands and
// waits for the start button.
bool isPlaying(const Driver& game) { return !game.find("mLoginLayer") && use<Session>().SESSION_KEY; }

// The newest request for the path. At least one must have been made and it must carry a form, as
// neither is checked here.
Form lastForm(const Driver& game, std::string_view path) { return game.requests(path).back().request.form.value(); }

// Requests without a form are left out, so these are the posts in their order.
std::vector<std::string> postedPaths(const Driver& game) {
    std::vector<std::string> paths;
    for (const HttpExchange& exchange : game.requests()) {
        const std::string& url = exchange.request.url;
        if (exchange.request.form) paths.push_back(url.substr(url.find('/', std::size("http://")) + 1));
    }
    return paths;
}

// Looked up at every call, so after a relaunch it is the list of the new launch, whose front is
// that launch's first SDK call.
const std::vector<std::string>& sdkCalls() { return use<PretendSdk>().calls(); }

// One button serves two ends: with an unbound account it leads to binding, with a bound one it
// logs out.
void tapAccountButton(Driver& game) {
    game.tap("headClickLayer");
    game.tap("mConfigBack");
}

TEST(Login, AFirstLaunchLeadsFromTheLogoIntoTheGame) {
    Driver game(launchOf("SDK_NONE"));
    // Just short of the logo's end, the start button must not be there yet. The back key pressed
    // next must not disturb the start either.
    game.wait(2.9);
    EXPECT_FALSE(game.find("BtnEnterGame"));
    game.back();
    game.untilText("Welcome to Velmora", 1);
    game.tap("mWebDone");
    EXPECT_EQ(use<Audio>().currentMusic(), "sound/music/login.mp3");
    game.tap("mRegionButton");
    game.tap("mRegionRow");
    game.expect("Last Light");
    game.tap("BtnEnterGame");
    game.settle();

    EXPECT_TRUE(isPlaying(game));
    auto paths = postedPaths(game);
    // Cuts off the posts that follow the chain. Were there fewer than six, resize would pad the
    // list with empty strings and the match below would fail.
    paths.resize(6);
    EXPECT_THAT(paths,
                ElementsAre("drevok/login", "drevok/login", "index/main", "user/info", "user/infomore", "user/power"));
    // Login comes before a session or a region is settled, so its form must carry neither.
    EXPECT_THAT(lastForm(game, "drevok/login"), Not(Contains(Key(AnyOf("session_key", "_sid")))));
    EXPECT_EQ(userData().uid, game.uid());
    // The chosen region reaches the SDK as a number counted from 1 together with its name.
    EXPECT_THAT(sdkCalls(), Contains(HasSubstr(R"("zoneId":1,"zoneName":"1区 Last Light"})")));
    EXPECT_THAT(sdkCalls(), Contains("setJPushTags(_FULLENG:_LUNCH:_REFSHOP:_FIRENDMSG:_DINNER:_PLUNDER)"));
}

/// The forms of the sign-in: a device, a bound account, an SDK and the edition bridge, each with its fields in order.
const std::vector<std::vector<std::string>> kSignInForms{
    {"token", "device_id", "platform", "stat", "request_num", "sig"},
    {"token", "device_id", "open_id", "platform", "stat", "request_num", "sig"},
    {"device_id", "openid", "token", "userip", "platform", "stat", "request_num", "sig"},
    {"device_id", "openid", "token", "userip", "channel", "platform", "stat", "request_num", "sig"}};

// Parses the encoded text of the form again, so the names come in the order of that text and can
// be held against the known lists, where order matters. With no login request the loop checks
// nothing, so callers look one up first.
void expectSignInFieldsInOrder(const Driver& game) {
    for (const HttpExchange& exchange : game.requests("drevok/login")) {
        std::vector<std::string> names;
        for (const auto& [name, value] : parseForm(formText(*exchange.request.form))) names.push_back(name);
        EXPECT_THAT(kSignInForms, Contains(names));
    }
}

// One edition and what is expected of it. The platform can differ from the edition's name:
// SDK_GELD_ANDROID posts SDK_TAVRO. A null signInButton means that the edition signs in unasked.
struct EditionCase {
    const char* edition;
    const char* platform;
    /// What the player taps to sign in, where the edition does not do that by itself.
    const char* signInButton;
    /// A call that the SDK must have had by the end.
    const char* sdkCall;
};

class EveryEdition : public TestWithParam<EditionCase> {
protected:
    // Works for the first entry and for the one after a logout. It presses the start button just
    // as often as the state calls for: not when the game is already playing, once when signed in,
    // twice when both steps are open.
    void enterGame() {
        if (GetParam().signInButton) _game.tap(GetParam().signInButton);
        _game.wait(2);
        // After a logout the store editions take one press to sign in, and another to start.
        if (!use<Session>().SESSION_KEY) _game.tap("BtnEnterGame");
        if (!isPlaying(_game)) _game.tap("BtnEnterGame");
        _game.until([this] { return isPlaying(_game); }, "the game");
        _game.settle();
    }

    // Makes sure that the next press of the account button logs out. Accounts already bound are
    // left alone, as are the geld and tavroMen editions. Lorvik binds through its SDK and reports
    // success, and the others fill in the account form.
    void bindWhereThatComesFirst() {
        const Edition edition = currentEdition();
        if (use<Session>().USER_ID_ACCOUNT || edition == Edition::geld || edition == Edition::tavroMen) return;
        tapAccountButton(_game);
        if (edition == Edition::lorvik) return _game.expect("SUCCESS");
        for (const auto& [field, text] : {std::pair{"mAccountField", "ada"}, {"mPasswordField", "lovelace"}}) {
            _game.tap(field);
            _game.type(text);
        }
        _game.tap("mAccountBind");
    }

    // Built with the fixture, so the game of the edition under test is already launched when the
    // test body starts.
    Driver _game{launchOf(GetParam().edition)};
};

TEST_P(EveryEdition, SignsInOutAndInAgain) {
    passLogo(_game);
    enterGame();
    EXPECT_EQ(lastForm(_game, "drevok/login").at("platform"), GetParam().platform);
    expectSignInFieldsInOrder(_game);
    const Id uid = _game.uid();
    // Kept for comparison after the logout, which must not leave the old key in place.
    const auto firstKey = use<Session>().SESSION_KEY;
    bindWhereThatComesFirst();

    // Empties the record, so that the front request read further down is the first login after the
    // logout and not the one from the launch.
    use<Network>().exchanges.clear();
    tapAccountButton(_game);
    _game.untilShown("mLoginLayer", 2);
    EXPECT_FALSE(_game.find("mConfigExit"));
    EXPECT_NE(use<Session>().SESSION_KEY, firstKey);
    EXPECT_EQ(Session::savedAccount(), "");

    enterGame();
    // The counter of requests starts again with the new session instead of running on from the old
    // one.
    EXPECT_EQ(_game.requests("drevok/login").front().request.form->at("request_num"), "1");
    EXPECT_EQ(_game.uid(), uid);
    // Compares the beginning alone, because several of these calls go on with arguments that
    // change from run to run.
    EXPECT_THAT(sdkCalls(), Contains(StartsWith(GetParam().sdkCall)));
    expectSignInFieldsInOrder(_game);
}

// The edition's name becomes part of the test's name, which GoogleTest allows to hold letters,
// digits and underscores, and it must not occur twice.
INSTANTIATE_TEST_SUITE_P(
    Login, EveryEdition,
    Values(EditionCase{"SDK_NONE", "SDK_NONE", nullptr, "logout"},
           EditionCase{"SDK_WOBEK_ANDROID", "SDK_WOBEK_ANDROID_STORE", nullptr, "showLogin"},
           EditionCase{"SDK_PIRL_ANDROID", "SDK_PIRL_ANDROID_STORE", nullptr, "sdkExtraFunction(pirlExtFun=1,roleId="},
           EditionCase{"SDK_FENTA_ANDROID", "SDK_FENTA_ANDROID_STORE", nullptr, "logout"},
           EditionCase{"SDK_LORVIK_ANDROID", "SDK_LORVIK_ANDROID", nullptr, "FacebookHelper.logout"},
           EditionCase{"SDK_NUSK_ANDROID", "SDK_NUSK_ANDROID_WX", "BtnLoginByWX", "showLoginWithType(2)"},
           EditionCase{"SDK_GELD_ANDROID", "SDK_TAVRO", nullptr, "GeldHelper.serverRoleInfoData"},
           EditionCase{"SDK_TAVROMEN_ANDROID", "SDK_TAVRO", nullptr, "TavroHelper.logout"}),
    [](const auto& info) { return info.param.edition; });

TEST(Login, TheSocialSignInIsRememberedByTheNextLaunch) {
    Driver game(launchOf("SDK_LORVIK_ANDROID"));
    passLogo(game);
    // Tells the SDK which account to report, and must be set before the button asks for it.
    use<PretendSdk>().script.account = "ada";
    game.tap("mFacebookButton");
    ASSERT_TRUE(isPlaying(game));
    const Id uid = game.uid();

    game.relaunch();
    game.signIn();
    // The new launch signs in with the remembered account and leaves the device field present but
    // empty. The same uid shows that it is the same player.
    EXPECT_THAT(lastForm(game, "drevok/login"), IsSupersetOf({Pair("open_id", "ada"), Pair("device_id", "")}));
    expectSignInFieldsInOrder(game);
    EXPECT_EQ(game.uid(), uid);
}

TEST(Login, AnSdkThatFailsSaysWhyAndOffersTheLoginTypesAgain) {
    Driver game(launchOf("SDK_NUSK_ANDROID"));
    passLogo(game);
    // After each failure its text appears and the same button can be pressed again, which the next
    // turn of the loop does.
    for (const auto& [result, text] :
         {std::pair{1, "QQ is not installed"}, {3, "QQ is out of date"}, {2, "cancelled"}}) {
        use<PretendSdk>().script.loginResult = result;
        game.tap("BtnLoginByQQ");
        game.untilText(text, 1);
    }
    use<PretendSdk>().script.loginResult = 0;
    // Now the SDK succeeds and the server refuses. The game must log the SDK out again, so that
    // the next press starts a whole sign-in.
    fakeRefusal("drevok/login", 4002);
    game.tap("BtnLoginByQQ");
    game.tap("doneButton");
    EXPECT_EQ(sdkCalls().back(), "logout()");
    game.tap("BtnLoginByQQ");
    EXPECT_TRUE(game.canTap("BtnEnterGame"));

    game.relaunch();
    game.signIn();
    // Type 1 belongs to the QQ button used above and type 2 to BtnLoginByWX. The relaunched game
    // repeats the last type without a press.
    EXPECT_EQ(sdkCalls().front(), "showLoginWithType(1)") << "the last login type is used by itself";
}

TEST(Login, TheBridgesFieldsKeepTheirPlacesAndASecondLogoutIsIgnored) {
    Driver game(launchOf("SDK_GELD_ANDROID"));
    // An empty channel must still be sent as a field of its own, and the comma in the user's name
    // must not shift the fields behind it.
    use<PretendSdk>().script.channel = "";
    use<PretendSdk>().script.userName = "Ada, Jr.";
    game.signIn();
    EXPECT_THAT(lastForm(game, "drevok/login"), IsSupersetOf({Pair("channel", ""), Pair("userip", "127.0.0.1")}));

    // Answer 1 means that the SDK did not log out, so the player and the settings panel stay.
    use<PretendSdk>().script.logoutAnswer = "1";
    tapAccountButton(game);
    game.wait(2);
    EXPECT_EQ(game.textOf("mAccountName"), "Ada, Jr.");

    use<PretendSdk>().script.logoutAnswer = "0";
    game.tap("mConfigBack");
    EXPECT_FALSE(game.canTap("mConfigExit"));
    // Reports a logout once more after the answer 0 has already brought one. It must change
    // nothing.
    use<PretendSdk>().reportLogOff();
    game.untilShown("mLoginLayer", 1);
    // Two presses, two calls: one for the answer 1 and one for the answer 0. The report from the
    // SDK adds no third.
    EXPECT_THAT(sdkCalls(), Contains("GeldHelper.logout()").Times(2));
}

TEST(Login, ARefusedOrSenselessReplyAnywhereInTheChainLeavesTheStartButtonWorking) {
    Driver game(launchOf("SDK_NONE"));
    passLogo(game);
    const std::pair<const char*, const char*> cases[] = {
        {"drevok/login", R"({"ret":2010})"},
        {"index/main", R"({"ret":1000})"},
        {"user/info", R"({"ret":1000})"},
        {"user/info", R"({"ret":0,"data":{"uid":[],"hero":7,"name":{}}})"},
        {"user/infomore", R"({"ret":1000})"},
        {"user/infomore", R"({"ret":0,"data":"text"})"},
        // Every figure of time counts from the server's, which must leave room for them.
        {"user/info", R"({"ret":0,"data":{"uid":7,"server_time":9223372036854775807}})"},
        {"user/info", R"({"ret":0,"data":{"uid":7,"server_time":-1}})"},
    };
    // The steps before the faked path get the server's ordinary answers, so the chain runs up to
    // that path and stops there, which the last post proves. A faked reply serves once, and the
    // next round starts from the same button.
    for (const auto& [path, body] : cases) {
        fakeReply(path, {200, body});
        game.tap("BtnEnterGame");
        game.tap("doneButton");
        EXPECT_EQ(postedPaths(game).back(), path);
    }
    // With no faked reply left, the same button leads into the game, so none of the eight failures
    // left a lock or half a session behind.
    game.tap("BtnEnterGame");
    EXPECT_TRUE(isPlaying(game));
}

TEST(Login, TheDefaultRegionIsTheSavedOneElseTheLastNewOneElseTheFirst) {
    // Regions count from 1 and a saved 0 stands for none. The last field is what the store must
    // hold once the login shows.
    struct Case {
        int saved;
        const char* regions;
        const char* name;
        int savedAfter;
    };
    const char* mixed =
        R"([{"name":"A","status":1},{"name":"B","status":0},{"name":"C","status":0},{"name":"D","status":1}])";
    Driver game(launchOf("SDK_NONE"));
    // In the mixed list status 0 marks the new regions B and C, so the last of them, number 3, is
    // chosen and saved. A saved 4 gives D. A saved 9 lies beyond the list and gives the first
    // region, not the last new one, and 9 stays saved.
    for (const Case& c :
         {Case{0, mixed, "C", 3}, Case{4, mixed, "D", 4}, Case{9, mixed, "A", 9},
          Case{0, R"([{"name":"A","status":1}])", "A", 0}, Case{0, "[]", "Tap to choose a region", 0}}) {
        // The number must be stored before the relaunch that reads it. The regions are faked after
        // the relaunch and before the logo is passed.
        use<KeyValueStore>().setInteger("Region", c.saved);
        game.relaunch();
        fakeRegions(c.regions);
        passLogo(game);
        EXPECT_EQ(game.textOf("mLoginDescName"), c.name);
        EXPECT_EQ(use<KeyValueStore>().getInteger("Region"), c.savedAfter);
    }
}

TEST(Login, ALongRegionListOpensAtTheChosenOneAndTheChoiceGoesToTheServer) {
    Driver game(launchOf("SDK_WOBEK_ANDROID"));
    std::string regions = R"([{"name":"R1","status":1},{"name":"R2","status":0})";
    // Adds R3 to R8 with status 5, so R2 is the one new region and becomes the default.
    for (int i = 3; i <= 8; ++i) regions += R"(,{"status":5,"name":"R)" + std::to_string(i) + "\"}";
    fakeRegions(regions + "]");
    passLogo(game);
    game.tap("mRegionButton");
    // The list opens with R2 at its top and has room up to R6, so R1 above and R8 below are not
    // drawn.
    EXPECT_THAT(game.dump(), AllOf(HasSubstr("R2"), HasSubstr("R6"), Not(HasSubstr("R1")), Not(HasSubstr("R8"))));
    game.tapText("R4");
    // Status 5 has no text of its own, and the label must stay empty for it.
    EXPECT_EQ(game.textOf("mLoginDescState"), "");
    game.tap("BtnEnterGame");
    // R4 is the fourth entry, and that place in the list is what the server gets.
    EXPECT_EQ(lastForm(game, "index/main").at("_sid"), "4");
}

TEST(Login, ADeviceThatIsSlowToTellItsIdSignsInWhenItDoes) {
    Driver game(launchOf("SDK_NONE", Start::newcomer));
    // Must be set before the logout below starts the next sign-in, which then finds no device id
    // and has to wait.
    use<PretendSdk>().script.deviceIdKnown = false;
    use<Network>().exchanges.clear();
    use<SessionRoutes>().logoutFromUserCenter("0");
    passLogo(game);
    EXPECT_THAT(postedPaths(game), IsEmpty());
    // The id arrives late and the sign-in goes on by itself, without a press, until the region's
    // name shows.
    use<PretendSdk>().reportDeviceId();
    game.untilText("Last Light");
}

TEST(Login, AfterSixHoursAwayThePlayerIsStillWhereHeWas) {
    Driver game(Start::veteran);
    const Id uid = game.uid();
    // Dies with the run it belongs to, so it tells later whether the game was started anew in
    // between.
    const Owner firstRun = wholeRun();
    game.wait(2);
    game.tap("headClickLayer");
    // Forgets the first sign-in, so that a login found further down could only come from the
    // return.
    use<Network>().exchanges.clear();
    // Five seconds past six hours, so the clock is surely beyond the full hours.
    game.advanceClock(6 * kSecondsPerHour + 5);
    game.wait(2);
    EXPECT_TRUE(firstRun.alive());
    EXPECT_EQ(userData().uid, uid);
    EXPECT_THAT(postedPaths(game), Not(Contains("drevok/login")));
    EXPECT_TRUE(game.canTap("mConfigExit")) << "the settings panel that was open";
    EXPECT_TRUE(isPlaying(game));
}

// A test that needs a changed save from the start has it before the first sign-in, and the game launches once.
TEST(Login, APlayerEditedBeforeTheFirstSignInIsWhatThatSignInFinds) {
    {
        // The block ends this driver before the next ones are built.
        Driver game({.editBeforeSignIn = [](server::Player& player) { player.cash = 4321; }});
        EXPECT_EQ(userData().cash, 4321);
        EXPECT_THAT(postedPaths(game), Contains("user/info").Times(1)) << "one sign-in";
        game.expectSameAsServer();
    }
    // The veteran of an edition that pays signs in by a social account, not as the device's player.
    EXPECT_THAT(
        [] {
            // The edit changes the device's player, but this edition signs in as another. The
            // driver finds a player without the edit and throws from its constructor.
            Driver({.settings = {{"edition", "SDK_TAVROMEN_ANDROID"}},
                    .editBeforeSignIn = [](server::Player& player) { player.cash = 4321; }});
        },
        ThrowsMessage<Error>(HasSubstr("was edited, and the sign-in found")));
    // Nor can a run that never signs in.
    EXPECT_THAT([] { Driver({.start = Start::fresh, .editBeforeSignIn = [](server::Player&) {}}); },
                ThrowsMessage<Error>(HasSubstr("only a run that signs in")));
}

// A fixture whose cases each begin from a save of their own launches once and waits: the case's first change comes
// before the one sign-in, and a later one launches the game anew.
TEST(Login, ARunThatSignsInLaterTakesItsFirstEditBeforeThatSignIn) {
    Driver game({.signInLater = true});
    // Held from before the sign-in. Alive after the first edit, it proves that no second launch
    // was needed, and dead after the second edit, that one was.
    const Owner launch = wholeRun();
    EXPECT_TRUE(game.waitsToSignIn());
    EXPECT_THAT(postedPaths(game), Not(Contains("user/info")));
    game.editPlayer([](server::Player& player) { player.cash = 4321; });
    EXPECT_FALSE(game.waitsToSignIn());
    EXPECT_EQ(userData().cash, 4321);
    EXPECT_THAT(postedPaths(game), Contains("user/info").Times(1)) << "one sign-in";
    EXPECT_TRUE(launch.alive()) << "in the first launch";
    game.expectSameAsServer();

    // The sign-in has already happened, so this change can reach the game by a new launch alone.
    game.editPlayer([](server::Player& player) { player.cash = 1234; });
    EXPECT_FALSE(launch.alive());
    EXPECT_EQ(userData().cash, 1234);
    game.expectSameAsServer();

    EXPECT_THAT([] { Driver({.start = Start::fresh, .signInLater = true}); },
                ThrowsMessage<Error>(HasSubstr("only a run that signs in can sign in later")));
    // An edit given at the start of such a run would never be made.
    EXPECT_THAT([] { Driver({.editBeforeSignIn = [](server::Player&) {}, .signInLater = true}); },
                ThrowsMessage<Error>(HasSubstr("takes its edit from its first editPlayer")));
}

TEST(Login, ADebugBuildFetchesItsTablesAndOffersToTryAgain) {
    // Capturing must begin before the driver is built, or the first log lines would go to the real
    // error output.
    internal::CaptureStderr();
    Driver game({.start = Start::fresh, .settings = {{"release", "false"}, {"log_level", "debug"}}});
    // Two failures in a row, first a refusal with status 200 and then a bare 500. Both must offer
    // the retry button, which is therefore tapped twice before the third request goes through.
    fakeReply("jsonconf/info", {200, R"({"ret":1002})"});
    fakeReply("jsonconf/info", {500, ""});
    passLogo(game);
    game.tap("mNetButton");
    game.tap("mNetButton");
    game.tap("BtnEnterGame");
    const std::string log = internal::GetCapturedStderr();
    EXPECT_TRUE(isPlaying(game));
    // Each reply's state and status reach the debug log, whatever came of them.
    for (const char* line :
         {R"([DEBUG] "jsonconf/info" "completed" 200)", R"([DEBUG] "jsonconf/info" "completed" 500)"})
        EXPECT_THAT(log, HasSubstr(line));
}

TEST(Login, TheFirstFrameWaitsForNeitherTheTablesNorTheLogin) {
    const TemporaryFolder folder;
    Driver game({.start = Start::fresh});
    // Tables that nobody holds yet, as a game's own are before its server has opened.
    Content& content = use<Content>();
    // Read through the present content before it is replaced. The extra newline leaves the JSON's
    // meaning alone but makes the text differ from tables that were read before.
    const std::string tables = content.read("jsonconf.txt") + "\n";
    // The right side is fully built before the assignment, so locate still asks the old content.
    // The temporary folder stands first, ahead of the folder with the original tables of the same
    // name.
    content = Content(
        {folder.path(), content.locate("settings.json").parent_path(), content.locate("jsonconf.txt").parent_path()});
    writeFixture(folder.path() / "jsonconf.txt", tables);
    game.relaunch();
    EXPECT_TRUE(gameData().hero.empty());
    // Asks the layer itself, which also finds hidden nodes. The driver's find, used further down,
    // reports what can be seen.
    EXPECT_FALSE(uiLayer().findNamed("mLoginLayer"));
    // Read on a thread of their own from the next frame on, they come with the logo, and the login, hidden, with them.
    game.wait(0.2);
    EXPECT_FALSE(gameData().hero.empty());
    EXPECT_TRUE(uiLayer().findNamed("mLoginLayer"));
    EXPECT_FALSE(game.find("mLoginLayer")) << "the login is on show under the logo";
    passLogo(game);
    game.tap("BtnEnterGame");
    EXPECT_TRUE(isPlaying(game));
}

TEST(Login, AReleaseBuildThatCannotReadItsTablesSaysSoAndEnds) {
    const TemporaryFolder folder;
    Driver game({.start = Start::fresh, .settings = {{"log_level", "off"}}});
    Content& content = use<Content>();
    content = Content(
        {folder.path(), content.locate("settings.json").parent_path(), content.locate("jsonconf.txt").parent_path()});
    // The first document breaks off in the middle and does not parse. The second parses but holds
    // no tables, and must count as unreadable too.
    for (const char* document : {R"({"hero":[)", "{}"}) {
        writeFixture(folder.path() / "jsonconf.txt", document);
        game.relaunch();
        // Longer than the logo, so that the message has had its chance to show. No request may
        // have gone out by then.
        game.wait(4);
        game.expect(Util::getLan("TABLES_UNREADABLE"));
        EXPECT_THAT(game.requests(), IsEmpty());
        game.tap("doneButton");
        EXPECT_TRUE(game.hasEnded());
    }
}

TEST(Login, NoSecretReachesTheDebugLog) {
    internal::CaptureStderr();
    DriverOptions options = launchOf("SDK_WOBEK_ANDROID", Start::newcomer);
    options.settings["log_level"] = "debug";
    Driver game(options);
    // A newcomer's account is not bound yet, so the account button leads to the binding form
    // filled in below.
    tapAccountButton(game);
    for (const auto& [field, text] : {std::pair{"mAccountField", "ada"}, {"mPasswordField", "hunter-two"}}) {
        game.tap(field);
        game.type(text);
    }
    game.tap("mAccountBind");
    const std::string log = internal::GetCapturedStderr();

    const Form login = lastForm(game, "drevok/login");
    // Proves that the log was on and covers the registration, as an empty log would pass the
    // checks below without meaning anything.
    EXPECT_THAT(log, HasSubstr("drevok/register"));
    // These are the values really sent or held in this run, together with the typed password, so a
    // match in the log is a true leak and not a likeness.
    for (const std::string& secret :
         {login.at("token"), login.at("openid"), login.at("device_id"), login.at("sig"),
          use<Session>().SESSION_KEY.value(), use<Session>().USER_ID_ACCOUNT.value(), std::string("hunter-two")}) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

TEST(Exit, TheBackKeyAsksTheEditionsWay) {
    // One edition, whether the game itself puts a question, and whether the SDK does. Tavromen has
    // both, so there the game's question comes first and the SDK's after it.
    struct Case {
        const char* edition;
        bool asksInGame;
        bool sdkAsks;
    };
    for (const Case& c : {Case{"SDK_NONE", true, false}, Case{"SDK_TAVROMEN_ANDROID", true, true},
                          Case{"SDK_GELD_ANDROID", false, true}, Case{"SDK_PIRL_ANDROID", false, true}}) {
        SCOPED_TRACE(c.edition);
        Driver game(launchOf(c.edition, Start::newcomer));
        if (c.asksInGame) {
            // Starts from a paused game, because turning the question down must also set the game
            // running again.
            use<Director>().pause();
            game.back();
            game.tap("backButton");
            EXPECT_FALSE(use<Director>().isPaused());
        }
        // Answer 1 stays in the game, which the check at the top of the next round sees, and
        // answer 0 leaves it. Where the SDK does not ask, the answer has no effect and one round
        // is enough.
        for (const std::string answer : {"1", "0"}) {
            EXPECT_FALSE(game.hasEnded());
            use<PretendSdk>().script.exitAnswer = answer;
            game.back();
            if (c.asksInGame) game.tap("doneButton");
            if (!c.sdkAsks) break;
        }
        EXPECT_TRUE(game.hasEnded());
        // The SDK is told of the exit last in all four editions, even in the one without an SDK
        // question.
        EXPECT_EQ(sdkCalls().back(), "exitSdk()");
    }
}

}  // namespace
}  // namespace velmora
