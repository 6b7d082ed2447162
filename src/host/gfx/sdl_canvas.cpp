#include "host/gfx/sdl_canvas.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

#include "base/error.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/gfx/plain_copy.h"
#include "host/gfx/rasteriser.h"
#include "host/gfx/text_lines.h"
#include "host/gfx/turned_copy.h"

namespace velmora {
namespace {

constexpr float kLargestTexture = 4096;
/// A picture that has been wanted at no new size for this many frames is taken to be at rest.
constexpr int kFramesToRest = 30;
/// A hand that drags the window's edge pauses for less than this.
constexpr int kFramesAfterResize = 12;
/// A stand-in may be enlarged by about a quarter before the next larger one is used.
constexpr float kStandInTolerance = 0.35f;
constexpr float kPi = std::numbers::pi_v<float>;
/// A picture smaller than this on both sides, in pixels, is a speck, too small to show what it is.
constexpr float kSpeck = 2;
/// The side of the tiles that lay a translucent colour, in pixels.
constexpr int kTile = 128;
/// How long, and how many, textures that group pictures were painted on or into are kept for the next ones of their
/// size. Fresh memory costs a page fault for every 4 KB that is first written, which for a popup's picture costs more
/// than painting it.
constexpr int kFramesToKeepSpares = 600;
constexpr std::size_t kMostSpares = 6;
/// A picture whose solid part is smaller than this, or than half of it, is laid whole: laying the part apart would
/// save less than the extra copies cost.
constexpr int kSolidWorthLayingApart = 128 * 128;

SDL_Rect snapped(const Rect& rect) {
    const int left = std::lround(rect.x);
    const int top = std::lround(rect.y);
    return {left, top, static_cast<int>(std::lround(rect.right())) - left,
            static_cast<int>(std::lround(rect.top())) - top};
}

void setSize(TextureKey& key, Size pixels) {
    const float shrink = std::min(1.f, kLargestTexture / std::max(pixels.width, pixels.height));
    key.width = wholePixels(pixels.width * shrink);
    key.height = wholePixels(pixels.height * shrink);
}

/// The natural size, halved or doubled until it is near the size shown.
Size standInSize(Size shown, Size natural) {
    const float ratio = std::max(shown.width / natural.width, shown.height / natural.height);
    const float factor = std::exp2(std::clamp(std::ceil(std::log2(ratio) - kStandInTolerance), -3.f, 1.f));
    return {natural.width * factor, natural.height * factor};
}

/// Sets the texture to lay its picture with that paint.
SDL_Texture* painted(SDL_Texture* handle, bool opaque, const Paint& paint) {
    const bool covers = opaque && paint.tint.a == 255;
    SDL_SetTextureBlendMode(handle, paint.additive ? SDL_BLENDMODE_ADD
                                    : covers       ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(handle, paint.tint.r, paint.tint.g, paint.tint.b);
    SDL_SetTextureAlphaMod(handle, paint.tint.a);
    return handle;
}

/// Where the ray at that share of a turn from twelve o'clock leaves the unit square.
Point onUnitSquare(float turn) {
    const Point direction{std::sin(turn * 2 * kPi), std::cos(turn * 2 * kPi)};
    return Point{0.5f, 0.5f} + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

/// Where the texture's own pixels land when the whole picture fills `area`.
SDL_Rect keptPart(const TextureCache::Texture& texture, const SDL_Rect& area) {
    const auto edge = [](int from, int length, int whole, int at) {
        return from + static_cast<int>(std::lround(static_cast<float>(at) * length / whole));
    };
    const PixelArea& kept = texture.kept;
    const int left = edge(area.x, area.w, texture.width, kept.left);
    const int top = edge(area.y, area.h, texture.height, kept.top);
    return {left, top, edge(area.x, area.w, texture.width, kept.left + kept.width) - left,
            edge(area.y, area.h, texture.height, kept.top + kept.height) - top};
}

/// Frames that share a recipe draw the same picture (`Art` shares one only between frames of one size).
TextureKey keyOf(const Frame& frame) {
    const void* source = frame.recipe ? static_cast<const void*>(frame.recipe.get()) : &frame;
    return {.source = reinterpret_cast<std::uintptr_t>(source)};
}

}  // namespace

/// One call to the renderer.
struct SdlCanvas::Step {
    enum class Kind { copy, turnedCopy, sector, fill, clip, whole };

    Kind kind = Kind::copy;
    /// Null while the picture is being waited for; the key finds it then.
    const TextureCache::Texture* texture = nullptr;
    TextureKey key;
    /// A fill's colour is the tint.
    Paint paint;
    /// Of a copy, a fill or a clip.
    SDL_Rect area{};
    /// Of a copy, the part of the texture that it lays; all of it when empty.
    SDL_Rect part{};
    SDL_FRect turnedArea{};
    double angle = 0;
    std::vector<SDL_Vertex> fan;
    /// Of a whole, its entry.
    const void* whole = nullptr;

    /// Whether the two lay the same pixels in the same place.
    bool isLike(const Step& other) const {
        const auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return SDL_RectEquals(&p, &q) == SDL_TRUE; };
        const auto sameVertex = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return p.position.x == q.position.x && p.position.y == q.position.y && p.color.r == q.color.r &&
                   p.color.g == q.color.g && p.color.b == q.color.b && p.color.a == q.color.a &&
                   p.tex_coord.x == q.tex_coord.x && p.tex_coord.y == q.tex_coord.y;
        };
        return kind == other.kind && key == other.key && paint == other.paint && sameRect(area, other.area) &&
               sameRect(part, other.part) && turnedArea.x == other.turnedArea.x && turnedArea.y == other.turnedArea.y &&
               turnedArea.w == other.turnedArea.w && turnedArea.h == other.turnedArea.h && angle == other.angle &&
               whole == other.whole && std::ranges::equal(fan, other.fan, sameVertex);
    }
};

namespace {

SDL_Rect toSdl(const PixelArea& area) { return {area.left, area.top, area.width, area.height}; }
PixelArea fromSdl(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

/// Only an opaque step at least this large, in pixels, is looked for over those beneath it.
constexpr int kLeastCover = 64 * 64;
/// The most opaque steps that are looked for at once: the largest.
constexpr std::size_t kMostCovers = 16;
/// A step that would be cut into more pieces than this is laid whole.
constexpr std::size_t kMostPieces = 16;

int areaOf(const SDL_Rect& rect) { return rect.w * rect.h; }

void addCover(std::vector<SDL_Rect>& covers, const SDL_Rect& cover) {
    if (areaOf(cover) < kLeastCover) return;
    covers.push_back(cover);
    if (covers.size() > kMostCovers) covers.erase(std::ranges::min_element(covers, {}, areaOf));
}

/// What of the area the covers leave to show, in bands that do not overlap; the area itself when that would take
/// too many.
std::vector<SDL_Rect> uncovered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
    std::vector<SDL_Rect> pieces{area};
    for (const SDL_Rect& cover : covers) {
        std::vector<SDL_Rect> left;
        for (const SDL_Rect& piece : pieces) {
            SDL_Rect hole;
            if (!SDL_IntersectRect(&piece, &cover, &hole)) {
                left.push_back(piece);
                continue;
            }
            const int right = piece.x + piece.w;
            const int bottom = piece.y + piece.h;
            const SDL_Rect bands[] = {{piece.x, piece.y, piece.w, hole.y - piece.y},
                                      {piece.x, hole.y + hole.h, piece.w, bottom - hole.y - hole.h},
                                      {piece.x, hole.y, hole.x - piece.x, hole.h},
                                      {hole.x + hole.w, hole.y, right - hole.x - hole.w, hole.h}};
            for (const SDL_Rect& band : bands) {
                if (!SDL_RectEmpty(&band)) left.push_back(band);
            }
        }
        if (left.size() > kMostPieces) return {area};
        pieces = std::move(left);
    }
    return pieces;
}

/// The software renderer loses a little alpha at each blend, as it divides by 256, so that a pixel covered by opaque
/// parts and then by translucent ones shows an alpha of 251 to 253. Taken for what it is meant to be, it lets a
/// picture that covers all it holds be laid as an opaque one, several times as fast.
constexpr std::uint32_t kNearlyOpaque = 250;

/// Divides the colours of 0xAARRGGBB pixels by their alpha; answers whether every one is opaque.
bool straighten(std::span<std::uint32_t> pixels) {
    static const auto kQuotients = [] {
        std::vector<std::uint8_t> table(256 * 256);
        for (unsigned alpha = 1; alpha < 256; ++alpha) {
            for (unsigned value = 0; value < 256; ++value) {
                table[alpha * 256 + value] =
                    static_cast<std::uint8_t>(std::min(255u, (value * 255 + alpha / 2) / alpha));
            }
        }
        return table;
    }();
    bool opaque = true;
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 255) continue;
        if (alpha >= kNearlyOpaque) {
            pixel |= 0xFF000000;
            continue;
        }
        opaque = false;
        const std::uint8_t* row = &kQuotients[alpha * 256];
        pixel = alpha == 0 ? 0
                           : alpha << 24 | std::uint32_t{row[pixel >> 16 & 0xFF]} << 16 |
                                 std::uint32_t{row[pixel >> 8 & 0xFF]} << 8 | row[pixel & 0xFF];
    }
    return opaque;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Fonts& fonts, std::size_t budget)
    : _renderer(renderer),
      _fonts(fonts),
      _workers(kMostRasterisers, SDL_TLSCleanup),
      _textures(renderer, budget),
      _foresight(SDL_TLSCleanup) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::drawOn(SDL_Surface* output) {
    if (!_software || !output || output->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(output)) return;
    _output = output;
    _textures.keepPixels();
}

