#pragma once

#include <string>

namespace velmora {

/// A shared library that the game opens as it runs, rather than one that the loader opens before `main`: every library
/// that the program names costs each start its loading and binding, with each library that it names in turn, and the
/// first frame needs neither the sound mixer nor the HTTP client. It stays open for the whole process, as the functions
/// taken from it do.
class LoadedLibrary {
public:
    /// `name` is what the loader looks for, such as "libcurl.so.4". Throws an Error that names it when it cannot open.
    explicit LoadedLibrary(std::string name);

    /// Throws an Error naming the library and the function when it has none of that name.
    template <typename Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }

private:
    void* address(const char* name) const;

    std::string _name;
    void* _handle;
};

}  // namespace velmora
