#pragma once

#include <fmt/core.h>

#include "base/error.h"
#include "drive/driver.h"

namespace velmora {

/// A Driver that takes the pictures of one gallery page.
class Gallery : public Driver {
public:
    Gallery(DriverOptions options, std::filesystem::path prefix)
        : Driver(std::move(options)), _prefix(std::move(prefix)) {}

    /// Writes "<page>-<name>.png".
    void picture(std::string_view name);

private:
    std::filesystem::path _prefix;
};

/// What a page looked up, or an Error that names what it did not find, so that the page fails where a follow would
/// crash.
template <class Pointer>
Pointer found(Pointer pointer, std::string_view what) {
    if (!pointer) throw Error(fmt::format("the player has no {}", what));
    return pointer;
}

/// Define one as a constant in tools/drive/gallery/<area>.cpp, and the gallery has it:
///
///     const GalleryPage warehouse("warehouse", Start::veteran, [](Gallery& game) {
///         game.tap("mWarehouseButton");
///         game.picture("props");
///     });
struct GalleryPage {
    /// Without an edition the page plays the one that the gallery was started with.
    GalleryPage(std::string_view name, Start start, void (*show)(Gallery&), std::string_view edition = {});

    std::string_view name;
    Start start;
    void (*show)(Gallery&);
    std::string_view edition;
};

/// Shows every page whose name contains `only`, and adds what they showed to `visits`. Answers whether all went well;
/// it goes on after a failure.
bool makeGallery(const DriverOptions& options, const std::filesystem::path& folder, std::string_view only,
                 ScreenVisits& visits);

}  // namespace velmora