void SdlCanvas::beginFrame(Size window) {
    _textures.nextFrame();
    for (const Foresight::Picture& picture : _foresight.takeFinished()) {
        if (!_textures.find(picture.key)) _textures.add(picture.key, picture.pixels);
    }
    _wanted.clear();
    _steps.clear();
    std::erase_if(_misses,
                  [this](const auto& entry) { return entry.second.frame + kFramesToRest < _textures.frame(); });
    for (auto entry = _wholes.begin(); entry != _wholes.end();) {
        if (entry->second.frame + 1 >= _textures.frame()) {
            ++entry;
            continue;
        }
        spare(entry->second);
        entry = _wholes.erase(entry);
    }
    std::erase_if(_spares,
                  [this](const Spare& spare) { return spare.frame + kFramesToKeepSpares < _textures.frame(); });
    if (_spares.empty()) _painted = {};
    std::erase_if(_turnedSources,
                  [this](const auto& entry) { return entry.second.frame + kFramesToRest < _textures.frame(); });

    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const float scale = std::min(width / window.width, height / window.height);
    const Size shown{window.width * scale, window.height * scale};
    _viewport = {std::round((width - shown.width) / 2), std::round((height - shown.height) / 2), shown.width,
                 shown.height};
    followScale(scale);
    _toPixels = {scale, 0, 0, -scale, _viewport.x, _viewport.top()};

    SDL_RenderSetClipRect(_renderer, nullptr);
    _rendererClip = {};
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    setClip(std::nullopt);
}

