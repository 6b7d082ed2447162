#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/gfx/art.h"
#include "host/gfx/canvas.h"
#include "host/gfx/foresight.h"
#include "host/gfx/rasteriser.h"
#include "host/gfx/stretched_copy.h"
#include "host/gfx/texture_cache.h"
#include "host/gfx/unfilled.h"
#include "host/gfx/workers.h"

struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace velmora {

class Fonts;
struct TurnedCopy;

/// Draws with an SDL renderer, which must outlive it. Pictures are rasterised at the size at which they show, so
/// they are sharp at any window scale and a still frame is nothing but plain copies.
class SdlCanvas : public Canvas {
public:
    /// Holds the screen on show, the home screen and the last few visited; the screen at hand never needs more than
    /// a fraction of it, so more would only raise the peak of memory.
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;
    /// Counting the thread that draws.
    static constexpr unsigned kMostRasterisers = 4;
    /// Beside them, making the pictures of the frames to come. One: more made the first openings of screens slower, as
    /// they take the rasterisers' share of the processor.
    static constexpr unsigned kMostForeseers = 1;

    /// One texture copied to whole pixels of the output, as the frame laid it.
    struct Copy {
        SDL_Texture* texture;
        int x, y, width, height;
        /// The part of the texture that it lays; all of it when empty.
        int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
        /// How the texture was set to lay it: an SDL_BlendMode, and its colour and alpha modulation.
        int blendMode = 0;
        Color tint;
        /// Of a picture that the canvas laid itself, in place of the texture: laid at one pixel a pixel, straight on
        /// the output, with the tint, and added when the blend mode adds. Not held: a frame lays hundreds, and the
        /// cache keeps each until the next frame has ended.
        const PlainPicture* plain = nullptr;
        /// Of a turned picture that the canvas laid itself, straight on the output, within the copy's area; no texture.
        std::shared_ptr<const TurnedCopy> turned;
        /// Of a group's picture that the canvas stretched itself, straight on the output: the part of its stretched
        /// copy that the copy's area shows; no texture.
        std::shared_ptr<const SmoothPicture> stretched;
        /// Of an opaque picture that the canvas copied itself, unblended, from the texture's own pixels straight on the
        /// output, as `copyOpaqueRows` copies them; the texture can be locked.
        bool opaque = false;
        /// Of a fill of the area with the tint, blended unless it is opaque; no texture.
        bool fill = false;
        /// Of a translucent fill that the canvas laid itself, straight on the output, as tiles of its colour are laid
        /// (see shadeRows); no texture.
        bool shade = false;
    };

    SdlCanvas(SDL_Renderer* renderer, Fonts& fonts, std::size_t budget = kDefaultBudget);
    ~SdlCanvas() override;

    /// The pixels that a software renderer draws on, when they are at hand: pictures with an alpha of their own are
    /// then laid on them directly, to the renderer's own result, several times as fast. Only an output without an
    /// alpha of its own is taken.
    void drawOn(SDL_Surface* output);
    /// Clears the output and fits a window of that many points into its middle. A picture whose scale has just
    /// changed is sharp from its second frame at rest, so draw twice for a screenshot. While the
    /// output is being resized, the pictures at hand are stretched.
    void beginFrame(Size window);
    /// From the output's pixels (y down) to the window's points, as of the last `beginFrame`.
    Point toPoints(Point pixel) const { return _toPixels.inverse().apply(pixel); }

    void drawFrame(const Frame& frame, Size box, const Insets& insets, const Transform& transform,
                   const Paint& paint) override;
    void drawSpecks(const Frame& frame, std::span<const Speck> specks, const Paint& paint) override;
    void drawAhead(const Frame& frame, Size box, const Transform& transform, const Paint& paint,
                   const Insets& insets = {}) override;
    void drawSector(const Frame& frame, Size box, float fraction, const Transform& transform,
                    const Paint& paint) override;
    void drawText(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) override;
    void drawTextAhead(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) override;
    void fillAhead(Size box, Color top, Color bottom, const Transform& transform) override;
    void releaseText(const TextLines& lines) override;
    void drawsTextBriefly(const TextLines& lines) override;
    void fill(Size box, Color top, Color bottom, const Transform& transform) override;
    bool drawAsOne(const void* id, const Transform& drawn, const Transform& shown,
                   const std::function<void()>& content) override;
    void wantAsOne(const void* id) override;
    void setClip(const std::optional<Rect>& clip) override;
    void purge() override;
    void finishFrame() override;
    StepsMark markSteps() override;
    std::optional<KeptSteps> keepSteps(const StepsMark& mark) override;
    bool layAgain(KeptSteps& steps) override;

    /// How many of the last frame's steps were laid again as a still part of the scene had laid them before.
    std::size_t stepsLaidAgain() const { return _laidAgainLast; }
    /// How many pictures and texts have been rasterised so far.
    std::size_t rasterisations() const { return _textures.additions(); }
    /// Whether pictures asked for ahead are queued, being made, or finished and waiting to be kept.
    bool paintsAhead() { return !_foresight.idle(); }
    /// Of every picture kept: the cache's, and beside it those of groups, their spares and the sources of turned
    /// copies.
    std::size_t textureBytes() const { return _textures.bytes() + keptBeside(); }
    /// Lists there from now on the upright copies that the frames lay, each as it was laid, for measuring; null to
    /// stop. The textures and pictures that a copy names last until the next frame has ended.
    void recordCopies(std::vector<Copy>* copies) { _copies = copies; }

private:
    /// Where a box lands on the output.
    struct Placement {
        Transform toPixels;
        Rect bounds;
        /// The box's own sides, in pixels.
        Size size;
    };
    /// The pictures that one call has found at hand so far, for the next that asks for the same: the sizes of an
    /// emitter's picture, which its specks take in no steady order.
    struct FoundInCall {
        static constexpr std::size_t kMost = 8;
        std::array<std::pair<TextureKey, const TextureCache::Texture*>, kMost> pictures;
        std::size_t count = 0;

        const TextureCache::Texture* find(const TextureKey& key) const {
            for (std::size_t i = 0; i < count; ++i) {
                if (pictures[i].first == key) return pictures[i].second;
            }
            return nullptr;
        }
        void add(const TextureKey& key, const TextureCache::Texture* texture) {
            if (count < kMost) pictures[count++] = {key, texture};
        }
    };
    /// A picture that the frame wants and that is not at hand.
    struct Wanted {
        TextureKey key;
        /// Side by side with others on the workers, or, with none, on a thread of its own.
        std::function<Bitmap(int width, int height, Workers* workers)> render;
    };
    /// One call to the renderer.
    struct Step;
    /// Of the frame's steps, one that shows: the step itself, or a piece of it that later opaque ones leave to show.
    struct Shown {
        /// In the frame's steps, or in `_pieces`.
        std::uint32_t at = 0;
        bool piece = false;
    };
    /// The sizes at which a picture was wanted and not at hand, on the last frame that had any and the one before.
    struct Misses {
        std::int64_t frame = 0;
        std::vector<Size> latest;
        std::vector<Size> earlier;
    };

    /// A texture that a group's picture was painted on or into, kept for the next one of its size.
    struct Spare {
        std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> texture;
        std::uint32_t format = 0;
        int access = 0;
        int width = 0;
        int height = 0;
        std::int64_t frame = 0;
    };

    /// Room for pixels that are all written before they are read: the pages of a fresh buffer for a group's picture
    /// are first touched where its rows are painted, on the workers.
    using GroupPixels = UnfilledVector<std::uint32_t>;

    /// What a `drawAsOne` drew on the last frame that it was asked for, and its picture once that has been made.
    struct Whole {
        std::vector<Step> steps;
        /// In pixels, of the output: where the steps draw, and the clip that they start from.
        PixelArea reach;
        PixelArea clip;
        std::optional<TextureCache::Texture> picture;
        /// Of a picture with an alpha of its own, its pixels as well, which the canvas stretches onto the output
        /// itself.
        GroupPixels pixels;
        /// In pixels, of the output: what the picture shows differently from what the steps now draw.
        std::optional<PixelArea> changed;
        std::int64_t frame = 0;
    };

    /// A step of a group that the canvas paints itself.
    struct PlainLaying;
    /// A group's picture that the workers paint while the frame lays what lies beneath it.
    struct PaintingAhead;
    /// While the renderer paints a group's picture on a target of its own.
    class Painting;

    /// The pixels of a picture that is drawn turned, read back once from its texture.
    struct TurnedSource {
        /// The texture, or the canvas's own pixels, that they were read from.
        const void* from = nullptr;
        std::vector<std::uint32_t> pixels;
        std::int64_t frame = 0;
    };

    void followScale(float scale);
    /// The pixels kept outside the cache, which its budget counts too.
    std::size_t keptBeside() const;
    /// What the frame at hand does not use, every spare, and the pictures made ahead that no frame has taken yet.
    void dropUnused();
    /// On the software renderer, lays a turned copy itself (see TurnedCopy); false when the renderer must.
    bool layTurned(const Step& step, const TextureCache::Texture& picture, const SDL_FRect& area, SDL_FPoint middle);
    /// Lays the solid part of a picture with translucent edges without blending, which the software renderer does
    /// several times as fast, and the edges around it blended; false when that part is small, the picture is
    /// stretched, or the paint fades or adds it.
    bool laySolidApart(const TextureCache::Texture& picture, const Paint& paint, const SDL_Rect& area);
    /// Lays `part` of the picture's texture (all of it when null) on the area, with the texture's mixing, as the
    /// renderer would.
    void layCopy(const TextureCache::Texture& picture, SDL_Texture* texture, const SDL_Rect* part,
                 const SDL_Rect& area);
    /// Lays an opaque picture with a constant alpha into a group's picture, whose alpha the renderer would fill.
    bool layFaded(const Step& step, const TextureCache::Texture& picture, const SDL_Rect& area);
    /// Lists the copy for `recordCopies`, with the texture as it is set to lay it.
    void record(SDL_Texture* texture, const SDL_Rect& area, const SDL_Rect* part);
    /// The picture's texture, set to lay it with that paint.
    SDL_Texture* prepared(const TextureCache::Texture& picture, const Paint& paint);
    /// The part of the area, in the renderer's pixels, that its output and clip leave; empty when none.
    SDL_Rect leftByClip(const SDL_Rect& area) const;
    /// Notes the clip that the renderer holds on the output, empty for none, and what it leaves for `leftByClip`.
    void holdClip(const PixelArea& clip);
    /// Whether the canvas may lay pictures straight on the output's pixels now: not while it paints a group's picture.
    bool onOutput() const { return _onOutput; }
    /// The output's pixels from the top left corner of the area to its bottom right, in rows `pitch` apart, once what
    /// the renderer has queued is laid; `flushed` when it has nothing queued.
    struct OutputPixels {
        std::span<std::uint32_t> pixels;
        int pitch = 0;
    };
    OutputPixels outputPixels(const SDL_Rect& area, bool flushed = false);
    /// Lays a picture with an alpha of its own, unstretched, straight on the output, when it is neither tinted nor
    /// added, or only faded, or added; false when the renderer must. `flushed` when the renderer has nothing queued.
    bool layPlain(const Step& step, const TextureCache::Texture& picture, const SDL_Rect& area, bool flushed);
    /// Lays an opaque picture, unstretched and neither tinted nor faded, straight on the output, in bands of rows on
    /// the workers when it is large, as the renderer would copy it; false when the renderer must. `texture` is the
    /// picture's, which can be read in place.
    bool layOpaque(const Step& step, const TextureCache::Texture& picture, SDL_Texture* texture, const SDL_Rect& area);
    /// Lays a tile of a translucent fill straight on the output; false when the renderer must.
    bool layShade(const Step& step);
    /// Lays the copy, of the step's picture and with its paint, on the pixels `within` that the clip leaves.
    bool layOurselves(const Step& step, const TextureCache::Texture& picture, TurnedCopy& copy, SDL_Rect within);
    const std::vector<std::uint32_t>* turnedSource(const TextureKey& key, const TextureCache::Texture& picture);
    /// Paints the group's picture, and keeps its pixels where it has an alpha of its own.
    TextureCache::Texture paintWhole(Whole& whole);
    /// The group's picture, with a texture for the renderer to lay; one with an alpha of its own gets it from its
    /// pixels on the first frame that needs it.
    const TextureCache::Texture& withTexture(Whole& whole);
    /// Gives the group's picture a texture of those pixels, which it then counts.
    void giveTexture(TextureCache::Texture& picture, std::span<const std::uint32_t> pixels);
    /// Paints what of the group's picture no longer shows what its steps draw.
    void repaintStale(Whole& whole);
    /// The step's picture, when it is at hand. Defined with the steps.
    inline const TextureCache::Texture* pictureOf(const Step& step);
    /// Whether a step of the group lays a picture that could not be made.
    bool lacksPart(const Whole& whole);
    /// Lays the group's picture stretched onto the output, with the renderer's smoothing and blending, in bands of rows
    /// on the workers; false when the renderer must.
    bool layStretchedWhole(const Whole& whole, const SDL_Rect& area);
    /// The pixels last only until the next call. Where the canvas painted them itself, `runs` are each row's opaque
    /// run, for `solidAreaOf`; otherwise they are left empty.
    std::span<std::uint32_t> paintArea(const Whole& whole, const SDL_Rect& area, bool& opaque,
                                       std::vector<SolidRun>* runs = nullptr);
    /// The steps of a group in that area, when each is a clip or a copy that `layPlain` would lay on the output.
    std::optional<std::vector<PlainLaying>> plainLayings(const Whole& whole, const SDL_Rect& area);
    /// Paints them on pixels of the area's size as the renderer would on a target of its own, and straightens them as
    /// `paintArea` does what it reads back.
    std::span<std::uint32_t> paintOurselves(const std::vector<PlainLaying>& layings, const SDL_Rect& area, bool& opaque,
                                            std::vector<SolidRun>* runs);
    /// The rows of `paintOurselves` from `first` on; whether they are opaque.
    bool paintRows(const std::vector<PlainLaying>& layings, const SDL_Rect& area, int first, int count,
                   std::vector<SolidRun>* runs);
    /// Starts to paint the picture of the one group of the frame that is to be painted whole, when the canvas paints it
    /// itself; with another to paint, which would paint in the same buffer, none.
    void paintAhead(const std::vector<const Step*>& shown);
    /// A spare texture of that kind, or a new one.
    Spare takeSpare(std::uint32_t format, int access, int width, int height);
    void giveSpare(Spare spare);
    /// Keeps the texture of the group's picture as a spare, and drops the picture.
    void spare(Whole& whole);
    /// Keeps the larger of a group's pixels and the buffer that groups are painted in, for the next painting.
    void keepBuffer(GroupPixels& pixels);
    static std::uint32_t pictureFormat(bool opaque);
    /// Forgets the solid part of a group's picture once a part painted again, of those pixels, lets something show
    /// through it.
    static void keepSolidOpaque(TextureCache::Texture& picture, const SDL_Rect& part,
                                std::span<const std::uint32_t> pixels);
    /// Paints again the part of the picture that has changed; false when the whole must be painted instead.
    bool repaintChanged(Whole& whole);
    /// The pixels that a step may touch, before any clip.
    static SDL_Rect touchedBy(const Step& step);
    /// Where two lists of steps, that start from that clip, draw differently; none when they differ in more than
    /// what they draw.
    static std::optional<SDL_Rect> changedBetween(const std::vector<Step>& before, const std::vector<Step>& after,
                                                  SDL_Rect clip);
    /// None where it would not show, unless it is `unseen`.
    std::optional<Placement> place(Size box, const Transform& transform, bool unseen = false) const;
    /// A copy of the picture, of which only the place remains to be filled in. `makeRender` gives what rasterises it,
    /// and is called only when it is not at hand: what that holds is copied for a later moment, which most frames
    /// need not pay for.
    template <class MakeRender>
    Step pictureFor(TextureKey key, Size shown, Size natural, const Paint& paint, const MakeRender& makeRender,
                    FoundInCall* found = nullptr);
    /// Adds a picture that has been made to the cache; the fault, when its texture cannot be made, which leaves it out.
    /// `ahead` for a picture made before a frame shows it.
    std::exception_ptr keep(const TextureKey& key, TexturePixels&& pixels, bool ahead = false);
    /// Whether keeping a picture made ahead costs a frame much: an opaque one gets its texture at once.
    static bool costlyToKeep(const Foresight::Picture& picture);
    /// Keeps the pictures made ahead, as made ahead, unless they are at hand already.
    void keepForeseen(std::vector<Foresight::Picture> pictures);
    /// As a frame ends, keeps the costly pictures made ahead, unless the frame made pictures of its own and those have
    /// not waited long.
    void landCostly(bool madePictures);
    /// Leaves out of `wanted` the pictures that no step of `shown` lays, which are made off the frame for when they
    /// come into sight, and those that have been made off the frame already, which it takes; `errors` gets the faults
    /// of those that cannot be kept.
    void deferUnseen(const std::vector<const Step*>& shown, std::vector<Wanted>& wanted,
                     std::vector<std::exception_ptr>& errors);
    /// Notes the picture from which that nine-slice, drawn ahead, is cut, for `paintSourcesAhead`, unless it is kept.
    void wantSourceAhead(const Frame& frame, const Insets& insets, Size box, int width, int height);
    /// Hands the pictures noted by `wantSourceAhead` to the rasterisers, which are idle between frames: the cuts wait
    /// for the thread that paints ahead, behind larger pictures, and a screen opened meanwhile then cuts its panel
    /// from a picture at hand.
    void paintSourcesAhead();
    /// Keeps the step for the end of the frame; a frame has hundreds, and each is moved no more than it must be.
    void take(Step&& step);
    /// Of the frame's steps, those that show, last first: a step that later opaque ones hide wholly is left out, and a
    /// copy at one texture pixel a pixel, or a fill, that they hide in part is cut to what still shows, in `_pieces`.
    void unhidden(const std::vector<Step>& steps, std::vector<Shown>& shown);
    /// In pixels, of the output: what the step covers with opaque pixels, if it is worth looking for; `laid` and
    /// `source` are where a copy lays which part of its texture.
    std::optional<SDL_Rect> coverOf(const Step& step, const TextureCache::Texture* texture, const SDL_Rect& laid,
                                    const SDL_Rect& source) const;
    /// Of a group's picture, laid as the step lays it.
    std::optional<SDL_Rect> coverOfWhole(const Step& step) const;
    void perform(const Step& step, const TextureCache::Texture* picture);
    template <class MakeRender>
    void draw(TextureKey key, Size box, Size natural, const Transform& transform, const Paint& paint,
              const MakeRender& makeRender, FoundInCall* found = nullptr);
    /// As `drawFrame` without insets; `found`, when given, holds what the call has found so far.
    void drawWhole(const Frame& frame, Size box, const Transform& transform, const Paint& paint,
                   FoundInCall* found = nullptr);
    /// Of a picture that is not at hand at that size: the first size that it misses after a rest, one of a change of
    /// size, or one that it has settled at.
    enum class SizeChange { first, changing, settled };
    SizeChange changeOfSize(const TextureKey& picture, Size shown);
    /// The picture of that key, when it is at hand: where the last frame's look-up in the same turn found it, or one
    /// of the few after that, as pictures that come and go between frames (an emitter's) move the rest; searched for
    /// only when none of those holds it.
    const TextureCache::Texture* findInTurn(const TextureKey& key);
    /// As `findInTurn`, for a picture readied ahead: whether it is at hand, as `TextureCache::has` says.
    bool hasInTurn(const TextureKey& key);
    /// Whether one of the next few of the last frame's look-ups holds the picture of that key, as `again` takes it,
    /// tried in turn; the one that does is this frame's look-up too.
    template <class Again>
    bool foundInTurn(const TextureKey& key, const Again& again);
    /// Another size of the picture at hand, to stand in for a frame; none while a group's parts are gathered.
    const TextureCache::Texture* nearInSize(TextureKey& key, float shrink, float enlarge);
    /// Sets the mirroring and the greying that the transform and the paint ask for.
    static void orient(TextureKey& key, const Transform& toPixels, const Paint& paint);
    /// The size at which a picture is rasterised that shows at that size.
    Size rasterSize(Size shown) const;
    void fillWithTiles(const SDL_Rect& area, Color color);

    SDL_Renderer* _renderer;
    /// Whether the renderer draws in memory, on this thread, where laying a turned picture ourselves pays.
    bool _software = false;
    /// What the software renderer draws on, when `layPlain` may lay pictures there.
    SDL_Surface* _output = nullptr;
    Fonts& _fonts;
    /// Before the threads that cut nine-slices from them, so that it outlasts them.
    SliceSources _sliceSources;
    Workers _workers;
    /// Of a nine-slice drawn ahead: the picture at its own size from which it is cut, which is painted ahead.
    struct SourceAhead {
        Frame frame;
        Insets insets;
        Size box;
        int width = 0;
        int height = 0;
        /// The source's own pixels.
        int across = 0;
        int down = 0;
    };
    std::vector<SourceAhead> _sourcesWanted;
    /// Painting them; before the rest goes, it waits for them.
    Workers::Started _sourcesAhead;
    TextureCache _textures;
    StretchedCopies _stretched;
    Foresight _foresight;
    /// Frames that made pictures of their own since the last one that could keep a costly picture made ahead.
    int _costlyWaited = 0;
    std::unordered_map<TextureKey, Misses, TextureKey::Hash> _misses;
    /// Where each look-up by `findInTurn` found its picture, in turn: this frame's, and the last frame's with the next
    /// one to try.
    std::vector<TextureCache::Found> _found;
    std::vector<TextureCache::Found> _foundLast;
    std::size_t _nextFound = 0;
    std::vector<Wanted> _wanted;
    /// What the frame draws, performed as it ends, and of that what shows, last first: named rather than copied, as
    /// laying a frame passes more memory through the caches than they hold, and a copy would be one more to read back.
    /// The pieces of steps that are cut to what shows are copies, which last as long.
    std::vector<Step> _steps;
    std::vector<Shown> _shown;
    std::vector<Step> _pieces;
    /// The steps that `_shown` names, as the frame lays them.
    std::vector<const Step*> _shownSteps;
    /// What the last frame drew, for the parts of this one that lay it again.
    std::vector<Step> _stepsLast;
    /// The pictures that this frame and the last readied and found at hand (`TextureCache::listFoundAhead`).
    std::vector<const TextureCache::Texture*> _touched;
    std::vector<const TextureCache::Texture*> _touchedLast;
    /// Counts the calls that a later frame may not lay again as they were: those that waited for a picture, made do
    /// with another, or drew a group as one.
    std::uint64_t _unsettled = 0;
    /// Texts shown briefly so far: steps that draw one are not laid again, as the text must say on each frame that it
    /// still shows.
    std::uint64_t _briefTexts = 0;
    /// Names this canvas in what it keeps for the scene: a canvas made later in its place lays none of it.
    std::shared_ptr<const int> _keeper = std::make_shared<const int>(0);
    /// Whether the frame maps points to pixels as the last did, and rasterises at the same scale.
    bool _viewAsLast = false;
    std::size_t _laidAgain = 0;
    /// Whether the frame's steps so far are those of the last frame, in the same places.
    bool _likeLast = false;
    /// The cache's count of dropped pictures when the steps that show were last worked out.
    std::uint64_t _dropsUnhidden = 0;
    std::size_t _laidAgainLast = 0;
    int _outputWidth = 0;
    int _outputHeight = 0;
    /// Room for `unhidden` to work in, kept from frame to frame.
    struct {
        std::vector<SDL_Rect> clips, covers, pieces, left;
    } _unhiding;
    /// Whether the renderer draws on the output, for `onOutput`: worked out as the frame starts to lay its steps, and
    /// as a group's painting starts and ends, rather than asked of the renderer for each step.
    bool _onOutput = false;
    /// Whether the renderer has had nothing to lay since the last step flushed it: a picture laid straight on the
    /// output after one laid so needs no flush of its own, as a run of an emitter's specks does not.
    bool _flushed = false;
    /// In pixels, of the output: the clip that the renderer holds; empty for none.
    PixelArea _rendererClip;
    /// In pixels, of the output: what its edges and that clip leave of it, worked out as the clip is set rather than
    /// for each step.
    PixelArea _leftOnOutput;
    /// In pixels: the renderer's viewport on the output, as the frame began.
    PixelArea _outputArea;
    Transform _toPixels;
    /// The pixels to a point at which pictures are rasterised. It follows the output's once that has come to rest.
    float _rasterScale = 0;
    std::int64_t _resizedAtFrame = 0;
    /// In pixels.
    Rect _viewport;
    Rect _clip;
    std::vector<Copy>* _copies = nullptr;
    std::unordered_map<const void*, Whole> _wholes;
    std::vector<Spare> _spares;
    /// What a group's picture was painted with last, kept while there are spares.
    GroupPixels _painted;
    /// Painted in `_painted`, until the group's step takes it. It ends before the workers do.
    std::unique_ptr<PaintingAhead> _ahead;
    /// Where the steps go while a `drawAsOne` gathers them.
    std::vector<Step>* _gathered = nullptr;
    /// While the steps of a `drawAsOne` are performed onto its picture.
    bool _painting = false;
    /// From the start of a frame until it makes the pictures that it lacks.
    bool _drawing = false;
    /// Whether a purge was asked for while drawing.
    bool _purging = false;
    std::unordered_map<TextureKey, TurnedSource, TextureKey::Hash> _turnedSources;
    /// What a turned copy lays, before it is copied out.
    std::vector<std::uint32_t> _turnedPixels;
    std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> _turnedTexture;
    int _turnedTextureWidth = 0;
    int _turnedTextureHeight = 0;
};

}  // namespace velmora
