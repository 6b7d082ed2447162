#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

class Content;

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

    std::string text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    bool flag(std::string_view name) const;

    /// Where saves and local settings live: "data_dir", else the XDG data folder.
    std::filesystem::path dataFolder() const;

private:
    const Json& value(std::string_view name) const;

    std::map<std::string, Json, std::less<>> _values;
};

}  // namespace velmora
