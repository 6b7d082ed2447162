#include "host/gfx/plain_copy.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_WIDE_LAYING 1
#define VELMORA_AVX2 __attribute__((target("avx2")))
#endif

#include "host/gfx/workers.h"

namespace velmora {
namespace {

/// An opaque copy smaller than this, in pixels, is laid by one thread: waking the workers for it costs more than they
/// save. The home screen, whose only large one is a strip across the window a quarter of its height, draws its frame
/// in about 7 percent less time with that strip copied by one thread.
constexpr int kOpaqueWorthSharing = 512 * 512;
/// Rows of an opaque copy that one thread lays at a time.
constexpr int kOpaqueBandRows = 96;

/// Clear pixels between two runs shorter than this stay in one run: a run costs more than laying them.
constexpr int kShortestGap = 8;

/// A plain picture of more pixels than this is made in bands of rows side by side, as a popup's board is on the frame
/// that first shows it; one thread makes a smaller one sooner than it wakes the workers.
constexpr std::size_t kPlainWorthMaking = std::size_t{1} << 16;
/// Rows that one thread makes at a time.
constexpr int kPlainMakingRows = 32;

/// A part of a plain picture larger than this is laid in bands of rows side by side: the board of a popup that fills
/// most of the window takes one thread about half a millisecond. A smaller one is laid at once: on a busy machine, the
/// threads that share it are not all at hand when it starts, and the frame would wait for them.
constexpr int kPlainWorthSharing = 512 * 512;
constexpr int kPlainBandRows = 48;

bool isClear(std::uint32_t pixel) { return pixel < 0x01000000; }

#if defined(__SSE2__)
/// Two pixels, spread to a channel in each sixteen bits.
__m128i layPair(__m128i solid, __m128i under, __m128i alpha) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(solid, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(under, rest), 8));
}

/// Each pixel's alpha, in all four of its channels.
__m128i spreadAlpha(__m128i pair) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

void layFour(const std::uint32_t* from, std::uint32_t* onto) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i alphas = _mm_srli_epi32(source, 24);
    const __m128i clear = _mm_cmpeq_epi32(alphas, _mm_setzero_si128());
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    const __m128i opaque = _mm_cmpeq_epi32(alphas, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) return _mm_storeu_si128(reinterpret_cast<__m128i*>(onto), source);

    const __m128i zero = _mm_setzero_si128();
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto));
    const __m128i solid = _mm_or_si128(source, _mm_set1_epi32(static_cast<int>(0xFF000000)));
    const __m128i low = layPair(_mm_unpacklo_epi8(solid, zero), _mm_unpacklo_epi8(under, zero),
                                spreadAlpha(_mm_unpacklo_epi8(source, zero)));
    const __m128i high = layPair(_mm_unpackhi_epi8(solid, zero), _mm_unpackhi_epi8(under, zero),
                                 spreadAlpha(_mm_unpackhi_epi8(source, zero)));
    const __m128i blended = _mm_packus_epi16(low, high);
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, under), _mm_and_si128(opaque, source));
    const __m128i laid = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), blended), kept);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto), laid);
}

/// Of each sixteen-bit lane, up to 255 * 255, its 255th, rounded down.
__m128i div255(__m128i lanes) { return _mm_mulhi_epu16(_mm_add_epi16(lanes, _mm_set1_epi16(1)), _mm_set1_epi16(257)); }

/// The renderer writes nought to the spare byte of each pixel that it fades or adds.
const __m128i kColours = _mm_set1_epi32(0x00FFFFFF);

/// `tint` holds the tint's colours in the lanes of both pixels, and nought in their alphas'.
void addFour(const std::uint32_t* from, std::uint32_t* onto, __m128i tint, __m128i fade) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto));
    const auto pair = [&](__m128i solid) {
        const __m128i alpha = div255(_mm_mullo_epi16(spreadAlpha(solid), fade));
        return div255(_mm_mullo_epi16(div255(_mm_mullo_epi16(solid, tint)), alpha));
    };
    const __m128i added =
        _mm_packus_epi16(pair(_mm_unpacklo_epi8(source, zero)), pair(_mm_unpackhi_epi8(source, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto), _mm_and_si128(_mm_adds_epu8(under, added), kColours));
}

