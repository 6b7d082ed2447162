// The ways of laying one step's picture on the output.
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "host/gfx/canvas_step.h"
#include "host/gfx/plain_copy.h"
#include "host/gfx/turned_copy.h"

namespace velmora {
namespace {

/// A picture whose solid part is smaller than this, or than half of it, is laid whole: laying the part apart would
/// save less than the extra copies cost.
constexpr int kSolidWorthLayingApart = 128 * 128;

/// What a viewport of that size and a clip within it leave, in the viewport's pixels; empty when nothing.
SDL_Rect leftOf(SDL_Rect viewport, const SDL_Rect& clip) {
    viewport.x = viewport.y = 0;
    // An empty clip is none.
    if (!SDL_RectEmpty(&clip) && !intersect(viewport, clip, viewport)) return {};
    return viewport;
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

/// Of a part of a picture that the canvas laid itself on that area of the output, for `recordCopies`.
SdlCanvas::Copy laidOn(const SDL_Rect& area, const SDL_Rect& part) {
    return {.texture = nullptr,
            .x = area.x,
            .y = area.y,
            .width = area.w,
            .height = area.h,
            .partX = part.x,
            .partY = part.y,
            .partWidth = part.w,
            .partHeight = part.h};
}

/// A fill as the frame laid it, for `recordCopies`: by the renderer, or as `shadeRows` lays it.
SdlCanvas::Copy filled(const SDL_Rect& area, Color tint, bool shaded) {
    SdlCanvas::Copy copy = laidOn(area, {});
    copy.tint = tint;
    copy.fill = !shaded;
    copy.shade = shaded;
    return copy;
}

}  // namespace

void SdlCanvas::perform(const Step& step, const TextureCache::Texture* picture) {
    // Only a step that `layPlain` laid leaves the renderer with nothing queued; whatever this one does may queue more.
    const bool flushed = std::exchange(_flushed, false);
    switch (step.kind) {
        case Step::Kind::copy: {
            const bool whole = SDL_RectEmpty(&step.part);
            const SDL_Rect area = whole ? keptPart(*picture, step.area) : step.area;
            // The software renderer lays an opaque texture with a constant alpha as though it covered what is there,
            // which in a picture with an alpha of its own makes what shows through it opaque.
            const bool faded = picture->opaque && step.paint.tint.a < 255 && !step.paint.additive;
            if (faded && _painting && _software && layFaded(step, *picture, area)) return;
            if (layShade(step) || layPlain(step, *picture, area, flushed)) return;
            SDL_Texture* texture = prepared(*picture, step.paint);
            if (layOpaque(step, *picture, texture, area)) return;
            if (!whole || !laySolidApart(*picture, step.paint, area)) {
                layCopy(*picture, texture, whole ? nullptr : &step.part, area);
                if (_copies) record(texture, area, whole ? nullptr : &step.part);
            }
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
            // tints or fades it blends several times as slowly, and one that covers it lays through masks. On the
            // output itself, any is laid here: the renderer would first turn it into a fresh picture, of all the box,
            // which costs more than laying it. Where the two take neighbouring pixels of the picture, they part by a
            // pixel at its edges.
            const bool slowForRenderer = step.paint.additive || step.paint.tint != Color{} || picture->opaque;
            if (_software && (slowForRenderer || onOutput()) && layTurned(step, *picture, area, middle)) return;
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
            if (_copies) _copies->push_back(filled(step.area, step.paint.tint, false));
            return;
        case Step::Kind::clip:
            SDL_RenderSetClipRect(_renderer, &step.area);
            if (!_painting) holdClip(fromSdl(step.area));
            return;
        case Step::Kind::whole: {
            Whole& whole = _wholes.at(step.whole);
            repaintStale(whole);
            const SDL_Rect area = keptPart(*whole.picture, step.area);
            if (layStretchedWhole(whole, area)) return;
            const TextureCache::Texture& groupPicture = withTexture(whole);
            SDL_Texture* texture = prepared(groupPicture, {});
            if (!laySolidApart(groupPicture, {}, area)) layCopy(groupPicture, texture, nullptr, area);
            return;
        }
    }
}

void SdlCanvas::record(SDL_Texture* texture, const SDL_Rect& area, const SDL_Rect* part) {
    Copy copy{texture, area.x, area.y, area.w, area.h};
    if (part) {
        copy.partX = part->x;
        copy.partY = part->y;
        copy.partWidth = part->w;
        copy.partHeight = part->h;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    copy.blendMode = mode;
    SDL_GetTextureColorMod(texture, &copy.tint.r, &copy.tint.g, &copy.tint.b);
    SDL_GetTextureAlphaMod(texture, &copy.tint.a);
    _copies->push_back(copy);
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
    const auto recorded = [&](const SDL_Rect& part, const SDL_Rect& onto) { record(texture, onto, &part); };
    layInsideApart(_renderer, texture, toSdl(solid), area, _copies ? recorded : LaidPart{});
    return true;
}

void SdlCanvas::layCopy(const TextureCache::Texture& picture, SDL_Texture* texture, const SDL_Rect* part,
                        const SDL_Rect& area) {
    const SDL_Rect solid = toSdl(picture.solid);
    if (!_software || !_stretched.lay(texture, part, area, SDL_RectEmpty(&solid) ? nullptr : &solid)) {
        SDL_RenderCopy(_renderer, texture, part, &area);
    }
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
    // On the output, from what the canvas set itself: the renderer's getters divide by its scale, for every step.
    SDL_Rect left = toSdl(_leftOnOutput);
    if (_painting) {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(_renderer, &viewport);
        SDL_Rect clip{};
        if (SDL_RenderIsClipEnabled(_renderer)) SDL_RenderGetClipRect(_renderer, &clip);
        left = leftOf(viewport, clip);
    }
    return intersect(area, left, left) ? left : SDL_Rect{};
}

void SdlCanvas::holdClip(const PixelArea& clip) {
    _rendererClip = clip;
    _leftOnOutput = fromSdl(leftOf(toSdl(_outputArea), toSdl(clip)));
}

SDL_Texture* SdlCanvas::prepared(const TextureCache::Texture& picture, const Paint& paint) {
    // A group's parts, painted into its picture while it grows or shrinks, are laid plainly again once it holds still.
    return painted(_textures.handleOf(picture, _painting), picture.opaque, paint);
}

bool SdlCanvas::layPlain(const Step& step, const TextureCache::Texture& picture, const SDL_Rect& area, bool flushed) {
    const Paint& paint = step.paint;
    if (!_output || !picture.plain ||
        !(laysPlainly(paint.tint, paint.additive) || laysTinted(paint.tint, paint.additive)))
        return false;
    const SDL_Rect part =
        SDL_RectEmpty(&step.part) ? SDL_Rect{0, 0, picture.kept.width, picture.kept.height} : step.part;
    if (area.w != part.w || area.h != part.h || !onOutput()) return false;
    const SDL_Rect touched = leftByClip(area);
    if (SDL_RectEmpty(&touched)) return true;
    const OutputPixels onto = outputPixels(touched, flushed);
    const int left = part.x + touched.x - area.x;
    const int top = part.y + touched.y - area.y;
    picture.plain->layOn(left, top, touched.w, touched.h, onto.pixels.data(), onto.pitch, step.paint.tint,
                         step.paint.additive, _workers);
    // Only a picture that the renderer has a texture of too has that to let go of.
    if (picture.handle) _textures.laidPlainly(picture);
    _flushed = true;
    if (_copies) {
        Copy copy = laidOn(touched, {left, top, touched.w, touched.h});
        copy.blendMode = step.paint.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        copy.tint = step.paint.tint;
        copy.plain = picture.plain.get();
        _copies->push_back(std::move(copy));
    }
    return true;
}

bool SdlCanvas::layOpaque(const Step& step, const TextureCache::Texture& picture, SDL_Texture* texture,
                          const SDL_Rect& area) {
    const Paint& paint = step.paint;
    const bool plain = paint.tint.r == 255 && paint.tint.g == 255 && paint.tint.b == 255 && paint.tint.a == 255;
    if (!picture.opaque || !plain || paint.additive || !onOutput()) return false;
    const SDL_Rect part =
        SDL_RectEmpty(&step.part) ? SDL_Rect{0, 0, picture.kept.width, picture.kept.height} : step.part;
    if (area.w != part.w || area.h != part.h) return false;
    const SDL_Rect touched = leftByClip(area);
    if (SDL_RectEmpty(&touched)) return true;
    const SDL_Rect from{part.x + touched.x - area.x, part.y + touched.y - area.y, touched.w, touched.h};
    void* locked = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(texture, &from, &locked, &lockedPitch) != 0) return false;
    const OutputPixels onto = outputPixels(touched);
    copyOpaqueRows(static_cast<const std::uint32_t*>(locked), lockedPitch / static_cast<int>(sizeof(std::uint32_t)),
                   onto.pixels.data(), onto.pitch, touched.w, touched.h, _workers);
    SDL_UnlockTexture(texture);
    if (_copies) {
        record(texture, touched, &from);
        _copies->back().opaque = true;
    }
    return true;
}

bool SdlCanvas::layStretchedWhole(const Whole& whole, const SDL_Rect& area) {
    const TextureCache::Texture& picture = *whole.picture;
    const bool stretched = area.w != picture.width || area.h != picture.height;
    if (!_output || !onOutput() || whole.pixels.empty() || !stretched || SDL_RectEmpty(&area)) return false;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    SDL_Rect within{};
    const bool crossesEdge = !SDL_IntersectRect(&area, &output, &within) || !SDL_RectEquals(&within, &area);
    const SDL_Rect touched = leftByClip(area);
    // Within the output's edges, the renderer stretches only the part that the clip leaves, which rounds otherwise;
    // over them, it stretches the whole copy and lays that cut, as here.
    if (!crossesEdge && !SDL_RectEquals(&touched, &area)) return false;
    if (SDL_RectEmpty(&touched)) return true;
    SmoothSide across = smoothSide(picture.width, area.w);
    SmoothSide down = smoothSide(picture.height, area.h);
    const OutputPixels onto = outputPixels(touched);
    const SDL_Rect part{touched.x - area.x, touched.y - area.y, touched.w, touched.h};
    layStretchedBands(whole.pixels.data(), picture.width, across, down, part, onto.pixels.data(), onto.pitch, _workers);
    if (_copies) {
        Copy copy = laidOn(touched, part);
        copy.stretched = std::make_shared<const SmoothPicture>(SmoothPicture{
            {whole.pixels.begin(), whole.pixels.end()}, picture.width, std::move(across), std::move(down)});
        _copies->push_back(std::move(copy));
    }
    return true;
}

bool SdlCanvas::layShade(const Step& step) {
    const Color color{step.key.color.r, step.key.color.g, step.key.color.b, step.paint.tint.a};
    if (!_output || step.key.kind != TextureKey::Kind::tile || !shadesPlainly(color) || !onOutput()) return false;
    const SDL_Rect touched = leftByClip(step.area);
    if (SDL_RectEmpty(&touched)) return true;
    const OutputPixels onto = outputPixels(touched);
    shadeRows(color, onto.pixels.data(), onto.pitch, touched.w, touched.h);
    if (_copies) _copies->push_back(filled(touched, color, true));
    return true;
}

SdlCanvas::OutputPixels SdlCanvas::outputPixels(const SDL_Rect& area, bool flushed) {
    if (!flushed) SDL_RenderFlush(_renderer);  // Whatever it has queued lies beneath.
    const int pitch = _output->pitch / static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* const first =
        static_cast<std::uint32_t*>(_output->pixels) + static_cast<std::ptrdiff_t>(area.y) * pitch + area.x;
    return {{first, static_cast<std::size_t>(area.h - 1) * pitch + area.w}, pitch};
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
    if (onOutput()) {
        if (copy.blend == TurnedCopy::Blend::blend && copy.tint == Color{}) copy.blend = TurnedCopy::Blend::plain;
        const OutputPixels onto = outputPixels(touched);
        copy.layOn(fromSdl(touched), onto.pixels, onto.pitch, _workers);
        if (_copies) {
            Copy laid = laidOn(touched, {});
            laid.turned = std::make_shared<const TurnedCopy>(copy);
            _copies->push_back(std::move(laid));
        }
        return true;
    }

    _turnedPixels.resize(static_cast<std::size_t>(touched.w) * touched.h);
    const int pitch = touched.w * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_RenderReadPixels(_renderer, &touched, SDL_PIXELFORMAT_ARGB8888, _turnedPixels.data(), pitch) != 0) {
        return false;
    }
    copy.layOn(fromSdl(touched), _turnedPixels);
    if (touched.w > _turnedTextureWidth || touched.h > _turnedTextureHeight) {
        const int width = std::max(touched.w, _turnedTextureWidth);
        const int height = std::max(touched.h, _turnedTextureHeight);
        _turnedTexture.reset(
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
        // Of the texture at hand: with none, the next copy makes one again.
        _turnedTextureWidth = _turnedTexture ? width : 0;
        _turnedTextureHeight = _turnedTexture ? height : 0;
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
    if (picture.plain) {
        // Kept by the canvas, as the picture may still be laid upright; the renderer need not have it.
        if (source.from != picture.plain.get()) source.pixels = picture.plain->unpacked();
        source.from = picture.plain.get();
        return &source.pixels;
    }
    SDL_Texture* texture = _textures.handleOf(picture);
    if (source.from == texture) return &source.pixels;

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
    source.from = texture;
    return &source.pixels;
}

}  // namespace velmora
