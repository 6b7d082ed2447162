#include "host/gfx/rasteriser.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>

#include "base/error.h"
#include "base/while_held.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/frame_store.h"
#include "host/gfx/workers.h"

namespace velmora {
namespace {

using Layers = std::span<const ArtLayer>;

/// Capitals are about 0.7 of the type size, so lettering set this much larger than its box only ever shrinks.
constexpr float kLetteringOversize = 1.6f;
/// A large picture is cut into bands of rows of at least this many pixels, rasterised side by side. Rows are
/// rasterised one by one, so the bands differ from the whole only by rounding, and meet without a seam.
constexpr int kPixelsPerBand = 160 * 1024;
constexpr int kMostBands = 4;
/// The SVG reader sweeps every row of its picture for each shape, so many small shapes are slow. Each band is given
/// only the shapes that reach into it, and one with more than this many is halved, down to this many rows.
constexpr std::ptrdiff_t kCrowd = 400;
constexpr int kFewestRowsPerBand = 8;
/// The reader's smoothing touches pixels beside a shape's outline.
constexpr float kSmoothing = 2;

Transform stretch(const Rect& from, Size to) {
    const float x = to.width / from.width;
    const float y = to.height / from.height;
    return {x, 0, 0, y, -from.x * x, -from.y * y};
}

Size pixelSize(Size box, const Transform& toPixels) {
    return {box.width * std::hypot(toPixels.a, toPixels.b), box.height * std::hypot(toPixels.c, toPixels.d)};
}

/// The image library's readers of painted pictures note in shared state, on every call, that they have started, so
/// pictures are rasterised on several threads but read one at a time.
std::mutex reading;

Bitmap loadImage(const std::string& path, Size pixels) {
    const int width = wholePixels(pixels.width);
    const int height = wholePixels(pixels.height);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* surface = nullptr;
    if (file) {
        if (path.ends_with(".svg")) {
            surface = IMG_LoadSizedSVG_RW(file, width, height);
        } else {
            const std::scoped_lock hold(reading);
            surface = IMG_Load_RW(file, 0);
        }
        SDL_RWclose(file);
    }
    if (!surface) throw Error(fmt::format("{}: not a picture that can be read", path));
    return Bitmap::take(surface).resized(width, height);
}

}  // namespace

struct SharedPictures {
    explicit SharedPictures(std::size_t budget) : budget(budget) {}

    struct Key {
        const FrameRecipe* recipe;
        float across;
        float down;
        int width;
        int height;

        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Picture {
        std::shared_ptr<const FrameRecipe> recipe;
        std::shared_ptr<const Bitmap> bitmap;
        std::uint64_t asked = 0;
    };

    const std::size_t budget;
    std::mutex lock;
    std::map<Key, Picture> pictures;
    std::size_t bytes = 0;
    std::uint64_t asks = 0;
};

namespace {

SharedWhileHeld<SharedPictures>& sharedPictures() {
    static SharedWhileHeld<SharedPictures> shared;
    return shared;
}

/// The pictures shared for the process, if they are and the frame's can be.
std::shared_ptr<SharedPictures> sharingOf(const Frame& frame) {
    std::shared_ptr<SharedPictures> shared = sharedPictures().held();
    return shared && frame.recipe && FrameStore::canKeep(frame) ? shared : nullptr;
}

/// The frame's whole picture at that many pixels, as `paint` paints it, unless it is kept.
std::shared_ptr<const Bitmap> sharedPicture(SharedPictures& shared, const Frame& frame, int width, int height,
                                            const std::function<Bitmap()>& paint) {
    const SharedPictures::Key key{frame.recipe.get(), frame.size.width, frame.size.height, width, height};
    {
        const std::scoped_lock hold(shared.lock);
        if (const auto kept = shared.pictures.find(key); kept != shared.pictures.end()) {
            kept->second.asked = ++shared.asks;
            return kept->second.bitmap;
        }
    }
    // Painted outside the lock, so that the threads that paint others do not wait; one painted twice is kept once.
    auto bitmap = std::make_shared<const Bitmap>(paint());
    const std::size_t bytes = std::size_t{4} * width * height;
    const std::scoped_lock hold(shared.lock);
    if (bytes > shared.budget) return bitmap;
    const auto [kept, added] = shared.pictures.try_emplace(key, SharedPictures::Picture{frame.recipe, bitmap});
    kept->second.asked = ++shared.asks;
    if (!added) return kept->second.bitmap;
    shared.bytes += bytes;
    while (shared.bytes > shared.budget) {
        const auto oldest =
            std::ranges::min_element(shared.pictures, {}, [](const auto& entry) { return entry.second.asked; });
        shared.bytes -= std::size_t{4} * oldest->first.width * oldest->first.height;
        shared.pictures.erase(oldest);
    }
    return bitmap;
}

/// Draws layers on one bitmap. Neighbouring SVG, however deeply nested, is laid in one piece: plain rectangles
/// directly, and the rest through the SVG reader.
class Painter {
public:
    Painter(Fonts& fonts, const FrameRecipe& recipe, Workers* workers)
        : _fonts(fonts), _recipe(recipe), _workers(workers) {}

