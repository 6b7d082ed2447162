// Groups of steps laid as one picture, painted once while they hold still.
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <span>

#include "base/error.h"
#include "host/gfx/canvas_step.h"

namespace velmora {
namespace {

/// How many textures that group pictures were painted on or into are kept for the next ones of their size.
constexpr std::size_t kMostSpares = 6;

/// Rows of a group's picture that one thread paints at a time.
constexpr int kBandRows = 64;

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
    const auto straightenOne = [&opaque](std::uint32_t& pixel) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 255) return;
        if (alpha >= kNearlyOpaque) {
            pixel |= 0xFF000000;
            return;
        }
        opaque = false;
        const std::uint8_t* row = &kQuotients[alpha * 256];
        pixel = alpha == 0 ? 0
                           : alpha << 24 | std::uint32_t{row[pixel >> 16 & 0xFF]} << 16 |
                                 std::uint32_t{row[pixel >> 8 & 0xFF]} << 8 | row[pixel & 0xFF];
    };
    // What is opaque, or nearly, is passed over, or made opaque, a run of pixels at a time.
    const auto nearlyOpaque = [](std::span<std::uint32_t, kOpaqueRun> run) {
        std::uint32_t least = 255;
        for (const std::uint32_t pixel : run) least = std::min(least, pixel >> 24);
        return least >= kNearlyOpaque;
    };
    std::size_t next = 0;
    for (; next + kOpaqueRun <= pixels.size(); next += kOpaqueRun) {
        const std::span<std::uint32_t, kOpaqueRun> run(&pixels[next], kOpaqueRun);
        if (allOpaque(run.data())) continue;
        if (nearlyOpaque(run)) {
            for (std::uint32_t& pixel : run) pixel |= 0xFF000000;
            continue;
        }
        for (std::uint32_t& pixel : run) straightenOne(pixel);
    }
    for (; next < pixels.size(); ++next) straightenOne(pixels[next]);
    return opaque;
}

}  // namespace

