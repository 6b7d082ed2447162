/*
 * Draws the current scene with SDL's software renderer into a surface in memory, from which it can
 * be saved or read pixel by pixel.
 */
#include "host/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/scope.h"
#include "host/director.h"
#include "host/sdl_check.h"

namespace velmora {

// The renderer draws into the surface, so the surface is made first and freed last.
Offscreen::Offscreen(Size pixels, Fonts& fonts)
    : _surface(madeBySdl(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.width),
                                                        static_cast<int>(pixels.height), 32, SDL_PIXELFORMAT_RGB888),
                         "make a picture in memory"),
               SDL_FreeSurface),
      _renderer(madeBySdl(SDL_CreateSoftwareRenderer(_surface.get()), "draw in memory"), SDL_DestroyRenderer),
      _canvas(_renderer.get(), fonts) {
    _canvas.drawOn(_surface.get());
}

void Offscreen::draw() {
    _canvas.beginFrame(winSize());
    use<Director>().draw(_canvas);
    // SDL may batch drawing commands; without the flush the surface could lack some of them.
    SDL_RenderFlush(_renderer.get());
}

void Offscreen::savePng(const std::filesystem::path& file) {
    draw();
    draw();
    if (IMG_SavePNG(_surface.get(), file.c_str()) != 0) throwSdlError("write " + file.string());
}

// Rows are `pitch` bytes apart and pixels four: with a pitch of 400, pixel (3, 2) starts at byte
// 812. Both coordinates must lie inside the picture, as nothing checks them.
Color Offscreen::pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * sizeof value, sizeof value);
    Color color;
    SDL_GetRGB(value, _surface->format, &color.r, &color.g, &color.b);
    return color;
}

}  // namespace velmora
