/*
 * Starts the server program as a child process on a given folder and waits until it has printed
 * its first line, from which the port is read. The child's output comes back through a pipe, and
 * stop signals the child, reaps it and gives its exit code.
 */
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace velmora::server {

/// A limit on open files for the program alone.
struct FileLimit {
    int soft = 0;
    int hard = 0;
};

/// The real program, which is killed when this goes.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder, std::optional<FileLimit> files = std::nullopt) {
        std::string server = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
        std::string dataDir = "--data-dir=" + folder.string();
        std::string anyPort = "--port=0";
        std::string home = "HOME=" + folder.string();
        // The shell sets the limit and then becomes the program, under the same process id.
        std::string shell = "/bin/sh";
        std::string flag = "-c";
        // The soft limit goes first, since a hard limit below the current soft one is refused. The
        // shell takes the server's path as $0 and the options as $@.
        std::string script =
            files ? fmt::format(R"(ulimit -S -n {} && ulimit -H -n {} && exec "$0" "$@")", files->soft, files->hard)
                  : "";
        // These are bare pointers into the strings above, which have to live until the spawn is
        // done.
        std::vector<char*> arguments;
        if (files) arguments = {shell.data(), flag.data(), script.data()};
        for (std::string* argument : {&server, &dataDir, &anyPort}) arguments.push_back(argument->data());
        arguments.push_back(nullptr);
        const std::string& program = files ? shell : server;
        const std::array<char*, 2> environment{home.data()};

        EXPECT_EQ(pipe2(_output.data(), O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_adddup2(&actions, _output[1], stream);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, arguments.data(), environment.data()) != 0) {
            throw Error("cannot start " + program);
        }
        posix_spawn_file_actions_destroy(&actions);
        // With this copy of the write end open, the read below would never see the end of a server
        // that dies before its first line.
        close(_output[1]);
        for (char c = 0; read(_output[0], &c, 1) == 1 && c != '\n';) firstLine += c;
    }

    ~ServerProcess() {
        stop(SIGKILL);
        close(_output[0]);
    }

    pid_t pid() const { return _pid; }
    int port() const { return std::stoi(firstLine.substr(firstLine.find("127.0.0.1:") + 10)); }

    /// Gives the exit code. Signal 0 only waits.
    int stop(int signal) {
        // A process id of 0 would make kill signal the test's own process group. The exchange
        // below leaves 0 behind, so the destructor does nothing after an earlier stop.
        if (_pid == 0) return -1;
        int status = 0;
        kill(_pid, signal);
        waitpid(std::exchange(_pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string firstLine;

private:
    pid_t _pid = 0;
    std::array<int, 2> _output{};
};

}  // namespace velmora::server
