#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/gfx/geometry.h"

namespace velmora {

class Content;
struct FrameRecipe;

/// A named picture of the catalogue.
struct Frame {
    std::string name;
    Size size;
    /// All zero unless the picture is a nine-slice.
    Insets insets;
    std::shared_ptr<const FrameRecipe> recipe;
};

/// The art catalogue: every art/*.xml of the content. A malformed file is an Error with its name and line.
class Art {
public:
    /// With a `store`, frames that an earlier run of the program built from the same catalogue are read from there.
    explicit Art(const Content& content, const std::filesystem::path& store = {});
    ~Art();

    /// Null when no entry or family has that name. Frames live as long as the catalogue.
    const Frame* find(std::string_view name);
    /// As `find`, but a missing frame is an Error with its name.
    const Frame& frame(std::string_view name);
    /// Null until the frame has been built, when first asked for or ahead; it never builds one.
    const Frame* built(std::string_view name);
    /// Builds those frames on a thread of their own, so that they are at hand when first asked for. A frame that
    /// cannot be built is left for `find` to report.
    void buildAhead(std::vector<std::string> names);
    /// Every frame that has an entry of its own: no families and no templates.
    std::vector<std::string> names() const;
    /// A message for each name that is defined twice. The first definition holds, so only the tests object.
    const std::vector<std::string>& duplicates() const;

    /// While the result is held, an Art made from the same folders whose art files have the same texts as the last
    /// one's takes that one's catalogue, read and parsed once, rather than reading its own. The game holds none.
    struct Shared;
    static std::shared_ptr<Shared> shareCataloguesWhileHeld();

private:
    void shareRecipe(Frame& frame);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace velmora
