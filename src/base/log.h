#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace velmora {

enum class LogLevel { debug, info, warn, error, fatal, off };

std::optional<LogLevel> parseLogLevel(std::string_view name);

/// Where diagnostics go: standard error, unless a sink is given. Set it up first; then any thread may write.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Log(LogLevel level = LogLevel::warn, Sink sink = {}) : _level(level), _sink(std::move(sink)) {}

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
};

}  // namespace velmora
