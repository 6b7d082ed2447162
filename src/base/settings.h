#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "base/log.h"

namespace velmora {

class Content;

enum class UserFolder { config, data, state };

/// The program's own folder of that kind, such as "$XDG_DATA_HOME/velmora" or "~/.local/share/velmora": empty when
/// neither the variable nor a home folder is set.
std::filesystem::path userFolder(UserFolder kind, std::string_view program = "velmora");
/// The program's log, in its own state folder, such as "~/.local/state/velmora-server/velmora-server.log"; empty
/// without a home folder.
std::filesystem::path logPathOf(std::string_view program);

/// The program's settings. Their names, kinds and defaults are those of content/settings.json.
/// An unknown name or a value of the wrong kind is an Error that says where it came from.
class Settings {
public:
    /// The defaults alone.
    explicit Settings(const Content& content);

    /// Applies settings.json of the XDG config folder, then the VELMORA_<NAME> variables.
    void applyUserChoices();
    void applyFile(const std::filesystem::path& path);
    /// Sets one value from its text, as a flag or a variable gives it; `source` names that flag or variable.
    void set(std::string_view name, std::string_view value, std::string_view source = "");
    /// Whether a file, a variable or a flag gave the setting, whatever its value.
    bool chosen(std::string_view name) const { return _chosen.contains(name); }

    /// What gave the value: a flag, a variable or a settings file, else the file of the defaults.
    std::string source(std::string_view name) const;
    /// What `parse` makes of the setting's text. An Error that it throws is prefixed with the value's source, as the
    /// errors of a file are with the file.
    template <typename Parse>
    auto parsed(std::string_view name, Parse&& parse) const {
        try {
            return parse(text(name));
        } catch (const Error& error) {
            throw Error(source(name) + ": " + error.what());
        }
    }

    std::string text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    bool flag(std::string_view name) const;

    /// Where saves and what the game remembers on this machine live: "data_dir", else the XDG data folder.
    std::filesystem::path dataFolder() const;

private:
    const Json& value(std::string_view name) const;

    std::map<std::string, Json, std::less<>> _values;
    std::set<std::string, std::less<>> _chosen;
    std::map<std::string, std::string, std::less<>> _sources;
    std::string _defaults;
};

/// The "log_level" setting. A name that is no level is an Error that says where it came from.
LogLevel logLevelOf(const Settings& settings);

}  // namespace velmora
