#pragma once

#include <memory>
#include <string>
#include <string_view>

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
    explicit Art(const Content& content);
    ~Art();

    /// Null when no entry or family has that name. Frames live as long as the catalogue.
    const Frame* find(std::string_view name);
    /// As `find`, but a missing frame is an Error with its name.
    const Frame& frame(std::string_view name);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace velmora
