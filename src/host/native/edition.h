#pragma once

#include <string_view>

namespace velmora {

/// Who distributes this copy of the game, and so how players sign in, pay and leave.
enum class Edition { none, wobek, pirl, fenta, lorvik, nusk, geld, tavroMen };

/// The edition string, such as "SDK_NONE".
std::string_view editionName(Edition edition);
/// Throws an Error that lists the known names.
Edition parseEdition(std::string_view name);

}  // namespace velmora
