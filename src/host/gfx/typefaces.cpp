#include "host/gfx/typefaces.h"

#include <fmt/format.h>

#include <numeric>

#include "base/error.h"
#include "base/text.h"

namespace velmora {
namespace {

struct FontFile {
    const char* path;
    const char* package;
};

/// In the order of `Face`.
constexpr FontFile kFontFiles[] = {
    {"lato/Lato-Semibold.ttf", "fonts-lato"},
    {"lato/Lato-Black.ttf", "fonts-lato"},
    {"wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
    {"noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"},
};

/// SDL_ttf takes whole sizes only; a lower resolution makes each of its steps a fraction of a pixel.
constexpr int kStepsPerPixel = 8;
constexpr unsigned kDotsPerInch = 72 / kStepsPerPixel;
constexpr int kReferenceSize = 200;
constexpr SDL_Color kWhite{255, 255, 255, 255};

/// Each size holds some 300 KB of the font library's tables and caches, and opens again in a tenth of a millisecond.
constexpr std::size_t kMostOpenSizes = 24;
/// A width's entry besides its text: the node, its hash and its share of the buckets.
constexpr std::size_t kWidthEntryBytes = 64;
constexpr std::size_t kMostEmoji = 128;

/// SDL_ttf moves the text down when an accent rises above the font's ascent.
int baselineOf(TTF_Font* font, const std::string& text) {
    int baseline = TTF_FontAscent(font);
    for (const char32_t character : toCodePoints(text)) {
        int top = 0;
        TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, &top, nullptr);
        baseline = std::max(baseline, top);
    }
    return baseline;
}

}  // namespace

Typefaces::Library::Library() {
    if (TTF_Init() != 0) throw Error(fmt::format("cannot start the font library: {}", TTF_GetError()));
}

Typefaces::Typefaces(std::string folder) : _folder(std::move(folder)) {
    for (const Face face : {Face::regular, Face::bold}) {
        Bytes& bytes = _files[static_cast<std::size_t>(face)];
        bytes.data.reset(SDL_LoadFile(pathOf(face).c_str(), &bytes.size));
    }
    for (std::size_t i = 0; i < kFaces; ++i) _references[i] = open(Face(i), kReferenceSize * kStepsPerPixel);
}

std::string Typefaces::pathOf(Face face) const {
    return _folder + '/' + kFontFiles[static_cast<std::size_t>(face)].path;
}

Typefaces::Font Typefaces::open(Face face, int steps) const {
    const Bytes& bytes = _files[static_cast<std::size_t>(face)];
    Font font(bytes.data ? TTF_OpenFontDPIRW(SDL_RWFromConstMem(bytes.data.get(), static_cast<int>(bytes.size)), 1,
                                             steps, kDotsPerInch, kDotsPerInch)
                         : TTF_OpenFontDPI(pathOf(face).c_str(), steps, kDotsPerInch, kDotsPerInch));
    if (!font) {
        throw Error(fmt::format("cannot open the font {}: install the package {}", pathOf(face),
                                kFontFiles[static_cast<std::size_t>(face)].package));
    }
    if (face != Face::emoji) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    return font;
}

bool Typefaces::provides(Face face, char32_t character) const {
    return TTF_GlyphIsProvided32(reference(face), character) != 0;
}

float Typefaces::width(Face face, const std::string& text) {
    auto& widths = _widths[static_cast<std::size_t>(face)];
    if (const auto found = widths.find(text); found != widths.end()) return found->second;
    int pixels = 0;
    TTF_SizeUTF8(reference(face), text.c_str(), &pixels, nullptr);
    const float width = static_cast<float>(pixels) / kReferenceSize;
    std::size_t& bytes = _widthBytes[static_cast<std::size_t>(face)];
    const std::size_t entryBytes = kWidthEntryBytes + text.size();
    // A text longer than the whole budget is measured each time, and lets go of nothing.
    if (entryBytes > kWidthBudget) return width;
    if (bytes + entryBytes > kWidthBudget) {
        widths = {};
        bytes = 0;
    }
    widths.emplace(text, width);
    bytes += entryBytes;
    return width;
}

std::size_t Typefaces::widthBytes() const {
    return std::accumulate(_widthBytes.begin(), _widthBytes.end(), std::size_t{0});
}

std::shared_ptr<Typefaces::Sized> Typefaces::sized(Face face, float pixelSize) {
    const std::pair key{face, wholePixels(std::max(pixelSize, 1.f) * kStepsPerPixel)};
    auto found = _sized.find(key);
    if (found == _sized.end()) {
        if (_sized.size() >= kMostOpenSizes) dropLeastUsed();
        found = _sized.emplace(key, std::make_shared<Sized>(open(face, key.second))).first;
    }
    found->second->_lastUse = ++_uses;
    return found->second;
}

void Typefaces::dropLeastUsed() {
    // The font library wants fonts opened and closed one at a time, so they close only here, under the caller's hold:
    // one that a thread still draws with stays.
    auto oldest = _sized.end();
    for (auto entry = _sized.begin(); entry != _sized.end(); ++entry) {
        const bool idle = entry->second.use_count() == 1;
        if (idle && (oldest == _sized.end() || entry->second->_lastUse < oldest->second->_lastUse)) oldest = entry;
    }
    if (oldest != _sized.end()) _sized.erase(oldest);
}

void Typefaces::Sized::draw(const std::string& text, Color color, Bitmap& target, int left, int baseline) {
    const std::scoped_lock hold(_lock);
    // White letters, which take the colour as they are laid.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font.get(), text.c_str(), kWhite);
    if (!surface) return;  // Characters without width give no surface.
    target.drawTaken(surface, left, baseline - baselineOf(_font.get(), text), color);
}

const Bitmap& Typefaces::emoji(const std::string& text) {
    if (_emoji.size() >= kMostEmoji) _emoji.clear();
    const auto [entry, isNew] = _emoji.try_emplace(text);
    if (isNew) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(reference(Face::emoji), text.c_str(), kWhite);
        if (surface) entry->second = Bitmap::take(surface).trimmed();
    }
    return entry->second;
}

}  // namespace velmora
