#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Finds the game's files by name. No name reaches outside the roots.
class Content {
public:
    /// The folders content/ and generated/ beside the running program's bin/, else in share/games/velmora/ beside bin/.
    Content();
    explicit Content(std::vector<std::filesystem::path> roots) : _roots(std::move(roots)) {}

    /// The file in the first root that has it. Throws an Error for an absolute name or one with "..".
    std::optional<std::filesystem::path> find(std::string_view name) const;
    /// As `find`, but a missing file is an Error too.
    std::filesystem::path locate(std::string_view name) const;
    std::string read(std::string_view name) const;
    /// What `read` gives, shared. While someone holds `shareTextsWhileHeld()`, as a test program's main does, a file
    /// that a content of this process read so before is given again and not read, as long as it is still the same file,
    /// of the same size and time of change: a test program starts a server, which reads the design tables, for each
    /// test.
    std::shared_ptr<const std::string> readShared(std::string_view name) const;
    struct SharedTexts;
    /// Every call while one is held gives the same handle.
    static std::shared_ptr<SharedTexts> shareTextsWhileHeld();
    /// The files with that extension (".xml") directly in that folder of every root, in a fixed order.
    std::vector<std::filesystem::path> list(std::string_view folder, std::string_view extension) const;
    /// Of a program that runs from a build: a folder of that build where it may keep what it works out from the
    /// content, for its next runs. Empty for an installed game, and for roots that are given.
    const std::filesystem::path& cacheFolder() const { return _cache; }
    /// The folders looked in, in order.
    const std::vector<std::filesystem::path>& roots() const { return _roots; }

private:
    std::vector<std::filesystem::path> _roots;
    std::filesystem::path _cache;
};

}  // namespace velmora