/// The renderer draws on the group's target, and the canvas neither records copies nor lays pictures on the output,
/// until this ends. However it ends, by a step that throws too, the rest of the frame is drawn on the output again,
/// whose viewport and clip the renderer gives back with it.
class SdlCanvas::Painting {
public:
    Painting(SdlCanvas& canvas, SDL_Texture* target) : _canvas(canvas), _outer(SDL_GetRenderTarget(canvas._renderer)) {
        if (SDL_SetRenderTarget(canvas._renderer, target) != 0) {
            throw Error(fmt::format("cannot draw on a texture: {}", SDL_GetError()));
        }
        _copies = std::exchange(canvas._copies, nullptr);
        _onOutput = std::exchange(canvas._onOutput, false);
        canvas._painting = true;
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting() {
        SDL_SetRenderTarget(_canvas._renderer, _outer);
        _canvas._painting = false;
        _canvas._copies = _copies;
        _canvas._onOutput = _onOutput;
    }

private:
    SdlCanvas& _canvas;
    SDL_Texture* _outer;
    std::vector<Copy>* _copies = nullptr;
    bool _onOutput = false;
};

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

void SdlCanvas::wantAsOne(const void* id) {
    ++_unsettled;
    _wholes.try_emplace(id).first->second.frame = _textures.frame();
}

bool SdlCanvas::drawAsOne(const void* id, const Transform& drawn, const Transform& shown,
                          const std::function<void()>& content) {
    ++_unsettled;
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
        for (const Step& step : steps) take(Step(step));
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

/// Performs the steps on a target of their own, in that area of the output, and reads back what they paint there. The
/// renderer blends straight colours into it as into a picture whose colours are premultiplied, so those are made
/// straight again as they are read back.
std::span<std::uint32_t> SdlCanvas::paintArea(const Whole& whole, const SDL_Rect& area, bool& opaque,
                                              std::vector<SolidRun>* runs) {
    if (_ahead && _ahead->whole == &whole && fromSdl(area) == whole.reach) {
        const std::unique_ptr<PaintingAhead> ahead = std::move(_ahead);
        ahead->bands.finish();
        opaque = std::ranges::all_of(ahead->opaqueBands, [](char band) { return band != 0; });
        if (runs) *runs = std::move(ahead->runs);
        return _painted;
    }
    // A group of plain pictures, as a popup's board and rows, is painted several times as fast without the renderer,
    // and its pictures keep the form in which they are laid plainly once it holds still.
    if (const auto layings = plainLayings(whole, area)) return paintOurselves(*layings, area, opaque, runs);
    // The whole picture is painted in the corner of the scratch that then stretches it, which spares a texture of its
    // size. A part of it is painted on a texture of the part's size, whose edges cut what its steps lay beyond.
    std::optional<Spare> spare;
    SDL_Texture* target = nullptr;
    if (fromSdl(area) == whole.reach)
        target = _stretched.scratch(SDL_PIXELFORMAT_ARGB8888, {area.w, area.h}, {area.w, area.h});
    if (!target) {
        spare = takeSpare(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
        target = spare->texture.get();
    }
    // Until the pixels have been read, or a step throws.
    std::optional<Painting> painting(std::in_place, *this, target);
    const SDL_Rect corner{0, 0, area.w, area.h};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &corner);
    const auto moved = [&area](SDL_Rect rect) { return SDL_Rect{rect.x - area.x, rect.y - area.y, rect.w, rect.h}; };
    const SDL_Rect clip = moved(toSdl(whole.clip));
    SDL_RenderSetClipRect(_renderer, &clip);
    for (Step step : whole.steps) {
        step.area = moved(step.area);
        step.turnedArea.x -= static_cast<float>(area.x);
        step.turnedArea.y -= static_cast<float>(area.y);
        for (SDL_Vertex& vertex : step.fan) {
            vertex.position.x -= static_cast<float>(area.x);
            vertex.position.y -= static_cast<float>(area.y);
        }
        const TextureCache::Texture* texture = pictureOf(step);
        if (texture || !step.laysPicture()) perform(step, texture);
    }

    _painted.resize(static_cast<std::size_t>(area.w) * area.h);
    const std::span<std::uint32_t> pixels(_painted);
    const int read = SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                          area.w * static_cast<int>(sizeof(std::uint32_t)));
    painting.reset();
    if (spare) giveSpare(std::move(*spare));
    if (read != 0) throw Error(fmt::format("cannot read a texture: {}", SDL_GetError()));
    // On this thread: it takes a fraction of a millisecond, and a worker that the machine keeps waiting would hold
    // up the whole frame.
    opaque = straighten(pixels);
    return pixels;
}

std::optional<std::vector<SdlCanvas::PlainLaying>> SdlCanvas::plainLayings(const Whole& whole, const SDL_Rect& area) {
    const auto moved = [&area](SDL_Rect rect) { return SDL_Rect{rect.x - area.x, rect.y - area.y, rect.w, rect.h}; };
    std::vector<PlainLaying> layings;
    SDL_Rect clip = moved(toSdl(whole.clip));
    for (const Step& step : whole.steps) {
        if (step.kind == Step::Kind::clip) {
            clip = moved(step.area);
            continue;
        }
        if (step.kind != Step::Kind::copy) return std::nullopt;
        const TextureCache::Texture* picture = pictureOf(step);
        if (!picture) continue;  // Neither way lays a picture that is not at hand.
        if (!picture->plain || step.paint.tint != Color{} || step.paint.additive) return std::nullopt;
        const bool wholePicture = SDL_RectEmpty(&step.part);
        const SDL_Rect laid = wholePicture ? keptPart(*picture, step.area) : step.area;
        const SDL_Rect part = wholePicture ? SDL_Rect{0, 0, picture->kept.width, picture->kept.height} : step.part;
        if (laid.w != part.w || laid.h != part.h) return std::nullopt;
        layings.push_back({picture->plain, moved(laid), clip, part.x, part.y});
    }
    return layings;
}

std::span<std::uint32_t> SdlCanvas::paintOurselves(const std::vector<PlainLaying>& layings, const SDL_Rect& area,
                                                   bool& opaque, std::vector<SolidRun>* runs) {
    _painted.resize(static_cast<std::size_t>(area.w) * area.h);
    if (runs) runs->assign(static_cast<std::size_t>(area.h), {});
    // In bands of rows side by side: each pixel is painted alone, so the picture is the same however they are shared.
    std::vector<char> opaqueBands(static_cast<std::size_t>((area.h + kBandRows - 1) / kBandRows));
    _workers.forEachBand(area.h, kBandRows, [&](int first, int count) {
        opaqueBands[static_cast<std::size_t>(first / kBandRows)] = paintRows(layings, area, first, count, runs);
    });
    opaque = std::ranges::all_of(opaqueBands, [](char band) { return band != 0; });
    return _painted;
}

bool SdlCanvas::paintRows(const std::vector<PlainLaying>& layings, const SDL_Rect& area, int first, int count,
                          std::vector<SolidRun>* runs) {
    const SDL_Rect rows{0, first, area.w, count};
    const std::span<std::uint32_t> pixels = std::span(_painted).subspan(static_cast<std::size_t>(rows.y) * area.w,
                                                                        static_cast<std::size_t>(rows.h) * area.w);
    std::ranges::fill(pixels, 0);
    for (const PlainLaying& laying : layings) {
        // As the renderer, which cuts every copy to its clip and to its target; an empty clip leaves nothing.
        SDL_Rect touched;
        if (!SDL_IntersectRect(&laying.laid, &laying.clip, &touched) || !SDL_IntersectRect(&touched, &rows, &touched)) {
            continue;
        }
        laying.picture->layOn(laying.partX + touched.x - laying.laid.x, laying.partY + touched.y - laying.laid.y,
                              touched.w, touched.h, &_painted[static_cast<std::size_t>(touched.y) * area.w + touched.x],
                              area.w);
    }
    const bool opaque = straighten(pixels);
    for (int y = rows.y; runs && y < rows.y + rows.h; ++y) {
        (*runs)[y] = solidRunOf(
            std::span(_painted).subspan(static_cast<std::size_t>(y) * area.w, static_cast<std::size_t>(area.w)));
    }
    return opaque;
}

void SdlCanvas::paintAhead(const std::vector<const Step*>& shown) {
    const Whole* painted = nullptr;
    for (const Step* step : shown) {
        if (step->kind != Step::Kind::whole) continue;
        const Whole& whole = _wholes.at(step->whole);
        if (whole.picture && !whole.changed) continue;
        if (painted || whole.picture) return;
        painted = &whole;
    }
    if (!painted) return;
    const SDL_Rect area = toSdl(painted->reach);
    std::optional<std::vector<PlainLaying>> layings = plainLayings(*painted, area);
    if (!layings) return;
    _painted.resize(static_cast<std::size_t>(area.w) * area.h);
    auto ahead = std::make_unique<PaintingAhead>(
        PaintingAhead{.whole = painted,
                      .layings = *std::move(layings),
                      .opaqueBands = std::vector<char>(static_cast<std::size_t>((area.h + kBandRows - 1) / kBandRows)),
                      .runs = std::vector<SolidRun>(static_cast<std::size_t>(area.h))});
    ahead->bands = _workers.startBands(area.h, kBandRows, [this, area, &ahead = *ahead](int first, int count) {
        ahead.opaqueBands[static_cast<std::size_t>(first / kBandRows)] =
            paintRows(ahead.layings, area, first, count, &ahead.runs);
    });
    _ahead = std::move(ahead);
}

void SdlCanvas::repaintStale(Whole& whole) {
    const bool paints = !whole.picture || whole.changed.has_value();
    try {
        if (whole.picture && whole.changed && !repaintChanged(whole)) spare(whole);
        if (!whole.picture) {
            whole.picture = paintWhole(whole);
            whole.changed.reset();
        }
    } catch (...) {
        // Half painted, or with a change forgotten: the next frame that shows the group paints it anew.
        spare(whole);
        throw;
    }
    // Shown as it is, without what it lacks, and painted again on the next frame, which makes those pictures again.
    if (paints && lacksPart(whole)) whole.changed = whole.reach;
}

bool SdlCanvas::lacksPart(const Whole& whole) {
    return std::ranges::any_of(whole.steps,
                               [this](const Step& step) { return step.laysPicture() && !pictureOf(step); });
}

TextureCache::Texture SdlCanvas::paintWhole(Whole& whole) {
    const SDL_Rect reach = toSdl(whole.reach);
    bool opaque = false;
    std::vector<SolidRun> runs;
    // One with an alpha of its own keeps its pixels beside the texture that it gets once it rests.
    _textures.makeRoom(2 * static_cast<std::size_t>(reach.w) * reach.h * sizeof(std::uint32_t), keptBeside());
    const std::span<const std::uint32_t> pixels = paintArea(whole, reach, opaque, &runs);
    const PixelArea solid = opaque         ? PixelArea{}
                            : runs.empty() ? solidArea(pixels, reach.w, reach.h)
                                           : solidAreaOf(runs, reach.w);
    TextureCache::Texture picture{.lastUsed = _textures.frame(),
                                  .kept = {0, 0, reach.w, reach.h},
                                  .solid = solid,
                                  .width = reach.w,
                                  .height = reach.h,
                                  .opaque = opaque};
    // The pixels are those of the buffer that groups are painted in: the group takes it, and leaves what it held for
    // the next painting, so that no fresh memory is touched. An opaque picture lives in its texture alone, as the cache
    // keeps one, which is laid several times as fast; one with an alpha of its own keeps its pixels, which the canvas
    // stretches itself while the group zooms, and gets its texture once it is laid otherwise (see `withTexture`).
    // The picture counts the bytes of its texture alone, once it has one: the group's pixels are counted apart.
    if (opaque) {
        giveTexture(picture, pixels);
        keepBuffer(whole.pixels);
    } else {
        whole.pixels.swap(_painted);
    }
    return picture;
}

const TextureCache::Texture& SdlCanvas::withTexture(Whole& whole) {
    TextureCache::Texture& picture = *whole.picture;
    if (picture.handle) return picture;
    // Should it fail, the picture is still whole, and the next frame that lays it tries again.
    giveTexture(picture, whole.pixels);
    return picture;
}

void SdlCanvas::giveTexture(TextureCache::Texture& picture, std::span<const std::uint32_t> pixels) {
    picture.handle =
        takeSpare(pictureFormat(picture.opaque), SDL_TEXTUREACCESS_STATIC, picture.width, picture.height).texture;
    picture.bytes = pixels.size() * sizeof(std::uint32_t);
    SDL_UpdateTexture(picture.handle.get(), nullptr, pixels.data(),
                      picture.width * static_cast<int>(sizeof(std::uint32_t)));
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
    for (int y = 0; y < part.h && !whole.pixels.empty(); ++y) {
        std::ranges::copy(pixels.subspan(static_cast<std::size_t>(y) * part.w, static_cast<std::size_t>(part.w)),
                          whole.pixels.begin() + static_cast<std::ptrdiff_t>(part.y + y) * reach.w + part.x);
    }
    // Without a texture yet, the pixels are all that the picture is.
    return !whole.picture->handle || SDL_UpdateTexture(whole.picture->handle.get(), &part, pixels.data(),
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

void SdlCanvas::keepBuffer(GroupPixels& pixels) {
    if (pixels.capacity() > _painted.capacity()) _painted.swap(pixels);
    pixels = GroupPixels();
}

void SdlCanvas::spare(Whole& whole) {
    keepBuffer(whole.pixels);
    if (!whole.picture) return;
    if (whole.picture->handle) {
        giveSpare({.texture = std::move(whole.picture->handle),
                   .format = pictureFormat(whole.picture->opaque),
                   .access = SDL_TEXTUREACCESS_STATIC,
                   .width = whole.picture->width,
                   .height = whole.picture->height});
    }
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

}  // namespace velmora
