#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string_view>

namespace velmora::server {

/// The lock that keeps every other server, in this process or another, out of a data folder.
inline constexpr std::string_view kSaveLock = "server.lock";

std::filesystem::path savePath(const std::filesystem::path& folder);

/// Opens the folder's save, making it or bringing its schema up to date.
/// A damaged or newer save is an Error, and is left as it is.
SQLite::Database openSave(const std::filesystem::path& folder, bool flushToDisk);

/// Whether the folder's save holds a player that someone can sign in as, which the server's own made-up players are
/// not. Looks without writing; no save, or one that cannot be read, holds none.
bool holdsPlayer(const std::filesystem::path& folder);

}  // namespace velmora::server
