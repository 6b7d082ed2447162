#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Point;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

class Workers;

/// Of a copy of `source` stretched to `size`, from its top left corner, the pixels that the smoothing leaves opaque:
/// those whose neighbours in the source all lie within its opaque part `solid`, whichever way the renderer rounds.
/// Empty when there are none.
SDL_Rect opaqueWhenStretched(const SDL_Rect& solid, const SDL_Rect& source, SDL_Point size);

/// How the software renderer's smoothing samples one side of a picture stretched to another length: for each pixel
/// along the stretched side, the two pixels of the picture that it mixes and the weight of the second, out of 128.
struct SmoothSide {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> weight;
};
SmoothSide smoothSide(int picture, int stretched);

/// Lays `part` of a picture (0xAARRGGBB, straight colours, rows `picturePitch` pixels apart) stretched with the
/// software renderer's smoothing, as it samples `across` and `down`, on the output from its corner, blended as
/// `layPlainRows` blends. `part` is in pixels of the stretched copy; each of its pixels is laid alone, so that rows may
/// be laid side by side.
void layStretchedRows(const std::uint32_t* picture, int picturePitch, const SmoothSide& across, const SmoothSide& down,
                      const SDL_Rect& part, std::uint32_t* output, int outputPitch);

/// As that, in bands of rows side by side on the workers.
void layStretchedBands(const std::uint32_t* picture, int picturePitch, const SmoothSide& across, const SmoothSide& down,
                       const SDL_Rect& part, std::uint32_t* output, int outputPitch, Workers& workers);

/// A picture that the canvas laid stretched itself, as `layStretchedRows` samples it.
struct SmoothPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    SmoothSide across;
    SmoothSide down;
};

/// Told of each part of a texture that is laid, and where, while the texture is set to lay it.
using LaidPart = std::function<void(const SDL_Rect& part, const SDL_Rect& onto)>;

/// Lays the texture's pixels from its top left corner on `area`, one to one: those of `inside`, which are opaque,
/// unblended, which the software renderer does several times as fast, and the others blended.
void layInsideApart(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& inside, const SDL_Rect& area,
                    const LaidPart& laid = {});

/// Lays stretched copies on a software renderer, to the pixel as it lays them itself, through scratch textures that are
/// kept. A copy that the renderer smooths and also blends, tints or fades, or any that reaches past the output's edge,
/// it stretches into a surface of its own first, made and freed for each copy: for a popup that grows in, that is fresh
/// memory on every frame, a page fault for every 4 KB, which costs more than the stretching.
class StretchedCopies {
public:
    explicit StretchedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// Lays `part` of the texture (all of it when null) on `area`, as `SDL_RenderCopy` would with the texture's blend
    /// mode, modulation and scale mode. False, having laid nothing, where the renderer needs no surface of its own for
    /// it (unstretched; or within the output's edges and neither smoothed and mixed), or where it stretches a part
    /// that the clip leaves, within those edges. `solid`, when given, is a part of the texture that is opaque
    /// throughout: a blended copy lays what it leaves opaque unblended.
    bool lay(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& area, const SDL_Rect* solid = nullptr);
    /// Lets go of the scratch textures that no copy has needed for a while.
    void nextFrame();
    void drop() { _scratches.clear(); }
    /// The scratch target of that format, at least as large as `needed`, and large enough to stretch `picture` a
    /// little: what is painted in its top left corner, and read back, before the next copy, is the picture that
    /// copies then stretch through it. Null when none can be made.
    SDL_Texture* scratch(std::uint32_t format, SDL_Point needed, SDL_Point picture);
    /// Of the scratch textures' pixels.
    std::size_t bytes() const;

private:
    struct Scratch {
        std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
        std::uint32_t format = 0;
        int width = 0;
        int height = 0;
        std::int64_t frame = 0;
    };

    /// Whether the area reaches past the edge of what the renderer draws on.
    bool crossesEdge(const SDL_Rect& area) const;
    bool isWithinClip(const SDL_Rect& area) const;

    SDL_Renderer* _renderer;
    std::vector<Scratch> _scratches;
    std::int64_t _frame = 0;
};

}  // namespace velmora
