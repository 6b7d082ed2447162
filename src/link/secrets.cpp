/*
 * Copies a JSON tree recursively and puts "***" in place of the value of each object member whose
 * name is in a fixed list.
 */
#include "link/secrets.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr auto kSecretFields =
    std::to_array<std::string_view>({"session_key", "sig", "token", "pass", "open_id", "openid", "device_id",
                                     "validateStr", "pfKey", "payToken", "signature", "cdkey"});

}  // namespace

Json maskSecrets(const Json& document) {
    if (document.isArray()) {
        Json::Array items;
        for (const Json& item : document.items()) items.push_back(maskSecrets(item));
        return Json::array(std::move(items));
    }
    if (!document.isObject()) return document;
    Json::Members members;
    for (const auto& [name, value] : document.members()) {
        // The name must match exactly. A matching member is replaced whole, without descending:
        // {"sig": {"a": 1}} becomes {"sig": "***"}.
        const bool secret = std::ranges::find(kSecretFields, name) != kSecretFields.end();
        members.emplace_back(name, secret ? Json::ofText("***") : maskSecrets(value));
    }
    return Json::object(std::move(members));
}

}  // namespace velmora