    Bitmap scaled(Layers layers, Size size, int width, int height) const {
        Painter painter = sheet(width, height);
        painter.paint(layers, stretch(Rect::of(size), painter._target.size()));
        return painter.finish();
    }

    /// The frame's whole picture, painted unless it is shared.
    Bitmap whole(const Frame& frame, int width, int height) const {
        const std::shared_ptr<SharedPictures> shared = sharingOf(frame);
        if (!shared) return scaled(frame.recipe->layers, frame.size, width, height);
        return *sharedPicture(*shared, frame, width, height,
                              [&] { return scaled(frame.recipe->layers, frame.size, width, height); });
    }
    std::shared_ptr<const Bitmap> wholeShared(const Frame& frame, int width, int height) const {
        const std::shared_ptr<SharedPictures> shared = sharingOf(frame);
        if (!shared) return std::make_shared<const Bitmap>(scaled(frame.recipe->layers, frame.size, width, height));
        return sharedPicture(*shared, frame, width, height,
                             [&] { return scaled(frame.recipe->layers, frame.size, width, height); });
    }

    Bitmap sliced(Layers layers, Size size, const Insets& insets, Size box, int width, int height) const {
        return sliced(size, insets, box, width, height, _workers, [&](int across, int down) {
            return std::make_shared<const Bitmap>(scaled(layers, size, across, down));
        });
    }

    /// Cut from the whole picture at that many pixels, as `source` gives it.
    template <class Source>
    static Bitmap sliced(Size size, const Insets& insets, Size box, int width, int height, Workers* workers,
                         const Source& source) {
        const auto [x, y] = sourceScale(size, insets, box, width, height);
        const std::shared_ptr<const Bitmap> whole = source(wholePixels(size.width * x), wholePixels(size.height * y));
        return whole->sliced(width, height, {insets.left * x, insets.top * y, insets.right * x, insets.bottom * y},
                             workers);
    }

    /// The pixels a point of the whole picture takes, across and down, to cut a nine-slice of that many pixels.
    static std::pair<float, float> sourceScale(Size size, const Insets& insets, Size box, int width, int height) {
        const float across = insets.left + insets.right;
        const float down = insets.top + insets.bottom;
        const float fit = std::min(box.width / std::max(across, box.width), box.height / std::max(down, box.height));
        return {across > 0 ? fit * width / box.width : width / size.width,
                down > 0 ? fit * height / box.height : height / size.height};
    }

private:
    Painter sheet(int width, int height) const {
        Painter painter(_fonts, _recipe, _workers);
        painter._target = Bitmap(width, height);
        return painter;
    }

    void paint(Layers layers, const Transform& outer) {
        for (const ArtLayer& layer : layers) {
            if (layer.source.empty() && layer.children.empty()) continue;
            if (layer.effects == LayerEffects{}) {
                paintContent(layer, outer * layer.placement);
            } else {
                paintWithEffects(layer, outer * layer.placement);
            }
        }
    }

