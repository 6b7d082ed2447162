/*
 * Checks the log file, which stays within a size by setting its full file aside, and the lock that
 * keeps a second process out of a folder. Log files find their file by its path, so several of
 * them can write to one log even after it has been renamed.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST(LogFile, StaysWithinItsBoundAndKeepsTheLinesBeforeInOneOldFile) {
    const TemporaryFolder folder;
    // Nothing here makes the folder "state", so the log file has to.
    const auto path = folder.path() / "state/game.log";
    LogFile file(path, 200);
    Log log(LogLevel::info);
    log.copyTo(file);
    for (int line = 0; line < 12; ++line) log.info(fmt::format("line {} of the run", line));
    log.debug("below the level");

    const std::string current = readFile(path);
    const std::string old = readFile(path.string() + ".old");
    EXPECT_LE(current.size(), 200U);
    EXPECT_LE(old.size(), 200U);
    EXPECT_THAT(current, AllOf(EndsWith("INFO line 11 of the run\n"), Not(HasSubstr("below the level"))));
    EXPECT_THAT(old, HasSubstr("line 8 of the run"));
    // A newer old file replaces the one before, so the two files together never pass twice the
    // bound, here 400 bytes.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".old.old"));
    EXPECT_THAT(current, testing::ContainsRegex(R"(^[0-9-]+ [0-9:]+ [^ ]+\[[0-9]+\] INFO line)"));
}

TEST(LogFile, FollowsTheFileThatAnotherProcessSetAsideAndOneWithoutAPathWritesNothing) {
    const TemporaryFolder folder;
    const auto path = folder.path() / "game.log";
    LogFile first(path, 1000);
    LogFile second(path, 1000);
    first.write("INFO", "before");
    // By now the first has written to the file that moves away. Were it to go on writing there,
    // "after" would end up in the old file.
    std::filesystem::rename(path, path.string() + ".old");
    first.write("INFO", "after");
    second.write("INFO", "from the second");
    EXPECT_THAT(readFile(path), AllOf(HasSubstr("after"), HasSubstr("from the second"), Not(HasSubstr("before"))));

    LogFile nowhere({});
    nowhere.write("INFO", "lost");
    EXPECT_TRUE(nowhere.path().empty());
}

TEST(FolderLock, NamesItsHolderToWhoeverComesSecond) {
    const TemporaryFolder folder;
    {
        const FolderLock held(folder.path(), "test.lock");
        // The lock holds even against its own process, and goes by its name: another name in the
        // same folder is free.
        EXPECT_EQ(FolderLock::tryTake(folder.path(), "test.lock"), nullptr);
        EXPECT_NE(FolderLock::tryTake(folder.path(), "other.lock"), nullptr);
        // Another process, as a second game would be.
        const pid_t child = fork();
        // The child leaves by _exit on both ways out. If it returned, it would run the remaining
        // tests a second time and destroy its copies of the folder and the lock, which the parent
        // still uses. Its status tells what happened: 3 for a refusal that names the parent, 4 for
        // one with other words, 5 for a lock it was able to take.
        if (child == 0) {
            try {
                FolderLock second(folder.path(), "test.lock");
            } catch (const Error& error) {
                _exit(std::string_view(error.what()).find(fmt::format("(process {}) is already using", getppid())) !=
                              std::string_view::npos
                          ? 3
                          : 4);
            }
            _exit(5);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    // The block's end gave the lock back, so it can be taken again.
    EXPECT_NE(FolderLock::tryTake(folder.path(), "test.lock"), nullptr);

    EXPECT_EQ(describeHolder("velmora 12\n"), "the game (process 12)");
    EXPECT_EQ(describeHolder("velmora-server 7\n"), "the server (process 7)");
    EXPECT_EQ(describeHolder(""), "another game or server");
}

}  // namespace
}  // namespace velmora
