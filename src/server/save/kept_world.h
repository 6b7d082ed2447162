#pragma once

#include <filesystem>
#include <string>

namespace velmora::server {

class Store;

/// A new save begins with its made-up players, who take a while to make and come out the same from the same program,
/// tables, settings, seed and time. A folder keeps one such save for each key of what it was made from, so that the
/// next new save of the same making begins as a copy of it. Many processes may share the folder: a kept save is
/// written under a name of its own and renamed, and carries a digest of itself that is checked when it is read. The
/// folder holds the 64 saves last kept or read, so that each new build's do not pile up.
class KeptWorld {
public:
    /// With an empty folder nothing is kept or read.
    KeptWorld(std::filesystem::path folder, std::string key);

    /// Writes the kept save to `save`, and says whether there was one. A damaged one is removed, to be made again.
    bool restore(const std::filesystem::path& save) const;
    /// Removes the kept save, which the store could not open.
    void forget() const;
    /// Keeps a copy of the store's save as it is now, outside any transaction, and says whether it did. A failure only
    /// leaves nothing kept.
    bool keep(Store& store) const;

private:
    std::filesystem::path file() const;

    std::filesystem::path _folder;
    std::string _key;
};

}  // namespace velmora::server