    void paintContent(const ArtLayer& layer, const Transform& toPixels) {
        const Size pixels = pixelSize(layer.box, toPixels);
        switch (layer.kind) {
            case ArtLayer::Kind::svg: return addMarkup(layer, toPixels);
            case ArtLayer::Kind::emoji: return fitInto(layer.box, _fonts.emoji(layer.source), toPixels);
            case ArtLayer::Kind::text: return fitInto(layer.box, lettering(layer, pixels.height), toPixels);
            case ArtLayer::Kind::image: return place(loadImage(layer.source, pixels), layer.box, toPixels);
            case ArtLayer::Kind::group:
                if (layer.insets == Insets{}) return paint(layer.children, toPixels * stretch(layer.view, layer.box));
                return place(sliced(layer.children, layer.view.size(), layer.insets, layer.box,
                                    wholePixels(pixels.width), wholePixels(pixels.height)),
                             layer.box, toPixels);
        }
    }

    void paintWithEffects(const ArtLayer& layer, Transform toPixels) {
        const LayerEffects& effects = layer.effects;
        const float scale = pixelSize({1, 1}, toPixels).height;
        // A nested layer may bring an outline of its own, so there is room to spare.
        const float margin = std::ceil((2 * effects.outline + effects.shadow) * scale) + 1;
        const Rect bounds = toPixels.bounds(Rect::of(layer.box));
        const Rect area =
            Rect{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin, bounds.height + 2 * margin}
                .intersection(Rect::of(_target.size()));
        if (area.empty()) return;

        const int left = area.x;
        const int top = area.y;
        toPixels.tx -= left;
        toPixels.ty -= top;
        Painter painter = sheet(std::ceil(area.right()) - left, std::ceil(area.top()) - top);
        painter.paintContent(layer, toPixels);
        Bitmap picture = painter.finish();
        if (effects.clipRadius) picture.clip(layer.box, *effects.clipRadius, toPixels);
        if (effects.outline > 0) picture.outline(effects.outline * scale, effects.outlineColor);
        if (effects.shadow > 0) picture.dropShadow(wholePixels(effects.shadow * scale));
        if (effects.grey) picture.desaturate();
        if (effects.tint != Color{}) picture.tint(effects.tint, effects.tint);
        flush();
        _target.draw(picture, left, top);
    }

    void addMarkup(const ArtLayer& layer, const Transform& toPixels) {
        const std::size_t place = _places.size();
        _places.push_back(fmt::format(R"svg(<g transform="matrix({:f} {:f} {:f} {:f} {:f} {:f})">)svg", toPixels.a,
                                      toPixels.b, toPixels.c, toPixels.d, toPixels.tx, toPixels.ty));
        const bool upright = toPixels.isUpright() && toPixels.a > 0 && toPixels.d > 0;
        std::size_t start = 0;
        for (const ArtLayer::Element& element : layer.elements) {
            const std::string_view markup = std::string_view(layer.source).substr(start, element.end - start);
            start = element.end;
            if (element.fill && upright) {
                const Rect area = toPixels.bounds(element.fill->area);
                if (area.overlaps(Rect::of(_target.size()))) _shapes.push_back({.reach = area, .fill = &*element.fill});
                continue;
            }
            std::optional<Rect> reach;
            if (element.reach) {
                if (element.reach->empty()) continue;
                const Rect bounds = toPixels.bounds(*element.reach);
                reach = Rect{bounds.x - kSmoothing, bounds.y - kSmoothing, bounds.width + 2 * kSmoothing,
                             bounds.height + 2 * kSmoothing};
                if (!reach->overlaps(Rect::of(_target.size()))) continue;
            }
            _shapes.push_back({.markup = markup, .place = place, .reach = reach});
        }
    }

    Bitmap lettering(const ArtLayer& layer, float height) const {
        const ShapedText text = _fonts.shape(layer.source, {.size = height * kLetteringOversize, .bold = true});
        Bitmap letters = _fonts.render(text, {}, 1).trimmed();
        letters.tint(layer.topColor, layer.bottomColor);
        return letters;
    }