/// Blended, faded by `fade` and, when tinted, with the tint's colours in `tint`'s lanes of both pixels (nought in
/// their alphas').
template <bool kTinted>
void blendFour(const std::uint32_t* from, std::uint32_t* onto, __m128i tint, __m128i fade) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto));
    const auto pair = [&](__m128i solid, __m128i below) {
        const __m128i alpha = div255(_mm_mullo_epi16(spreadAlpha(solid), fade));
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        const __m128i colour = kTinted ? div255(_mm_mullo_epi16(solid, tint)) : solid;
        return _mm_add_epi16(div255(_mm_mullo_epi16(colour, alpha)), div255(_mm_mullo_epi16(below, rest)));
    };
    const __m128i laid = _mm_packus_epi16(pair(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(under, zero)),
                                          pair(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(under, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto), _mm_and_si128(laid, kColours));
}

/// `colour` holds each colour times the alpha, and `rest` 256 less the alpha.
void shadeFour(std::uint32_t* onto, __m128i colour, __m128i rest) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto));
    const auto pair = [&](__m128i below) {
        return _mm_srli_epi16(_mm_add_epi16(colour, _mm_mullo_epi16(below, rest)), 8);
    };
    const __m128i laid = _mm_packus_epi16(pair(_mm_unpacklo_epi8(under, zero)), pair(_mm_unpackhi_epi8(under, zero)));
    const __m128i kept = _mm_andnot_si128(kColours, under);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto), _mm_or_si128(_mm_and_si128(laid, kColours), kept));
}
#endif

#if defined(VELMORA_WIDE_LAYING)
VELMORA_AVX2 __m256i layPairs(__m256i solid, __m256i under, __m256i alpha) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(solid, alpha), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(under, rest), 8));
}

VELMORA_AVX2 __m256i spreadAlphas(__m256i pairs) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pairs, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

/// As `layFour` does, eight pixels at a time, along the row; answers how many of its pixels it has laid. Each half of a
/// register holds four pixels, which are unpacked, blended and packed again within it.
VELMORA_AVX2 int layEights(const std::uint32_t* from, std::uint32_t* onto, int width) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        auto* const target = reinterpret_cast<__m256i*>(onto + x);
        const __m256i alphas = _mm256_srli_epi32(source, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alphas, _mm256_setzero_si256());
        if (_mm256_movemask_epi8(clear) == -1) continue;
        const __m256i opaque = _mm256_cmpeq_epi32(alphas, _mm256_set1_epi32(255));
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(target, source);
            continue;
        }
        const __m256i zero = _mm256_setzero_si256();
        const __m256i under = _mm256_loadu_si256(target);
        const __m256i solid = _mm256_or_si256(source, _mm256_set1_epi32(static_cast<int>(0xFF000000)));
        const __m256i low = layPairs(_mm256_unpacklo_epi8(solid, zero), _mm256_unpacklo_epi8(under, zero),
                                     spreadAlphas(_mm256_unpacklo_epi8(source, zero)));
        const __m256i high = layPairs(_mm256_unpackhi_epi8(solid, zero), _mm256_unpackhi_epi8(under, zero),
                                      spreadAlphas(_mm256_unpackhi_epi8(source, zero)));
        const __m256i blended = _mm256_packus_epi16(low, high);
        const __m256i kept = _mm256_or_si256(_mm256_and_si256(clear, under), _mm256_and_si256(opaque, source));
        _mm256_storeu_si256(target,
                            _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, opaque), blended), kept));
    }
    return x;
}
#endif

