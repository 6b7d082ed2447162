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

SDL_Window* openWindow(const std::string& title, Size size, bool fullscreen) {
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return madeBySdl(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(size.width), static_cast<int>(size.height), flags),
                     "open a window");
}

}  // namespace

Window::Video::Video() {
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

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const std::string& title, Size size, bool fullscreen, Fonts& fonts)
    : _window(openWindow(title, size, fullscreen), SDL_DestroyWindow),
      _renderer(madeBySdl(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "draw in the window"),
                SDL_DestroyRenderer),
      _canvas(_renderer.get(), fonts) {
    SDL_SetWindowMinimumSize(_window.get(), 240, 240);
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
    if (key == SDLK_ESCAPE && !event.key.repeat) {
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