    /// As large as fits, in the middle, and in its own proportions.
    void fitInto(Size box, const Bitmap& picture, const Transform& toPixels) {
        if (picture.empty()) return;
        const float scale = std::min(box.width / picture.width(), box.height / picture.height());
        const Size fitted{picture.width() * scale, picture.height() * scale};
        const Point corner = box.centre() - fitted.centre();
        const Size pixels = pixelSize(fitted, toPixels);
        place(picture.resized(wholePixels(pixels.width), wholePixels(pixels.height)), fitted,
              toPixels * Transform{.tx = corner.x, .ty = corner.y});
    }

    void place(const Bitmap& picture, Size box, const Transform& toPixels) {
        flush();
        _target.draw(picture, toPixels * stretch(Rect::of(picture.size()), box));
    }

    /// Markup for the SVG reader, or a plain fill, which is quicker to lay directly.
    struct Shape {
        /// Of the frame's recipe, which outlasts the painter.
        std::string_view markup;
        /// Of `_places`: the group that sets it where the layer lies.
        std::size_t place = 0;
        /// The pixels that it may paint, if known.
        std::optional<Rect> reach;
        /// With `reach` as its area.
        const PlainFill* fill = nullptr;
    };
    struct Rows {
        int top = 0;
        int bottom = 0;
    };

    Rect rowsOf(Rows rows) const {
        return {0, static_cast<float>(rows.top), static_cast<float>(_target.width()),
                static_cast<float>(rows.bottom - rows.top)};
    }

    /// Adds the part of the rows that the shape may paint.
    static void addReach(Extent& extent, const Shape& shape, const Rect& rows) {
        const Rect reach = shape.reach ? shape.reach->intersection(rows) : rows;
        if (!reach.empty()) extent.add(reach);
    }

    /// The whole pixels that the extent touches.
    static PixelArea pixelsOf(const Extent& extent) {
        if (extent.empty()) return {};
        const Rect area = extent.rect();
        const int left = static_cast<int>(std::floor(area.x));
        const int top = static_cast<int>(std::floor(area.y));
        return {left, top, static_cast<int>(std::ceil(area.right())) - left,
                static_cast<int>(std::ceil(area.top())) - top};
    }

    /// Lays the shapes that are not on the target yet.
    void flush() {
        if (_shapes.empty()) return;
        Extent extent;
        for (const Shape& shape : _shapes) addReach(extent, shape, Rect::of(_target.size()));
        const PixelArea area = pixelsOf(extent);
        const std::vector<Rows> bands = area.empty() ? std::vector<Rows>{} : bandsOf(area);
        // Bands lay their rows on the target side by side, as no two share a row.
        const auto rasteriseBand = [&](std::size_t band) { rasteriseRows(bands[band]); };
        if (_workers && bands.size() > 1) {
            _workers->forEach(bands.size(), rasteriseBand);
        } else {
            for (std::size_t band = 0; band < bands.size(); ++band) rasteriseBand(band);
        }
        _shapes.clear();
        _places.clear();
    }

    static bool reaches(const Shape& shape, Rows rows) {
        return !shape.reach || (shape.reach->y < rows.bottom && shape.reach->top() > rows.top);
    }

    /// A few bands for the workers, halved where markup crowds.
    std::vector<Rows> bandsOf(const PixelArea& area) const {
        std::vector<Rows> bands;
        const int count = std::clamp(area.width * area.height / kPixelsPerBand, 1, kMostBands);
        for (int band = 0; band < count; ++band) {
            addBand({area.top + area.height * band / count, area.top + area.height * (band + 1) / count}, bands);
        }
        return bands;
    }

    void addBand(Rows rows, std::vector<Rows>& bands) const {
        const int middle = (rows.top + rows.bottom) / 2;
        const auto crowd =
            std::ranges::count_if(_shapes, [&](const Shape& shape) { return !shape.fill && reaches(shape, rows); });
        if (crowd <= kCrowd || middle - rows.top < kFewestRowsPerBand) return bands.push_back(rows);
        addBand({rows.top, middle}, bands);
        addBand({middle, rows.bottom}, bands);
    }

