#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/gfx/bitmap.h"
#include "host/gfx/plain_copy.h"
#include "host/gfx/unfilled.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

/// Everything that decides a texture's pixels.
struct TextureKey {
    enum class Kind : std::uint8_t { frame, text, gradient, tile };

    Kind kind = Kind::frame;
    bool grey = false;
    bool flipX = false;
    bool flipY = false;
    /// Kept with its transparent margins, as a sector maps the whole picture.
    bool whole = false;
    /// The frame's address or the text's fingerprint.
    std::size_t source = 0;
    Color color;
    Color bottomColor;
    /// Of a nine-slice only.
    Size box;
    Insets insets;
    int width = 0;
    int height = 0;

    friend bool operator==(const TextureKey&, const TextureKey&) = default;

    struct Hash {
        std::size_t operator()(const TextureKey& key) const;
    };
};

/// A texture's pixels, as the renderer takes them, made ready on any thread. Unless the whole picture is wanted, they
/// leave out its transparent margins, which the software renderer would blend, and turn, as dearly as what shows.
struct TexturePixels {
    /// With `plain`, a picture with an alpha of its own is made ready in the form in which the canvas lays it itself
    /// (see TextureCache::keepPixels), so that the thread that draws has only to keep it. With `workers`, a large one
    /// is made ready in bands of rows side by side.
    TexturePixels(const Bitmap& bitmap, bool whole, bool plain = false, Workers* workers = nullptr);

    int width;
    int height;
    /// The part of the picture that is kept.
    PixelArea kept;
    /// Made without clearing it first, so that the threads that work them out touch its memory first.
    UnfilledVector<std::uint32_t> straight;
    bool opaque;
    /// Of the kept pixels, a large rectangle that is opaque throughout, about the middle; empty if none is worth it.
    PixelArea solid;
    std::optional<PlainPicture> plain;
};

/// The largest of a few rectangles of 0xAARRGGBB pixels that are opaque throughout and hold the middle; empty when
/// there is none large enough to hide much.
PixelArea solidArea(std::span<const std::uint32_t> pixels, int width, int height);
/// Of a row of such pixels, the opaque run through its middle column, from `from` to before `to`; empty where that
/// pixel is not opaque.
struct SolidRun {
    int from = 0;
    int to = 0;
};
SolidRun solidRunOf(std::span<const std::uint32_t> row);

/// How many 0xAARRGGBB pixels `allOpaque` looks at together.
inline constexpr std::size_t kOpaqueRun = 8;
/// Whether the `kOpaqueRun` pixels from `first` on are opaque: most pixels of a picture are, and so tested together
/// they are passed over several times as fast as one by one.
inline bool allOpaque(const std::uint32_t* first) {
    std::uint32_t all = 0xFFFFFFFF;
    for (std::size_t i = 0; i < kOpaqueRun; ++i) all &= first[i];
    return all >> 24 == 0xFF;
}
/// As `solidArea`, from the runs of every row, found beforehand.
PixelArea solidAreaOf(std::span<const SolidRun> runs, int width);

/// Keeps textures up to a budget of memory, and beyond it drops those unused for longest.
class TextureCache {
public:
    struct Texture {
        struct Destroyer {
            void operator()(SDL_Texture* texture) const;
        };

        // What a frame reads of every picture that it lays comes first, and the mark that it leaves, so that they
        // share the least memory: a frame touches hundreds of pictures, each for the first time since the last frame.
        std::int64_t lastUsed = 0;
        /// Where the texture lies in the picture.
        PixelArea kept;
        /// Of the texture's pixels, a rectangle that it covers wholly.
        PixelArea solid;
        /// The picture's, in pixels.
        int width = 0;
        int height = 0;
        bool opaque = false;
        /// Made ahead for a frame to come, and not yet shown: a screen about to open is to find it.
        mutable bool ahead = false;
        /// Made when it is first wanted, for a picture whose pixels are kept.
        mutable std::unique_ptr<SDL_Texture, Destroyer> handle;
        /// For a picture that the canvas lays itself, until the renderer has to lay it: only then is the renderer's
        /// texture made, in its place. Shared with the steps of a group painted ahead that lay it.
        mutable std::shared_ptr<const PlainPicture> plain;
        /// Of the pixels or the texture, or of both while both are kept.
        mutable std::size_t bytes = 0;
        /// The last frame that the renderer laid the texture on.
        mutable std::int64_t handleUsed = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::size_t budget) : _renderer(renderer), _budget(budget) {}

