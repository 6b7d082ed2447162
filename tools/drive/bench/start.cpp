/*
 * Measures how long the game takes to start by launching its executable and reading its log until
 * the first frame is mentioned. The benchmark reports one start on an empty data folder, then the
 * median of seven more on the same folder.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "base/error.h"
#include "base/files.h"
#include "drive/bench.h"

namespace velmora {
namespace {

/// Starts the game itself, on a display that shows nothing, and times it until it says that it has drawn a frame.
double millisecondsToFirstFrame(const std::filesystem::path& dataFolder) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora");
    const std::array arguments{program.c_str(), "--size=960x640",   "--log-level=info",
                               "--data-dir",    dataFolder.c_str(), static_cast<const char*>(nullptr)};
    // These replace the whole environment of the child, so nothing from the caller's shell reaches
    // it.
    const std::array variables{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                               static_cast<const char*>(nullptr)};
    std::array<int, 2> pipe{};
    // Close-on-exec keeps both pipe ends out of the game; the copy that dup2 puts on standard
    // error stays open.
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) throw Error("cannot make a pipe");
    posix_spawn_file_actions_t redirection;
    posix_spawn_file_actions_init(&redirection);
    posix_spawn_file_actions_adddup2(&redirection, pipe[1], STDERR_FILENO);

    pid_t game = 0;
    std::string log;
    const auto hasDrawn = [&log] { return log.find("first frame") != std::string::npos; };
    const double milliseconds = millisecondsOf([&] {
        posix_spawn(&game, program.c_str(), &redirection, nullptr, const_cast<char**>(arguments.data()),
                    const_cast<char**>(variables.data()));
        ::close(pipe[1]);
        // With the parent's write end closed, a game that dies early brings end of file here
        // instead of an endless wait. Single letters stop the clock right at the phrase.
        for (char letter = 0; !hasDrawn() && ::read(pipe[0], &letter, 1) == 1;) log += letter;
    });
    if (game > 0 && ::kill(game, SIGTERM) == 0) ::waitpid(game, nullptr, 0);
    ::close(pipe[0]);
    posix_spawn_file_actions_destroy(&redirection);
    if (!hasDrawn()) throw Error("the game did not start: " + log);
    return milliseconds;
}

const Benchmark start("game-start", [] {
    const TemporaryFolder folder;
    reportFigure("start_with_new_save_ms", millisecondsToFirstFrame(folder.path()));
    std::vector<double> starts(7);
    for (double& start : starts) start = millisecondsToFirstFrame(folder.path());
    reportFigure("start_ms", percentile(starts, 50));
});

}  // namespace
}  // namespace velmora