    /// Lays those rows of the shapes on the target, in turn: each run of markup through the SVG reader, over no more
    /// than the pixels that it may paint.
    void rasteriseRows(Rows rows) {
        std::vector<const Shape*> run;
        Extent extent;
        const Rect within = rowsOf(rows);
        const auto layRun = [&] {
            if (!run.empty()) layMarkup(run, pixelsOf(extent));
            run.clear();
            extent = {};
        };
        const PixelArea band{0, rows.top, _target.width(), rows.bottom - rows.top};
        for (const Shape& shape : _shapes) {
            if (!reaches(shape, rows)) continue;
            if (!shape.fill) {
                run.push_back(&shape);
                addReach(extent, shape, within);
                continue;
            }
            layRun();
            _target.fill(*shape.reach, shape.fill->stops, band);
        }
        layRun();
    }

    void layMarkup(const std::vector<const Shape*>& run, const PixelArea& area) {
        if (area.empty()) return;
        // Neighbours that lie alike share one group, which the reader then takes in only once; a group sets nothing
        // but where its elements lie, so they are painted as they would be each in a group of its own.
        std::string shapes;
        const std::string* group = nullptr;
        for (const Shape* shape : run) {
            const std::string& place = _places[shape->place];
            if (!group || *group != place) {
                if (group) shapes += "</g>";
                shapes += place;
                group = &place;
            }
            shapes += shape->markup;
        }
        if (group) shapes += "</g>";
        const std::string document = fmt::format(
            R"svg(<svg width="{}" height="{}"><defs>{}</defs><g transform="translate({} {})">{}</g></svg>)svg",
            area.width, area.height, gradientsOf(shapes), -area.left, -area.top, shapes);
        SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
        SDL_Surface* surface = IMG_LoadSVG_RW(stream);
        SDL_RWclose(stream);
        _target.drawTaken(surface, area.left, area.top);
    }

    /// The definitions of the gradients to which `shapes` refer.
    std::string gradientsOf(std::string_view shapes) const {
        constexpr std::string_view kReference = "url(#paint";
        std::vector<bool> added(_recipe.gradients.size());
        std::string definitions;
        for (auto at = shapes.find(kReference); at != std::string_view::npos; at = shapes.find(kReference, at + 1)) {
            std::size_t id = 0;
            const char* digits = shapes.data() + at + kReference.size();
            const bool read = std::from_chars(digits, shapes.data() + shapes.size(), id).ec == std::errc{};
            if (read && id < added.size() && !added[id]) {
                added[id] = true;
                definitions += _recipe.gradients[id];
            }
        }
        return definitions;
    }

    Bitmap finish() {
        flush();
        return std::move(_target);
    }

