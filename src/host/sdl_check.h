#pragma once

#include <SDL_error.h>

#include <string>

#include "base/error.h"

namespace velmora {

[[noreturn]] inline void throwSdlError(const std::string& action) {
    throw Error("cannot " + action + ": " + SDL_GetError());
}

/// Passes on what SDL made, or throws with its reason.
template <class T>
T* madeBySdl(T* made, const std::string& action) {
    if (!made) throwSdlError(action);
    return made;
}

}  // namespace velmora
