#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "host/gfx/sdl_canvas.h"

struct SDL_Window;
union SDL_Event;

namespace velmora {

/// Whether a window could show, as far as the environment tells: a display, and no driver that shows nothing.
bool hasDisplay();
/// Waits until the player has read the message. Answers why it could not be shown, if it could not.
std::optional<std::string> showErrorBox(const std::string& title, const std::string& message);

/// Holds the display open as long as it lives. The game reaches it before it writes anything, so that a start that
/// cannot show a window leaves nothing behind.
class Display {
public:
    /// Throws an Error when there is no display.
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
};

/// Where a window that does not fill the screen lies, in the desktop's units. No position centres it.
struct WindowPlace {
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
};

/// The desktop window that stands in for the phone's screen: the mouse is the finger, and Esc the back key.
class Window {
public:
    /// Throws an Error when there is no display. A place that the screen cannot hold is made to fit.
    Window(const std::string& title, const WindowPlace& place, bool fullscreen, Fonts& fonts);

    Size pixels() const;
    /// Where the window lies when it does not fill the screen, as it is now or as it was before.
    WindowPlace place() const;
    /// F11 and Alt+Enter do it too.
    void setFullscreen(bool fullscreen);
    /// Passes the player's input on to the current run. False once the window was closed.
    bool pumpEvents();
    /// Draws the current run, unless nobody can see it.
    void draw();
    /// Waits until the next frame is due, and answers the seconds since the last.
    float awaitFrame();

private:
    void handle(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    Point toPoints(int x, int y) const;
    bool isHidden() const;
    bool isFullscreen() const;

    Display _display;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    SdlCanvas _canvas;
    std::chrono::steady_clock::time_point _lastFrame = std::chrono::steady_clock::now();
    WindowPlace _windowed;
    bool _closed = false;
    bool _touching = false;
};

}  // namespace velmora
