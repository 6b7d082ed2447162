/*
 * Reads and replaces whole files, locks a folder against a second user, and makes folders that
 * vanish with their object. System failures mostly end in fail, which turns an errno code into an
 * Error naming the path. FolderLock's constructor and tryTake share take, whose answer is reversed
 * from what one may expect: text means the lock is held elsewhere, nothing means it was won.
 */
#include "base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/error.h"
#include "base/text.h"

namespace velmora {
namespace fs = std::filesystem;
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
/// For what tells no size of its own, such as a pipe.
constexpr std::size_t kSmallestRead = 1 << 16;

// The default argument reads errno at the call, so call this directly after the step that failed,
// before another library call can change it.
[[noreturn]] void fail(std::string_view action, const fs::path& path, int code = errno) {
    throw Error(fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(code)));
}

}  // namespace

std::string readFile(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) fail("read", path);
    // Read straight into a text of the file's size and a byte more, so that the read that meets the end needs no
    // room beyond it; a file that grows meanwhile is read to its end all the same.
    struct stat facts {};
    const bool sized = ::fstat(::fileno(file.get()), &facts) == 0 && facts.st_size > 0;
    std::string text(sized ? static_cast<std::size_t>(facts.st_size) + 1 : kSmallestRead, '\0');
    std::size_t filled = 0;
    while (const std::size_t count = std::fread(text.data() + filled, 1, text.size() - filled, file.get())) {
        filled += count;
        // Room must be left before the next pass: a read of zero bytes returns 0, which would end
        // the loop as if the file were finished.
        if (filled == text.size()) text.resize(2 * text.size());
    }
    // A count of 0 means either the end or an error, and only this check tells them apart.
    if (std::ferror(file.get())) fail("read", path);
    text.resize(filled);
    return text;
}

Json readJsonFile(const fs::path& path) {
    const std::string text = readFile(path);
    try {
        return Json::parse(text);
    } catch (const Error& error) {
        throw Error(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void writeFileAtomically(const fs::path& path, std::string_view text) {
    // The draft lies beside its target, hence normally on the same file system, where a rename
    // replaces the old file in one step.
    const fs::path draft = path.string() + ".new";
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const File file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb"), std::fclose);
    // Empty text skips fwrite, which would return 0 for it and look like a failure. The flush
    // hands the buffer to the system and fsync puts it on disk; both must come before the rename,
    // or a crash could leave the name on an unfinished file.
    const bool written = file && (text.empty() || std::fwrite(text.data(), text.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && ::fsync(descriptor) == 0;
    if (!written || std::rename(draft.c_str(), path.c_str()) != 0) fail("write", path);
}

void requireWritableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The error code is passed on because this overload reports through it, not through errno.
    if (error) fail("make the folder", folder, error.value());
    if (::access(folder.c_str(), W_OK | X_OK) != 0) fail("write to the folder", folder);
}

std::optional<std::string> FolderLock::take(const fs::path& folder, std::string_view lockName) {
    requireWritableFolder(folder);
    const fs::path path = folder / lockName;
    _descriptor = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_descriptor < 0) fail("lock", path);
    // The lock belongs to this opening of the file, so a second take in the same process is
    // refused too. LOCK_NB makes it answer at once instead of waiting.
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        std::array<char, 256> text{};
        const ssize_t count = ::pread(_descriptor, text.data(), text.size() - 1, 0);
        ::close(_descriptor);
        // Marks that nothing is held, so the destructor does not close the descriptor a second
        // time.
        _descriptor = -1;
        // A failed read gives -1, which becomes empty text; describeHolder then says "another game
        // or server".
        return std::string(text.data(), static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
    const std::string holder = fmt::format("{} {}\n", program_invocation_short_name, ::getpid());
    // Only a help for the message of whoever comes second, so a failure to write it changes nothing.
    if (::ftruncate(_descriptor, 0) == 0 && ::pwrite(_descriptor, holder.data(), holder.size(), 0) < 0)
        return std::nullopt;
    return std::nullopt;
}

FolderLock::FolderLock(const fs::path& folder, std::string_view lockName) {
    // Tests whether there is an answer, not whether it has text: an empty lock file still means
    // refusal.
    if (const auto holder = take(folder, lockName)) {
        throw Error(fmt::format("{} is already using the data folder {}", describeHolder(*holder), folder.string()));
    }
}

std::unique_ptr<FolderLock> FolderLock::tryTake(const fs::path& folder, std::string_view lockName) {
    std::unique_ptr<FolderLock> lock(new FolderLock());
    if (lock->take(folder, lockName)) return nullptr;
    return lock;
}

FolderLock::~FolderLock() {
    // Closing gives up the lock. The file stays, and the next holder overwrites its text.
    if (_descriptor >= 0) ::close(_descriptor);
}

std::string describeHolder(std::string_view lockText) {
    const std::size_t blank = lockText.find(' ');
    const std::string_view program = lockText.substr(0, blank);
    // Without a blank there is no process number, and the program is named alone.
    const auto pid = blank == std::string_view::npos ? std::nullopt : parseInteger(trim(lockText.substr(blank + 1)));
    const std::string who = program == "velmora"          ? "the game"
                            : program == "velmora-server" ? "the server"
                            : program.empty()             ? "another game or server"
                                                          : std::string(program);
    return pid ? fmt::format("{} (process {})", who, *pid) : who;
}

TemporaryFolder::TemporaryFolder() : TemporaryFolder(fs::temp_directory_path()) {}

TemporaryFolder::TemporaryFolder(const fs::path& parent) {
    requireWritableFolder(parent);
    // mkdtemp overwrites the six X in place, so they must come last and the string must be
    // writable.
    std::string name = (parent / "velmora-XXXXXX").string();
    if (!::mkdtemp(name.data())) fail("make a folder in", parent);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path, ignored);
}

}  // namespace velmora
