#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

/// The device's saved switches, numbers and texts. A key never written reads as false, 0 or "".
/// Every change is on disk before its setter returns.
class KeyValueStore {
public:
    /// A damaged file is set aside as "<file>.damaged", and the store starts empty.
    explicit KeyValueStore(std::filesystem::path file);

    bool getBool(std::string_view key) const { return _values[key].asBool().value_or(false); }
    std::int64_t getInteger(std::string_view key) const { return _values[key].asInteger().value_or(0); }
    std::string getString(std::string_view key) const { return _values[key].asText().value_or(""); }

    void setBool(std::string_view key, bool value) { set(key, Json::ofBool(value)); }
    void setInteger(std::string_view key, std::int64_t value) { set(key, Json::ofInteger(value)); }
    void setString(std::string_view key, std::string value) { set(key, Json::ofText(std::move(value))); }

private:
    void set(std::string_view key, Json value);

    std::filesystem::path _file;
    Json _values = Json::object();
    bool _unsaved = false;
};

}  // namespace velmora
