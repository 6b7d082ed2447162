/*
 * Runs one game in-process on a virtual clock, with a local server beside it unless the run is
 * bare or its settings name another server. The constructor fixes the settings, makes that server
 * and the line its replies pass through, launches the game and, for the starts that sign in, signs
 * in or leaves that for later. Afterwards time moves only through `step`, on which `wait`, `until`
 * and `settle` are built, and which also collects script errors. A relaunch replaces device,
 * screen and game, while server, line, settings, clock and visits carry over, so saved edits reach
 * the new game through a fresh sign-in.
 */
#include "drive/driver.h"

#include "link/session.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>

#include "app/battle_engine.h"
#include "app/device.h"
#include "app/game.h"
#include "app/startup.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "base/text.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/user_data.h"
#include "drive/faulty_line.h"
#include "drive/visits.h"
#include "host/errors.h"
#include "host/gfx/fonts.h"
#include "host/layout/markup.h"
#include "host/native/pretend_sdk.h"
#include "host/native_ui.h"
#include "host/net/http_client.h"
#include "host/offscreen.h"
#include "host/screen_size.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

// Added to UTC to get the server's time of day: the default start time, 1,799,121,600, is 04:00
// UTC and so 12:00 on the server.
constexpr int kServerUtcOffset = 8 * kSecondsPerHour;
constexpr std::uint64_t kLineSeed = 0x6C696E65;
/// Of each kind, so that a long run does not keep them all.
constexpr std::size_t kMostErrorsOfDamage = 200;
/// A damaged reply's doing may show a little after it came: a list builds its rows a few a frame.
constexpr int kFramesOfDamage = 60;

/// Tests start many servers alike, and may keep the new saves that they begin with.
std::filesystem::path keptWorlds() {
    // `getenv` gives null for an unset variable, from which no path may be built; the empty path
    // stands for that case.
    const char* folder = std::getenv("VELMORA_KEPT_WORLDS");
    return folder ? folder : "";
}

// Takes the place of `startGame` on a bare run, and is handed to the new Game at each launch,
// relaunches included.
void startBare() {
    buildLayerStack();
    use<GameTables>().set(GameData::load(use<Content>().read("jsonconf.txt")));
    startBattleEngine();
}

}  // namespace

/// In the order of their making.
struct Driver::Parts {
    // Members are destroyed in reverse order, so the game goes before the device, both before the
    // server, and the folder last. Moving a member changes what is still alive when another is
    // torn down.
    TemporaryFolder folder;
    Content content;
    Settings settings{content};
    Log log;
    // Empty on a bare run and when the settings name a server; `line` is filled together with it.
    std::optional<server::LocalServer> server;
    std::optional<FaultyLine> line;
    ScreenVisits visits;
    std::optional<Device> device;
    std::optional<Offscreen> screen;
    std::optional<Game> game;
    /// The player's id in each reply to a login that has been read, by its text: the tests ask for it every frame.
    std::map<std::string, std::optional<Id>, std::less<>> uidsOfLogins;
};

Driver::Driver(DriverOptions options)
    : _options(std::move(options)), _clock(_options.time, kServerUtcOffset), _parts(std::make_unique<Parts>()) {
    // Without this, writing to a socket whose other end has closed would kill the whole process;
    // now the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    Settings& settings = _parts->settings;
    // These two are only defaults: the run's own settings are applied after them and win, and the
    // log level and data folder are read after that.
    settings.set("data_dir", _parts->folder.path().string());
    if (_options.start == Start::newcomer) settings.set("skip_guide", "true");
    for (const auto& [name, value] : _options.settings) settings.set(name, value);
    _parts->log = Log(parseLogLevel(settings.text("log_level")).value_or(LogLevel::warn));

    requireWritableFolder(settings.dataFolder());
    if (_options.start != Start::bare && settings.text("server").empty()) {
        const server::ServerOptions serverOptions{.dataFolder = settings.dataFolder(),
                                                  .seed = _options.seed,
                                                  .flushToDisk = false,
                                                  .veterans = _options.start == Start::veteran,
                                                  .keptWorlds = keptWorlds(),
                                                  .chatSilenceLimit = std::chrono::hours(1),
                                                  .chatHandshakeLimit = std::chrono::hours(1)};
        _parts->server.emplace(serverOptions, settings, _parts->content, _clock, _parts->log);
        // Comes before `launch`, so that the game's first request already meets the prepared
        // server.
        if (_options.prepareServer) _options.prepareServer(*_parts->server);
        // Its own stream of chance, so that a run without faults plays as it always did.
        _parts->line.emplace(_options.seed ^ kLineSeed,
                             WireClient(_parts->server->port(), settings.text("signature_key")));
    }
    // Contradictory options are refused before the launch, so no game is started for them.
    const bool signsIn = _options.start == Start::newcomer || _options.start == Start::veteran;
    if (_options.editBeforeSignIn && !signsIn) throw Error("only a run that signs in can edit its player before that");
    if (_options.signInLater && !signsIn) throw Error("only a run that signs in can sign in later");
    if (_options.signInLater && _options.editBeforeSignIn)
        throw Error("a run that signs in later takes its edit from its first editPlayer");
    launch();
    if (!signsIn) return;
    _waitsToSignIn = true;
    if (!_options.signInLater) signInFirst(_options.editBeforeSignIn);
}