void SdlCanvas::finishFrame() {
    const std::vector<Step> shown = unhidden(std::exchange(_steps, {}));
    std::vector<Wanted> wanted = std::exchange(_wanted, {});
    deferUnseen(shown, wanted);
    std::vector<std::optional<TexturePixels>> pictures(wanted.size());
    std::vector<std::exception_ptr> errors(wanted.size());
    _workers.forEach(wanted.size(), [&](std::size_t i) {
        try {
            pictures[i].emplace(wanted[i].render(wanted[i].key.width, wanted[i].key.height, &_workers),
                                wanted[i].key.whole);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    });
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (pictures[i]) _textures.add(wanted[i].key, *pictures[i]);
    }
    for (const Step& step : shown) {
        const TextureCache::Texture* texture = step.texture ? step.texture : _textures.find(step.key);
        const bool needsNone =
            step.kind == Step::Kind::fill || step.kind == Step::Kind::clip || step.kind == Step::Kind::whole;
        if (texture || needsNone) perform(step, texture);
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

void SdlCanvas::deferUnseen(const std::vector<Step>& shown, std::vector<Wanted>& wanted) {
    std::unordered_set<TextureKey, TextureKey::Hash> seen;
    for (const Step& step : shown) {
        seen.insert(step.key);
        if (step.kind != Step::Kind::whole) continue;
        for (const Step& part : _wholes.at(step.whole).steps) seen.insert(part.key);
    }
    std::erase_if(wanted, [&](const Wanted& picture) {
        if (!seen.contains(picture.key)) {
            _foresight.add(picture.key,
                           [render = picture.render](int width, int height) { return render(width, height, nullptr); });
            return true;
        }
        // Made ahead, or being made: it is waited for, as it would take as long again to make it here.
        if (const std::optional<TexturePixels> pixels = _foresight.take(picture.key)) {
            _textures.add(picture.key, *pixels);
            return true;
        }
        return false;
    });
}

void SdlCanvas::take(Step step) {
    if (_gathered) return _gathered->push_back(std::move(step));
    _steps.push_back(std::move(step));
}

std::vector<SdlCanvas::Step> SdlCanvas::unhidden(std::vector<Step> steps) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    // As the renderer takes a clip, an empty one being none.
    const auto clipOf = [&output](const SDL_Rect& area) { return SDL_RectEmpty(&area) ? output : area; };
    std::vector<SDL_Rect> clips(steps.size());
    SDL_Rect clip = clipOf(toSdl(_rendererClip));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == Step::Kind::clip) clip = clipOf(steps[i].area);
        clips[i] = clip;
    }

    std::vector<SDL_Rect> covers;
    std::vector<Step> shown;
    shown.reserve(steps.size());
    for (std::size_t i = steps.size(); i-- > 0;) {
        Step& step = steps[i];
        const TextureCache::Texture* texture = nullptr;
        if (step.kind == Step::Kind::copy || step.kind == Step::Kind::turnedCopy || step.kind == Step::Kind::sector) {
            texture = step.texture ? step.texture : _textures.find(step.key);
        }
        if (step.kind == Step::Kind::clip) {
            shown.push_back(std::move(step));
            continue;
        }
        // Where a copy lays its texture, and the part of the texture that it lays there.
        SDL_Rect laid = touchedBy(step);
        SDL_Rect source{};
        // A picture still to be made lies somewhere in the step's area, and may cover nothing.
        if (step.kind == Step::Kind::copy && texture) {
            const bool wholeTexture = SDL_RectEmpty(&step.part);
            laid = wholeTexture ? keptPart(*texture, step.area) : step.area;
            source = wholeTexture ? SDL_Rect{0, 0, texture->kept.width, texture->kept.height} : step.part;
        }
        SDL_Rect seen;
        if (!SDL_IntersectRect(&laid, &clips[i], &seen)) continue;
        std::vector<SDL_Rect> pieces = uncovered(seen, covers);
        if (pieces.empty()) continue;

        const bool atOnePixel = step.kind == Step::Kind::copy && texture && laid.w == source.w && laid.h == source.h;
        const bool whole = pieces.size() == 1 && SDL_RectEquals(&pieces.front(), &seen);
        if (whole || (!atOnePixel && step.kind != Step::Kind::fill)) {
            shown.push_back(step);
        } else {
            for (const SDL_Rect& piece : pieces) {
                Step part = step;
                part.area = piece;
                if (atOnePixel) {
                    part.part = {source.x + piece.x - laid.x, source.y + piece.y - laid.y, piece.w, piece.h};
                }
                shown.push_back(std::move(part));
            }
        }
        if (const std::optional<SDL_Rect> cover = coverOf(step, texture, laid, source)) {
            SDL_Rect hidden;
            if (SDL_IntersectRect(&*cover, &clips[i], &hidden)) addCover(covers, hidden);
        }
    }
    std::ranges::reverse(shown);
    return shown;
}

std::optional<SDL_Rect> SdlCanvas::coverOf(const Step& step, const TextureCache::Texture* texture, const SDL_Rect& laid,
                                           const SDL_Rect& source) const {
    if (step.paint.tint.a < 255 || step.paint.additive) return std::nullopt;
    switch (step.kind) {
        case Step::Kind::fill: return step.area;
        case Step::Kind::whole: {
            const Whole& whole = _wholes.at(step.whole);
            if (whole.picture && whole.picture->opaque && !whole.changed) return step.area;
            return std::nullopt;
        }
        case Step::Kind::copy: {
            if (!texture) return std::nullopt;
            if (texture->opaque) return laid;
            SDL_Rect solid = toSdl(texture->solid);
            if (!SDL_IntersectRect(&solid, &source, &solid)) return std::nullopt;
            if (laid.w == source.w && laid.h == source.h) {
                return SDL_Rect{laid.x + solid.x - source.x, laid.y + solid.y - source.y, solid.w, solid.h};
            }
            // Stretched, a pixel at the solid part's edge may mix in one beyond it.
            const float across = static_cast<float>(laid.w) / static_cast<float>(source.w);
            const float down = static_cast<float>(laid.h) / static_cast<float>(source.h);
            const int left = static_cast<int>(std::ceil(laid.x + (solid.x - source.x) * across)) + 1;
            const int top = static_cast<int>(std::ceil(laid.y + (solid.y - source.y) * down)) + 1;
            const int right = static_cast<int>(std::floor(laid.x + (solid.x + solid.w - source.x) * across)) - 1;
            const int bottom = static_cast<int>(std::floor(laid.y + (solid.y + solid.h - source.y) * down)) - 1;
            if (right <= left || bottom <= top) return std::nullopt;
            return SDL_Rect{left, top, right - left, bottom - top};
        }
        default: return std::nullopt;
    }
}

