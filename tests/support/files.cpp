/*
 * Writes fixture files and overrides environment variables, putting the earlier state back on
 * destruction.
 */
#include "support/files.h"

#include <cstdlib>
#include <utility>

#include "base/files.h"

namespace velmora {

std::filesystem::path writeFixture(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    writeFileAtomically(path, text);
    return path;
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value) : _name(std::move(name)) {
    // Copied before setenv, which may invalidate the pointer from getenv; an empty optional means
    // unset, as distinct from an empty value.
    if (const char* before = std::getenv(_name.c_str())) _before = before;
    setenv(_name.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
    if (_before) {
        setenv(_name.c_str(), _before->c_str(), 1);
    } else {
        unsetenv(_name.c_str());
    }
}

}  // namespace velmora
