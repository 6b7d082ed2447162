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
        // Every page shows a new player of its own: one that played an earlier page, or an earlier gallery in the
        // same data folder, may lack what the page looks for. A folder that is named gets a fresh save inside it.
        std::optional<TemporaryFolder> save;
        if (const auto named = own.settings.find("data_dir"); named != own.settings.end()) {
            named->second = save.emplace(named->second).path().string();
        }
        Gallery gallery(own, folder / page.name);
        page.show(gallery);
        visits.addAll(gallery.visits());
    });
}

}  // namespace velmora
