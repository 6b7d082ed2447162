#pragma once

#include <string>
#include <vector>

#include "host/gfx/geometry.h"
#include "host/scene/handle.h"

namespace velmora {

/// What a screen shows on its first frame and takes long to make, for the home screen to make ahead, once a run.
struct ShownFirst {
    /// A large picture: the frame as it covers a box of that many points, as a sprite that fits it by covering does.
    struct Cover {
        std::string frame;
        Size box;
        /// Shown by most screens, as their backdrop: kept the longest once made.
        bool lasting = false;
    };

    /// Frames to build.
    std::vector<std::string> frames;
    /// Pictures to paint as well; their frames are built first.
    std::vector<Cover> covers;
    /// Layouts whose pictures are painted as large as they show in them, panels and buttons included.
    std::vector<std::string> layouts;
    /// Nodes that the screen makes in code, as a list's first cells, built as it builds them for their pictures alone:
    /// they observe nothing and call nothing. Their pictures are painted as large as they show, as a layout's are.
    std::vector<Ref<Node> (*)()> nodes;
};

}  // namespace velmora