std::uint32_t byteOf(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

std::uint32_t fadedPixel(std::uint32_t source, std::uint32_t under, std::uint32_t fade) {
    const std::uint32_t alpha = byteOf(source, 24) * fade / 255;
    std::uint32_t laid = 0;
    for (const int shift : {0, 8, 16}) {
        laid |= (byteOf(source, shift) * alpha / 255 + (255 - alpha) * byteOf(under, shift) / 255) << shift;
    }
    return laid;
}

std::uint32_t addedPixel(std::uint32_t source, std::uint32_t under, Color tint) {
    const std::uint32_t alpha = byteOf(source, 24) * tint.a / 255;
    const auto added = [&](int shift, std::uint32_t by) {
        const std::uint32_t light = byteOf(source, shift) * by / 255 * alpha / 255;
        return std::min<std::uint32_t>(255, byteOf(under, shift) + light) << shift;
    };
    return added(16, tint.r) | added(8, tint.g) | added(0, tint.b);
}

std::uint32_t tintedPixel(std::uint32_t source, std::uint32_t under, Color tint) {
    const std::uint32_t alpha = byteOf(source, 24) * tint.a / 255;
    const auto tinted = [&](int shift, std::uint32_t by) {
        const std::uint32_t colour = byteOf(source, shift) * by / 255;
        return (colour * alpha / 255 + (255 - alpha) * byteOf(under, shift) / 255) << shift;
    };
    return tinted(16, tint.r) | tinted(8, tint.g) | tinted(0, tint.b);
}

std::uint32_t shadedPixel(Color color, std::uint32_t under) {
    const auto shaded = [&](int shift, std::uint32_t colour) {
        return (colour * color.a + byteOf(under, shift) * (256u - color.a)) >> 8 << shift;
    };
    return (under & 0xFF000000) | shaded(16, color.r) | shaded(8, color.g) | shaded(0, color.b);
}

}  // namespace

std::uint32_t layPlainPixel(std::uint32_t source, std::uint32_t under) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) return under;
    if (alpha == 255) return source;
    const std::uint32_t solid = source | 0xFF000000;
    // Two channels at a time, sixteen bits apart: no product of two bytes reaches the next.
    const auto weighed = [](std::uint32_t pair, std::uint32_t weight) { return (pair * weight >> 8) & 0x00FF00FF; };
    const std::uint32_t redBlue = weighed(solid & 0x00FF00FF, alpha) + weighed(under & 0x00FF00FF, 255 - alpha);
    const std::uint32_t alphaGreen =
        weighed(solid >> 8 & 0x00FF00FF, alpha) + weighed(under >> 8 & 0x00FF00FF, 255 - alpha);
    return alphaGreen << 8 | redBlue;
}

void layPlainRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height) {
#if defined(VELMORA_WIDE_LAYING)
    // Most frames are mostly pictures laid plainly: twice the pixels at a time, where the processor can.
    static const bool wide = __builtin_cpu_supports("avx2") != 0;
#endif
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* from = picture + static_cast<std::ptrdiff_t>(row) * picturePitch;
        std::uint32_t* onto = output + static_cast<std::ptrdiff_t>(row) * outputPitch;
        int x = 0;
#if defined(VELMORA_WIDE_LAYING)
        if (wide) x = layEights(from, onto, width);
#endif
#if defined(__SSE2__)
        for (; x + 4 <= width; x += 4) layFour(from + x, onto + x);
#endif
        for (; x < width; ++x) onto[x] = layPlainPixel(from[x], onto[x]);
    }
}

void layFadedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height, std::uint32_t fade) {
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* from = picture + static_cast<std::ptrdiff_t>(row) * picturePitch;
        std::uint32_t* onto = output + static_cast<std::ptrdiff_t>(row) * outputPitch;
        int x = 0;
#if defined(__SSE2__)
        const __m128i lanes = _mm_set1_epi16(static_cast<short>(fade));
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= width; x += 4) blendFour<false>(from + x, onto + x, zero, lanes);
#endif
        for (; x < width; ++x) onto[x] = fadedPixel(from[x], onto[x], fade);
    }
}

namespace {

/// Added or blended with a tint: both take the tint's colours and its alpha alike.
template <bool kAdded>
void layRowsWithTint(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                     int height, Color tint) {
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* from = picture + static_cast<std::ptrdiff_t>(row) * picturePitch;
        std::uint32_t* onto = output + static_cast<std::ptrdiff_t>(row) * outputPitch;
        int x = 0;
#if defined(__SSE2__)
        const __m128i colours = _mm_set_epi16(0, tint.r, tint.g, tint.b, 0, tint.r, tint.g, tint.b);
        const __m128i fade = _mm_set1_epi16(tint.a);
        for (; x + 4 <= width; x += 4) {
            if constexpr (kAdded) {
                addFour(from + x, onto + x, colours, fade);
            } else {
                blendFour<true>(from + x, onto + x, colours, fade);
            }
        }
#endif
        for (; x < width; ++x)
            onto[x] = kAdded ? addedPixel(from[x], onto[x], tint) : tintedPixel(from[x], onto[x], tint);
    }
}

}  // namespace

void layAddedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height, Color tint) {
    layRowsWithTint<true>(picture, picturePitch, output, outputPitch, width, height, tint);
}

void layTintedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                   int height, Color tint) {
    layRowsWithTint<false>(picture, picturePitch, output, outputPitch, width, height, tint);
}

void shadeRows(Color color, std::uint32_t* output, int outputPitch, int width, int height) {
    for (int row = 0; row < height; ++row) {
        std::uint32_t* onto = output + static_cast<std::ptrdiff_t>(row) * outputPitch;
        int x = 0;
#if defined(__SSE2__)
        const auto times = [&color](std::uint8_t colour) { return static_cast<short>(colour * color.a); };
        const __m128i colours = _mm_set_epi16(0, times(color.r), times(color.g), times(color.b), 0, times(color.r),
                                              times(color.g), times(color.b));
        const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - color.a));
        for (; x + 4 <= width; x += 4) shadeFour(onto + x, colours, rest);
#endif
        for (; x < width; ++x) onto[x] = shadedPixel(color, onto[x]);
    }
}

void copyOpaqueRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                    int height, Workers& workers) {
    const auto copyRows = [&](int first, int count) {
        for (int y = first; y < first + count; ++y) {
            std::copy_n(picture + static_cast<std::ptrdiff_t>(y) * picturePitch, width,
                        output + static_cast<std::ptrdiff_t>(y) * outputPitch);
        }
    };
    if (width * height < kOpaqueWorthSharing) {
        copyRows(0, height);
    } else {
        workers.forEachBand(height, kOpaqueBandRows, copyRows);
    }
}

void PlainPicture::findRuns(const std::uint32_t* pixels, int width, int first, int count, std::vector<Run>& runs,
                            std::vector<std::uint32_t>& rowRuns, std::size_t& kept, std::size_t& shared) {
    for (int y = first; y < first + count; ++y) {
        rowRuns.push_back(static_cast<std::uint32_t>(runs.size()));
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        // A row like the one above it, as the stretched middle of a nine-slice, has its runs and their pixels.
        if (y > first && std::equal(row, row + width, row - width)) {
            for (std::uint32_t run = rowRuns[rowRuns.size() - 2]; run < rowRuns.back(); ++run) {
                runs.push_back(runs[run]);
                shared += static_cast<std::size_t>(runs[run].length);
            }
            continue;
        }
        for (int x = 0; x < width;) {
            while (x < width && isClear(row[x])) ++x;
            if (x == width) break;
            const int start = x;
            int end = x;
            while (x < width) {
                if (!isClear(row[x])) {
                    end = ++x;
                    continue;
                }
                int gap = x;
                while (gap < width && isClear(row[gap])) ++gap;
                if (gap == width || gap - x >= kShortestGap) break;
                x = gap;
            }
            runs.push_back({start, end - start, static_cast<std::uint32_t>(kept)});
            kept += static_cast<std::size_t>(end - start);
            x = end;
        }
    }
}