    /// Where `find` found a picture, for `findAgain` to take it from on a later frame.
    class Found {
        friend class TextureCache;
        TextureKey _key;
        Texture* _texture = nullptr;
        /// The cache's count of dropped pictures when it was found: while none has been dropped since, it is there.
        std::uint64_t _drops = 0;
    };

    /// For a frame that shows it; `found`, when given, holds where it was found.
    const Texture* find(const TextureKey& key, Found* found = nullptr);
    /// The picture that `found` holds, for a frame that shows it, when it was found for the same key and no picture has
    /// gone since; null otherwise, without a search. A frame like the last asks for the same pictures in the same
    /// order, and a search of the cache reads memory that no other step of the frame touches.
    const Texture* findAgain(const TextureKey& key, const Found& found);
    /// For a picture that is only foreseen: it is kept as one shown now is, but counts as made ahead still. `found`,
    /// when given, holds where it was found.
    bool has(const TextureKey& key, Found* found = nullptr);
    /// As `has`, of the picture that `found` holds, as `findAgain` takes it; false, without a search, where that does
    /// not hold it still. A frame readies the same pictures on each frame, as those of a layer about to show.
    bool hasAgain(const TextureKey& key, const Found& found);
    /// Asks for the memory of the picture that `found` holds, before `findAgain` or `hasAgain` reads it.
    static void readySoon(const Found& found);
    /// Counts the picture as used by this frame, as a look-up does, or, not `shown`, as `has` does; of one found since
    /// the cache last dropped any.
    void useAgain(const Texture& texture, bool shown);
    /// From now on, lists there each picture that `has` finds, and counts those that it does not; null to stop.
    void listFoundAhead(std::vector<const Texture*>* found) { _foundAhead = found; }
    std::uint64_t missedAhead() const { return _missedAhead; }
    /// Of pictures dropped so far: while it holds, every picture found since is still there.
    std::uint64_t drops() const { return _drops; }
    /// Of the pictures at hand that differ from the key in their size alone, the one nearest to its size, if that
    /// shows it smaller by at most `shrink` or larger by at most `enlarge`; the key takes that one's size. Of two as
    /// near, the one kept first. It looks through the sizes of that picture alone, as a zoom asks on every frame.
    const Texture* findNearInSize(TextureKey& key, float shrink, float enlarge);
    /// `ahead` for a picture made before any frame shows it. Room is made first among those that have shown: the
    /// pictures made ahead of the screens that the player may open next go only once no other idle one is left. It
    /// counts as last wanted on the frame before, which foresaw it: unless this frame foresees it too, `dropUnused`
    /// lets it go, as a fight's picture made for an end that did not come.
    const Texture& add(const TextureKey& key, TexturePixels pixels, bool ahead = false);
    /// A picture that most screens show, as their backdrop, goes only once no other idle one is left, those made ahead
    /// included: made again, it would cost each of those screens' first frame more than all the rest that it shows.
    void keepLong(const TextureKey& key);
    /// Before a picture of that many bytes is made, with those kept beside the cache: where that passes the budget,
    /// drops at once those that neither this frame nor the last has used, so that a frame that makes many pictures
    /// never holds them beside the ones that its end would drop for them.
    void makeRoom(std::size_t incoming, std::size_t keptBeside);
    /// Drops the pictures of that source as the frame ends, but for those that it used: another text may still show
    /// what one has stopped showing.
    void release(TextureKey::Kind kind, std::size_t source);
    /// Asked on each frame that uses them: the pictures of that source go at the end of the first frame that does
    /// not, as `release` would let them go then, rather than when the budget needs room. A text that changes every
    /// second would otherwise leave a picture of each second that it showed.
    void keepWhileUsed(TextureKey::Kind kind, std::size_t source);
    /// Never drops what the frame that just ended used, even when that alone is over the budget, which counts the
    /// bytes that the caller keeps beside the cache too.
    void nextFrame(std::size_t keptBeside = 0);
    /// Drops what the frame that just ended did not use, and the textures of pictures kept both ways that the
    /// renderer has not laid of late.
    void dropUnused();
    /// Keeps the pixels of the pictures that are not opaque, from now on, in place of their textures, and makes the
    /// textures of opaque ones so that their pixels can be read where they are.
    void keepPixels() { _keepPixels = true; }
    bool keepsPixels() const { return _keepPixels; }
    /// The renderer's texture of the picture, made now where the canvas had kept it. With `keepPixels`, the canvas
    /// keeps them as well, for a picture that it lays itself again soon, until `laidPlainly` says that it has.
    SDL_Texture* handleOf(const Texture& texture, bool keepPixels = false);
    /// A picture kept both ways that the canvas has laid itself lets go of its texture, as `dropIdleHandle` does.
    void laidPlainly(const Texture& texture);

