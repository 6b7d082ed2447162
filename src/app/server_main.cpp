#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "base/clock.h"
#include "base/content.h"
#include "base/crypto.h"
#include "base/error.h"
#include "base/log.h"
#include "base/settings.h"
#include "base/version.h"
#include "server/local_server.h"
#include "server/save/save_file.h"

namespace velmora {
namespace {

constexpr int kDefaultPort = 7420;
constexpr int kHighestPort = 65535;

/// The server kept its world in the game's own folder before it had one of its own. A server that starts its own
/// world afresh beside such a save says where that one is and how to go on with it, or it would seem lost; a save
/// that holds nobody loses nothing, and is not named.
void nameFormerWorld(const Settings& settings, const std::filesystem::path& folder, LogFile& logFile) {
    std::error_code unreadable;
    if (std::filesystem::exists(server::savePath(folder), unreadable)) return;
    const std::filesystem::path former = settings.dataFolder();
    if (!server::holdsPlayer(former)) return;
    const std::string notice = fmt::format(
        "this server keeps its world in {1}; the game's own folder {0} holds a save, the world of the game played "
        "alone and of servers started before they had a folder of their own. To serve that one, start the server "
        "with --data-dir {0} while no game plays from that folder",
        former.string(), folder.string());
    fmt::print(stderr, "velmora-server: {}\n", notice);
    logFile.write("WARN", notice);
}

/// Holds the signals back from every thread made later, so that only `sigwait` sees them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void serveUntilStopped(server::ServerOptions options, LogFile& logFile) {
    const Content content;
    Settings settings(content);
    settings.applyUserChoices();
    const LogLevel logLevel = logLevelOf(settings);
    // Not the game's own folder, which a game on this machine may be using, nor its "data_dir".
    if (options.dataFolder.empty()) {
        options.dataFolder = userFolder(UserFolder::data, "velmora-server");
        if (options.dataFolder.empty()) throw Error("there is no home folder for the save; give --data-dir");
        nameFormerWorld(settings, options.dataFolder, logFile);
    }
    options.seed = randomSeed();

    const sigset_t signals = blockStopSignals();
    const SystemClock clock;
    Log log(logLevel);
    log.copyTo(logFile);
    const server::LocalServer server(options, settings, content, clock, log);
    fmt::print("Serving at {} with broadcasts on {}\n", server.address(), server.chatAddress());
    logFile.write("INFO", fmt::format("serving at {} from {}", server.address(), options.dataFolder.string()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
}

int run(int argc, char** argv, LogFile& logFile) {
    server::ServerOptions options{.port = kDefaultPort};
    CLI::App app("The Velmora game server.", "velmora-server");
    app.set_version_flag("--version", fmt::format("velmora-server {}", version()));
    app.add_option("--data-dir", options.dataFolder, "The folder of the save [~/.local/share/velmora-server]");
    app.add_option("--bind", options.bindAddress, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "The HTTP port; 0 takes a free one")
        ->check(CLI::Range(0, kHighestPort - 1))
        ->capture_default_str();
    const auto* chatPort = app.add_option("--chat-port", options.chatPort, "The broadcast port [the HTTP port + 1]")
                               ->check(CLI::Range(0, kHighestPort));
    // A bad command line is refused as every other fault is, below, and as the game refuses it.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        return app.exit(answer);
    }
    if (chatPort->empty() && options.port != 0) options.chatPort = options.port + 1;
    logFile.write("INFO", fmt::format("velmora-server {} starts", version()));
    serveUntilStopped(options, logFile);
    return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    velmora::LogFile logFile(velmora::logPathOf("velmora-server"));
    try {
        return velmora::run(argc, argv, logFile);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-server: %s\n", error.what());
        logFile.write("FATAL", error.what());
        return 1;
    }
}
