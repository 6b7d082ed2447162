#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace velmora {

enum class LogLevel { debug, info, warn, error, fatal, off };

std::optional<LogLevel> parseLogLevel(std::string_view name);

/// A log that stays small: once a line would take it past its bound, it becomes "<name>.old", in place of the one
/// before, and a new one starts. Several processes may write to it. One that cannot be opened is left out.
class LogFile {
public:
    static constexpr std::uintmax_t kBound = std::uintmax_t{1} << 20;

    /// No path writes nowhere.
    explicit LogFile(std::filesystem::path path, std::uintmax_t bound = kBound);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& path() const { return _path; }
    /// One line, after the time, the program and its process. Any thread may write.
    void write(std::string_view levelName, std::string_view message);

private:
    void open();
    /// Nothing once the file is no longer the one of that name, as when another process has set it aside.
    std::optional<std::uintmax_t> currentSize() const;

    std::filesystem::path _path;
    std::uintmax_t _bound;
    std::mutex _mutex;
    std::FILE* _file = nullptr;
};

/// Where diagnostics go: standard error, unless a sink is given. Set it up first; then any thread may write.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Log(LogLevel level = LogLevel::warn, Sink sink = {}) : _level(level), _sink(std::move(sink)) {}

    /// Every line written from then on is also written there; it must outlive this log.
    void copyTo(LogFile& file) { _file = &file; }

    LogLevel level() const { return _level; }
    bool wants(LogLevel level) const { return level >= _level; }
    /// Standard error gets the level's name in square brackets, a blank and the message.
    void write(LogLevel level, std::string_view message) const;
    /// For a writer that has its own levels and has done its own filtering.
    void writeAs(LogLevel level, std::string_view levelName, std::string_view message) const;

    void debug(std::string_view message) const { write(LogLevel::debug, message); }
    void info(std::string_view message) const { write(LogLevel::info, message); }
    void warn(std::string_view message) const { write(LogLevel::warn, message); }
    void error(std::string_view message) const { write(LogLevel::error, message); }

private:
    LogLevel _level;
    Sink _sink;
    LogFile* _file = nullptr;
};

}  // namespace velmora
