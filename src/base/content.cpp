#include "base/content.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "base/files.h"

namespace velmora {
namespace fs = std::filesystem;
namespace {

fs::path checkedName(std::string_view name) {
    fs::path path(name);
    const bool climbs = std::ranges::any_of(path, [](const fs::path& piece) { return piece == ".."; });
    if (path.is_absolute() || climbs || name.find('\0') != std::string_view::npos) {
        throw Error(fmt::format("the name \"{}\" leads outside the game's content", name));
    }
    return path;
}

}  // namespace

Content::Content() {
    fs::path home = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    // A build keeps them beside bin/; an install, in share/games/velmora/ of its prefix.
    std::error_code absent;
    if (fs::is_directory(home / "content", absent)) {
        _cache = home / "cache";
    } else {
        home /= "share/games/velmora";
    }
    _roots = {home / "content", home / "generated"};
}

std::optional<fs::path> Content::find(std::string_view name) const {
    const fs::path relative = checkedName(name);
    for (const fs::path& root : _roots) {
        std::error_code unreadable;
        if (fs::is_regular_file(root / relative, unreadable)) return root / relative;
    }
    return std::nullopt;
}

fs::path Content::locate(std::string_view name) const {
    auto path = find(name);
    if (!path) throw Error(fmt::format("the game's content has no file \"{}\"", name));
    return *path;
}

std::string Content::read(std::string_view name) const { return readFile(locate(name)); }

std::vector<fs::path> Content::list(std::string_view folder, std::string_view extension) const {
    const fs::path relative = checkedName(folder);
    std::vector<fs::path> files;
    for (const fs::path& root : _roots) {
        std::error_code absent;
        for (const auto& entry : fs::directory_iterator(root / relative, absent)) {
            if (entry.path().extension() == extension) files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace velmora
