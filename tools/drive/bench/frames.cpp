#include "drive/bench/frames.h"

#include <SDL.h>

#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"

namespace velmora {
namespace {

void replay(SDL_Renderer* renderer, const std::vector<SdlCanvas::Copy>& copies) {
    SDL_RenderClear(renderer);
    for (const SdlCanvas::Copy& copy : copies) {
        const SDL_Rect area{copy.x, copy.y, copy.width, copy.height};
        SDL_RenderCopy(renderer, copy.texture, nullptr, &area);
    }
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
    for (int sample = 0; sample < kSamples; ++sample) {
        std::vector<SdlCanvas::Copy> copies;
        screen.canvas().recordCopies(&copies);
        frames.push_back(sampleFrames(game, 1).front());
        screen.canvas().recordCopies(nullptr);
        replays.push_back(millisecondsOf([&] { replay(screen.renderer(), copies); }));
    }
    return {percentile(frames, 50), percentile(replays, 50)};
}

void SlowestFrame::watch(const std::function<void()>& input, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        _slowest = std::max(_slowest, millisecondsOf([&] {
                                if (frame == 0) input();
                                _game.step();
                                _game.screen().draw();
                            }));
    }
}

void SlowestFrame::tap(std::string_view outlet) {
    watch([this, outlet] {
        const Point place = _game.node(outlet).worldBox().centre();
        use<TouchDispatcher>().begin(place);
        use<TouchDispatcher>().end(place);
    });
}

}  // namespace velmora
