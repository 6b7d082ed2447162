#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <optional>

#include "app/device.h"
#include "app/game.h"
#include "app/routes.h"
#include "app/startup.h"
#include "base/clock.h"
#include "base/content.h"
#include "base/crypto.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "base/version.h"
#include "host/gfx/fonts.h"
#include "host/gfx/workers.h"
#include "host/screen_size.h"
#include "host/window.h"
#include "server/local_server.h"

namespace velmora {
namespace {

/// A value given on the command line, and the flag that gave it.
struct Given {
    std::string flag;
    std::string value;
};
using Flags = std::map<std::string, Given>;

/// run.sh prints the main ones as they are here before the game is built; tests/newcomer.sh holds the two alike.
void declareFlags(CLI::App& app, Flags& flags) {
    const auto option = [&](const char* flag, const char* setting, const char* type, const char* help) {
        return app
            .add_option_function<std::string>(
                flag,
                [&flags, flag, setting](const std::string& value) {
                    flags[setting] = {flag, value};
                },
                help)
            ->type_name(type);
    };
    option("--server", "server", "URL", "Play on this server in place of the built-in one");
    option("--data-dir", "data_dir", "DIR",
           "Where the saves and what the game remembers, such as its window, are kept");
    option("--edition", "edition", "NAME", "The edition to run as, such as SDK_NONE");
    option("--size", "size", "WxH", "The size of the window");
    option("--log-level", "log_level", "LEVEL", "debug, info, warn, error, fatal or off");
    app.add_flag_callback(
        "--fullscreen",
        [&flags] {
            flags["fullscreen"] = {"--fullscreen", "true"};
        },
        "Fill the screen");
    option("--open", "open", "SCREEN", "Open this screen once the home screen shows, such as one no button leads to")
        ->check(CLI::IsMember(openableScreens()))
        ->group("Developer flags");
    app.set_version_flag("--version", fmt::format("velmora {}", version()));
}

/// The size that the settings give, or where the window was last, unless a size was chosen.
WindowPlace windowPlaceFor(const Settings& settings) {
    const Size size = parseScreenSize(settings.text("size"));
    if (const auto kept = keptWindowPlace(); kept && !settings.chosen("size")) return *kept;
    return {.width = static_cast<int>(size.width), .height = static_cast<int>(size.height)};
}

void play(const Flags& flags, LogFile& logFile) {
    Content content;
    Settings settings(content);
    settings.applyUserChoices();
    for (const auto& [name, given] : flags) settings.set(name, given.value, given.flag);
    // A bad size is refused before anything starts.
    settings.parsed("size", [](const std::string& text) { return parseScreenSize(text); });
    Log log(logLevelOf(settings));
    log.copyTo(logFile);
    SystemClock clock;

    checkStartupLayouts(content);
    // Nothing is written before the display is reached, so that a start that cannot show a window leaves no save.
    const Display display;
    requireWritableFolder(settings.dataFolder());
    std::optional<server::LocalServer> local;
    std::optional<ServerFolder> remote;
    if (settings.text("server").empty()) {
        // It opens once the first frame is drawn, before the login that follows it makes its first request.
        local.emplace(
            server::ServerOptions{.dataFolder = settings.dataFolder(), .seed = randomSeed(), .openLater = true},
            settings, content, clock, log);
    } else {
        remote.emplace(claimServerFolder(settings));
        log.info(fmt::format("this game keeps its player in {}", remote->path.string()));
    }
    const Device device(
        {.content = content,
         .settings = settings,
         .clock = clock,
         .log = log,
         .addresses = local ? addressesOf(local->address(), local->chatAddress()) : remoteAddresses(settings),
         .folder = remote ? remote->path : settings.dataFolder(),
         .seed = randomSeed(),
         .textsLater = true});
    Window window("Velmora", windowPlaceFor(settings), settings.flag("fullscreen"), use<Fonts>());
    Game game(pointsFor(window.pixels()), startGame);
    window.draw();
    log.info("the first frame is drawn");
    if (local) local->openInBackground();
    while (window.pumpEvents() && !game.hasEnded()) {
        // A server that cannot open stops the game, as one that cannot start does.
        if (local) local->checkOpening();
        game.tick(window.awaitFrame());
        window.draw();
    }
    keepWindowPlace(window.place());
}

/// Whoever started the game from the desktop sees no standard error, so the reason is also logged and shown.
void refuse(LogFile& logFile, std::string_view reason) {
    fmt::print(stderr, "velmora: {}\n", reason);
    logFile.write("FATAL", reason);
    if (!hasDisplay()) return;
    logFile.write("INFO", "the reason is shown in a message box");
    const std::string log = logFile.path().empty() ? "" : fmt::format("\n\nThe log is {}", logFile.path().string());
    if (const auto fault = showErrorBox("Velmora", fmt::format("Velmora stopped: {}.{}", reason, log))) {
        logFile.write("INFO", fmt::format("no message box could be shown: {}", *fault));
    }
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    velmora::keepPicturesOffTheHeap();
    std::signal(SIGPIPE, SIG_IGN);
    velmora::LogFile logFile(velmora::logPathOf("velmora"));
    try {
        CLI::App app("Velmora: collect heroes, field a squad of six, fight the undead.", "velmora");
        velmora::Flags flags;
        velmora::declareFlags(app, flags);
        try {
            app.parse(argc, argv);
        } catch (const CLI::Success& answer) {
            return app.exit(answer);
        }
        logFile.write("INFO", fmt::format("velmora {} starts", velmora::version()));
        velmora::play(flags, logFile);
        return 0;
    } catch (const std::exception& error) {
        velmora::refuse(logFile, error.what());
        return 1;
    }
}
