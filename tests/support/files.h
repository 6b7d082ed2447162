#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// Writes a fixture file, making its folders first. Returns the path.
std::filesystem::path writeFixture(const std::filesystem::path& path, std::string_view text);

/// Sets an environment variable for as long as it lives, and then gives it back what it held, or unsets it: the
/// tests of a suite share one process.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string _name;
    std::optional<std::string> _before;
};

}  // namespace velmora
