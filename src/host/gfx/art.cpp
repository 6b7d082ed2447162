#include "host/gfx/art.h"

#include <fmt/format.h>

#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "base/while_held.h"
#include "host/gfx/frame_builder.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/frame_store.h"

namespace velmora {

/// The catalogue made last while sharing, which is never changed once made.
struct Art::Shared {
    std::mutex lock;
    std::shared_ptr<const ArtCatalogue> catalogue;
};

namespace {

SharedWhileHeld<Art::Shared>& sharedCatalogues() {
    static SharedWhileHeld<Art::Shared> shared;
    return shared;
}

std::shared_ptr<const ArtCatalogue> catalogueOf(const Content& content) {
    const auto shared = sharedCatalogues().held();
    if (!shared) return std::make_shared<const ArtCatalogue>(content);
    const std::scoped_lock hold(shared->lock);
    if (!shared->catalogue || !shared->catalogue->readsAlike(content)) {
        shared->catalogue = std::make_shared<const ArtCatalogue>(content);
    }
    return shared->catalogue;
}

}  // namespace

std::shared_ptr<Art::Shared> Art::shareCataloguesWhileHeld() { return sharedCatalogues().hold(); }

struct Art::Impl {
    Impl(const Content& content, const std::filesystem::path& folder) : catalogueHeld(catalogueOf(content)) {
        if (folder.empty()) return;
        const std::string program = FrameStore::programStamp();
        if (!program.empty()) store.emplace(folder, program + "\n" + catalogue.digest());
    }

    std::shared_ptr<const ArtCatalogue> catalogueHeld;
    const ArtCatalogue& catalogue = *catalogueHeld;
    std::optional<FrameStore> store;
    std::mutex lock;
    /// Each is built when it is first asked for, or ahead. Held by the lock, but for the frames themselves.
    std::map<std::string, Frame, std::less<>> frames;
    /// The recipes of the frames built so far, by size: frames that draw alike share one, and so one picture.
    std::map<std::pair<float, float>, std::vector<std::shared_ptr<const FrameRecipe>>> recipes;
    /// Stops before what it builds from goes.
    std::jthread ahead;
};

Art::Art(const Content& content, const std::filesystem::path& store) : _impl(std::make_unique<Impl>(content, store)) {}

Art::~Art() {
    // Building ahead reads the catalogue until it stops.
    if (_impl->ahead.joinable()) {
        _impl->ahead.request_stop();
        _impl->ahead.join();
    }
}

const Frame* Art::built(std::string_view name) {
    const std::scoped_lock hold(_impl->lock);
    const auto built = _impl->frames.find(name);
    return built == _impl->frames.end() ? nullptr : &built->second;
}

const Frame* Art::find(std::string_view name) {
    if (const Frame* frame = built(name)) return frame;
    // Read or built without the lock, so that building ahead holds up nothing else. Whichever comes first stays.
    // The store holds only names that the same catalogue had, so a frame found there needs no look in it.
    std::optional<Frame> made = _impl->store ? _impl->store->read(name) : std::nullopt;
    if (!made) {
        const auto match = _impl->catalogue.find(name);
        if (!match) return nullptr;
        made = buildFrame(_impl->catalogue, name, *match);
        if (_impl->store) _impl->store->write(*made);
    }
    const std::scoped_lock hold(_impl->lock);
    const auto [entry, added] = _impl->frames.try_emplace(std::string(name), std::move(*made));
    if (added) shareRecipe(entry->second);
    return &entry->second;
}

/// The frames of an animation often repeat a picture under other names, as a walk that only bobs does.
void Art::shareRecipe(Frame& frame) {
    if (!frame.recipe || frame.insets != Insets{}) return;
    auto& alike = _impl->recipes[{frame.size.width, frame.size.height}];
    for (const auto& recipe : alike) {
        if (*recipe == *frame.recipe) {
            frame.recipe = recipe;
            return;
        }
    }
    alike.push_back(frame.recipe);
}

void Art::buildAhead(std::vector<std::string> names) {
    {
        const std::scoped_lock hold(_impl->lock);
        std::erase_if(names, [this](const std::string& name) { return _impl->frames.contains(name); });
    }
    if (names.empty()) return;
    _impl->ahead = std::jthread([this, names = std::move(names)](const std::stop_token& stop) {
        for (const std::string& name : names) {
            if (stop.stop_requested()) return;
            try {
                find(name);
            } catch (const std::exception&) {
                // Reported when the frame is wanted.
            }
        }
    });
}

const Frame& Art::frame(std::string_view name) {
    if (const Frame* found = find(name)) return *found;
    throw Error(fmt::format("no frame \"{}\" in the art catalogue", name));
}

std::vector<std::string> Art::names() const {
    std::vector<std::string> names = _impl->catalogue.names();
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".png") && !name.ends_with(".jpg"); });
    return names;
}

const std::vector<std::string>& Art::duplicates() const { return _impl->catalogue.duplicates(); }

}  // namespace velmora