void SdlCanvas::perform(const Step& step, const TextureCache::Texture* picture) {
    switch (step.kind) {
        case Step::Kind::copy: {
            const bool whole = SDL_RectEmpty(&step.part);
            const SDL_Rect area = whole ? keptPart(*picture, step.area) : step.area;
            // The software renderer lays an opaque texture with a constant alpha as though it covered what is there,
            // which in a picture with an alpha of its own makes what shows through it opaque.
            const bool faded = picture->opaque && step.paint.tint.a < 255 && !step.paint.additive;
            if (faded && _painting && _software && layFaded(step, *picture, area)) return;
            const bool laid = layPlain(step, *picture, area);
            if (laid && !_copies) return;
            SDL_Texture* texture = prepared(*picture, step.paint);
            if (!laid && (!whole || !laySolidApart(*picture, step.paint, area))) {
                SDL_RenderCopy(_renderer, texture, whole ? nullptr : &step.part, &area);
            }
            if (_copies) _copies->push_back({texture, area.x, area.y, area.w, area.h});
            return;
        }
        case Step::Kind::turnedCopy: {
            // Turned about the middle of the whole picture.
            const SDL_FRect& whole = step.turnedArea;
            const float across = whole.w / static_cast<float>(picture->width);
            const float down = whole.h / static_cast<float>(picture->height);
            const PixelArea& kept = picture->kept;
            const SDL_FRect area{whole.x + kept.left * across, whole.y + kept.top * down, kept.width * across,
                                 kept.height * down};
            const SDL_FPoint middle{whole.w / 2 - kept.left * across, whole.h / 2 - kept.top * down};
            // The renderer blends a plain picture quickly, all of the box that holds it turned; one that it adds,
            // tints or fades it blends several times as slowly, and one that covers it lays through masks.
            const bool slowForRenderer = step.paint.additive || step.paint.tint != Color{} || picture->opaque;
            if (_software && slowForRenderer && layTurned(step, *picture, area, middle)) return;
            // With the nearest pixels: the smoothing of the software renderer blurs a picture that is turned a little,
            // as the figures lean, and it costs three times as much.
            SDL_Texture* texture = prepared(*picture, step.paint);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            SDL_RenderCopyExF(_renderer, texture, nullptr, &area, step.angle, &middle, SDL_FLIP_NONE);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            return;
        }
        case Step::Kind::sector:
            SDL_RenderGeometry(_renderer, prepared(*picture, step.paint), step.fan.data(),
                               static_cast<int>(step.fan.size()), nullptr, 0);
            return;
        case Step::Kind::fill:
            SDL_SetRenderDrawBlendMode(_renderer, step.paint.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, step.paint.tint.r, step.paint.tint.g, step.paint.tint.b,
                                   step.paint.tint.a);
            SDL_RenderFillRect(_renderer, &step.area);
            return;
        case Step::Kind::clip:
            SDL_RenderSetClipRect(_renderer, &step.area);
            if (!_painting) _rendererClip = fromSdl(step.area);
            return;
        case Step::Kind::whole: {
            Whole& whole = _wholes.at(step.whole);
            if (whole.picture && whole.changed && !repaintChanged(whole)) spare(whole);
            if (!whole.picture) {
                whole.picture = paintWhole(whole);
                whole.changed.reset();
            }
            const SDL_Rect area = keptPart(*whole.picture, step.area);
            SDL_Texture* texture = prepared(*whole.picture, {});
            if (!laySolidApart(*whole.picture, {}, area)) SDL_RenderCopy(_renderer, texture, nullptr, &area);
            return;
        }
    }
}

bool SdlCanvas::laySolidApart(const TextureCache::Texture& picture, const Paint& paint, const SDL_Rect& area) {
    const PixelArea& solid = picture.solid;
    const PixelArea& all = picture.kept;
    const int pixels = solid.width * solid.height;
    const bool worthIt = pixels >= kSolidWorthLayingApart && 2 * pixels >= all.width * all.height;
    // Only where each pixel is laid as it is: parts of a stretched picture would be sampled apart from their
    // neighbours, and their edges would show.
    const bool asItIs = area.w == all.width && area.h == all.height;
    if (!_software || !worthIt || !asItIs || paint.tint.a < 255 || paint.additive) return false;
    SDL_Texture* texture = picture.handle.get();
    const auto lay = [&](int left, int top, int right, int bottom, SDL_BlendMode mode) {
        const SDL_Rect part{left, top, right - left, bottom - top};
        if (SDL_RectEmpty(&part)) return;
        const SDL_Rect to{area.x + left, area.y + top, part.w, part.h};
        SDL_SetTextureBlendMode(texture, mode);
        SDL_RenderCopy(_renderer, texture, &part, &to);
    };
    const int right = solid.left + solid.width;
    const int bottom = solid.top + solid.height;
    lay(solid.left, solid.top, right, bottom, SDL_BLENDMODE_NONE);
    lay(0, 0, area.w, solid.top, SDL_BLENDMODE_BLEND);
    lay(0, bottom, area.w, area.h, SDL_BLENDMODE_BLEND);
    lay(0, solid.top, solid.left, bottom, SDL_BLENDMODE_BLEND);
    lay(right, solid.top, area.w, bottom, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlCanvas::layTurned(const Step& step, const TextureCache::Texture& picture, const SDL_FRect& area,
                          SDL_FPoint middle) {
    TurnedCopy copy{.left = area.x,
                    .top = area.y,
                    .across = area.w,
                    .down = area.h,
                    .pivotX = area.x + middle.x,
                    .pivotY = area.y + middle.y,
                    .degrees = step.angle};
    return layOurselves(step, picture, copy, toSdl(copy.reach()));
}

bool SdlCanvas::layFaded(const Step& step, const TextureCache::Texture& picture, const SDL_Rect& area) {
    // The part that the copy lays, stretched over the area, places the whole texture.
    const SDL_Rect part =
        SDL_RectEmpty(&step.part) ? SDL_Rect{0, 0, picture.kept.width, picture.kept.height} : step.part;
    const float across = static_cast<float>(area.w) / static_cast<float>(part.w);
    const float down = static_cast<float>(area.h) / static_cast<float>(part.h);
    TurnedCopy copy{.left = static_cast<float>(area.x) - static_cast<float>(part.x) * across,
                    .top = static_cast<float>(area.y) - static_cast<float>(part.y) * down,
                    .across = static_cast<float>(picture.kept.width) * across,
                    .down = static_cast<float>(picture.kept.height) * down};
    return layOurselves(step, picture, copy, area);
}

SDL_Rect SdlCanvas::leftByClip(const SDL_Rect& area) const {
    SDL_Rect bounds;
    SDL_RenderGetViewport(_renderer, &bounds);
    bounds.x = bounds.y = 0;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return {};
    }
    SDL_Rect left{};
    return SDL_IntersectRect(&area, &bounds, &left) ? left : SDL_Rect{};
}

SDL_Texture* SdlCanvas::prepared(const TextureCache::Texture& picture, const Paint& paint) {
    return painted(_textures.handleOf(picture), picture.opaque, paint);
}

bool SdlCanvas::layPlain(const Step& step, const TextureCache::Texture& picture, const SDL_Rect& area) {
    if (!_output || !picture.plain || step.paint.tint != Color{} || step.paint.additive) return false;
    const SDL_Rect part =
        SDL_RectEmpty(&step.part) ? SDL_Rect{0, 0, picture.kept.width, picture.kept.height} : step.part;
    if (area.w != part.w || area.h != part.h || SDL_GetRenderTarget(_renderer)) return false;
    const SDL_Rect touched = leftByClip(area);
    if (SDL_RectEmpty(&touched)) return true;
    SDL_RenderFlush(_renderer);  // Whatever it has queued lies beneath.
    const int outputPitch = _output->pitch / static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* onto =
        static_cast<std::uint32_t*>(_output->pixels) + static_cast<std::ptrdiff_t>(touched.y) * outputPitch + touched.x;
    picture.plain->layOn(part.x + touched.x - area.x, part.y + touched.y - area.y, touched.w, touched.h, onto,
                         outputPitch);
    return true;
}

bool SdlCanvas::layOurselves(const Step& step, const TextureCache::Texture& picture, TurnedCopy& copy,
                             SDL_Rect within) {
    const std::vector<std::uint32_t>* pixels = turnedSource(step.key, picture);
    if (!pixels) return false;
    const bool covers = picture.opaque && step.paint.tint.a == 255;
    copy.pixels = *pixels;
    copy.width = picture.kept.width;
    copy.height = picture.kept.height;
    copy.blend = step.paint.additive ? TurnedCopy::Blend::add
                 : covers            ? TurnedCopy::Blend::none
                                     : TurnedCopy::Blend::blend;
    copy.tint = step.paint.tint;

    const SDL_Rect touched = leftByClip(within);
    if (SDL_RectEmpty(&touched)) return true;

    _turnedPixels.resize(static_cast<std::size_t>(touched.w) * touched.h);
    const int pitch = touched.w * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_RenderReadPixels(_renderer, &touched, SDL_PIXELFORMAT_ARGB8888, _turnedPixels.data(), pitch) != 0) {
        return false;
    }
    copy.layOn(fromSdl(touched), _turnedPixels);
    if (touched.w > _turnedTextureWidth || touched.h > _turnedTextureHeight) {
        _turnedTextureWidth = std::max(touched.w, _turnedTextureWidth);
        _turnedTextureHeight = std::max(touched.h, _turnedTextureHeight);
        _turnedTexture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               _turnedTextureWidth, _turnedTextureHeight));
        if (!_turnedTexture) throw Error(fmt::format("cannot make a texture: {}", SDL_GetError()));
        SDL_SetTextureBlendMode(_turnedTexture.get(), SDL_BLENDMODE_NONE);
    }
    const SDL_Rect part{0, 0, touched.w, touched.h};
    SDL_UpdateTexture(_turnedTexture.get(), &part, _turnedPixels.data(), pitch);
    SDL_RenderCopy(_renderer, _turnedTexture.get(), &part, &touched);
    return true;
}

