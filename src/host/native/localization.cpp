#include "host/native/localization.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/scope.h"
#include "base/version.h"
#include "host/errors.h"

namespace velmora {
namespace {

constexpr int kDesktopPlatform = 1;

}  // namespace

Localization::Localization(const Content& content, ServerAddresses addresses, bool isRelease)
    : _addresses(std::move(addresses)), _isRelease(isRelease) {
    std::unordered_map<std::string, std::string> origins;
    for (const auto& path : content.list("texts", ".json")) {
        const std::string file = path.string();
        const Json document = readJsonFile(path);
        if (!document.isObject()) throw Error(fmt::format("{}: expected an object of keys and texts", file));
        for (const auto& [key, text] : document.members()) {
            if (text.kind() != Json::Kind::text) throw Error(fmt::format("{}: \"{}\" is not a text", file, key));
            if (const auto [first, added] = origins.emplace(key, file); !added) {
                throw Error(fmt::format("{}: \"{}\" is already given in {}", file, key, first->second));
            }
            _texts.emplace(key, *text.asText());
        }
    }
}

std::string Localization::getValueByKey(std::string_view key) const {
    if (const std::string* text = findText(key)) return *text;
    reportScriptError(fmt::format("missing text \"{}\"", key));
    return std::string(key);
}

const std::string* Localization::findText(std::string_view key) const {
    const auto found = _texts.find(key);
    return found == _texts.end() ? nullptr : &found->second;
}

std::string Localization::getFinalVersion() const { return fmt::format("v{}", version()); }

int Localization::getPlatformNum() const { return kDesktopPlatform; }

int Localization::getTodayRemainSeconds() const {
    const Clock& clock = use<Clock>();
    return clock.secondsOfLocalDay(clock.now());
}

}  // namespace velmora
