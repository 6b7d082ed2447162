#include "host/loaded_library.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include "base/error.h"

namespace velmora {
namespace {

std::string loaderError() {
    const char* error = dlerror();
    return error == nullptr ? "no reason given" : error;
}

}  // namespace

LoadedLibrary::LoadedLibrary(std::string name) : _name(std::move(name)), _handle(dlopen(_name.c_str(), RTLD_NOW)) {
    if (_handle == nullptr) throw Error(fmt::format("cannot open the library {}: {}", _name, loaderError()));
}

void* LoadedLibrary::address(const char* name) const {
    dlerror();
    void* found = dlsym(_handle, name);
    if (found == nullptr) throw Error(fmt::format("the library {} has no {}: {}", _name, name, loaderError()));
    return found;
}

}  // namespace velmora
