#include "host/native/edition.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/error.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 8> kNames{"SDK_NONE",          "SDK_WOBEK_ANDROID",   "SDK_PIRL_ANDROID",
                                                 "SDK_FENTA_ANDROID", "SDK_LORVIK_ANDROID",  "SDK_NUSK_ANDROID",
                                                 "SDK_GELD_ANDROID",  "SDK_TAVROMEN_ANDROID"};

}  // namespace

std::string_view editionName(Edition edition) { return kNames.at(static_cast<std::size_t>(edition)); }

Edition parseEdition(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    if (found == kNames.end()) {
        throw Error(fmt::format("unknown edition \"{}\"; choose one of {}", name, fmt::join(kNames, ", ")));
    }
    return static_cast<Edition>(found - kNames.begin());
}

}  // namespace velmora