void Driver::signInFirst(const std::function<void(server::Player&)>& edit) {
    // Zero means that no save was edited, which also skips the check after the sign-in.
    Id edited = 0;
    if (edit) {
        // The sign-in goes by the device, whose id the game keeps from its first launch on.
        edited = server().playerOfDevice(use<PretendSdk>().deviceId());
        server().editPlayer(edited, edit);
    }
    signIn();
    if (edited != 0 && uid() != edited)
        throw Error(fmt::format("the player {} was edited, and the sign-in found {}", edited, uid()));
}

// Defined here because `Parts` is incomplete in the header, and `unique_ptr` needs the whole type
// to delete it.
Driver::~Driver() = default;

void Driver::launch() {
    Parts& parts = *_parts;
    ServerAddresses addresses;
    if (parts.server) addresses = addressesOf(parts.server->address(), parts.server->chatAddress());
    // A server named in the settings takes precedence over the driver's own.
    if (!parts.settings.text("server").empty()) addresses = remoteAddresses(parts.settings);

    parts.device.emplace(DeviceParts{.content = parts.content,
                                     .settings = parts.settings,
                                     .clock = _clock,
                                     .log = parts.log,
                                     .addresses = addresses,
                                     .seed = _options.seed,
                                     .audible = false,
                                     .fonts = Fonts::shared(),
                                     .layouts = LayoutFiles::sharedFor(parts.content.roots())});
    // Network mode and line are set between device and game, so that they hold from the game's
    // first request on, and again at each launch.
    use<Network>().lockstep = true;
    if (parts.line) parts.line->install(use<Network>());
    parts.game.emplace(pointsFor(_options.size), _options.start == Start::bare ? startBare : startGame);
    raiseScriptErrors();
}

void Driver::relaunch() {
    // Taken down in reverse order of making. The screen is not made again by `launch` but by the
    // next call of `screen`.
    _parts->game.reset();
    _parts->screen.reset();
    _parts->device.reset();
    launch();
}

void Driver::signIn() {
    // Cleared before anything else, so that a later `editPlayer` takes the path with a relaunch.
    _waitsToSignIn = false;
    until([] { return use<WebView>().isOpen(); }, "the announcement");
    tap("mWebDone");
    // An edition that signs in by one of two accounts asks which, unless it remembers the last.
    settle();
    if (!canTap("BtnEnterGame") && canTap("BtnLoginByQQ")) tap("BtnLoginByQQ");
    // A veteran of an edition that pays through a social account signs in by it, as a paying player would.
    if (_options.start == Start::veteran && canTap("mFacebookButton") && Session::savedAccount().empty()) {
        tap("mFacebookButton");
        // This way in replaces the start button, so the tap on it below is skipped.
        return settle();
    }
    tap("BtnEnterGame");
    settle();
}

bool Driver::hasEnded() const { return _parts->game->hasEnded(); }

// Errors expected by `errorsOf` are collected, whether or not damage came before; otherwise those
// soon after damage are counted, and the rest throw.
void Driver::raiseScriptErrors(bool afterDamage) {
    const std::vector<std::string> errors = use<ScriptErrors>().take();
    if (_expectedErrors) {
        _expectedErrors->insert(_expectedErrors->end(), errors.begin(), errors.end());
    } else if (afterDamage) {
        for (const std::string& error : errors) {
            // Once 200 different messages are known, a new one is dropped, while a known one still
            // counts up.
            if (_errorsOfDamage.size() < kMostErrorsOfDamage || _errorsOfDamage.contains(error))
                ++_errorsOfDamage[error];
        }
    } else if (!errors.empty()) {
        throw Error("script error: " + join(errors, "; "));
    }
}

std::vector<std::string> Driver::errorsOf(const std::function<void()>& action) {
    _expectedErrors.emplace();
    action();
    // The steps within the action have already collected their errors; this gathers those raised
    // since the last one.
    raiseScriptErrors();
    return *std::exchange(_expectedErrors, std::nullopt);
}