    std::int64_t frame() const { return _frame; }
    std::size_t bytes() const { return _bytes; }
    std::size_t additions() const { return _additions; }

private:
    void dropReleased();
    /// Drops the pictures last used before that frame, the least lately used first, until the cache holds no more.
    void shrinkTo(std::size_t bytes, std::int64_t usedBefore);
    /// Lets go of the picture, and of its size among those of its picture; the entry that follows it.
    std::unordered_map<TextureKey, Texture, TextureKey::Hash>::iterator drop(
        std::unordered_map<TextureKey, Texture, TextureKey::Hash>::iterator entry);
    /// Lets go of the texture of a picture whose pixels are kept too, unless the renderer laid it on this frame or the
    /// last: the copies that those recorded may name it until this frame has ended.
    void dropIdleHandle(const Texture& texture);

    SDL_Renderer* _renderer;
    std::size_t _budget;
    bool _keepPixels = false;
    std::size_t _bytes = 0;
    /// As the last frame began.
    std::size_t _keptBeside = 0;
    std::size_t _additions = 0;
    /// Of pictures dropped: what a `Found` holds is still there while this is as it was.
    std::uint64_t _drops = 0;
    std::vector<const Texture*>* _foundAhead = nullptr;
    std::uint64_t _missedAhead = 0;
    std::int64_t _frame = 0;
    std::unordered_map<TextureKey, Texture, TextureKey::Hash> _textures;
    /// The sizes of each picture in `_textures`, by its key without a size, in the order kept; every addition and
    /// drop goes through `add` and `drop`, which keep the two alike.
    std::unordered_map<TextureKey, std::vector<std::pair<int, int>>, TextureKey::Hash> _sizes;
    std::vector<std::pair<TextureKey::Kind, std::size_t>> _released;
    /// The pixels of the pictures that the renderer lays from now on, given up in this frame and the last, which the
    /// copies that the canvas records may still name.
    std::vector<std::shared_ptr<const PlainPicture>> _givenUp;
    std::vector<std::shared_ptr<const PlainPicture>> _givenUpEarlier;
    /// Those of `keepWhileUsed`, with the last frame that asked; few: the countdowns on show.
    struct Brief {
        TextureKey::Kind kind;
        std::size_t source;
        std::int64_t frame;
    };
    std::vector<Brief> _brief;
    /// Few: a window's backdrop or so.
    std::vector<TextureKey> _lasting;
};

}  // namespace velmora
