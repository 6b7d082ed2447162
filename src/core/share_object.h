#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// Texts kept on the device from one run to the next.
namespace ShareObject {

/// An empty value is stored, which clears the key, only with `skipCheck`.
void saveCache(std::string_view key, const std::string& value, bool skipCheck = false);
/// Empty when nothing is stored.
std::string getCache(std::string_view key);

}  // namespace ShareObject

// The same under keys of the signed-in player's own.
void saveCache(std::string_view key, const std::string& value, bool skipCheck = false);
std::string getCache(std::string_view key);

}  // namespace velmora
