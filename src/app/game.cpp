/*
 * Runs the game as a series of scopes, each with its own Director, and passes every tick on to the
 * current one.
 */
#include "app/game.h"

#include "host/director.h"
#include "host/errors.h"
#include "host/native/services.h"
#include "host/native_ui.h"

namespace velmora {

Game::Game(Size window, void (*start)()) : _window(window), _start(start) { beginRun(); }

void Game::beginRun() {
    Scope& run = _run.emplace();
    run.provide<Director>(_window);
    run.provide<BusyIndicator>();
    run.provide<WebView>();
    guarded(_start);
}

void Game::tick(float seconds) {
    // A restart waits for the next tick, so the old scope isn't destroyed while its Director is
    // ticking.
    if (use<Director>().wantsRestart()) beginRun();
    pumpNativeServices(seconds);
    use<Director>().tick(seconds);
}

bool Game::hasEnded() const { return use<Director>().wantsEnd(); }

}  // namespace velmora
