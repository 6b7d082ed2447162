#pragma once

#include <filesystem>
#include <memory>

#include "host/gfx/sdl_canvas.h"

struct SDL_Surface;

namespace velmora {

/// A picture in memory that the scene is drawn on by the software renderer; it needs no display.
class Offscreen {
public:
    Offscreen(Size pixels, Fonts& fonts);

    /// Draws the scene of the current run.
    void draw();
    /// Draws it sharp, and writes it as a PNG.
    void savePng(const std::filesystem::path& file);
    /// As last drawn; y counts from the top.
    Color pixel(int x, int y) const;

    SdlCanvas& canvas() { return _canvas; }
    SDL_Renderer* renderer() { return _renderer.get(); }
    SDL_Surface* surface() { return _surface.get(); }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> _surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    SdlCanvas _canvas;
};

}  // namespace velmora
