/*
 * Turns a message's values into one line of text and passes it to the logger's tracers. A message
 * whose level gets through `passes` goes by `append` to the tracers in the order they were added,
 * and the built-in one writes its text to the program's Log. The text is built when first asked
 * for and kept in the message, so several tracers share the work.
 */
#include "core/logger.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "base/text.h"

namespace velmora {
namespace {

constexpr int kHighestSystemLevel = 10;
// Arguments begin at depth 2, so with LOG_MAX_DEPTH at 4 three nested levels are opened: [[[[1]]]]
// becomes [[[{list}]]].
constexpr int kArgumentDepth = 2;
/// In the order of LogLevel.
constexpr std::array kProgramLevels{LogLevels::DEBUG, LogLevels::INFO,  LogLevels::WARN,
                                    LogLevels::ERROR, LogLevels::FATAL, LogLevels::OFF};

std::string plainText(const Json& value) {
    if (value.isArray()) return "list";
    if (value.isObject()) return "record";
    if (value.isNull()) return "nil";
    return value.asText().value_or(value.dump());
}

std::string codeOf(const Json& value, int depth) {
    if (depth > LOG_MAX_DEPTH) return "{" + plainText(value) + "}";
    if (value.kind() == Json::Kind::text) return '"' + plainText(value) + '"';
    if (!value.isArray() && !value.isObject()) return plainText(value);

    std::vector<std::string> codes;
    for (const Json& item : value.items()) codes.push_back(codeOf(item, depth + 1));
    if (!codes.empty()) return "[" + join(codes, ",") + "]";
    for (const auto& [key, member] : value.members()) codes.push_back(key + ":" + codeOf(member, depth + 1));
    return "{" + join(codes, ",") + "}";
}

class DefaultTracer final : public Tracer {
public:
    void trace(const LogData& data) override {
        const LoggerLevel level = data.getLogLevel();
        const auto known = std::ranges::find(kProgramLevels, level.value, &LoggerLevel::value);
        // The position in the table is the LogLevel. CUSTOM (11) and ALL (0) are not in it, so
        // they are written as info, still under their own names.
        const auto severity =
            known == kProgramLevels.end() ? LogLevel::info : static_cast<LogLevel>(known - kProgramLevels.begin());
        use<Log>().writeAs(severity, level.name, data.toString());
    }
};

}  // namespace

const std::string& LogData::toString() const {
    if (!_text) {
        std::vector<std::string> codes;
        for (const Json& value : _values) {
            const bool isFalse = value.kind() == Json::Kind::boolean && value.isEmpty();
            if (!value.isNull() && !isFalse) codes.push_back(codeOf(value, kArgumentDepth));
        }
        _text = join(codes, " ");
    }
    return *_text;
}

Logger::Logger() : _level(kProgramLevels.at(static_cast<std::size_t>(use<Log>().level()))) {
    addTracer(std::make_shared<DefaultTracer>());
}

void Logger::addTracer(const std::shared_ptr<Tracer>& tracer) {
    if (std::ranges::find(_tracers, tracer) != _tracers.end()) return;
    _tracers.push_back(tracer);
    tracer->setLogger(*this);
}

bool Logger::passes(LoggerLevel level) const {
    // At INFO (2), WARN passes because 3 < 2 is false, while DEBUG is stopped. OFF is also above
    // 10, so it takes the first branch and stops the ordinary levels.
    return _level.value > kHighestSystemLevel ? level.value == _level.value : !level.compareTo(_level);
}

void Logger::append(const LogData& data) const {
    for (const auto& tracer : _tracers) tracer->trace(data);
}

}  // namespace velmora
