#pragma once

#include "host/gfx/art.h"
#include "host/gfx/art_catalogue.h"

namespace velmora {

/// Follows an entry's templates and fills in its parameters. Any fault is an ArtError.
Frame buildFrame(const ArtCatalogue& catalogue, std::string_view name, const ArtCatalogue::Match& match);

}  // namespace velmora
