#include "host/window.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "base/scope.h"
#include "host/director.h"
#include "host/scene/text_field.h"
#include "host/sdl_check.h"
#include "host/touch_dispatcher.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// A little under a sixtieth, so that where there is vsync, that sets the pace.
constexpr auto kFrameLength = 16ms;
constexpr auto kHiddenFrameLength = 200ms;
/// After a stall the game goes on from where it was, in place of leaping ahead.
constexpr float kLongestStep = 0.25f;

constexpr int kSmallestSide = 240;

int displayAt(int x, int y) {
    const SDL_Point point{x, y};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) return display;
    }
    return -1;
}

SDL_Rect usableArea(int display) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || SDL_RectEmpty(&area)) SDL_GetDisplayBounds(display, &area);
    return area;
}

/// A kept place may be from a larger screen, or from one that is gone: the window then fits the screen it is on,
/// or is centred on the first.
WindowPlace fitOnScreen(WindowPlace place) {
    const bool placed = place.x && place.y;
    const int display = placed ? displayAt(*place.x + place.width / 2, *place.y + place.height / 2) : -1;
    const SDL_Rect area = usableArea(std::max(display, 0));
    if (SDL_RectEmpty(&area)) return place;
    place.width = std::clamp(place.width, kSmallestSide, std::max(area.w, kSmallestSide));
    place.height = std::clamp(place.height, kSmallestSide, std::max(area.h, kSmallestSide));
    if (display < 0) {
        place.x = area.x + (area.w - place.width) / 2;
        place.y = area.y + (area.h - place.height) / 2;
    } else {
        place.x = std::clamp(*place.x, area.x, std::max(area.x, area.x + area.w - place.width));
        place.y = std::clamp(*place.y, area.y, std::max(area.y, area.y + area.h - place.height));
    }
    return place;
}

SDL_Window* openWindow(const std::string& title, const WindowPlace& place) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    return madeBySdl(SDL_CreateWindow(title.c_str(), place.x.value_or(SDL_WINDOWPOS_CENTERED),
                                      place.y.value_or(SDL_WINDOWPOS_CENTERED), place.width, place.height, flags),
                     "open a window");
}

bool given(const char* variable) { return SDL_getenv(variable) && *SDL_getenv(variable); }

}  // namespace

bool hasDisplay() {
    const std::string_view driver = given("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    return (given("DISPLAY") || given("WAYLAND_DISPLAY")) && driver != "dummy" && driver != "offscreen";
}

std::optional<std::string> showErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) {
        return std::nullopt;
    }
    return std::string(SDL_GetError());
}

Display::Display() {
    // Where no variable names a display, SDL's probing would find none either, and only print its own complaints
    // before the game's reason.
    if (!given("DISPLAY") && !given("WAYLAND_DISPLAY") && !given("SDL_VIDEODRIVER")) {
        throw Error("there is no display to open a window on");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throwSdlError("reach a display");
    // Without a display SDL falls back on a driver that shows nothing, which only helps whoever asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("there is no display to open a window on");
    }
}

Display::~Display() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const std::string& title, const WindowPlace& place, bool fullscreen, Fonts& fonts)
    : _window(openWindow(title, fitOnScreen(place)), SDL_DestroyWindow),
      _renderer(madeBySdl(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "draw in the window"),
                SDL_DestroyRenderer),
      _canvas(_renderer.get(), fonts) {
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSide, kSmallestSide);
    _windowed = this->place();
    if (fullscreen) setFullscreen(true);
    SDL_ShowWindow(_window.get());
}

WindowPlace Window::place() const {
    if (isFullscreen()) return _windowed;
    WindowPlace place;
    int x = 0;
    int y = 0;
    SDL_GetWindowSize(_window.get(), &place.width, &place.height);
    SDL_GetWindowPosition(_window.get(), &x, &y);
    place.x = x;
    place.y = y;
    return place;
}

bool Window::isFullscreen() const { return SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

void Window::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    SDL_Window* window = _window.get();
    if (fullscreen) {
        _windowed = place();
        // Without a window manager nobody answers the request to fill the screen, so the window first covers it
        // itself; the canvas reads the new output size as its next frame begins.
        SDL_Rect screen{};
        const int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetDisplayBounds(std::max(display, 0), &screen) == 0) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    const WindowPlace back = fitOnScreen(_windowed);
    SDL_SetWindowSize(window, back.width, back.height);
    SDL_SetWindowPosition(window, back.x.value_or(SDL_WINDOWPOS_CENTERED), back.y.value_or(SDL_WINDOWPOS_CENTERED));
}

Size Window::pixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Point Window::toPoints(int x, int y) const {
    // On a dense display the mouse counts in units larger than pixels.
    int width = 0;
    SDL_GetWindowSize(_window.get(), &width, nullptr);
    const float density = pixels().width / static_cast<float>(std::max(width, 1));
    return _canvas.toPoints(Point{static_cast<float>(x), static_cast<float>(y)} * density);
}

bool Window::pumpEvents() {
    // An input method must not pop up, nor eat keys, while there is nothing to type into.
    const bool typing = use<Keyboard>().field() != nullptr;
    if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();

    for (SDL_Event event; SDL_PollEvent(&event);) {
        handle(event);
        // A tap may start a screen switch or a request, which needs a frame to guard itself against the next tap.
        if (event.type == SDL_MOUSEBUTTONUP) break;
    }
    return !_closed;
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: _closed = true; break;
        case SDL_KEYDOWN: handleKey(event); break;
        case SDL_TEXTINPUT: use<Keyboard>().type(event.text.text); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(_touching, false)) {
                use<TouchDispatcher>().cancel();
            }
            break;
        default: handleMouse(event);
    }
}

void Window::handleMouse(const SDL_Event& event) {
    auto& touches = use<TouchDispatcher>();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        const Point location = toPoints(event.button.x, event.button.y);
        _touching = Rect::of(winSize()).contains(location);
        if (_touching) touches.begin(location);
    } else if (event.type == SDL_MOUSEMOTION && _touching) {
        touches.move(toPoints(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        if (std::exchange(_touching, false)) touches.end(toPoints(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEWHEEL && !_touching) {
        touches.turnWheel(toPoints(event.wheel.mouseX, event.wheel.mouseY),
                          event.wheel.preciseY - event.wheel.preciseX);
    }
}

void Window::handleKey(const SDL_Event& event) {
    auto& keyboard = use<Keyboard>();
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if ((key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) && !event.key.repeat) {
        setFullscreen(!isFullscreen());
    } else if (key == SDLK_ESCAPE && !event.key.repeat) {
        keyboard.field() ? keyboard.dismiss() : use<Director>().pressBackKey();
    } else if (key == SDLK_BACKSPACE) {
        keyboard.backspace();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        keyboard.pressReturn();
    } else if (key == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted) keyboard.type(pasted.get());
    }
}

bool Window::isHidden() const { return SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN); }

void Window::draw() {
    if (isHidden()) return;
    _canvas.beginFrame(winSize());
    use<Director>().draw(_canvas);
    SDL_RenderPresent(_renderer.get());
}

float Window::awaitFrame() {
    std::this_thread::sleep_until(_lastFrame + (isHidden() ? kHiddenFrameLength : kFrameLength));
    const auto now = std::chrono::steady_clock::now();
    return std::min(std::chrono::duration<float>(now - std::exchange(_lastFrame, now)).count(), kLongestStep);
}

}  // namespace velmora
