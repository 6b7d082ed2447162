#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/scope.h"

namespace velmora {

/// A level of the game's logger. One above 10 is a custom level: set on the logger, it lets only itself through.
struct LoggerLevel {
    int value = 0;
    std::string_view name;

    bool compareTo(const LoggerLevel& other) const { return value < other.value; }
};

namespace LogLevels {
inline constexpr LoggerLevel ALL{0, "ALL"};
inline constexpr LoggerLevel DEBUG{1, "DEBUG"};
inline constexpr LoggerLevel INFO{2, "INFO"};
inline constexpr LoggerLevel WARN{3, "WARN"};
inline constexpr LoggerLevel ERROR{4, "ERROR"};
inline constexpr LoggerLevel FATAL{5, "FATAL"};
inline constexpr LoggerLevel CUSTOM{11, "NOTE"};
inline constexpr LoggerLevel OFF{99999999, "OFF"};
}  // namespace LogLevels

inline constexpr int LOG_MAX_DEPTH = 4;

/// One message.
class LogData {
public:
    LogData(LoggerLevel level, std::vector<Json> values) : _level(level), _values(std::move(values)) {}

    LoggerLevel getLogLevel() const { return _level; }
    const std::vector<Json>& getMsgs() const { return _values; }
    /// The values joined by blanks: texts quoted, records opened to LOG_MAX_DEPTH, null and false left out.
    const std::string& toString() const;

private:
    LoggerLevel _level;
    std::vector<Json> _values;
    mutable std::optional<std::string> _text;
};

class Logger;

/// Receives every message that passes the logger's level.
class Tracer {
public:
    virtual ~Tracer() = default;
    virtual void setLogger(Logger&) {}
    virtual void trace(const LogData& data) = 0;
};

/// The game's logger. It starts at the level of the program's Log, with one tracer that writes there.
class Logger {
public:
    Logger();

    LoggerLevel getLogLevel() const { return _level; }
    void setLogLevel(LoggerLevel level) { _level = level; }
    void addTracer(const std::shared_ptr<Tracer>& tracer);

    bool passes(LoggerLevel level) const;
    void append(const LogData& data) const;

private:
    LoggerLevel _level;
    std::vector<std::shared_ptr<Tracer>> _tracers;
};

namespace detail {
template <class T>
Json logValue(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Json::ofText(std::string(value));
    } else {
        return encode(value);
    }
}
}  // namespace detail

/// Takes texts, numbers and anything that `encode` takes. A dropped message costs no encoding.
template <class... Values>
void llog(LoggerLevel level, const Values&... values) {
    const Logger& logger = use<Logger>();
    if (logger.passes(level)) logger.append(LogData(level, {detail::logValue(values)...}));
}

void ldebug(const auto&... values) { llog(LogLevels::DEBUG, values...); }
void linfo(const auto&... values) { llog(LogLevels::INFO, values...); }
void lwarn(const auto&... values) { llog(LogLevels::WARN, values...); }
void lerror(const auto&... values) { llog(LogLevels::ERROR, values...); }
void lfatal(const auto&... values) { llog(LogLevels::FATAL, values...); }
void slog(const auto&... values) { llog(LogLevels::CUSTOM, values...); }

}  // namespace velmora
