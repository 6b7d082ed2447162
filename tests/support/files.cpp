#include "support/files.h"

#include "base/files.h"

namespace velmora {

std::filesystem::path writeFixture(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    writeFileAtomically(path, text);
    return path;
}

}  // namespace velmora