PlainPicture::PlainPicture(std::span<const std::uint32_t> pixels, int width, int height, Workers* workers)
    : _width(width) {
    const bool shared = workers && static_cast<std::size_t>(width) * height >= kPlainWorthMaking;
    _rowRuns.reserve(static_cast<std::size_t>(height) + 1);
    std::size_t kept = 0;
    if (!shared) {
        findRuns(pixels.data(), width, 0, height, _runs, _rowRuns, kept, _shared);
        _runs.shrink_to_fit();
    } else {
        // Each band finds its own runs, counted from its own start; they are joined in order.
        struct Band {
            std::vector<Run> runs;
            std::vector<std::uint32_t> rowRuns;
            std::size_t kept = 0;
            std::size_t shared = 0;
        };
        std::vector<Band> bands(static_cast<std::size_t>((height + kPlainMakingRows - 1) / kPlainMakingRows));
        workers->forEachBand(height, kPlainMakingRows, [&](int first, int count) {
            Band& band = bands[static_cast<std::size_t>(first / kPlainMakingRows)];
            band.rowRuns.reserve(static_cast<std::size_t>(count));
            findRuns(pixels.data(), width, first, count, band.runs, band.rowRuns, band.kept, band.shared);
        });
        std::size_t runs = 0;
        for (const Band& band : bands) runs += band.runs.size();
        _runs.reserve(runs);
        for (const Band& band : bands) {
            const auto firstRun = static_cast<std::uint32_t>(_runs.size());
            for (const std::uint32_t run : band.rowRuns) _rowRuns.push_back(firstRun + run);
            for (const Run& run : band.runs)
                _runs.push_back({run.x, run.length, static_cast<std::uint32_t>(run.at + kept)});
            kept += band.kept;
            _shared += band.shared;
        }
    }
    _rowRuns.push_back(static_cast<std::uint32_t>(_runs.size()));
    // Counted first, so that the pixels are copied once, into room of their size.
    _pixels.resize(kept);
    const auto copyRows = [&](int first, int count) {
        for (int y = first; y < first + count; ++y) {
            // A row that shares the pixels of the one above has them already.
            const bool sharing = y > 0 && _rowRuns[y] < _rowRuns[y + 1] && _rowRuns[y - 1] < _rowRuns[y] &&
                                 _runs[_rowRuns[y]].at == _runs[_rowRuns[y - 1]].at;
            if (sharing) continue;
            const std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
            for (std::uint32_t run = _rowRuns[y]; run < _rowRuns[y + 1]; ++run) {
                std::copy_n(row + _runs[run].x, _runs[run].length, _pixels.begin() + _runs[run].at);
            }
        }
    };
    if (shared) {
        workers->forEachBand(height, kPlainMakingRows, copyRows);
    } else {
        copyRows(0, height);
    }
}

void PlainPicture::layOn(int left, int top, int width, int height, std::uint32_t* output, int outputPitch, Color tint,
                         bool additive) const {
    const auto lay = [tint, additive](const std::uint32_t* from, std::uint32_t* onto, int length) {
        if (additive) return layAddedRows(from, 0, onto, 0, length, 1, tint);
        if (tint.r < 255 || tint.g < 255 || tint.b < 255) return layTintedRows(from, 0, onto, 0, length, 1, tint);
        if (tint.a < 255) return layFadedRows(from, 0, onto, 0, length, 1, tint.a);
        layPlainRows(from, 0, onto, 0, length, 1);
    };
    for (int y = 0; y < height; ++y) {
        const int picked = top + y;
        const auto row = static_cast<std::size_t>(picked);
        std::uint32_t* line = output + static_cast<std::ptrdiff_t>(y) * outputPitch;
        for (std::uint32_t i = _rowRuns[row]; i < _rowRuns[row + 1]; ++i) {
            const Run& run = _runs[i];
            const int from = std::max(run.x, left);
            const int to = std::min(run.x + run.length, left + width);
            if (from < to) lay(&_pixels[run.at + (from - run.x)], line + (from - left), to - from);
        }
    }
}

void PlainPicture::layOn(int left, int top, int width, int height, std::uint32_t* output, int outputPitch, Color tint,
                         bool additive, Workers& workers) const {
    if (width * height <= kPlainWorthSharing) {
        return layOn(left, top, width, height, output, outputPitch, tint, additive);
    }
    workers.forEachBand(height, kPlainBandRows, [&](int first, int rows) {
        layOn(left, top + first, width, rows, output + static_cast<std::ptrdiff_t>(first) * outputPitch, outputPitch,
              tint, additive);
    });
}

std::vector<std::uint32_t> PlainPicture::unpacked() const {
    const auto height = _rowRuns.size() - 1;
    std::vector<std::uint32_t> pixels(height * static_cast<std::size_t>(_width));
    for (std::size_t y = 0; y < height; ++y) {
        for (std::uint32_t i = _rowRuns[y]; i < _rowRuns[y + 1]; ++i) {
            const Run& run = _runs[i];
            std::copy_n(&_pixels[run.at], run.length, &pixels[y * _width + run.x]);
        }
    }
    return pixels;
}

}  // namespace velmora
