#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "host/gfx/sdl_canvas.h"

struct SDL_Window;
union SDL_Event;

namespace velmora {

/// The desktop window that stands in for the phone's screen: the mouse is the finger, and Esc the back key.
class Window {
public:
    /// Throws an Error when there is no display.
    Window(const std::string& title, Size size, bool fullscreen, Fonts& fonts);

    Size pixels() const;
    /// Passes the player's input on to the current run. False once the window was closed.
    bool pumpEvents();
    /// Draws the current run, unless nobody can see it.
    void draw();
    /// Waits until the next frame is due, and answers the seconds since the last.
    float awaitFrame();

private:
    struct Video {
        Video();
        ~Video();
    };

    void handle(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    Point toPoints(int x, int y) const;
    bool isHidden() const;

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    SdlCanvas _canvas;
    std::chrono::steady_clock::time_point _lastFrame = std::chrono::steady_clock::now();
    bool _closed = false;
    bool _touching = false;
};

}  // namespace velmora