    Fonts& _fonts;
    const FrameRecipe& _recipe;
    Workers* _workers;
    Bitmap _target;
    /// What is not on the target yet.
    std::vector<Shape> _shapes;
    std::vector<std::string> _places;
};

}  // namespace

std::shared_ptr<SharedPictures> sharePicturesWhileHeld(std::size_t budget) { return sharedPictures().hold(budget); }

SharedPicturesHeld heldOf(SharedPictures& shared) {
    const std::scoped_lock hold(shared.lock);
    return {shared.pictures.size(), shared.bytes};
}

Bitmap rasterise(Fonts& fonts, const Frame& frame, int width, int height, Workers* workers) {
    return Painter(fonts, *frame.recipe, workers).whole(frame, width, height);
}

Bitmap rasteriseSliced(Fonts& fonts, const Frame& frame, const Insets& insets, Size box, int width, int height,
                       Workers* workers, SliceSources* sources) {
    const Painter painter(fonts, *frame.recipe, workers);
    if (!sources) {
        return Painter::sliced(frame.size, insets, box, width, height, workers,
                               [&](int across, int down) { return painter.wholeShared(frame, across, down); });
    }
    return Painter::sliced(frame.size, insets, box, width, height, workers, [&](int across, int down) {
        return sources->get(frame.recipe, across, down, [&] { return painter.whole(frame, across, down); });
    });
}

std::pair<int, int> sliceSourceSize(const Frame& frame, const Insets& insets, Size box, int width, int height) {
    const auto [x, y] = Painter::sourceScale(frame.size, insets, box, width, height);
    return {wholePixels(frame.size.width * x), wholePixels(frame.size.height * y)};
}

void paintSliceSource(Fonts& fonts, const Frame& frame, const Insets& insets, Size box, int width, int height,
                      SliceSources& sources) {
    const auto [across, down] = sliceSourceSize(frame, insets, box, width, height);
    // A larger one is left to the frame that cuts it, which paints it in bands.
    if (across * down > kPixelsPerBand) return;
    const Painter painter(fonts, *frame.recipe, nullptr);
    sources.get(
        frame.recipe, across, down, [&] { return painter.whole(frame, across, down); }, true);
}

namespace {

std::shared_future<std::shared_ptr<const Bitmap>> readyNow(std::shared_ptr<const Bitmap> picture) {
    std::promise<std::shared_ptr<const Bitmap>> made;
    made.set_value(std::move(picture));
    return made.get_future().share();
}

}  // namespace

std::shared_ptr<const Bitmap> SliceSources::get(const std::shared_ptr<const FrameRecipe>& recipe, int width, int height,
                                                const std::function<Bitmap()>& paint, bool ahead) {
    const auto same = [&](const Source& source) {
        return source.recipe == recipe && source.width == width && source.height == height;
    };
    std::promise<std::shared_ptr<const Bitmap>> painted;
    std::shared_future<std::shared_ptr<const Bitmap>> known;
    std::optional<std::list<Source>::iterator> own;
    {
        const std::scoped_lock hold(_lock);
        if (const auto kept = std::ranges::find_if(_sources, same); kept != _sources.end()) {
            _sources.splice(_sources.begin(), _sources, kept);
            known = kept->picture;
        } else if (ahead) {
            own = _sources.insert(_sources.begin(), {recipe, width, height, painted.get_future().share()});
        }
    }
    // One painted ahead has been under way since a frame ended, on a thread of its own.
    if (known.valid()) return known.get();
    // Painted outside the lock, so that the threads that paint others do not wait. One that is not painted ahead is
    // painted again by a thread that asks for it meanwhile, which may paint it faster, in bands; it is kept once.
    std::shared_ptr<const Bitmap> picture;
    try {
        picture = std::make_shared<const Bitmap>(paint());
    } catch (...) {
        if (own) {
            {
                const std::scoped_lock hold(_lock);
                _sources.erase(*own);
            }
            painted.set_exception(std::current_exception());
        }
        throw;
    }
    const std::size_t bytes = std::size_t{4} * width * height;
    {
        const std::scoped_lock hold(_lock);
        if (own) {
            (*own)->painting = false;
            (*own)->picture = readyNow(picture);
            _bytes += bytes;
        } else if (bytes <= _budget && std::ranges::none_of(_sources, same)) {
            _sources.push_front({recipe, width, height, readyNow(picture), false});
            _bytes += bytes;
        }
        // Those being painted count nothing yet, and are not let go.
        for (auto last = _sources.end(); _bytes > _budget && last != _sources.begin();) {
            --last;
            if (last->painting) continue;
            _bytes -= std::size_t{4} * last->width * last->height;
            last = _sources.erase(last);
        }
    }
    if (own) painted.set_value(picture);
    return picture;
}

bool SliceSources::has(const std::shared_ptr<const FrameRecipe>& recipe, int width, int height) const {
    const std::scoped_lock hold(_lock);
    return std::ranges::any_of(_sources, [&](const Source& source) {
        return source.recipe == recipe && source.width == width && source.height == height;
    });
}

std::size_t SliceSources::bytes() const {
    const std::scoped_lock hold(_lock);
    return _bytes;
}

std::size_t SliceSources::count() const {
    const std::scoped_lock hold(_lock);
    return _sources.size();
}

}  // namespace velmora
