#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

// Each of these throws an Error that names the file.
std::string readFile(const std::filesystem::path& path);
Json readJsonFile(const std::filesystem::path& path);
/// After a crash the file holds the old text or the new one, never a mix. Only its owner may read it.
void writeFileAtomically(const std::filesystem::path& path, std::string_view text);
/// Makes the folder when it is missing, and checks that files can be made in it.
void requireWritableFolder(const std::filesystem::path& folder);

/// Keeps every other holder of the same lock, in this process or another, out of a folder; it goes with the
/// process at the latest. The lock file names the program and its process, so that a refusal can say who holds it.
class FolderLock {
public:
    /// Throws an Error that names the folder, and who holds its lock when that is known.
    FolderLock(const std::filesystem::path& folder, std::string_view lockName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Like the constructor, but answers nothing when the lock is held.
    static std::unique_ptr<FolderLock> tryTake(const std::filesystem::path& folder, std::string_view lockName);

private:
    FolderLock() = default;
    /// Answers what the lock file says of its holder when the lock is held, and nothing once it is taken.
    std::optional<std::string> take(const std::filesystem::path& folder, std::string_view lockName);

    int _descriptor = -1;
};

/// Who a lock file's text names, such as "the game (process 12)".
std::string describeHolder(std::string_view lockText);

/// A new empty folder that is deleted, with all in it, when this object goes.
class TemporaryFolder {
public:
    /// In the system's folder for temporary files, or in `parent`, which is made when it is missing.
    TemporaryFolder();
    explicit TemporaryFolder(const std::filesystem::path& parent);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace velmora
