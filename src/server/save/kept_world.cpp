#include "server/save/kept_world.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/crypto.h"
#include "base/files.h"
#include "server/save/save_file.h"
#include "server/save/store.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;

/// The save's bytes are followed by the hex digest of them.
constexpr std::size_t kDigestSize = 64;
/// The most saves that a folder keeps. Each build of a program makes its own anew, so the least lately used go.
constexpr std::size_t kMostKept = 64;

void keepTheLatest(const fs::path& folder) {
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".sqlite") kept.emplace_back(entry.last_write_time(error), entry.path());
    }
    if (kept.size() <= kMostKept) return;
    std::ranges::sort(kept);
    // A run that reads one as it goes reads it whole or makes its own.
    for (std::size_t i = 0; i + kMostKept < kept.size(); ++i) fs::remove(kept[i].second, error);
}

bool writeBytes(const fs::path& path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

KeptWorld::KeptWorld(fs::path folder, std::string key) : _folder(std::move(folder)), _key(std::move(key)) {}

fs::path KeptWorld::file() const { return _folder / (_key + ".sqlite"); }

bool KeptWorld::restore(const fs::path& save) const {
    if (_folder.empty()) return false;
    std::error_code error;
    if (!fs::is_regular_file(file(), error)) return false;
    std::string bytes;
    try {
        bytes = readFile(file());
    } catch (const std::exception&) {
        return false;
    }
    const std::string_view whole = bytes;
    const bool sound = whole.size() > kDigestSize && sha256Hex(whole.substr(0, whole.size() - kDigestSize)) ==
                                                         whole.substr(whole.size() - kDigestSize);
    if (!sound) {
        fs::remove(file(), error);
        return false;
    }
    if (writeBytes(save, whole.substr(0, whole.size() - kDigestSize), std::ios::trunc)) {
        // Used now, so that it is among the last to go.
        fs::last_write_time(file(), fs::file_time_type::clock::now(), error);
        return true;
    }
    fs::remove(save, error);
    return false;
}

void KeptWorld::forget() const {
    std::error_code error;
    if (!_folder.empty()) fs::remove(file(), error);
}

bool KeptWorld::keep(Store& store) const {
    if (_folder.empty()) return false;
    std::error_code error;
    fs::create_directories(_folder, error);
    const fs::path draft = _folder / fmt::format("{}.{}.draft", _key, ::getpid());
    fs::remove(draft, error);
    bool kept = false;
    try {
        store.copyTo(draft);
        // Looked over once here, so that a copy that begins with it, its digest holding, need not be.
        checkSave(draft);
        const std::string bytes = readFile(draft);
        if (writeBytes(draft, sha256Hex(bytes), std::ios::app)) {
            fs::rename(draft, file(), error);
            kept = !error;
        }
    } catch (const std::exception&) {
    }
    if (!kept) fs::remove(draft, error);
    keepTheLatest(_folder);
    return kept;
}

}  // namespace velmora::server
