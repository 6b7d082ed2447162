#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

// Each of these throws an Error that names the file.
std::string readFile(const std::filesystem::path& path);
Json readJsonFile(const std::filesystem::path& path);
/// After a crash the file holds the old text or the new one, never a mix. Only its owner may read it.
void writeFileAtomically(const std::filesystem::path& path, std::string_view text);
/// Makes the folder when it is missing, and checks that files can be made in it.
void requireWritableFolder(const std::filesystem::path& folder);

/// A new empty folder that is deleted, with all in it, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace velmora