void Driver::step() {
    raiseScriptErrors(_framesSinceDamage < kFramesOfDamage);  // Before a restart forgets them.
    _clock.advance(kFrameSeconds);
    // Asked before the tick, because the tick may take the last reply and leave the client idle.
    const bool exchanging = !use<HttpClient>().idle();
    _parts->game->tick(kFrameSeconds);
    if (exchanging && _parts->server) _parts->server->flushBroadcasts();
    const bool damaged = _parts->line && _parts->line->tookDamage(use<Network>());
    // The cap before the addition keeps the initial largest int from overflowing: it becomes 60 +
    // 1 = 61. Damage sets 0, and errors count as its doing while the figure is below 60.
    _framesSinceDamage = damaged ? 0 : std::min(_framesSinceDamage, kFramesOfDamage) + 1;
    if (!hasEnded()) _parts->visits.look();
    raiseScriptErrors(_framesSinceDamage < kFramesOfDamage);
}

void Driver::wait(double seconds) {
    // Rounded to whole frames: 0.3 s is 18 steps, and less than half a frame is none.
    for (auto frames = std::llround(seconds / kFrameSeconds); frames > 0; --frames) step();
}

void Driver::until(const std::function<bool()>& condition, std::string_view what, double timeout) {
    // The condition is tested before each step and once after the last, so one that already holds
    // costs no frame. The default 30 s are 1,800 frames of virtual time.
    for (auto frames = std::llround(timeout / kFrameSeconds); !condition(); --frames) {
        if (frames <= 0) throw Error(fmt::format("waited {} s in vain for {}; on show:\n{}", timeout, what, dump()));
        step();
    }
}

void Driver::settle() {
    constexpr int kQuietFrames = 24;
    constexpr int kMostFrames = 1200;
    // Needs 24 quiet frames in a row (0.4 s); a busy one starts the count again. Ten quiet, five
    // busy and then quiet ones make 39 frames. After 1,200 frames it returns without an error.
    for (int quiet = 0, frame = 0; quiet < kQuietFrames && frame < kMostFrames; ++frame) {
        quiet = use<HttpClient>().idle() ? quiet + 1 : 0;
        step();
    }
}

Offscreen& Driver::screen() {
    if (!_parts->screen) _parts->screen.emplace(_options.size, use<Fonts>());
    return *_parts->screen;
}

void Driver::shot(const std::filesystem::path& file) {
    screen().savePng(file);
    // Reports errors raised while drawing here, not at the next step.
    raiseScriptErrors();
}

void Driver::setNetworkDown(bool down) { use<Network>().down = down; }

void Driver::setNetworkDelay(double seconds) { use<Network>().delay = seconds; }

void Driver::setLineFaults(const LineFaults& faults) {
    if (!_parts->line) throw Error("this run has no server of its own");
    _parts->line->setFaults(faults);
}

int Driver::repliesDamaged() const { return _parts->line ? _parts->line->damaged() : 0; }

int Driver::repliesLost() const { return _parts->line ? _parts->line->lost() : 0; }

const ScreenVisits& Driver::visits() const { return _parts->visits; }

std::vector<HttpExchange> Driver::requests(std::string_view path) const {
    std::vector<HttpExchange> exchanges;
    for (const HttpExchange& exchange : use<Network>().exchanges) {
        // Compares the end of the address, so the default empty path matches every exchange.
        if (exchange.request.url.ends_with(path)) exchanges.push_back(exchange);
    }
    return exchanges;
}

server::LocalServer& Driver::server() {
    if (!_parts->server) throw Error("this run has no server of its own");
    return *_parts->server;
}

// False on a run against a server of the settings, even after a sign-in there.
bool Driver::isSignedIn() const { return _parts->server && !find("BtnEnterGame") && !userData().position.empty(); }

Id Driver::uid() const {
    const std::vector<HttpExchange>& exchanges = use<Network>().exchanges;
    // From the newest login back: one without a reply, or whose reply yields no id, gives way to
    // the one before it.
    for (auto login = exchanges.rbegin(); login != exchanges.rend(); ++login) {
        if (!login->request.url.ends_with("user/info") || !login->response) continue;
        const std::string& body = login->response->body;
        auto read = _parts->uidsOfLogins.find(body);
        if (read == _parts->uidsOfLogins.end()) {
            const Json reply = Json::tryParse(body).value_or(Json());
            // A missing id is stored too, so that a damaged body is parsed only once.
            read = _parts->uidsOfLogins.emplace(body, reply["data"]["uid"].asInteger()).first;
        }
        if (read->second) return *read->second;
    }
    throw Error("nobody has signed in");
}

server::Player Driver::savedPlayer() { return server().readPlayer(uid()); }

void Driver::editPlayer(const std::function<void(server::Player&)>& edit) {
    if (_waitsToSignIn) return signInFirst(edit);
    // The save is changed before the relaunch, since the running client still holds the old state
    // and only a new login reads the edited one.
    server().editPlayer(uid(), edit);
    relaunch();
    signIn();
}

void Driver::beginFrom(const std::function<void(server::Player&)>& edit) {
    if (edit) return editPlayer(edit);
    // With no edit and the sign-in already done, nothing happens: the case goes on from the game
    // as it stands.
    if (_waitsToSignIn) signIn();
}

}  // namespace velmora
