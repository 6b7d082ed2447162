#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/lifetime.h"
#include "host/native/edition.h"

namespace velmora {

inline constexpr std::string_view kGeldHelper = "com/korvane/velmora/GeldHelper";
inline constexpr std::string_view kTavroHelper = "com/korvane/velmora/TavroHelper";
inline constexpr std::string_view kFacebookHelper = "com/korvane/lorvik/FacebookHelper";
inline constexpr std::string_view kLorvikHelper = "com/korvane/lorvik/LorvikHelper";

/// The class through which the edition signs in and out; empty for those that use DevicePlatform.
constexpr std::string_view helperClassOf(Edition edition) {
    return edition == Edition::geld ? kGeldHelper : edition == Edition::tavroMen ? kTavroHelper : "";
}

/// Called on a later frame with the helper's answer.
struct BridgeCallback {
    Owner owner;
    std::function<void(const std::string&)> call;
};

using BridgeArgument = std::variant<std::int64_t, bool, std::string, BridgeCallback>;

/// Calls static methods of the editions' helper classes.
namespace EditionBridge {

/// The method's result, "" when it has none. The signature is made from the arguments' types; a method that the
/// class does not have with that signature is reported as an error and gives nothing.
std::optional<std::string> callStaticMethod(std::string_view classPath, std::string_view method,
                                            const std::vector<BridgeArgument>& arguments = {});

}  // namespace EditionBridge
}  // namespace velmora