/// The renderer keeps a texture's pixels to itself, so they are copied onto a texture that can be read.
const std::vector<std::uint32_t>* SdlCanvas::turnedSource(const TextureKey& key, const TextureCache::Texture& picture) {
    TurnedSource& source = _turnedSources[key];
    source.frame = _textures.frame();
    SDL_Texture* texture = _textures.handleOf(picture);
    if (source.texture == texture) return &source.pixels;

    const int width = picture.kept.width;
    const int height = picture.kept.height;
    const std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> target(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* const outer = SDL_GetRenderTarget(_renderer);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    if (!target || SDL_SetRenderTarget(_renderer, target.get()) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    source.pixels.resize(static_cast<std::size_t>(width) * height);
    const bool read = SDL_RenderCopy(_renderer, texture, nullptr, nullptr) == 0 &&
                      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, source.pixels.data(),
                                           width * static_cast<int>(sizeof(std::uint32_t))) == 0;
    SDL_SetRenderTarget(_renderer, outer);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!read) {
        _turnedSources.erase(key);
        return nullptr;
    }
    source.texture = texture;
    return &source.pixels;
}

SDL_Rect SdlCanvas::touchedBy(const Step& step) {
    if (step.kind == Step::Kind::turnedCopy) {
        // Any turn stays within the circle about the middle.
        const SDL_FRect& box = step.turnedArea;
        const float radius = std::hypot(box.w, box.h) / 2;
        return snapped({box.x + box.w / 2 - radius, box.y + box.h / 2 - radius, 2 * radius, 2 * radius});
    }
    if (step.kind == Step::Kind::sector) {
        std::vector<SDL_Point> corners;
        for (const SDL_Vertex& vertex : step.fan) {
            corners.push_back(
                {static_cast<int>(std::floor(vertex.position.x)), static_cast<int>(std::floor(vertex.position.y))});
            corners.push_back(
                {static_cast<int>(std::ceil(vertex.position.x)), static_cast<int>(std::ceil(vertex.position.y))});
        }
        SDL_Rect touched{};
        SDL_EnclosePoints(corners.data(), static_cast<int>(corners.size()), nullptr, &touched);
        return touched;
    }
    return step.area;
}

std::optional<SDL_Rect> SdlCanvas::changedBetween(const std::vector<Step>& before, const std::vector<Step>& after,
                                                  SDL_Rect clip) {
    if (before.size() != after.size()) return std::nullopt;
    SDL_Rect changed{};
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Step& step = after[i];
        if (step.kind == Step::Kind::clip) {
            if (!step.isLike(before[i])) return std::nullopt;
            clip = step.area;
            continue;
        }
        if (step.isLike(before[i])) continue;
        for (const Step* side : {&before[i], &step}) {
            const SDL_Rect touched = touchedBy(*side);
            SDL_Rect seen;
            if (SDL_IntersectRect(&touched, &clip, &seen)) SDL_UnionRect(&changed, &seen, &changed);
        }
    }
    return changed;
}

