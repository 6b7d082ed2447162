/*
 * Measures the drawing layer on scenes built by hand in a bare game, without the game's own
 * screens. One benchmark draws a crowded still scene and compares it with its floor, one changes
 * the scale or rotation of a single picture before each frame, and one calls the rasteriser
 * directly on a range of pictures. Each reports medians, but for the first frame and the counts of
 * the still scene.
 */
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/gfx/rasteriser.h"
#include "host/gfx/workers.h"
#include "host/offscreen.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr int kSide = 10;

/// A backdrop and a hundred cells of five nodes, one of them a label.
void buildCrowdedScene() {
    Node& scene = use<Director>().scene();
    scene.add<Sprite>("backdrop.png").centreInParent();
    const Size size{winSize().width / kSide, winSize().height / kSide};
    for (int i = 0; i < kSide * kSide; ++i) {
        Sprite& cell = scene.add<Sprite>("row.png", size);
        const int column = i % kSide;
        const int row = i / kSide;
        // Cells fill row by row. In a window of 960 by 640 a cell is 96 by 64, so cell 37 falls in
        // column 7 of row 3, with its centre at (720, 224).
        cell.setPosition(Point{column * size.width, row * size.height} + size.centre());
        cell.add<Sprite>("nurse_head_s.png", Size{44, 44}).setPosition(30, 32);
        cell.add<Sprite>("Equip_quality3.png", Size{48, 48}).setPosition(30, 32);
        cell.add<Sprite>("star.png").setPosition(74, 44);
        cell.add<Label>(std::to_string(i * 37), TextStyle{.size = 16, .bold = true, .outline = 2}).setPosition(74, 18);
    }
}

const Benchmark drawing("host-drawing", [] {
    Driver game(Start::bare);
    buildCrowdedScene();
    Offscreen& screen = game.screen();
    // Timed on its own, as it bears the cost of everything that a first showing has to prepare.
    reportFigure("scene_first_frame_ms", millisecondsOf([&] { screen.draw(); }));

    screen.draw();

    // Read after two draws, so that the difference reported below counts only what the
    // comparison's frames rasterise again. Nothing in the scene changes by then, and zero means
    // that they reused all they had.
    const std::size_t rasterised = screen.canvas().rasterisations();
    const FloorComparison frame = compareWithFloor(game);
    reportFigure("scene_frame_ms", frame.whole);
    reportFigure("scene_bare_sdl_ms", frame.bare);
    reportFigure("scene_frame_to_bare_ratio", frame.whole / frame.bare);
    reportFigure("scene_still_rasterisations", static_cast<double>(screen.canvas().rasterisations() - rasterised));
    reportFigure("scene_texture_mb", static_cast<double>(screen.canvas().textureBytes()) / (1 << 20));
});

/// What the software renderer is slowest at: pictures that are scaled or turned.
const Benchmark moving("host-moving", [] {
    Driver game(Start::bare);
    Node& scene = use<Director>().scene();
    Sprite& panel = scene.add<Sprite>("panel.png", Size{700, 480});
    panel.centreInParent();
    // The change is timed with the drawing, but the game is not stepped, so nothing else moves
    // between frames.
    const auto medianFrame = [&](const std::function<void()>& change) {
        const auto frame = [&] {
            change();
            game.screen().draw();
        };
        return percentile(sampleMilliseconds(60, frame), 50);
    };
    // Each frame shrinks the panel a little further, so no two share a scale; after 60 changes it
    // is at about 0.835 of its first size.
    reportFigure("panel_zoom_frame_ms", medianFrame([&] { panel.setScale(panel.scale() * 0.997f); }));
    // Taken away so that the rays are timed alone.
    panel.removeFromParent();

    Sprite& rays = scene.add<Sprite>("rays.png");
    rays.centreInParent();
    reportFigure("rays_turn_frame_ms", medianFrame([&] { rays.setRotation(rays.rotation() + 1); }));
});

const Benchmark rasterising("host-rasterising", [] {
    const Driver game(Start::bare);
    const std::pair<const char*, const char*> pictures[] = {
        {"raster_menu_backdrop_ms", "backdrop.png"},  {"raster_login_ms", "backdrop_login.png"},
        {"raster_battlefield_ms", "battle_1001.png"}, {"raster_portrait_ms", "rocker_head_l.png"},
        {"raster_head_ms", "rocker_head_s.png"},      {"raster_item_ms", "400002_prop_icon.png"},
        {"raster_skill_ms", "1001_skill_icon.png"}};
    Workers workers(SdlCanvas::kMostRasterisers);  // As many as the game rasterises with.
    for (const auto& [figure, name] : pictures) {
        // Looked up outside the timed function, so the figure holds the rasterising and not the
        // search for the picture.
        const Frame& frame = use<Art>().frame(name);
        const auto once = [&] {
            rasterise(use<Fonts>(), frame, wholePixels(frame.size.width), wholePixels(frame.size.height), &workers);
        };
        // The middle of nine runs, so that a single slow one does not shift the figure.
        reportFigure(figure, percentile(sampleMilliseconds(9, once), 50));
    }
});

}  // namespace
}  // namespace velmora
