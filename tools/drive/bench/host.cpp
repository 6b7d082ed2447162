#include <SDL.h>

#include "drive/bench.h"
#include "drive/driver.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/gfx/rasteriser.h"
#include "host/offscreen.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr int kSide = 10;
constexpr int kSamples = 200;

/// A backdrop and a hundred cells of five nodes, one of them a label.
void buildCrowdedScene() {
    Node& scene = use<Director>().scene();
    scene.add<Sprite>("backdrop.png").centreInParent();
    const Size size{winSize().width / kSide, winSize().height / kSide};
    for (int i = 0; i < kSide * kSide; ++i) {
        Sprite& cell = scene.add<Sprite>("row.png", size);
        cell.setPosition(Point{i % kSide * size.width, i / kSide * size.height} + size.centre());
        cell.add<Sprite>("nurse_head_s.png", Size{44, 44}).setPosition(30, 32);
        cell.add<Sprite>("Equip_quality3.png", Size{48, 48}).setPosition(30, 32);
        cell.add<Sprite>("star.png").setPosition(74, 44);
        cell.add<Label>(std::to_string(i * 37), TextStyle{.size = 16, .bold = true, .outline = 2}).setPosition(74, 18);
    }
}

void replay(SDL_Renderer* renderer, const std::vector<SdlCanvas::Copy>& copies) {
    SDL_RenderClear(renderer);
    for (const SdlCanvas::Copy& copy : copies) {
        const SDL_Rect area{copy.x, copy.y, copy.width, copy.height};
        SDL_RenderCopy(renderer, copy.texture, nullptr, &area);
    }
    SDL_RenderFlush(renderer);
}

const Benchmark drawing{
    "host-drawing", [] {
        Driver game(Start::bare);
        buildCrowdedScene();
        Offscreen& screen = game.screen();
        reportFigure("scene_first_frame_ms", millisecondsOf([&] { screen.draw(); }));

        std::vector<SdlCanvas::Copy> copies;
        screen.canvas().recordCopies(&copies);
        screen.draw();
        screen.canvas().recordCopies(nullptr);

        // Taken in turns, so that other work on the machine slows both alike.
        const std::size_t rasterised = screen.canvas().rasterisations();
        std::vector<double> frames;
        std::vector<double> replays;
        for (int sample = 0; sample < kSamples; ++sample) {
            frames.push_back(millisecondsOf([&] {
                game.step();
                screen.draw();
            }));
            replays.push_back(millisecondsOf([&] { replay(screen.renderer(), copies); }));
        }
        reportFigure("scene_draw_calls", static_cast<double>(copies.size()));
        reportFigure("scene_frame_ms", percentile(frames, 50));
        reportFigure("scene_bare_sdl_ms", percentile(replays, 50));
        reportFigure("scene_frame_to_bare_ratio", percentile(frames, 50) / percentile(replays, 50));
        reportFigure("scene_still_rasterisations", static_cast<double>(screen.canvas().rasterisations() - rasterised));
        reportFigure("scene_texture_mb", static_cast<double>(screen.canvas().textureBytes()) / (1 << 20));
    }};

/// What the software renderer is slowest at: pictures that are scaled or turned.
const Benchmark moving{
    "host-moving", [] {
        Driver game(Start::bare);
        Node& scene = use<Director>().scene();
        Sprite& panel = scene.add<Sprite>("panel.png", Size{700, 480});
        panel.centreInParent();
        const auto medianFrame = [&](const std::function<void()>& change) {
            const auto frame = [&] {
                change();
                game.screen().draw();
            };
            return percentile(sampleMilliseconds(60, frame), 50);
        };
        reportFigure("panel_zoom_frame_ms", medianFrame([&] { panel.setScale(panel.scale() * 0.997f); }));
        panel.removeFromParent();

        Sprite& rays = scene.add<Sprite>("rays.png");
        rays.centreInParent();
        reportFigure("rays_turn_frame_ms", medianFrame([&] { rays.setRotation(rays.rotation() + 1); }));
    }};

const Benchmark rasterising{
    "host-rasterising", [] {
        const Driver game(Start::bare);
        const std::pair<const char*, const char*> pictures[] = {{"raster_login_ms", "backdrop_login.png"},
                                                                {"raster_battlefield_ms", "battle_1001.png"},
                                                                {"raster_portrait_ms", "rocker_head_l.png"},
                                                                {"raster_head_ms", "rocker_head_s.png"},
                                                                {"raster_item_ms", "400002_prop_icon.png"}};
        for (const auto& [figure, name] : pictures) {
            const Frame& frame = use<Art>().frame(name);
            const auto once = [&] {
                rasterise(use<Fonts>(), frame, wholePixels(frame.size.width), wholePixels(frame.size.height));
            };
            reportFigure(figure, percentile(sampleMilliseconds(9, once), 50));
        }
    }};

}  // namespace
}  // namespace velmora