bool SdlCanvas::drawAsOne(const void* id, const Transform& drawn, const Transform& shown,
                          const std::function<void()>& content) {
    const Transform stretch = _toPixels * shown * drawn.inverse() * _toPixels.inverse();
    if (_gathered || !stretch.isUpright() || stretch.a <= 0 || stretch.d <= 0) return false;
    // The first frame that asks draws the parts, so the picture is not made on the frame that opens a popup or
    // starts to move it, which has enough to do.
    const auto [entry, fresh] = _wholes.try_emplace(id);
    entry->second.frame = _textures.frame();
    if (fresh) return false;
    const Rect outerClip = _clip;
    std::vector<Step> steps;
    _gathered = &steps;
    try {
        content();
    } catch (...) {
        _gathered = nullptr;
        _clip = outerClip;
        throw;
    }
    _gathered = nullptr;
    _clip = outerClip;

    const SDL_Rect start = snapped(outerClip);
    SDL_Rect clip = start;
    SDL_Rect reach{};
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::clip) {
            clip = step.area;
            continue;
        }
        const SDL_Rect touched = touchedBy(step);
        SDL_Rect seen;
        if (SDL_IntersectRect(&touched, &clip, &seen)) SDL_UnionRect(&reach, &seen, &reach);
    }
    if (SDL_RectEmpty(&reach)) return true;

    Whole& whole = entry->second;
    const bool sameBox = whole.reach == fromSdl(reach) && whole.clip == fromSdl(start);
    const bool alike =
        sameBox && std::ranges::equal(whole.steps, steps, [](const Step& p, const Step& q) { return p.isLike(q); });
    if (!alike && whole.picture) {
        // Where only some parts have changed, as a tab that lights up while a popup still grows, only what they
        // cover is painted again.
        const std::optional<SDL_Rect> changed = sameBox ? changedBetween(whole.steps, steps, start) : std::nullopt;
        if (changed) {
            SDL_Rect all = whole.changed ? toSdl(*whole.changed) : *changed;
            SDL_UnionRect(&all, &*changed, &all);
            whole.changed = fromSdl(all);
        } else {
            spare(whole);
            whole.changed.reset();
        }
    }
    // Laid where it was drawn, a group whose parts have just changed is drawn from them, as cheap as its parts alone:
    // a picture that the next change may make stale would cost more. It is painted once they hold still.
    constexpr float kNear = 1e-4f;
    const bool atRest = std::abs(stretch.a - 1) < kNear && std::abs(stretch.d - 1) < kNear &&
                        std::abs(stretch.tx) < kNear * 100 && std::abs(stretch.ty) < kNear * 100;
    if (!alike && atRest) {
        for (const Step& step : steps) take(step);
        take({.kind = Step::Kind::clip, .area = start});
    }
    whole.steps = std::move(steps);
    whole.reach = fromSdl(reach);
    whole.clip = fromSdl(start);
    if (!alike && atRest) return true;
    const Rect drawnArea{static_cast<float>(reach.x), static_cast<float>(reach.y), static_cast<float>(reach.w),
                         static_cast<float>(reach.h)};
    take({.kind = Step::Kind::whole, .area = snapped(stretch.bounds(drawnArea)), .whole = id});
    return true;
}

