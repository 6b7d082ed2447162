#include "host/gfx/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <numbers>
#include <optional>
#include <ranges>
#include <unordered_set>
#include <utility>

#include "host/gfx/art.h"
#include "host/gfx/canvas_pictures.h"
#include "host/gfx/canvas_step.h"
#include "host/gfx/fonts.h"
#include "host/gfx/rasteriser.h"
#include "host/gfx/text_lines.h"

namespace velmora {
namespace {

/// A picture that has been wanted at no new size for this many frames is taken to be at rest.
constexpr int kFramesToRest = 30;
/// Pixels of an opaque picture made ahead whose texture costs a frame that makes pictures too much to make at once: a
/// backdrop's take about 6 ms, a quarter of them about 1.5.
constexpr std::size_t kCostlyToKeep = std::size_t{512} * 512;
/// A hand that drags the window's edge pauses for less than this.
constexpr int kFramesAfterResize = 12;
/// A stand-in may be enlarged by about a quarter before the next larger one is used.
constexpr float kStandInTolerance = 0.35f;
/// How much a stand-in may be enlarged and shrunk, by the rule above.
const float kStandInEnlarges = std::exp2(kStandInTolerance);
const float kStandInShrinks = std::exp2(1 - kStandInTolerance);
/// A picture this near in size to one at hand looks the same stretched, for a frame.
constexpr float kNearlyAlike = 1.025f;
constexpr float kPi = std::numbers::pi_v<float>;
/// How many of the last frame's look-ups a frame tries, from the one after the last that it took, before it searches:
/// a frame finds its pictures in the last one's order but for a few that came or went.
constexpr std::size_t kFoundAhead = 8;
/// The smallest type, in pixels, that the fonts are opened at.
constexpr float kLeastTypeSize = 6;
/// How long textures that group pictures were painted on or into are kept for the next ones of their
/// size. Fresh memory costs a page fault for every 4 KB that is first written, which for a popup's picture costs more
/// than painting it.
constexpr int kFramesToKeepSpares = 600;

/// The natural size, halved or doubled until it is near the size shown.
Size standInSize(Size shown, Size natural) {
    const float ratio = std::max(shown.width / natural.width, shown.height / natural.height);
    const float factor = std::exp2(std::clamp(std::ceil(std::log2(ratio) - kStandInTolerance), -3.f, 1.f));
    return {natural.width * factor, natural.height * factor};
}

/// Where the ray at that share of a turn from twelve o'clock leaves the unit square.
Point onUnitSquare(float turn) {
    const Point direction{std::sin(turn * 2 * kPi), std::cos(turn * 2 * kPi)};
    return Point{0.5f, 0.5f} + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

/// Only an opaque step at least this large, in pixels, is looked for over those beneath it.
constexpr int kLeastCover = 64 * 64;
/// The most opaque steps that are looked for at once: the largest.
constexpr std::size_t kMostCovers = 16;
/// A step that would be cut into more pieces than this is laid whole.
constexpr std::size_t kMostPieces = 16;

int areaOf(const SDL_Rect& rect) { return rect.w * rect.h; }

/// Keeps the covers largest first: cut by the smaller ones first, what lies beneath a screen's backdrop, as the
/// clearing of the output, would take too many pieces and be laid whole, though the backdrop hides all or most of it.
void addCover(std::vector<SDL_Rect>& covers, const SDL_Rect& cover) {
    if (areaOf(cover) < kLeastCover) return;
    covers.insert(std::ranges::upper_bound(covers, areaOf(cover), std::greater{}, areaOf), cover);
    if (covers.size() > kMostCovers) covers.pop_back();
}

/// Whether the two overlap. Both are whole areas: the clip leaves some of one, and a cover is large.
bool meets(const SDL_Rect& area, const SDL_Rect& cover) {
    return area.x < cover.x + cover.w && cover.x < area.x + area.w && area.y < cover.y + cover.h &&
           cover.y < area.y + area.h;
}

/// Lists in `pieces` what of the area the covers leave to show, in bands that do not overlap; the area itself when that
/// would take too many. `left` is room to work in. Both keep what they hold from one step to the next, as a frame has
/// hundreds of steps.
void uncovered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers, std::vector<SDL_Rect>& pieces,
               std::vector<SDL_Rect>& left) {
    pieces.assign(1, area);
    // Most steps lie under no cover.
    if (std::ranges::none_of(covers, [&area](const SDL_Rect& cover) { return meets(area, cover); })) return;
    SDL_Rect hole;
    for (const SDL_Rect& cover : covers) {
        left.clear();
        for (const SDL_Rect& piece : pieces) {
            if (!intersect(piece, cover, hole)) {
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
        if (left.size() > kMostPieces) return pieces.assign(1, area);
        std::swap(pieces, left);
    }
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Fonts& fonts, std::size_t budget)
    : _renderer(renderer),
      _fonts(fonts),
      _workers(kMostRasterisers, SDL_TLSCleanup),
      _textures(renderer, budget),
      _stretched(renderer),
      _foresight(kMostForeseers, SDL_TLSCleanup) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _textures.listFoundAhead(&_touched);
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::drawOn(SDL_Surface* output) {
    if (!_software || !output || output->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(output)) return;
    _output = output;
    _textures.keepPixels();
}

void SdlCanvas::beginFrame(Size window) {
    _textures.nextFrame(keptBeside());
    _stretched.nextFrame();
    // An opaque picture gets its texture as it is kept, which takes a large one as long as a light frame: those wait
    // for a frame that makes none of its own (see landCostly).
    keepForeseen(_foresight.takeFinished([](const Foresight::Picture& picture) { return !costlyToKeep(picture); }));
    _wanted.clear();
    _steps.clear();
    _touched.clear();
    _likeLast = !_stepsLast.empty();
    std::swap(_found, _foundLast);
    _found.clear();
    _nextFound = 0;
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
    // Assigning `{}` would keep the buffer. A group on show keeps it too: its picture may have taken the last spare,
    // and the group that follows it, as a popup's closing follows its opening, is painted in it again.
    if (_spares.empty() && _wholes.empty()) _painted = GroupPixels();
    std::erase_if(_turnedSources,
                  [this](const auto& entry) { return entry.second.frame + kFramesToRest < _textures.frame(); });

    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    _outputArea = fromSdl(viewport);
    const float scale = std::min(width / window.width, height / window.height);
    const Size shown{window.width * scale, window.height * scale};
    const Rect viewportBefore = _viewport;
    const Transform toPixelsBefore = _toPixels;
    const float rasterScaleBefore = _rasterScale;
    _viewport = {std::round((width - shown.width) / 2), std::round((height - shown.height) / 2), shown.width,
                 shown.height};
    followScale(scale);
    _toPixels = {scale, 0, 0, -scale, _viewport.x, _viewport.top()};
    _viewAsLast = _viewport == viewportBefore && _toPixels == toPixelsBefore && _rasterScale == rasterScaleBefore &&
                  width == _outputWidth && height == _outputHeight;
    _outputWidth = width;
    _outputHeight = height;
    _likeLast = _likeLast && _viewAsLast;

    SDL_RenderSetClipRect(_renderer, nullptr);
    holdClip({});
    // Cleared as the frame's first step, so that what the screen's opaque backdrop hides is left out with the rest.
    take({.kind = Step::Kind::fill, .paint = {.tint = {0, 0, 0, 255}}, .area = {0, 0, width, height}});
    setClip(std::nullopt);
    _drawing = true;
}

void SdlCanvas::purge() {
    if (_drawing) {
        _purging = true;
    } else {
        dropUnused();
    }
}

void SdlCanvas::dropUnused() {
    _textures.dropUnused();
    _foresight.drop();
    _stretched.drop();
    const std::int64_t frame = _textures.frame();
    std::erase_if(_wholes, [frame](const auto& entry) { return entry.second.frame < frame; });
    _spares.clear();
    _painted = GroupPixels();
    std::erase_if(_turnedSources, [frame](const auto& entry) { return entry.second.frame < frame; });
    _turnedPixels = std::vector<std::uint32_t>();
    _turnedTexture.reset();
    _turnedTextureWidth = 0;
    _turnedTextureHeight = 0;
    giveBackFreedMemory();
}

std::size_t SdlCanvas::keptBeside() const {
    constexpr std::size_t kPixel = sizeof(std::uint32_t);
    std::size_t bytes = _stretched.bytes() + (_painted.capacity() + _turnedPixels.capacity()) * kPixel +
                        static_cast<std::size_t>(_turnedTextureWidth) * _turnedTextureHeight * kPixel;
    for (const auto& [id, whole] : _wholes) {
        bytes += (whole.picture ? whole.picture->bytes : 0) + whole.pixels.capacity() * kPixel;
    }
    for (const Spare& spare : _spares) bytes += static_cast<std::size_t>(spare.width) * spare.height * kPixel;
    for (const auto& [key, source] : _turnedSources) bytes += source.pixels.capacity() * kPixel;
    return bytes;
}

void SdlCanvas::finishFrame() {
    // The lists keep their room from frame to frame, and this frame's steps stay for the next to lay again. A frame
    // that takes the same steps as the last, with the same pictures, shows what the last one showed.
    const bool asLast = _likeLast && _steps.size() == _stepsLast.size() && _wanted.empty() && _wholes.empty() &&
                        !_purging && _textures.drops() == _dropsUnhidden;
    if (!asLast) unhidden(_steps, _shown);
    _dropsUnhidden = _textures.drops();
    std::swap(_steps, _stepsLast);
    std::swap(_touched, _touchedLast);
    _steps.clear();
    _touched.clear();
    _laidAgainLast = std::exchange(_laidAgain, 0);
    // This frame's steps are `_stepsLast` now. A frame that shows what the last one showed took the same steps, so what
    // the last one's `unhidden` named is at the same places in them.
    std::vector<const Step*>& shown = _shownSteps;
    shown.clear();
    for (const Shown& step : _shown) shown.push_back(step.piece ? &_pieces[step.at] : &_stepsLast[step.at]);
    std::vector<Wanted> wanted = std::exchange(_wanted, {});
    // Of the pictures that could not be made or kept, and the steps that could not be laid, thrown once the frame is.
    std::vector<std::exception_ptr> errors;
    deferUnseen(shown, wanted, errors);
    _drawing = false;
    // What no longer shows goes before what newly shows is made, so that the two are never held at once.
    if (std::exchange(_purging, false)) dropUnused();
    // The largest first, so that the frame does not wait for one that was started last, while the rest are done.
    std::ranges::stable_sort(wanted, std::greater{}, [](const Wanted& picture) {
        return std::int64_t{picture.key.width} * picture.key.height;
    });
    std::vector<std::optional<TexturePixels>> pictures(wanted.size());
    std::vector<std::exception_ptr> unmade(wanted.size());
    _workers.forEach(wanted.size(), [&](std::size_t i) {
        try {
            pictures[i].emplace(wanted[i].render(wanted[i].key.width, wanted[i].key.height, &_workers),
                                wanted[i].key.whole, _textures.keepsPixels(), &_workers);
        } catch (...) {
            unmade[i] = std::current_exception();
        }
    });
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (pictures[i]) unmade[i] = keep(wanted[i].key, *std::move(pictures[i]));
    }
    errors.insert(errors.end(), unmade.begin(), unmade.end());
    // A popup's picture, painted on the frame after it opens, is painted on the workers while the screen beneath it is
    // laid, which leaves them idle for much of the time.
    paintAhead(shown);
    // The renderer keeps its target while the frame is laid, but as a group's picture is painted.
    _onOutput = _output && !SDL_GetRenderTarget(_renderer);
    _flushed = false;
    for (std::size_t left = shown.size(); left-- > 0;) {
        const Step& step = *shown[left];
        // Three steps ahead, the step; two ahead, its picture's fields; one ahead, what they point to.
        if (left >= 3) readyStepSoon(shown[left - 3]);
        if (left >= 2) readySoon(shown[left - 2]->texture);
        if (left >= 1) readyPlainSoon(shown[left - 1]->texture);
        const TextureCache::Texture* texture = pictureOf(step);
        if (!texture && step.laysPicture()) continue;
        // As a picture that cannot be made, a step that fails leaves a gap, and the rest of the frame is laid.
        try {
            perform(step, texture);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    _onOutput = _flushed = false;
    _ahead.reset();  // Taken by the group's step, unless that failed first.
    landCostly(!wanted.empty());
    paintSourcesAhead();
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

bool SdlCanvas::costlyToKeep(const Foresight::Picture& picture) {
    return picture.pixels.opaque && picture.pixels.straight.size() >= kCostlyToKeep;
}

void SdlCanvas::keepForeseen(std::vector<Foresight::Picture> pictures) {
    for (Foresight::Picture& picture : pictures) {
        // One that cannot be kept is left out, as one that could not be made: a frame that shows it makes it again,
        // and reports what fails then.
        if (!_textures.has(picture.key)) keep(picture.key, std::move(picture.pixels), true);
    }
}

void SdlCanvas::landCostly(bool madePictures) {
    // Held off only while frames make pictures of their own, and not for long, as an animation's frames may each make
    // one: counted from the first frame that finds one finished, so that the first is not kept on the frame after it is
    // done. Until then a frame that wants one takes it from those finished, as it takes one still being made.
    if (!_foresight.hasFinished(costlyToKeep)) {
        _costlyWaited = 0;
        return;
    }
    if (madePictures && ++_costlyWaited < kFramesToRest) return;
    _costlyWaited = 0;
    keepForeseen(_foresight.takeFinished(costlyToKeep));
}

std::exception_ptr SdlCanvas::keep(const TextureKey& key, TexturePixels&& pixels, bool ahead) {
    try {
        _textures.makeRoom(pixels.straight.size() * sizeof(std::uint32_t), keptBeside());
        _textures.add(key, std::move(pixels), ahead);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

void SdlCanvas::deferUnseen(const std::vector<const Step*>& shown, std::vector<Wanted>& wanted,
                            std::vector<std::exception_ptr>& errors) {
    if (wanted.empty()) return;
    std::unordered_set<TextureKey, TextureKey::Hash> seen;
    for (const Step* step : shown) {
        seen.insert(step->key);
        if (step->kind != Step::Kind::whole) continue;
        for (const Step& part : _wholes.at(step->whole).steps) seen.insert(part.key);
    }
    std::erase_if(wanted, [&](const Wanted& picture) {
        if (seen.contains(picture.key)) return false;
        _foresight.add(
            picture.key, [render = picture.render](int width, int height) { return render(width, height, nullptr); },
            _textures.keepsPixels());
        return true;
    });
    // Made ahead, or being made: it is waited for, as it would take as long again to make it here. One still waiting
    // for the thread is made with the rest of the frame's, side by side.
    std::vector<TextureKey> keys(wanted.size());
    std::ranges::transform(wanted, keys.begin(), &Wanted::key);
    std::vector<std::optional<TexturePixels>> ahead = _foresight.take(keys);
    std::vector<Wanted> left;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (ahead[i]) {
            if (std::exception_ptr error = keep(keys[i], *std::move(ahead[i]))) errors.push_back(std::move(error));
        } else {
            left.push_back(std::move(wanted[i]));
        }
    }
    wanted = std::move(left);
}

void SdlCanvas::take(Step&& step) {
    if (_gathered) return _gathered->push_back(std::move(step));
    if (_likeLast) {
        const std::size_t at = _steps.size();
        _likeLast = at < _stepsLast.size() && _stepsLast[at].texture == step.texture && _stepsLast[at].isLike(step);
    }
    _steps.push_back(std::move(step));
}

void SdlCanvas::unhidden(const std::vector<Step>& steps, std::vector<Shown>& shown) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    // As the renderer takes a clip, an empty one being none.
    const auto clipOf = [&output](const SDL_Rect& area) { return SDL_RectEmpty(&area) ? output : area; };
    std::vector<SDL_Rect>& clips = _unhiding.clips;
    clips.resize(steps.size());
    SDL_Rect clip = clipOf(toSdl(_rendererClip));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == Step::Kind::clip) clip = clipOf(steps[i].area);
        clips[i] = clip;
    }

    std::vector<SDL_Rect>& covers = _unhiding.covers;
    std::vector<SDL_Rect>& pieces = _unhiding.pieces;
    covers.clear();
    shown.clear();
    _pieces.clear();
    for (std::size_t i = steps.size(); i-- > 0;) {
        const Step& step = steps[i];
        const TextureCache::Texture* texture = step.laysPicture() ? pictureOf(step) : nullptr;
        if (step.kind == Step::Kind::clip) {
            shown.push_back({.at = static_cast<std::uint32_t>(i)});
            continue;
        }
        // Where a copy lays its texture, and the part of the texture that it lays there. Of most steps, their area.
        const bool turns = step.kind == Step::Kind::turnedCopy || step.kind == Step::Kind::sector;
        SDL_Rect laid = turns ? touchedBy(step) : step.area;
        SDL_Rect source{};
        // A picture still to be made lies somewhere in the step's area, and may cover nothing.
        if (step.kind == Step::Kind::copy && texture) {
            const bool wholeTexture = SDL_RectEmpty(&step.part);
            laid = wholeTexture ? keptPart(*texture, step.area) : step.area;
            source = wholeTexture ? SDL_Rect{0, 0, texture->kept.width, texture->kept.height} : step.part;
        }
        SDL_Rect seen;
        if (!intersect(laid, clips[i], seen)) continue;
        // Most steps lie under no cover, and show whole.
        const bool open = std::ranges::none_of(covers, [&seen](const SDL_Rect& cover) { return meets(seen, cover); });
        if (!open) {
            uncovered(seen, covers, pieces, _unhiding.left);
            if (pieces.empty()) continue;
        }

        // A faded or added step covers nothing.
        const bool mayCover = step.paint.tint.a == 255 && !step.paint.additive;
        const std::optional<SDL_Rect> cover = mayCover ? coverOf(step, texture, laid, source) : std::nullopt;
        const bool atOnePixel = step.kind == Step::Kind::copy && texture && laid.w == source.w && laid.h == source.h;
        const bool whole = open || (pieces.size() == 1 && SDL_RectEquals(&pieces.front(), &seen));
        if (whole || (!atOnePixel && step.kind != Step::Kind::fill)) {
            shown.push_back({.at = static_cast<std::uint32_t>(i)});
        } else {
            for (const SDL_Rect& piece : pieces) {
                shown.push_back({.at = static_cast<std::uint32_t>(_pieces.size()), .piece = true});
                Step& part = _pieces.emplace_back(step);
                part.area = piece;
                if (atOnePixel) {
                    part.part = {source.x + piece.x - laid.x, source.y + piece.y - laid.y, piece.w, piece.h};
                }
            }
        }
        SDL_Rect hidden;
        if (cover && intersect(*cover, clips[i], hidden)) addCover(covers, hidden);
    }
}

namespace {

/// Of a copy that lays `source` of a texture on `laid`, the pixels that the texture's part `solid` covers.
std::optional<SDL_Rect> coveredBy(const SDL_Rect& laid, const SDL_Rect& source, SDL_Rect solid) {
    if (!intersect(solid, source, solid)) return std::nullopt;
    if (laid.w == source.w && laid.h == source.h) {
        return SDL_Rect{laid.x + solid.x - source.x, laid.y + solid.y - source.y, solid.w, solid.h};
    }
    const SDL_Rect inside = opaqueWhenStretched(solid, source, {laid.w, laid.h});
    if (SDL_RectEmpty(&inside)) return std::nullopt;
    return SDL_Rect{laid.x + inside.x, laid.y + inside.y, inside.w, inside.h};
}

}  // namespace

std::optional<SDL_Rect> SdlCanvas::coverOf(const Step& step, const TextureCache::Texture* texture, const SDL_Rect& laid,
                                           const SDL_Rect& source) const {
    if (step.paint.tint.a < 255 || step.paint.additive) return std::nullopt;
    switch (step.kind) {
        case Step::Kind::fill: return step.area;
        case Step::Kind::whole: return coverOfWhole(step);
        case Step::Kind::copy: {
            if (!texture) return std::nullopt;
            if (texture->opaque) return laid;
            return coveredBy(laid, source, toSdl(texture->solid));
        }
        default: return std::nullopt;
    }
}

/// Once painted, a group's picture covers what it holds opaque; before that, as on the frame that paints it, what the
/// largest opaque part covers, which the parts laid over it leave opaque.
std::optional<SDL_Rect> SdlCanvas::coverOfWhole(const Step& step) const {
    const Whole& whole = _wholes.at(step.whole);
    const SDL_Rect reach = toSdl(whole.reach);
    const SDL_Rect picture{0, 0, reach.w, reach.h};
    if (whole.picture && !whole.changed) {
        if (whole.picture->opaque) return step.area;
        return coveredBy(step.area, picture, toSdl(whole.picture->solid));
    }
    SDL_Rect largest{};
    SDL_Rect clip = toSdl(whole.clip);
    for (const Step& part : whole.steps) {
        if (part.kind == Step::Kind::clip) {
            clip = part.area;
            continue;
        }
        // A picture still to be made covers nothing yet.
        const TextureCache::Texture* texture = part.texture;
        const bool wholeTexture = SDL_RectEmpty(&part.part);
        const SDL_Rect laid = texture && wholeTexture ? keptPart(*texture, part.area) : part.area;
        const SDL_Rect source =
            texture && wholeTexture ? SDL_Rect{0, 0, texture->kept.width, texture->kept.height} : part.part;
        std::optional<SDL_Rect> cover =
            part.kind == Step::Kind::whole ? std::nullopt : coverOf(part, texture, laid, source);
        if (cover && SDL_IntersectRect(&*cover, &clip, &*cover) && areaOf(*cover) > areaOf(largest)) largest = *cover;
    }
    if (!SDL_IntersectRect(&largest, &reach, &largest)) return std::nullopt;
    return coveredBy(step.area, picture, {largest.x - reach.x, largest.y - reach.y, largest.w, largest.h});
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

template <class Again>
bool SdlCanvas::foundInTurn(const TextureKey& key, const Again& again) {
    const std::size_t end = std::min(_foundLast.size(), _nextFound + kFoundAhead);
    for (std::size_t i = _nextFound; i < end; ++i) {
        if (!again(key, _foundLast[i])) continue;
        _nextFound = i + 1;
        // The next look-up most likely takes the next picture, which lies where no other step of the frame reads.
        if (_nextFound < _foundLast.size()) TextureCache::readySoon(_foundLast[_nextFound]);
        _found.push_back(_foundLast[i]);
        return true;
    }
    return false;
}

const TextureCache::Texture* SdlCanvas::findInTurn(const TextureKey& key) {
    const TextureCache::Texture* texture = nullptr;
    const auto again = [this, &texture](const TextureKey& wanted, const TextureCache::Found& found) {
        texture = _textures.findAgain(wanted, found);
        return texture != nullptr;
    };
    if (foundInTurn(key, again)) return texture;
    TextureCache::Found found;
    texture = _textures.find(key, &found);
    if (texture) _found.push_back(found);
    return texture;
}

bool SdlCanvas::hasInTurn(const TextureKey& key) {
    const auto again = [this](const TextureKey& wanted, const TextureCache::Found& found) {
        return _textures.hasAgain(wanted, found);
    };
    if (foundInTurn(key, again)) return true;
    TextureCache::Found found;
    if (!_textures.has(key, &found)) return false;
    _found.push_back(found);
    return true;
}

/// Rasterising anew on every frame of a zoom would stall it, so a picture counts as changing from its second new
/// size on (from its first, when its paint says that it zooms), until it is wanted at one size twice running.
const TextureCache::Texture* SdlCanvas::nearInSize(TextureKey& key, float shrink, float enlarge) {
    // A group's picture is kept once painted, so it is painted from the pictures at their own sizes.
    return _gathered ? nullptr : _textures.findNearInSize(key, shrink, enlarge);
}

SdlCanvas::SizeChange SdlCanvas::changeOfSize(const TextureKey& picture, Size shown) {
    Misses& misses = _misses[picture];
    // Swapped, not moved, so that a zoom, which misses on every frame, keeps the room of both lists.
    if (misses.frame != _textures.frame()) {
        std::swap(misses.earlier, misses.latest);
        misses.latest.clear();
    }
    misses.frame = _textures.frame();
    misses.latest.push_back(shown);
    if (misses.earlier.empty()) return SizeChange::first;
    return std::ranges::find(misses.earlier, shown) == misses.earlier.end() ? SizeChange::changing
                                                                            : SizeChange::settled;
}

template <class MakeRender>
SdlCanvas::Step SdlCanvas::pictureFor(TextureKey key, Size shown, Size natural, const Paint& paint,
                                      const MakeRender& makeRender, FoundInCall* found) {
    const TextureKey picture = key;
    shown = rasterSize(shown);
    setSize(key, shown);
    if (found) {
        if (const auto* texture = found->find(key)) return {.texture = texture, .key = key, .paint = paint};
    }
    if (const auto* texture = findInTurn(key)) {
        if (found) found->add(key, texture);
        return {.texture = texture, .key = key, .paint = paint};
    }
    ++_unsettled;
    const auto finished = [key = picture, render = makeRender()](int width, int height, Workers* workers) {
        Bitmap bitmap = render(width, height, workers);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    };
    const auto onTheThread = [this, &finished](const TextureKey& made) {
        _foresight.add(
            made, [finished](int width, int height) { return finished(width, height, nullptr); },
            _textures.keepsPixels());
    };
    // Taken from the thread as the frame ends, and only if it shows: it may still be being made.
    if (!_foresight.has(key)) {
        TextureKey near = key;
        SizeChange change = changeOfSize(picture, shown);
        if (change == SizeChange::first && paint.zooming) change = SizeChange::changing;
        if (change == SizeChange::changing) {
            setSize(key, standInSize(shown, {natural.width * _rasterScale, natural.height * _rasterScale}));
            if (const auto* texture = _textures.find(key)) return {.texture = texture, .key = key, .paint = paint};
            // Another of its sizes, stretched as a stand-in is, spares the frame that starts a zoom a rasterisation;
            // the stand-in is made on the thread for the frames that follow.
            if (const auto* texture = nearInSize(near, kStandInShrinks, kStandInEnlarges)) {
                onTheThread(key);
                return {.texture = texture, .key = near, .paint = paint};
            }
        } else if (change == SizeChange::first) {
            // A pixel or so from a size at hand, as a figure that breathes, it is that one for a frame; the next
            // takes it from the thread.
            if (const auto* texture = nearInSize(near, kNearlyAlike, kNearlyAlike)) {
                onTheThread(key);
                return {.texture = texture, .key = near, .paint = paint};
            }
        }
    }

    if (std::ranges::none_of(_wanted, [&key](const Wanted& other) { return other.key == key; })) {
        _wanted.push_back({key, finished});
    }
    return {.key = key, .paint = paint};
}

template <class MakeRender>
void SdlCanvas::draw(TextureKey key, Size box, Size natural, const Transform& transform, const Paint& paint,
                     const MakeRender& makeRender, FoundInCall* found) {
    const auto placement = paint.tint.a > 0 ? place(box, transform) : std::nullopt;
    if (!placement) return;
    const auto& [t, bounds, size] = *placement;
    // A picture that grows from nothing, as a reward flies in, would be rasterised at a pixel or so, for a speck.
    if (size.width < kSpeck && size.height < kSpeck) return;

    orient(key, t, paint);
    Step step = pictureFor(key, size, natural, paint, makeRender, found);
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
    // A picture that is not at hand is rasterised as the frame ends, so what it needs is copied, then.
    if (insets == Insets{} || box == frame.size) return drawWhole(frame, box, transform, paint);
    TextureKey key = keyOf(frame);
    key.box = box;
    key.insets = insets;
    draw(key, box, box, transform, paint, [this, &frame, insets, box] {
        return [this, frame, insets, box](int width, int height, Workers* workers) {
            return rasteriseSliced(_fonts, frame, insets, box, width, height, workers, &_sliceSources);
        };
    });
}

void SdlCanvas::drawWhole(const Frame& frame, Size box, const Transform& transform, const Paint& paint,
                          FoundInCall* found) {
    draw(
        keyOf(frame), box, frame.size, transform, paint,
        [this, &frame] {
            return [this, frame](int width, int height, Workers* workers) {
                return rasterise(_fonts, frame, width, height, workers);
            };
        },
        found);
}

void SdlCanvas::drawSpecks(const Frame& frame, std::span<const Speck> specks, const Paint& paint) {
    // Within a call, nothing goes from the cache: each size is looked up once.
    FoundInCall found;
    Paint each = paint;
    for (const Speck& speck : specks) {
        each.tint = speck.tint;
        drawWhole(frame, speck.box, speck.transform, each, &found);
    }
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
    const auto render = [this, &frame] {
        return [this, frame](int width, int height, Workers* workers) {
            return rasterise(_fonts, frame, width, height, workers);
        };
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

Bitmap letteringOf(Fonts& fonts, const ShapedText& text, Color color, int width, int height) {
    const float across = width / text.size.width;
    const float down = height / text.size.height;
    float scale = text.size.width > text.size.height ? across : down;
    // A text far too small to read, as one that zooms in from nothing shows on its first frame, is drawn larger and
    // shrunk: each size of type is a font opened anew, which costs more than the picture, and pushes out those in use.
    if (text.lines->typeSize > 0 && text.lines->typeSize * scale < kLeastTypeSize) {
        scale = kLeastTypeSize / text.lines->typeSize;
    }
    Bitmap letters = fonts.render(text, color, scale);
    if (std::abs(letters.width() - width) > 1 || std::abs(letters.height() - height) > 1) {
        return letters.resized(width, height);
    }
    if (letters.width() == width && letters.height() == height) return letters;
    Bitmap exact(width, height);  // Only rounding differs, and resampling for that would blur the letters.
    exact.draw(letters, 0, 0);
    return exact;
}

void SdlCanvas::drawText(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) {
    if (!text.lines || text.lines->words.empty()) return;
    Paint faded = paint;
    faded.tint = paint.tint * Color{.a = std::exchange(color.a, 255)};
    draw(keyOf(text, color), text.size, text.size, transform, faded, [this, &text, color] {
        return [&fonts = _fonts, text, color](int width, int height, Workers* /*workers*/) {
            return letteringOf(fonts, text, color, width, height);
        };
    });
}

void SdlCanvas::releaseText(const TextLines& lines) { _textures.release(TextureKey::Kind::text, lines.fingerprint); }

void SdlCanvas::drawsTextBriefly(const TextLines& lines) {
    _textures.keepWhileUsed(TextureKey::Kind::text, lines.fingerprint);
    ++_briefTexts;
}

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
    draw(key, box, box, transform, {}, [top, bottom] {
        return [top, bottom](int width, int height, Workers* /*workers*/) {
            Bitmap column(1, height);
            for (int y = 0; y < height; ++y) column.at(0, y) = Color{};
            column.tint(top, bottom);
            return column.sliced(width, height, {});
        };
    });
}

/// The software renderer blends a colour into each pixel a few times more slowly than it lays an opaque texture with
/// a constant alpha, so a wide translucent fill is laid in tiles of its colour.
void SdlCanvas::fillWithTiles(const SDL_Rect& area, Color color) {
    const TextureKey key = tileKey(color);
    Step step{.kind = Step::Kind::copy, .texture = _textures.find(key), .key = key, .paint = {.tint = {.a = color.a}}};
    if (!step.texture) ++_unsettled;
    if (!step.texture && std::ranges::none_of(_wanted, [&key](const Wanted& other) { return other.key == key; })) {
        _wanted.push_back({key, [color = key.color](int width, int height, Workers* /*workers*/) {
                               return tileOf(color, width, height);
                           }});
    }
    for (int top = area.y; top < area.y + area.h; top += kTile) {
        for (int left = area.x; left < area.x + area.w; left += kTile) {
            step.area = {left, top, std::min(kTile, area.x + area.w - left), std::min(kTile, area.y + area.h - top)};
            step.part = {0, 0, step.area.w, step.area.h};
            take(Step(step));
        }
    }
}

}  // namespace velmora
