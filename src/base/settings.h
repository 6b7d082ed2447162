#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

class Content;

enum class UserFolder { config, data, state };

/// The program's own folder of that kind, such as "$XDG_DATA_HOME/velmora" or "~/.local/share/velmora": empty when
/// neither the variable nor a home folder is set.
std::filesystem::path userFolder(UserFolder kind, std::string_view program = "velmora");
/// The program's log, in the state folder of the game; empty without a home folder.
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
    /// Sets one value from its text, as a flag or a variable gives it.
    void set(std::string_view name, std::string_view value);
    /// Whether a file, a variable or a flag gave the setting, whatever its value.
    bool chosen(std::string_view name) const { return _chosen.contains(name); }

    std::string text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    bool flag(std::string_view name) const;

    /// Where saves and what the game remembers on this machine live: "data_dir", else the XDG data folder.
    std::filesystem::path dataFolder() const;

private:
    const Json& value(std::string_view name) const;

    std::map<std::string, Json, std::less<>> _values;
    std::set<std::string, std::less<>> _chosen;
};

}  // namespace velmora