/// Performs the steps on a texture of their own, of that area of the output. The renderer blends straight colours
/// into it as into a picture whose colours are premultiplied, so those are made straight again as they are read back.
std::span<std::uint32_t> SdlCanvas::paintArea(const Whole& whole, const SDL_Rect& area, bool& opaque) {
    Spare target = takeSpare(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (SDL_SetRenderTarget(_renderer, target.texture.get()) != 0) {
        throw Error(fmt::format("cannot draw on a texture: {}", SDL_GetError()));
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    const auto moved = [&area](SDL_Rect rect) { return SDL_Rect{rect.x - area.x, rect.y - area.y, rect.w, rect.h}; };
    const SDL_Rect clip = moved(toSdl(whole.clip));
    SDL_RenderSetClipRect(_renderer, &clip);
    std::vector<Copy>* const copies = std::exchange(_copies, nullptr);
    _painting = true;
    for (Step step : whole.steps) {
        step.area = moved(step.area);
        step.turnedArea.x -= static_cast<float>(area.x);
        step.turnedArea.y -= static_cast<float>(area.y);
        for (SDL_Vertex& vertex : step.fan) {
            vertex.position.x -= static_cast<float>(area.x);
            vertex.position.y -= static_cast<float>(area.y);
        }
        const TextureCache::Texture* texture = step.texture ? step.texture : _textures.find(step.key);
        if (texture || step.kind == Step::Kind::fill || step.kind == Step::Kind::clip) perform(step, texture);
    }
    _painting = false;
    _copies = copies;

    _painted.resize(static_cast<std::size_t>(area.w) * area.h);
    const std::span<std::uint32_t> pixels(_painted);
    const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                          area.w * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderTarget(_renderer, nullptr);
    giveSpare(std::move(target));
    if (read != 0) throw Error(fmt::format("cannot read a texture: {}", SDL_GetError()));
    // On this thread: it takes a fraction of a millisecond, and a worker that the machine keeps waiting would hold
    // up the whole frame.
    opaque = straighten(pixels);
    return pixels;
}

TextureCache::Texture SdlCanvas::paintWhole(const Whole& whole) {
    const SDL_Rect reach = toSdl(whole.reach);
    bool opaque = false;
    const std::span<const std::uint32_t> pixels = paintArea(whole, reach, opaque);
    TextureCache::Texture picture{.opaque = opaque,
                                  .width = reach.w,
                                  .height = reach.h,
                                  .kept = {0, 0, reach.w, reach.h},
                                  .solid = opaque ? PixelArea{} : solidArea(pixels, reach.w, reach.h),
                                  .bytes = pixels.size() * sizeof(std::uint32_t),
                                  .lastUsed = _textures.frame()};
    // As the cache keeps an opaque picture, which is laid several times as fast.
    picture.handle = takeSpare(pictureFormat(opaque), SDL_TEXTUREACCESS_STATIC, reach.w, reach.h).texture;
    SDL_UpdateTexture(picture.handle.get(), nullptr, pixels.data(), reach.w * static_cast<int>(sizeof(std::uint32_t)));
    return picture;
}

bool SdlCanvas::repaintChanged(Whole& whole) {
    const SDL_Rect reach = toSdl(whole.reach);
    SDL_Rect changed = toSdl(*std::exchange(whole.changed, std::nullopt));
    if (!SDL_IntersectRect(&changed, &reach, &changed)) return true;
    bool opaque = false;
    const std::span<const std::uint32_t> pixels = paintArea(whole, changed, opaque);
    // An opaque picture has no alpha to take a part that lets what is beneath show.
    if (whole.picture->opaque && !opaque) return false;
    const SDL_Rect part{changed.x - reach.x, changed.y - reach.y, changed.w, changed.h};
    if (!opaque) keepSolidOpaque(*whole.picture, part, pixels);
    return SDL_UpdateTexture(whole.picture->handle.get(), &part, pixels.data(),
                             changed.w * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

SdlCanvas::Spare SdlCanvas::takeSpare(std::uint32_t format, int access, int width, int height) {
    const auto found = std::ranges::find_if(_spares, [&](const Spare& spare) {
        return spare.format == format && spare.access == access && spare.width == width && spare.height == height;
    });
    if (found != _spares.end()) {
        Spare spare = std::move(*found);
        _spares.erase(found);
        return spare;
    }
    Spare made{.format = format, .access = access, .width = width, .height = height};
    made.texture.reset(SDL_CreateTexture(_renderer, format, access, width, height));
    if (!made.texture) throw Error(fmt::format("cannot make a texture: {}", SDL_GetError()));
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
    return made;
}

void SdlCanvas::giveSpare(Spare spare) {
    if (_spares.size() == kMostSpares) _spares.erase(_spares.begin());
    spare.frame = _textures.frame();
    _spares.push_back(std::move(spare));
}

void SdlCanvas::spare(Whole& whole) {
    if (!whole.picture) return;
    giveSpare({.texture = std::move(whole.picture->handle),
               .format = pictureFormat(whole.picture->opaque),
               .access = SDL_TEXTUREACCESS_STATIC,
               .width = whole.picture->width,
               .height = whole.picture->height});
    whole.picture.reset();
}

std::uint32_t SdlCanvas::pictureFormat(bool opaque) {
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

void SdlCanvas::keepSolidOpaque(TextureCache::Texture& picture, const SDL_Rect& part,
                                std::span<const std::uint32_t> pixels) {
    const SDL_Rect solid = toSdl(picture.solid);
    SDL_Rect both;
    if (!SDL_IntersectRect(&solid, &part, &both)) return;
    for (int y = both.y; y < both.y + both.h; ++y) {
        const auto row = pixels.subspan(static_cast<std::size_t>(y - part.y) * part.w + (both.x - part.x), both.w);
        if (std::ranges::any_of(row, [](std::uint32_t pixel) { return pixel >> 24 != 255; })) {
            picture.solid = {};
            return;
        }
    }
}

void SdlCanvas::followScale(float scale) {
    if (scale != _toPixels.a) _resizedAtFrame = _textures.frame();
    if (_rasterScale == 0 || _textures.frame() - _resizedAtFrame >= kFramesAfterResize) _rasterScale = scale;
}

void SdlCanvas::setClip(const std::optional<Rect>& clip) {
    _clip = clip ? _toPixels.bounds(*clip).intersection(_viewport) : _viewport;
    const SDL_Rect pixels = snapped(_clip);
    if (SDL_RectEmpty(&pixels)) _clip = {};  // SDL would take an empty rectangle for no clip at all.
    take({.kind = Step::Kind::clip, .area = pixels});
}

std::optional<SdlCanvas::Placement> SdlCanvas::place(Size box, const Transform& transform, bool unseen) const {
    const Transform t = _toPixels * transform;
    const Rect bounds = t.bounds(Rect::of(box));
    if (Rect::of(box).empty() || (!unseen && (_clip.empty() || !bounds.overlaps(_clip)))) return std::nullopt;
    const Size size =
        t.isUpright() ? bounds.size() : Size{box.width * std::hypot(t.a, t.b), box.height * std::hypot(t.c, t.d)};
    if (std::min(size.width, size.height) < 0.25f) return std::nullopt;
    return Placement{t, bounds, size};
}

/// Rasterising anew on every frame of a zoom would stall it, so a picture counts as changing from its second new
/// size on, until it is wanted at one size twice running.
bool SdlCanvas::isChangingSize(const TextureKey& picture, Size shown) {
    Misses& misses = _misses[picture];
    if (misses.frame != _textures.frame()) misses.earlier = std::exchange(misses.latest, {});
    misses.frame = _textures.frame();
    misses.latest.push_back(shown);
    return !misses.earlier.empty() && std::ranges::find(misses.earlier, shown) == misses.earlier.end();
}

template <class Render>
SdlCanvas::Step SdlCanvas::pictureFor(TextureKey key, Size shown, Size natural, const Paint& paint,
                                      const Render& render) {
    const TextureKey picture = key;
    shown = rasterSize(shown);
    setSize(key, shown);
    if (const auto* texture = _textures.find(key)) return {.texture = texture, .key = key, .paint = paint};
    // Taken from the thread as the frame ends, and only if it shows: it may still be being made.
    if (!_foresight.has(key) && isChangingSize(picture, shown)) {
        setSize(key, standInSize(shown, {natural.width * _rasterScale, natural.height * _rasterScale}));
        if (const auto* texture = _textures.find(key)) return {.texture = texture, .key = key, .paint = paint};
    }

    const auto finished = [key, render](int width, int height, Workers* workers) {
        Bitmap bitmap = render(width, height, workers);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    };
    if (std::ranges::none_of(_wanted, [&key](const Wanted& other) { return other.key == key; })) {
        _wanted.push_back({key, finished});
    }
    return {.key = key, .paint = paint};
}

template <class Render>
void SdlCanvas::draw(TextureKey key, Size box, Size natural, const Transform& transform, const Paint& paint,
                     const Render& render) {
    const auto placement = paint.tint.a > 0 ? place(box, transform) : std::nullopt;
    if (!placement) return;
    const auto& [t, bounds, size] = *placement;
    // A picture that grows from nothing, as a reward flies in, would be rasterised at a pixel or so, for a speck.
    if (size.width < kSpeck && size.height < kSpeck) return;

    orient(key, t, paint);
    Step step = pictureFor(key, size, natural, paint, render);
    if (t.isUpright()) {
        const SDL_Rect corner = snapped(bounds);
        step.kind = Step::Kind::copy;
        step.area = {corner.x, corner.y, wholePixels(size.width), wholePixels(size.height)};
    } else {
        const Point corner = bounds.centre() - size.centre();
        step.kind = Step::Kind::turnedCopy;
        step.turnedArea = {corner.x, corner.y, size.width, size.height};
        step.angle = std::atan2(t.b, t.a) * 180 / kPi;
    }
    take(std::move(step));
}

void SdlCanvas::drawFrame(const Frame& frame, Size box, const Insets& insets, const Transform& transform,
                          const Paint& paint) {
    // A picture that is not at hand is rasterised as the frame ends, so what it needs is copied.
    TextureKey key = keyOf(frame);
    if (insets == Insets{} || box == frame.size) {
        return draw(key, box, frame.size, transform, paint, [this, frame](int width, int height, Workers* workers) {
            return rasterise(_fonts, frame, width, height, workers);
        });
    }
    key.box = box;
    key.insets = insets;
    draw(key, box, box, transform, paint, [this, frame, insets, box](int width, int height, Workers* workers) {
        return rasteriseSliced(_fonts, frame, insets, box, width, height, workers);
    });
}

void SdlCanvas::drawAhead(const Frame& frame, Size box, const Transform& transform, const Paint& paint) {
    const auto placement = paint.tint.a > 0 ? place(box, transform, true) : std::nullopt;
    if (!placement || frame.insets != Insets{}) return;
    TextureKey key = keyOf(frame);
    orient(key, placement->toPixels, paint);
    setSize(key, rasterSize(placement->size));
    if (_textures.find(key)) return;
    _foresight.add(key, [this, frame, key](int width, int height) {
        Bitmap bitmap = rasterise(_fonts, frame, width, height, nullptr);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    });
}

void SdlCanvas::orient(TextureKey& key, const Transform& toPixels, const Paint& paint) {
    // Mirroring is done once, in the texture, because the software renderer is slow at it.
    const Transform& t = toPixels;
    key.grey = paint.grey;
    key.flipX = t.isUpright() && t.a < 0;
    key.flipY = t.isUpright() ? t.d > 0 : t.a * t.d - t.b * t.c > 0;
}

Size SdlCanvas::rasterSize(Size shown) const {
    const float lag = _rasterScale / _toPixels.a;
    return {shown.width * lag, shown.height * lag};
}

void SdlCanvas::drawSector(const Frame& frame, Size box, float fraction, const Transform& transform,
                           const Paint& paint) {
    if (fraction >= 1) return drawFrame(frame, box, {}, transform, paint);
    const auto placement = place(box, transform);
    if (!placement || fraction <= 0) return;

    TextureKey key = keyOf(frame);
    key.grey = paint.grey;
    key.whole = true;
    const auto render = [this, frame](int width, int height, Workers* workers) {
        return rasterise(_fonts, frame, width, height, workers);
    };
    Step step = pictureFor(key, placement->size, frame.size, paint, render);
    step.kind = Step::Kind::sector;

    const auto vertex = [&](Point unit) {
        const Point pixel = placement->toPixels.apply({unit.x * box.width, unit.y * box.height});
        return SDL_Vertex{{pixel.x, pixel.y},
                          {paint.tint.r, paint.tint.g, paint.tint.b, paint.tint.a},
                          {std::clamp(unit.x, 0.f, 1.f), std::clamp(1 - unit.y, 0.f, 1.f)}};
    };
    // A fan with a blade for each eighth of a turn, so that every corner of the box is a vertex.
    constexpr float kBlade = 0.125f;
    for (float from = 0; from < fraction; from += kBlade) {
        step.fan.insert(step.fan.end(), {vertex({0.5f, 0.5f}), vertex(onUnitSquare(from)),
                                         vertex(onUnitSquare(std::min(from + kBlade, fraction)))});
    }
    take(std::move(step));
}

void SdlCanvas::drawText(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) {
    if (!text.lines || text.lines->words.empty()) return;
    Paint faded = paint;
    faded.tint = paint.tint * Color{.a = std::exchange(color.a, 255)};
    const TextureKey key{.kind = TextureKey::Kind::text, .source = text.lines->fingerprint, .color = color};
    draw(key, text.size, text.size, transform, faded,
         [&fonts = _fonts, text, color](int width, int height, Workers* /*workers*/) {
             const float across = width / text.size.width;
             const float down = height / text.size.height;
             Bitmap letters = fonts.render(text, color, text.size.width > text.size.height ? across : down);
             if (std::abs(letters.width() - width) > 1 || std::abs(letters.height() - height) > 1) {
                 return letters.resized(width, height);
             }
             Bitmap exact(width, height);  // Only rounding differs, and resampling for that would blur the letters.
             exact.draw(letters, 0, 0);
             return exact;
         });
}

void SdlCanvas::releaseText(const TextLines& lines) { _textures.release(TextureKey::Kind::text, lines.fingerprint); }

void SdlCanvas::fill(Size box, Color top, Color bottom, const Transform& transform) {
    if (top == bottom && transform.isUpright()) {
        const auto placement = top.a > 0 ? place(box, transform) : std::nullopt;
        if (!placement) return;
        const SDL_Rect area = snapped(placement->bounds.intersection(_clip));
        if (SDL_RectEmpty(&area)) return;
        if (top.a < 255 && area.w * area.h >= kTile * kTile) return fillWithTiles(area, top);
        return take({.kind = Step::Kind::fill, .paint = {.tint = top}, .area = area});
    }
    const TextureKey key{.kind = TextureKey::Kind::gradient, .color = top, .bottomColor = bottom};
    draw(key, box, box, transform, {}, [top, bottom](int width, int height, Workers* /*workers*/) {
        Bitmap column(1, height);
        for (int y = 0; y < height; ++y) column.at(0, y) = Color{};
        column.tint(top, bottom);
        return column.sliced(width, height, {});
    });
}

/// The software renderer blends a colour into each pixel a few times more slowly than it lays an opaque texture with
/// a constant alpha, so a wide translucent fill is laid in tiles of its colour.
void SdlCanvas::fillWithTiles(const SDL_Rect& area, Color color) {
    const Color opaque{color.r, color.g, color.b};
    const TextureKey key{.kind = TextureKey::Kind::tile, .color = opaque, .width = kTile, .height = kTile};
    Step step{.kind = Step::Kind::copy, .texture = _textures.find(key), .key = key, .paint = {.tint = {.a = color.a}}};
    if (!step.texture && std::ranges::none_of(_wanted, [&key](const Wanted& other) { return other.key == key; })) {
        _wanted.push_back({key, [opaque](int width, int height, Workers* /*workers*/) {
                               Bitmap tile(width, height);
                               for (int y = 0; y < height; ++y) {
                                   for (int x = 0; x < width; ++x) tile.at(x, y) = opaque;
                               }
                               return tile;
                           }});
    }
    for (int top = area.y; top < area.y + area.h; top += kTile) {
        for (int left = area.x; left < area.x + area.w; left += kTile) {
            step.area = {left, top, std::min(kTile, area.x + area.w - left), std::min(kTile, area.y + area.h - top)};
            step.part = {0, 0, step.area.w, step.area.h};
            take(step);
        }
    }
}

}  // namespace velmora
