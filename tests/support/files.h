#pragma once

#include <filesystem>
#include <string_view>

namespace velmora {

/// Writes a fixture file, making its folders first. Returns the path.
std::filesystem::path writeFixture(const std::filesystem::path& path, std::string_view text);

}  // namespace velmora
