#include "drive/gallery.h"

#include "base/files.h"
#include "drive/registry.h"
#include "drive/visits.h"

namespace velmora {

void Gallery::picture(std::string_view name) { shot(fmt::format("{}-{}.png", _prefix.string(), name)); }

GalleryPage::GalleryPage(std::string_view name, Start start, void (*show)(Gallery&), std::string_view edition)
    : name(name), start(start), show(show), edition(edition) {
    registered<GalleryPage>().push_back(this);
}

bool makeGallery(const DriverOptions& options, const std::filesystem::path& folder, std::string_view only,
                 ScreenVisits& visits) {
    requireWritableFolder(folder);
    return runRegistered<GalleryPage>(only, [&](const GalleryPage& page) {
        DriverOptions own = options;
        own.start = page.start;
        if (!page.edition.empty()) own.settings["edition"] = std::string(page.edition);
        Gallery gallery(own, folder / page.name);
        page.show(gallery);
        visits.addAll(gallery.visits());
    });
}

}  // namespace velmora
