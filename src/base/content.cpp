#include "base/content.h"

#include <fmt/core.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "base/error.h"
#include "base/files.h"
#include "base/while_held.h"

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

/// The texts read by path, each with what its file was as it was looked at before the read: a file changed while it
/// was read shows other facts the next time, and is read again.
struct Content::SharedTexts {
    /// What tells a file from the one that was there before: a text written anew in its place changes its time of
    /// change, or its size, or comes as another file.
    struct Facts {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t changed = 0;
        bool operator==(const Facts&) const = default;
    };
    struct Text {
        Facts facts;
        std::shared_ptr<const std::string> text;
    };
    std::mutex lock;
    std::map<fs::path, Text> texts;
};

namespace {

constexpr std::int64_t kNanos = 1'000'000'000;
/// How long ago a file must have changed for its text to be kept.
constexpr std::int64_t kSettled = kNanos;

std::optional<Content::SharedTexts::Facts> factsOf(const fs::path& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
    return Content::SharedTexts::Facts{facts.st_dev, facts.st_ino, facts.st_size,
                                       std::int64_t{facts.st_mtim.tv_sec} * kNanos + facts.st_mtim.tv_nsec};
}

SharedWhileHeld<Content::SharedTexts>& sharedTexts() {
    static SharedWhileHeld<Content::SharedTexts> shared;
    return shared;
}

}  // namespace

std::shared_ptr<Content::SharedTexts> Content::shareTextsWhileHeld() { return sharedTexts().hold(); }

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

std::shared_ptr<const std::string> Content::readShared(std::string_view name) const {
    const fs::path path = locate(name);
    const std::shared_ptr<SharedTexts> shared = sharedTexts().held();
    if (!shared) return std::make_shared<const std::string>(readFile(path));
    const std::optional<SharedTexts::Facts> facts = factsOf(path);
    {
        const std::scoped_lock hold(shared->lock);
        const auto known = shared->texts.find(path);
        if (facts && known != shared->texts.end() && known->second.facts == *facts) return known->second.text;
    }
    // A file changed within the last second may change again with no time of change of its own to show for it: the
    // clock that stamps files moves in steps of milliseconds. Its text is given, and not kept.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = facts && facts->changed + kSettled <= std::int64_t{now.tv_sec} * kNanos + now.tv_nsec;
    auto text = std::make_shared<const std::string>(readFile(path));
    if (settled) {
        const std::scoped_lock hold(shared->lock);
        shared->texts.insert_or_assign(path, SharedTexts::Text{*facts, text});
    }
    return text;
}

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
