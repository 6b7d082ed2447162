#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <utility>

#include "host/gfx/bitmap.h"

namespace velmora {

class Fonts;
class Workers;
struct Frame;
struct FrameRecipe;

/// The pictures of nine-slices at their own size, from which each size that one shows at is cut. A panel shows at many
/// sizes, and painting its picture costs several times what cutting it does. Up to a budget of bytes of pixels, the
/// least lately asked for going first; any thread may ask.
class SliceSources {
public:
    /// About twenty panels, or ten times as many buttons and rows.
    static constexpr std::size_t kDefaultBudget = std::size_t{2} << 20;

    explicit SliceSources(std::size_t budget = kDefaultBudget) : _budget(budget) {}

    /// The frame's picture at that many pixels, painted by `paint` unless it is at hand. One being painted `ahead` is
    /// waited for, and counts as at hand.
    std::shared_ptr<const Bitmap> get(const std::shared_ptr<const FrameRecipe>& recipe, int width, int height,
                                      const std::function<Bitmap()>& paint, bool ahead = false);
    /// Whether that picture is kept or being painted ahead.
    bool has(const std::shared_ptr<const FrameRecipe>& recipe, int width, int height) const;
    std::size_t bytes() const;
    std::size_t count() const;

private:
    struct Source {
        /// Held, so that no other recipe takes its address while the picture is kept.
        std::shared_ptr<const FrameRecipe> recipe;
        int width;
        int height;
        std::shared_future<std::shared_ptr<const Bitmap>> picture;
        /// Ahead, until it has been painted, when its bytes count.
        bool painting = true;
    };

    std::size_t _budget;
    mutable std::mutex _lock;
    /// The latest asked for first.
    std::list<Source> _sources;
    std::size_t _bytes = 0;
};

/// The size, in pixels, of the picture from which `rasteriseSliced` cuts that nine-slice.
std::pair<int, int> sliceSourceSize(const Frame& frame, const Insets& insets, Size box, int width, int height);
/// Paints the picture from which `rasteriseSliced` cuts that nine-slice into `sources`, as painted ahead, unless they
/// hold it already or it is larger than a band of rows, which the frame that cuts it paints faster, in bands.
void paintSliceSource(Fonts& fonts, const Frame& frame, const Insets& insets, Size box, int width, int height,
                      SliceSources& sources);

/// While the handle is held, the whole pictures that `rasterise` and the nine-slices' sources paint are kept for the
/// whole process, up to a budget of bytes of pixels, the least lately asked for going first: a test program makes a
/// device, and so a canvas, for each test, and the frame store gives them all the same recipes while it shares them.
/// A picture is kept under its recipe, which it holds, and its size, so a later one of the same is what painting it
/// again would give. Those of a frame that draws a file are painted each time. Every call while one is held gives
/// the same handle, with the budget of the first.
struct SharedPictures;
/// Enough for the pictures of the screens that a program's tests open, many times over.
constexpr std::size_t kSharedPicturesBudget = std::size_t{128} << 20;
std::shared_ptr<SharedPictures> sharePicturesWhileHeld(std::size_t budget = kSharedPicturesBudget);
/// How many pictures are shared, and their bytes of pixels.
struct SharedPicturesHeld {
    std::size_t count = 0;
    std::size_t bytes = 0;
};
SharedPicturesHeld heldOf(SharedPictures& shared);

/// The whole frame, scaled to that many pixels. A large one is rasterised in bands of rows, side by side with workers.
Bitmap rasterise(Fonts& fonts, const Frame& frame, int width, int height, Workers* workers = nullptr);
/// The frame as a nine-slice that fills `box` points, in that many pixels. Corners too large for the box shrink. With
/// `sources`, it is cut from the picture at its own size kept there.
Bitmap rasteriseSliced(Fonts& fonts, const Frame& frame, const Insets& insets, Size box, int width, int height,
                       Workers* workers = nullptr, SliceSources* sources = nullptr);

}  // namespace velmora
