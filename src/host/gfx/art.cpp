#include "host/gfx/art.h"

#include <fmt/format.h>

#include "host/gfx/frame_builder.h"

namespace velmora {

struct Art::Impl {
    explicit Impl(const Content& content) : catalogue(content) {}

    ArtCatalogue catalogue;
    /// Each is built when it is first asked for.
    std::map<std::string, Frame, std::less<>> frames;
};

Art::Art(const Content& content) : _impl(std::make_unique<Impl>(content)) {}

Art::~Art() = default;

const Frame* Art::find(std::string_view name) {
    if (const auto built = _impl->frames.find(name); built != _impl->frames.end()) return &built->second;
    const auto match = _impl->catalogue.find(name);
    if (!match) return nullptr;
    return &_impl->frames.emplace(name, buildFrame(_impl->catalogue, name, *match)).first->second;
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
