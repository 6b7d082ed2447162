#include "base/log.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace velmora {
namespace {

constexpr std::array<std::string_view, 6> kLevelNames = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL", "OFF"};

}  // namespace

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
        if (std::ranges::equal(name, kLevelNames[i], {}, upper)) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

void Log::write(LogLevel level, std::string_view message) const {
    if (wants(level)) writeAs(level, kLevelNames[static_cast<std::size_t>(level)], message);
}

void Log::writeAs(LogLevel level, std::string_view levelName, std::string_view message) const {
    if (_sink) return _sink(level, message);
    const std::string line = fmt::format("[{}] {}\n", levelName, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace velmora
