/*
 * Times frames for the other benchmarks and works out what a frame costs beyond its drawing. For
 * that comparison the canvas records the copies each frame makes, and those are replayed straight
 * onto the same surface and timed by themselves. The replay has a branch for each way a copy can
 * be laid, mixing SDL calls with direct writes to the pixels, so the order of flushes matters. The
 * slowest-frame watcher is separate: it gives an input and keeps the worst frame that follows.
 */
#include "drive/bench/frames.h"

#include <SDL.h>

#include "drive/bench.h"
#include "drive/driver.h"
#include "host/gfx/plain_copy.h"
#include "host/gfx/stretched_copy.h"
#include "host/gfx/turned_copy.h"
#include "host/gfx/workers.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"

namespace velmora {
namespace {

/// Copies the rows of an opaque picture again from its texture's pixels, as the canvas copied them; false when the
/// texture cannot be read in place.
bool copyOpaqueAgain(SDL_Renderer* renderer, SDL_Surface* output, const SdlCanvas::Copy& copy, Workers& workers) {
    // SDL queues its draws. Those already queued must reach the surface before pixels are written
    // directly, or they would land on top of them later.
    SDL_RenderFlush(renderer);
    const SDL_Rect part{copy.partX, copy.partY, copy.partWidth, copy.partHeight};
    void* locked = nullptr;
    int lockedPitch = 0;
    // The lock covers only the part, so the pointer already stands at its first pixel and no part
    // offset is added below.
    if (SDL_LockTexture(copy.texture, &part, &locked, &lockedPitch) != 0) return false;
    // SDL gives pitches in bytes, while the pointers here step by 32-bit pixels: 3840 bytes are
    // 960 pixels.
    const int pitch = output->pitch / static_cast<int>(sizeof(std::uint32_t));
    copyOpaqueRows(static_cast<const std::uint32_t*>(locked), lockedPitch / static_cast<int>(sizeof(std::uint32_t)),
                   static_cast<std::uint32_t*>(output->pixels) + std::ptrdiff_t{copy.y} * pitch + copy.x, pitch,
                   copy.width, copy.height, workers);
    SDL_UnlockTexture(copy.texture);
    return true;
}

/// Each copy and fill as the frame laid it, with nothing around it, on as many threads as the canvas lays them. The
/// frame's clearing is among the fills, as much of it as no opaque picture hid.
void replay(SDL_Renderer* renderer, SDL_Surface* output, const std::vector<SdlCanvas::Copy>& copies, Workers& workers) {
    const int pitch = output->pitch / static_cast<int>(sizeof(std::uint32_t));
    for (const SdlCanvas::Copy& copy : copies) {
        if (copy.turned) {
            SDL_RenderFlush(renderer);
            // The span ends with the last pixel of the last row, not with a full pitch: 10 by 3
            // pixels on a pitch of 960 make 2 * 960 + 10 = 1930. A full last row could reach past
            // the surface when the copy touches its bottom edge.
            const std::span<std::uint32_t> onto(
                static_cast<std::uint32_t*>(output->pixels) + std::ptrdiff_t{copy.y} * pitch + copy.x,
                static_cast<std::size_t>(copy.height - 1) * pitch + copy.width);
            copy.turned->layOn({copy.x, copy.y, copy.width, copy.height}, onto, pitch, workers);
            continue;
        }
        if (copy.stretched) {
            SDL_RenderFlush(renderer);
            const SmoothPicture& picture = *copy.stretched;
            const SDL_Rect part{copy.partX, copy.partY, copy.partWidth, copy.partHeight};
            layStretchedBands(picture.pixels.data(), picture.width, picture.across, picture.down, part,
                              static_cast<std::uint32_t*>(output->pixels) + std::ptrdiff_t{copy.y} * pitch + copy.x,
                              pitch, workers);
            continue;
        }
        // An opaque picture whose texture cannot be locked is not skipped; it falls through to the
        // ways below.
        if (copy.opaque && copyOpaqueAgain(renderer, output, copy, workers)) continue;
        if (copy.fill) {
            // A fill of full alpha hides what is under it, so it is laid without the cost of
            // blending.
            SDL_SetRenderDrawBlendMode(renderer, copy.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, copy.tint.r, copy.tint.g, copy.tint.b, copy.tint.a);
            const SDL_Rect area{copy.x, copy.y, copy.width, copy.height};
            SDL_RenderFillRect(renderer, &area);
            continue;
        }
        if (copy.plain || copy.shade) {
            SDL_RenderFlush(renderer);
            std::uint32_t* onto = static_cast<std::uint32_t*>(output->pixels) + std::ptrdiff_t{copy.y} * pitch + copy.x;
            // Shade is asked first because such a copy need not have a plain picture to point to.
            if (copy.shade) {
                shadeRows(copy.tint, onto, pitch, copy.width, copy.height);
            } else {
                copy.plain->layOn(copy.partX, copy.partY, copy.width, copy.height, onto, pitch, copy.tint,
                                  copy.blendMode == SDL_BLENDMODE_ADD, workers);
            }
            continue;
        }
        const SDL_Rect area{copy.x, copy.y, copy.width, copy.height};
        const SDL_Rect part{copy.partX, copy.partY, copy.partWidth, copy.partHeight};
        // Blend mode, colour and alpha stay with the texture between draws, so they are set for
        // each copy, whatever the one before left.
        SDL_SetTextureBlendMode(copy.texture, static_cast<SDL_BlendMode>(copy.blendMode));
        SDL_SetTextureColorMod(copy.texture, copy.tint.r, copy.tint.g, copy.tint.b);
        SDL_SetTextureAlphaMod(copy.texture, copy.tint.a);
        // An empty part stands for the whole texture, which SDL expects as a null rectangle.
        SDL_RenderCopy(renderer, copy.texture, SDL_RectEmpty(&part) ? nullptr : &part, &area);
    }
    // Without this the last queued draws would run after the clock had stopped and the floor would
    // look too low.
    SDL_RenderFlush(renderer);
}

}  // namespace

std::vector<double> sampleFrames(Driver& game, int count) {
    return sampleMilliseconds(count, [&game] {
        game.step();
        game.screen().draw();
    });
}

FloorComparison compareWithFloor(Driver& game) {
    constexpr int kSamples = 200;
    Offscreen& screen = game.screen();
    std::vector<double> frames;
    std::vector<double> replays;
    // Taken in turns, so that other work on the machine slows both alike.
    std::vector<SdlCanvas::Copy> copies;
    // Made once, outside the timed parts, so that setting the workers up does not count towards
    // any replay.
    Workers workers(SdlCanvas::kMostRasterisers);
    screen.canvas().recordCopies(&copies);
    for (int sample = 0; sample < kSamples; ++sample) {
        // The canvas goes on adding to the same list, so it is emptied for the replay to hold this
        // sample's frame alone.
        copies.clear();
        frames.push_back(sampleFrames(game, 1).front());
        replays.push_back(millisecondsOf([&] { replay(screen.renderer(), screen.surface(), copies, workers); }));
    }
    // The list is local, so the canvas must let go of it before this function returns.
    screen.canvas().recordCopies(nullptr);
    return {percentile(frames, 50), percentile(replays, 50)};
}

void SlowestFrame::watch(const std::function<void()>& input, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The slowest time carries over from call to call and is never reset, so one object covers
        // a whole visit. The input counts towards the first frame: 12 ms of input and 5 ms of
        // stepping and drawing make 17 ms. With a count of zero the input is never given.
        _slowest = std::max(_slowest, millisecondsOf([&] {
                                if (frame == 0) input();
                                _game.step();
                                _game.screen().draw();
                            }));
    }
}

void SlowestFrame::tap(std::string_view outlet) {
    // The node is looked up when the input runs, and the finger goes down and up before the game
    // steps, so the whole tap falls within one frame.
    watch([this, outlet] {
        const Point place = _game.node(outlet).worldBox().centre();
        use<TouchDispatcher>().begin(place);
        use<TouchDispatcher>().end(place);
    });
}

}  // namespace velmora
