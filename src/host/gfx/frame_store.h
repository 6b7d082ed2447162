#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/gfx/art.h"

namespace velmora {

/// Frames that earlier runs built, kept in files so that the next run of the same program reads them rather than
/// building them again: each test of a build is a run of its own, and so are a game's starts. The frames of one key
/// share a folder, and a new key's folder replaces the program's others. A file says which key and which frame it
/// holds and carries a checksum, so a stale or damaged one is passed over, and it is written under a passing name and
/// renamed, so a run beside the writer never reads it half written.
class FrameStore {
public:
    /// `key` names all that the frames are built from: the catalogue's text and the program that builds them.
    FrameStore(const std::filesystem::path& folder, std::string key);

    std::optional<Frame> read(std::string_view name) const;
    /// Does nothing when the folder cannot be written; the frame is then built again next time.
    void write(const Frame& frame) const;

    /// The program that runs, as far as its frames go: its path, size and time of change. Empty when unknown.
    static std::string programStamp();
    /// Whether the frame can be kept: one that draws a file names it by its path, which the key does not cover.
    static bool canKeep(const Frame& frame);

    /// While the handle is held, the frames that the stores of this process read are kept in memory too, and a later
    /// read of one of the same key and name is given it rather than its file again: a test program makes a device,
    /// and so a store, for each test. Every call while one is held gives the same handle.
    struct Shared;
    static std::shared_ptr<Shared> shareWhileHeld();

private:
    std::filesystem::path fileOf(std::string_view name) const;
    std::optional<Frame> readFile(std::string_view name) const;
    void makeFolder() const;

    std::filesystem::path _parent;
    std::string _prefix;
    std::filesystem::path _folder;
    std::string _key;
};

}  // namespace velmora
