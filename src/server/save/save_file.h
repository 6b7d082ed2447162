#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>

namespace velmora::server {

/// Keeps every other server, in this process or another, out of a data folder. It goes with the process at the latest.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _descriptor;
};

std::filesystem::path savePath(const std::filesystem::path& folder);

/// Opens the folder's save, making it or bringing its schema up to date.
/// A damaged or newer save is an Error, and is left as it is.
SQLite::Database openSave(const std::filesystem::path& folder, bool flushToDisk);

}  // namespace velmora::server
