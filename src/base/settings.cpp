/*
 * Builds the program's settings in layers over the defaults in the content's settings.json, which
 * also fix the names that exist. applyUserChoices lays the user's file and then the environment
 * over them; set changes one value by name, so a later call wins over an earlier one. Each
 * override is parsed into the kind of the value it replaces and its source is recorded, which lets
 * errors name where a bad value came from. The folder helpers follow the XDG variables and fall
 * back to the home folder.
 */
#include "base/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

namespace velmora {
namespace fs = std::filesystem;
namespace {

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string_view variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::string variableName(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "VELMORA_" + name;
}

// The kind of the model, not the look of the text, picks the parser: "1" becomes true for a
// boolean, 1 for an integer and stays the text "1" for the rest. Boolean and integer kinds are
// thus kept, and a current value serves as model as well as its default.
Json parseLike(const Json& model, std::string_view name, std::string_view text) {
    if (model.kind() == Json::Kind::boolean) {
        if (text == "true" || text == "1") return Json::ofBool(true);
        if (text == "false" || text == "0") return Json::ofBool(false);
        throw Error(fmt::format("the setting \"{}\" must be true or false", name));
    }
    if (model.kind() == Json::Kind::integer) {
        if (const auto number = parseInteger(text)) return Json::ofInteger(*number);
        throw Error(fmt::format("the setting \"{}\" must be a whole number", name));
    }
    return Json::ofText(std::string(text));
}

}  // namespace

fs::path userFolder(UserFolder kind, std::string_view program) {
    const auto [name, belowHome] = kind == UserFolder::config ? std::pair{"XDG_CONFIG_HOME", ".config"}
                                   : kind == UserFolder::data ? std::pair{"XDG_DATA_HOME", ".local/share"}
                                                              : std::pair{"XDG_STATE_HOME", ".local/state"};
    if (!variable(name).empty()) return fs::path(variable(name)) / program;
    if (!variable("HOME").empty()) return fs::path(variable("HOME")) / belowHome / program;
    return {};
}

fs::path logPathOf(std::string_view program) {
    const fs::path folder = userFolder(UserFolder::state, program);
    return folder.empty() ? fs::path() : folder / (std::string(program) + ".log");
}

Settings::Settings(const Content& content) {
    _defaults = content.locate("settings.json").string();
    const Json defaults = readJsonFile(_defaults);
    _values.insert(defaults.members().begin(), defaults.members().end());
}

void Settings::applyUserChoices() {
    const fs::path folder = userFolder(UserFolder::config);
    std::error_code unreadable;
    // The error_code overload keeps exists from throwing: a folder that cannot be looked into
    // counts as one without a settings file.
    if (!folder.empty() && fs::exists(folder / "settings.json", unreadable)) applyFile(folder / "settings.json");

    // The loop walks the known names and not the environment, so a VELMORA_ variable that matches
    // no setting is ignored. For example, "log_level" is read from VELMORA_LOG_LEVEL.
    for (auto& [name, current] : _values) {
        const std::string source = variableName(name);
        if (variable(source).empty()) continue;
        current = parseLike(current, source, variable(source));
        _chosen.insert(name);
        _sources[name] = source;
    }
}

void Settings::applyFile(const fs::path& path) {
    const Json chosen = readJsonFile(path);
    try {
        if (!chosen.isObject()) throw Error("it must hold one object of settings");
        // Entries take effect one by one, so when one throws, those before it stay applied.
        for (const auto& [name, given] : chosen.members()) {
            if (given.isNull() || given.isArray() || given.isObject()) {
                // Thrown inside the try, as are the errors of set, so that the handler below puts
                // the file's path before each.
                throw Error(fmt::format("the setting \"{}\" must be a single value", name));
            }
            set(name, given.asText().value_or(given.dump()), path.string());
        }
    } catch (const Error& error) {
        throw Error(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void Settings::set(std::string_view name, std::string_view text, std::string_view source) {
    // Parsing comes first because value throws on an unknown name: the find below then always
    // succeeds, and a bad text leaves the old value in place.
    Json parsed = parseLike(value(name), name, text);
    const auto found = _values.find(name);
    found->second = std::move(parsed);
    _chosen.insert(found->first);
    _sources[found->first] = source.empty() ? fmt::format("the setting \"{}\"", name) : std::string(source);
}

std::string Settings::source(std::string_view name) const {
    const auto found = _sources.find(name);
    // A setting that nothing overrode has no entry here, so the defaults file answers for it.
    return found == _sources.end() ? _defaults : found->second;
}

const Json& Settings::value(std::string_view name) const {
    const auto found = _values.find(name);
    if (found == _values.end()) throw Error(fmt::format("there is no setting \"{}\"", name));
    return found->second;
}

std::string Settings::text(std::string_view name) const { return value(name).asText().value_or(""); }

std::int64_t Settings::integer(std::string_view name) const { return value(name).asInteger().value_or(0); }

bool Settings::flag(std::string_view name) const { return !value(name).isEmpty(); }

fs::path Settings::dataFolder() const {
    fs::path folder = text("data_dir");
    // An empty "data_dir" means no choice was made.
    if (folder.empty()) folder = userFolder(UserFolder::data);
    if (folder.empty()) throw Error("there is no home folder for the saves; give --data-dir");
    return folder;
}

LogLevel logLevelOf(const Settings& settings) {
    return settings.parsed("log_level", [](const std::string& text) {
        if (const auto level = parseLogLevel(text)) return *level;
        throw Error(fmt::format("\"{}\" is no log level: give debug, info, warn, error, fatal or off", text));
    });
}

}  // namespace velmora
