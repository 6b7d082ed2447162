/*
 * Sends a message to the sink if there is one, or else to standard error and an optional file that
 * is kept small. `Log::write` filters by level and hands on to `writeAs`, which does not filter.
 * `LogFile::write` holds a mutex while it checks that its stream still belongs to the path, sets a
 * full file aside and appends.
 */
#include "base/log.h"

#include <fmt/chrono.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace velmora {
namespace {

// Indexed by the value of `LogLevel`, so the order must match the enum.
constexpr std::array<std::string_view, 6> kLevelNames = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL", "OFF"};

}  // namespace

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
        // Only `name` is raised to upper case, and the whole word must match: "warn" is found,
        // "warning" is not.
        if (std::ranges::equal(name, kLevelNames[i], {}, upper)) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

void Log::write(LogLevel level, std::string_view message) const {
    if (wants(level)) writeAs(level, kLevelNames[static_cast<std::size_t>(level)], message);
}

void Log::writeAs(LogLevel level, std::string_view levelName, std::string_view message) const {
    if (_sink) return _sink(level, message);
    if (_file) _file->write(levelName, message);
    const std::string line = fmt::format("[{}] {}\n", levelName, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace velmora

namespace velmora {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t bound) : _path(std::move(path)), _bound(bound) {
    if (_path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(_path.parent_path(), ignored);
    open();
}

LogFile::~LogFile() {
    if (_file) std::fclose(_file);
}

void LogFile::open() {
    if (_file) std::fclose(_file);
    // Append mode puts each write at the end even when other processes write too; "e" closes the
    // file on exec.
    _file = std::fopen(_path.c_str(), "ae");
}

std::optional<std::uintmax_t> LogFile::currentSize() const {
    struct stat named {};
    struct stat open {};
    if (::stat(_path.c_str(), &named) != 0 || ::fstat(::fileno(_file), &open) != 0) return std::nullopt;
    // Device and inode together identify a file, so a difference means that the path now leads to
    // another one.
    if (named.st_ino != open.st_ino || named.st_dev != open.st_dev) return std::nullopt;
    return static_cast<std::uintmax_t>(open.st_size);
}

void LogFile::write(std::string_view levelName, std::string_view message) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string line =
        fmt::format("{:%F %T} {}[{}] {} {}\n", now, program_invocation_short_name, ::getpid(), levelName, message);
    const std::scoped_lock lock(_mutex);
    if (!_file) return;
    std::optional<std::uintmax_t> size = currentSize();
    if (!size) {
        open();
        if (!_file) return;
        size = currentSize();
    }
    // With a bound of 1000, a size of 950 and a line of 60, the sum of 1010 sets the file aside.
    // An empty file takes a line of any length, since a fresh one would have no more room.
    if (size && *size > 0 && *size + line.size() > _bound) {
        std::filesystem::path old = _path;
        old += ".old";
        std::rename(_path.c_str(), old.c_str());
        open();
        if (!_file) return;
    }
    std::fwrite(line.data(), 1, line.size(), _file);
    // `currentSize` sees only what has left the buffer, so the next size check depends on this
    // flush.
    std::fflush(_file);
}

}  // namespace velmora
