#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string_view>

namespace velmora::server {

/// The lock that keeps every other server, in this process or another, out of a data folder.
inline constexpr std::string_view kSaveLock = "server.lock";

std::filesystem::path savePath(const std::filesystem::path& folder);

/// Opens the folder's save, making it or bringing its schema up to date.
/// A damaged or newer save is an Error, and is left as it is. `checked` says that the save is a copy of one that
/// `checkSave` found sound, whose bytes are known to be the same, so that it is not looked over again.
SQLite::Database openSave(const std::filesystem::path& folder, bool flushToDisk, bool checked = false);

/// Throws for a save file that is damaged, not a save, or made by a newer version; looks without writing.
void checkSave(const std::filesystem::path& file);

/// Whether the folder's save holds a player that someone can sign in as, which the server's own made-up players are
/// not. Looks without writing; no save, or one that cannot be read, holds none.
bool holdsPlayer(const std::filesystem::path& folder);

}  // namespace velmora::server
