#include "base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/error.h"

namespace velmora {
namespace fs = std::filesystem;
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void fail(std::string_view action, const fs::path& path, int code = errno) {
    throw Error(fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(code)));
}

}  // namespace

std::string readFile(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) fail("read", path);
    std::string text;
    std::array<char, 1 << 16> block;
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        text.append(block.data(), count);
    }
    if (std::ferror(file.get())) fail("read", path);
    return text;
}

Json readJsonFile(const fs::path& path) {
    const std::string text = readFile(path);
    try {
        return Json::parse(text);
    } catch (const Error& error) {
        throw Error(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void writeFileAtomically(const fs::path& path, std::string_view text) {
    const fs::path draft = path.string() + ".new";
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const File file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb"), std::fclose);
    const bool written = file && (text.empty() || std::fwrite(text.data(), text.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && ::fsync(descriptor) == 0;
    if (!written || std::rename(draft.c_str(), path.c_str()) != 0) fail("write", path);
}

void requireWritableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) fail("make the folder", folder, error.value());
    if (::access(folder.c_str(), W_OK | X_OK) != 0) fail("write to the folder", folder);
}

TemporaryFolder::TemporaryFolder() {
    std::string name = (fs::temp_directory_path() / "velmora-XXXXXX").string();
    if (!::mkdtemp(name.data())) fail("make the folder", name);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace velmora
