#pragma once

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/gfx/bitmap.h"

namespace velmora {

enum class Face { regular, bold, fallback, emoji };

/// The font files, opened at whatever sizes are asked for. A missing one is an Error that names its package.
class Typefaces {
public:
    class Sized;

    explicit Typefaces(std::string folder = "/usr/share/fonts/truetype");

    // Besides what a `Sized` does, one caller at a time: the font library opens and closes fonts for all threads.
    bool provides(Face face, char32_t character) const;
    /// As a multiple of the type size. Kept for each face up to `kWidthBudget` bytes of texts measured, then let go
    /// all at once: the words of screens come back, but a fight's numbers seldom do.
    float width(Face face, const std::string& text);
    /// The bytes that the widths kept take, their texts and their entries, over all faces.
    std::size_t widthBytes() const;
    static constexpr std::size_t kWidthBudget = 64 * 1024;
    /// Kept open while the caller holds it, and for later callers as long as there is room.
    std::shared_ptr<Sized> sized(Face face, float pixelSize);
    /// In colour and without margins; empty when nothing shows.
    const Bitmap& emoji(const std::string& text);

private:
    struct Library {
        Library();
        ~Library() { TTF_Quit(); }
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
    };
    struct Closer {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using Font = std::unique_ptr<TTF_Font, Closer>;
    static constexpr std::size_t kFaces = 4;

    std::string pathOf(Face face) const;
    Font open(Face face, int steps) const;
    void dropLeastUsed();
    TTF_Font* reference(Face face) const { return _references[static_cast<std::size_t>(face)].get(); }

    struct Freer {
        void operator()(void* bytes) const { SDL_free(bytes); }
    };
    /// A font file read whole, which fonts read glyphs from without a call to the system for each.
    struct Bytes {
        std::unique_ptr<void, Freer> data;
        std::size_t size = 0;
    };

    std::string _folder;
    Library _library;
    /// Of the faces that most texts use; the others, large and seldom drawn, are read from their files as needed.
    std::array<Bytes, kFaces> _files;
    /// Each face at one large size. Text is measured with these, so that it breaks alike at every window scale.
    std::array<Font, kFaces> _references;
    std::array<std::unordered_map<std::string, float>, kFaces> _widths;
    std::array<std::size_t, kFaces> _widthBytes{};
    /// No more than `kMostOpenSizes`, besides one for each thread that draws with a font that would be dropped.
    std::map<std::pair<Face, int>, std::shared_ptr<Sized>> _sized;
    std::uint64_t _uses = 0;
    std::unordered_map<std::string, Bitmap> _emoji;
};

/// A face opened at one size. It draws for one thread at a time.
class Typefaces::Sized {
public:
    explicit Sized(Font font) : _font(std::move(font)) {}
    /// Lays the letters over `target` in that colour, with the start of the line on which they stand there.
    void draw(const std::string& text, Color color, Bitmap& target, int left, int baseline);

private:
    friend class Typefaces;
    std::mutex _lock;
    Font _font;
    std::uint64_t _lastUse = 0;
};

}  // namespace velmora
